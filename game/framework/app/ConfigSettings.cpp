/*
 * Fills the settings from a document: the cursor goes to the Settings element first, then the
 * window size is read from Resolution and the two flags from Fullscreen and Debug. Each side of
 * the window is checked against its own smallest size and one shared largest size before it is
 * stored. A side out of range ends in FatalError, which names the file, the attribute and the
 * limits.
 */
#include "app/ConfigSettings.h"

#include "FatalError.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"

#include <string>

namespace
{
// The engine cannot open a window outside these sizes, and below them the screens are cut off.
const int SMALLEST_WIDTH = 320;
const int SMALLEST_HEIGHT = 240;
const int LARGEST_SIDE = 16384;

unsigned int ReadSide(XmlDocument& aDocument, const char* aAttribute, int aSmallest)
{
    const std::string text = ReadAttribute<std::string>(aDocument, "Resolution", aAttribute);
    const int value = ReadAttribute<int>(aDocument, "Resolution", aAttribute);
    // Both limits are themselves allowed: a width of 320 or 16384 passes, 319 does not. This also
    // keeps negative numbers away from the unsigned cast below.
    if (value < aSmallest || value > LARGEST_SIDE)
    {
        FatalError(std::string("Bad value [") + text + "] of [" + aAttribute +
                   "] in [Resolution] in [Settings] in [" + aDocument.GetFileName() + "]: the screen " +
                   aAttribute + " must be a whole number of pixels from " + std::to_string(aSmallest) +
                   " to " + std::to_string(LARGEST_SIDE));
    }
    return static_cast<unsigned int>(value);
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
