/*
 * Builds and copies messages; -1, outside MessageType's numbers, means no type.
 */
#include "messaging/Message.h"

Message::Message() : myType(-1) {}

Message::Message(const int& aType) : myType(aType) {}

Message::Message(const Message& aSource) = default;

Message& Message::operator=(const Message& aSource) = default;
