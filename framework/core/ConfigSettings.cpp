#include "core/ConfigSettings.h"

#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"

namespace
{
// The engine cannot open a window outside these sizes, and below them the screens are cut off.
const int SMALLEST_WIDTH = 320;
const int SMALLEST_HEIGHT = 240;
const int LARGEST_SIDE = 16384;

unsigned int ReadSide(XmlDocument& aDocument, const char* aAttribute, int aSmallest)
{
    return static_cast<unsigned int>(
        ReadIntInRange(aDocument, "Resolution", aAttribute, aSmallest, LARGEST_SIDE));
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
    aWidth = ReadSide(aDocument, "width", SMALLEST_WIDTH);
    aHeight = ReadSide(aDocument, "height", SMALLEST_HEIGHT);
}
