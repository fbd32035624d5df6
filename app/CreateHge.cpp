#include "WinMain.h"

#include "HGE.h"
#include "Warning.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "core/ConfigSettings.h"

#include <string>

HGE* CreateHge()
{
    HGE* hge = hgeCreate(HGE_VERSION);

    // Its own reading of the file: the window needs the title, which the settings do not keep.
    XmlDocument config("Config.xml");
    config.GoToElement("Settings");
    const std::string title = ReadAttribute<std::string>(config, "Title", "");
    unsigned int width = 0;
    unsigned int height = 0;
    ConfigSettings::ReadResolution(config, width, height);
    const bool isFullscreen = ReadAttribute<bool>(config, "Fullscreen", "");

    hge->System_SetState(HGE_TITLE, title.c_str());
    hge->System_SetState(HGE_WINDOWED, !isFullscreen);
    hge->System_SetState(HGE_SCREENWIDTH, static_cast<int>(width));
    hge->System_SetState(HGE_SCREENHEIGHT, static_cast<int>(height));
    hge->System_SetState(HGE_SCREENBPP, 32);
    hge->System_SetState(HGE_SHOWSPLASH, false);
    hge->System_SetState(HGE_USESOUND, false);
    hge->System_SetState(HGE_HIDEMOUSE, true);

    if (!hge->System_Initiate())
    {
        // The caller only learns that it failed; say why here.
        platform::Warning("window",
                          std::string("Could not open the window: ") + hge->System_GetErrorMessage());
        hge->System_Shutdown();
        hge->Release();
        return nullptr;
    }
    config.Close();
    return hge;
}
