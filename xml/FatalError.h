#pragma once
// The error box of the data layer: every missing file, element or attribute, and every other
// condition the game cannot go on from (factories, loaders, the sound manager...), is reported
// here with its text. It shows the text, writes it to stderr and the debug log, and aborts.
#include <string>

[[noreturn]] void FatalError(const std::string& aMessage);
