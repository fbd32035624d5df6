#pragma once
// Readers for numbers that only work within limits: a screen size, a duration, a speed, a grid
// size, a count that a loop runs to. Each reads like ReadAttribute (the same errors for a missing
// element or attribute) and then stops the program when the value lies outside [aLowest, aHighest]
// or is not a number at all, naming the value as written, the attribute, the element, the cursor
// element, the file, the range and, on a second line, the element's line in the file, so that a
// bad value is reported where it is read instead of turning into a hang, a wrapped integer or
// undefined arithmetic later. Same threads as the document.
#include <string>

class XmlDocument;

int ReadIntInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                   int aLowest, int aHighest);

float ReadFloatInRange(XmlDocument& aDocument, const std::string& aChildName,
                       const std::string& aAttributeName, float aLowest, float aHighest);

// The quiet forms: false and aOutValue untouched when the value is missing; a value that is there
// must lie in the range all the same.
bool TryReadIntInRange(XmlDocument& aDocument, const std::string& aChildName, int& aOutValue,
                       const std::string& aAttributeName, int aLowest, int aHighest);

bool TryReadFloatInRange(XmlDocument& aDocument, const std::string& aChildName, float& aOutValue,
                         const std::string& aAttributeName, float aLowest, float aHighest);

// The same check for a value already read (a quiet reader's result, a computed size): the text
// names it in the message.
void CheckInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                  const std::string& aText, double aValue, double aLowest, double aHighest);

// A value that loads but is odd: one warning under aTopic (platform::Warning) naming the value as
// written, the attribute, the element, the cursor element and the file, then why it is odd and
// the element's line. For the values a Part takes but a designer would want to hear about.
void WarnOddValue(XmlDocument& aDocument, const std::string& aTopic, const std::string& aChildName,
                  const std::string& aAttributeName, const std::string& aWhy);

// "At [file], line N" of the cursor's child aChildName (of the cursor when it has no such child):
// the second line of a data error that a caller reports itself.
std::string ChildLocation(XmlDocument& aDocument, const std::string& aChildName);
// The line alone (0 when the parser does not know it).
int ChildRow(XmlDocument& aDocument, const std::string& aChildName);
