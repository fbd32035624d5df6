// Config.xml as WinMain and CreateHge read it: the settings and the window title.
#include "FuzzSupport.h"

#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "core/ConfigSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup("Config.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput("Config.xml", aData, aSize);
    fuzzsupport::RunLoader(
        []
        {
            XmlDocument config("Config.xml");
            ConfigSettings settings;
            settings.Read(config);
            ReadAttribute<std::string>(config, "Title", "");
        });
    return 0;
}
