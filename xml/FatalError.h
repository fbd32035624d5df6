#pragma once
// The error box of the data layer: every missing file, element or attribute, and every other
// condition the game cannot go on from (factories, loaders, the sound manager...), is reported
// here with its text. It shows the text, writes it to stderr and the debug log, and aborts.
#include <string>

class TiXmlBase;

[[noreturn]] void FatalError(const std::string& aMessage);

// aMessage, then on a second line where in the data it happened: the file and, when the parser
// knows it, the line of aNode (nodes built in memory have none). aNode may be null.
[[noreturn]] void FatalErrorAt(const std::string& aMessage, const std::string& aFile, const TiXmlBase* aNode);

// The second line FatalErrorAt appends: "At [file], line N", or "At [file]" without a line.
std::string DataLocation(const std::string& aFile, int aRow);
