#pragma once
// What the game's objects say to each other: a MessageType and a keyed payload. A message is posted
// (the post office queues a copy and hands it to the type's subscribers at the end of the frame) or
// handed straight to one receiver. Copies share their values; whoever clears the message (the post
// office after delivery, or a sender that handed it over itself) drops them. Receivers copy out what
// they need and keep no reference to a value.
#include "messaging/MessageType.h"
#include "messaging/OpaqueContainer.h"

#include <string>
#include <string_view>
#include <type_traits>

class Message
{
public:
    // The slots of message arrays; a message without a type is refused by the post office.
    Message();
    explicit Message(const int& aType);
    Message(const Message& aSource);
    // A view of aOwner (see OpaqueContainer's view): what the post office hands each receiver of
    // the message it holds for the delivery.
    Message(const Message& aOwner, opaque::ViewTag aTag) : myType(aOwner.myType), myData(aOwner.myData, aTag)
    {
    }
    Message& operator=(const Message& aSource);
    virtual ~Message() = default;

    template <typename T> void Set(std::string_view aKey, const T& aValue) { myData.Set(aKey, aValue); }

    template <typename T>
    std::enable_if_t<opaque::IsReadable<T>::value, bool> TryGet(std::string_view aKey, T& aOut) const
    {
        return myData.TryGet(aKey, aOut);
    }

    // As OpaqueContainer::TryGet, except that a missing key with a non-empty default sets aOut to the
    // default (the answer is still false).
    template <typename T>
    static bool TryGet(const Message& aMessage, std::string_view aKey, const T& aDefault, T& aOut);
    // The same with a literal default, which needs no text of its own.
    template <typename T>
    static bool TryGet(const Message& aMessage, std::string_view aKey, const char* aDefault, T& aOut);

    int myType;
    OpaqueContainer myData;
};

template <typename T>
bool Message::TryGet(const Message& aMessage, std::string_view aKey, const T& aDefault, T& aOut)
{
    static_assert(std::is_same<T, std::string>::value, "defaults are for texts");
    if (aMessage.myData.TryGet(aKey, aOut))
    {
        return true;
    }
    if (!aDefault.empty())
    {
        aOut = aDefault;
    }
    return false;
}

template <typename T>
bool Message::TryGet(const Message& aMessage, std::string_view aKey, const char* aDefault, T& aOut)
{
    static_assert(std::is_same<T, std::string>::value, "defaults are for texts");
    if (aMessage.myData.TryGet(aKey, aOut))
    {
        return true;
    }
    if (aDefault != nullptr && aDefault[0] != '\0')
    {
        aOut = aDefault;
    }
    return false;
}
