#pragma once
// Where a value that names a file was read: the origin of the attribute aAttributeName ("" for the
// first attribute, as the readers take it) of the first child aChildName under the document's
// cursor, to hand down with the file's request (a picture the sprite cache loads, a sound), so
// that a file that does not load is reported with the data file, the element, the attribute and
// the line that named it. The file and the element are known even when the value is not there.
#include "DataOrigin.h"

#include <string>

class XmlDocument;

platform::DataOrigin XmlOrigin(XmlDocument& aDocument, const std::string& aChildName,
                               const std::string& aAttributeName = "");
