/*
 * Joins a fixed prefix to a counter that is raised before each use.
 */
#include "core/AutoGeneratorID.h"

AutoGeneratorID::AutoGeneratorID() : myPrefix("GENERATED_KEY"), myCounter(1) {}

AutoGeneratorID::~AutoGeneratorID() {}

std::string AutoGeneratorID::GetNextID()
{
    ++myCounter;
    return myPrefix + std::to_string(myCounter);
}
