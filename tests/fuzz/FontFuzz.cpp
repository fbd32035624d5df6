// A font file through the font reader, with a page image beside it, then a text measured and
// drawn with it.
#include "FuzzSupport.h"

#include "RecordingHge.h"
#include "hgeFont.h"

#include <filesystem>

namespace
{
const char* const PATH = "Data\\Gui\\Font\\fuzz.fnt";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    // The pages the seeds name are found beside the file: the Font folder mirrors the game's, and
    // the small fixture fonts' pages (much quicker to load than the default font's) join them.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_FIXTURES_DIR) + "/fonts"))
    {
        if (entry.path().extension() == ".dds")
        {
            std::filesystem::create_symlink(entry.path(), "Data/Gui/Font" / entry.path().filename());
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    RecordingHge* hge = hgeCreateRecording();
    fuzzsupport::RunLoader(
        [&]
        {
            hgeFont font(PATH);
            const char* text = "Moonshine Squad: AP cost 12\nA  tooltip\xc3\xa9 with words";
            font.GetStringWidth(text);
            hge->Gfx_BeginScene();
            font.Render(10.0f, 10.0f, HGETEXT_LEFT, text);
            hge->Gfx_EndScene();
        });
    hge->Release();
    return 0;
}
