#pragma once
// Readers for numbers that only work within limits: a screen size, a duration, a speed, a grid
// size. Each reads like ReadAttribute (the same errors for a missing element or attribute) and
// then stops the program when the value lies outside [aLowest, aHighest] or is not a number at
// all, naming the file, the cursor element, the element and attribute, and the text as written,
// so that a bad value is reported where it is read instead of turning into a hang or undefined
// arithmetic later. Same threads as the document.
#include <string>

class XmlDocument;

int ReadIntInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                   int aLowest, int aHighest);

float ReadFloatInRange(XmlDocument& aDocument, const std::string& aChildName,
                       const std::string& aAttributeName, float aLowest, float aHighest);

// The same check for a value already read (a quiet reader's result, a computed size): the text
// names it in the message.
void CheckInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                  const std::string& aText, double aValue, double aLowest, double aHighest);
