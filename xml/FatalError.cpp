#include "FatalError.h"

#include "Fatal.h"

void FatalError(const std::string& aMessage)
{
    // The original box had no caption of its own; "Error" is what the system showed in its place.
    platform::Fatal("Error", aMessage);
}
