#include "app/ConfigSettings.h"

#include "XmlDocument.h"

void ConfigSettings::Read(XmlDocument& aDocument)
{
    aDocument.GoToElement("Settings");
    myScreenWidth = static_cast<unsigned int>(ReadAttribute<int>(aDocument, "Resolution", "width"));
    myScreenHeight = static_cast<unsigned int>(ReadAttribute<int>(aDocument, "Resolution", "height"));
    myIsFullscreen = ReadAttribute<bool>(aDocument, "Fullscreen", "");
    myIsDebug = ReadAttribute<bool>(aDocument, "Debug", "");
}
