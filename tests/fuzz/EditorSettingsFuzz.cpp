// The tile editor's settings file (its four palettes and the mass-placement block): the farmstead
// is loaded on its loading thread, the editor opened over it with the debug key, and every palette
// mode used once: chosen, an entry picked from the palette, painted on the map (a click, the
// button held, a block with the space bar), erased with the right button held, the palette scrolled,
// and the map saved (to the work folder, put back after the input); then the editor's own keys
// and Escape.
#include "FuzzWorld.h"

#include "KeyCodes.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"

namespace
{
const fuzzsupport::FuzzTargets TARGETS = {{"Data/Scenes/editor.xml"}, {}};

bool Frames(fuzzsupport::FuzzInput& aInput, int aCount)
{
    for (int i = 0; i < aCount; ++i)
    {
        if (!aInput.Frame())
        {
            return false;
        }
    }
    return true;
}

void UseEditor(fuzzsupport::FuzzInput& aInput)
{
    const int modes[] = {platform::KEY_F1, platform::KEY_F2, platform::KEY_F3, platform::KEY_F4};
    // The scene's start sends the camera on its opening sweep, which would take the debug key.
    if (!Frames(aInput, 1) || !aInput.SettleCamera())
    {
        return;
    }
    aInput.PressKey(platform::KEY_F6);
    if (!Frames(aInput, 2) || aInput.StateStack().myTop < 2)
    {
        return;
    }
    for (int mode : modes)
    {
        aInput.PressKey(mode);
        // An entry of the palette at the left edge, then the map.
        aInput.MoveMouse(30.0f, 90.0f);
        aInput.HoldLeft(true);
        aInput.HoldLeft(true);
        if (!Frames(aInput, 2))
        {
            return;
        }
        aInput.HoldLeft(false);
        aInput.MoveMouse(500.0f, 380.0f);
        aInput.HoldLeft(true);
        if (!Frames(aInput, 1))
        {
            return;
        }
        aInput.MoveMouse(560.0f, 420.0f);
        if (!Frames(aInput, 2))
        {
            return;
        }
        aInput.HoldLeft(false);
        aInput.HoldKeys({platform::KEY_SPACE});
        if (!Frames(aInput, 1))
        {
            return;
        }
        aInput.HoldKeys({platform::KEY_DOWN, platform::KEY_D});
        if (!Frames(aInput, 3))
        {
            return;
        }
        aInput.HoldKeys({platform::KEY_UP, platform::KEY_W});
        if (!Frames(aInput, 2))
        {
            return;
        }
        aInput.HoldKeys({});
        // The editor erases where the right button is held, not where it clicks.
        aInput.MoveMouse(560.0f, 420.0f);
        aInput.HoldRight(true);
        if (!Frames(aInput, 2))
        {
            return;
        }
        aInput.HoldRight(false);
        aInput.MoveMouse(620.0f, 300.0f);
        aInput.Click(620.0f, 300.0f, false);
        aInput.PressKey(platform::KEY_F7);
        if (!Frames(aInput, 2))
        {
            return;
        }
    }
    for (int key : {platform::KEY_F8, platform::KEY_I, platform::KEY_U, platform::KEY_R, platform::KEY_Y,
                    platform::KEY_ESCAPE})
    {
        aInput.PressKey(key);
        if (!Frames(aInput, 1))
        {
            return;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* aArgc, char*** aArgv)
{
    fuzzsupport::SetupWorld(aArgc, aArgv, TARGETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::FuzzInput input(TARGETS, aData, aSize);
    fuzzsupport::RunLoader(
        [&]
        {
            input.BuildContextObjects();
            // The editor opens from a scene only with the debug display on.
            input.Context()->mySettings->myIsDebug = true;
            input.LoadScene("Data\\Scenes\\scene_farmstead\\");
            UseEditor(input);
        });
    return 0;
}
