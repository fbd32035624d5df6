#include "core/ConfigSettings.h"

#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"

namespace
{
// Only what the window cannot be: a side of at least one pixel, since the drawing divides by the
// screen's size, and at most the largest SDL opens. A small screen shows less of the menus and the
// HUD, which is no fault.
const int SMALLEST_SIDE = 1;

unsigned int ReadSide(XmlDocument& aDocument, const char* aAttribute)
{
    return static_cast<unsigned int>(
        ReadIntInRange(aDocument, "Resolution", aAttribute, SMALLEST_SIDE, ConfigSettings::LARGEST_SIDE));
}
} // namespace

void ConfigSettings::Read(XmlDocument& aDocument)
{
    aDocument.GoToElement("Settings");
    ReadResolution(aDocument, myScreenWidth, myScreenHeight);
    myIsFullscreen = ReadAttribute<bool>(aDocument, "Fullscreen", "");
    myIsDebug = ReadAttribute<bool>(aDocument, "Debug", "");
}

void ConfigSettings::ReadResolution(XmlDocument& aDocument, unsigned int& aWidth, unsigned int& aHeight)
{
    aWidth = ReadSide(aDocument, "width");
    aHeight = ReadSide(aDocument, "height");
}
