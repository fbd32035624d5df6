#pragma once
// A floating text: a text output that drifts in a direction at a speed and asks the GuiManager to
// remove it (DELETE_GUI_COMPONENT with its own id) once its interval is over. Damage numbers,
// "MISS", "Not enough AP" and pick-up notices are scrolling texts. It moves only in frames in which
// it is drawn; the frame that asks for its removal still draws it. A text that would stand partly
// outside the window (Config.xml's resolution) is drawn moved in as far as needed to be read
// whole, and off the HUD it would land on (ScreenFit); it keeps drifting from where it was posted.
// One whose spot lies wholly off the window is drawn there, unseen. Built by the GuiBuilder, owned by
// the GuiManager. Main thread.
#include "widgets/ScreenBox.h"
#include "widgets/TextOutput.h"

#include <string>

class ScrollingText : public TextOutput
{
public:
    explicit ScrollingText(GameContext* aContext);
    ~ScrollingText() override;

    bool Render() override;
    // Starts the clock.
    bool Init() override;
    // Advances the clock by the context's frame time, asks for removal strictly after the
    // interval, then drifts.
    void Scroll();
    // aScreen moved so that the text, measured in the default font, lies inside the window and
    // off the HUD; as it is when the window's size is not known or the text lies wholly outside.
    Vector2<float> KeptInWindow(Vector2<float> aScreen) const;
    // Width and height of the text in the default font, whole pixels; (0, 0) without a font.
    Vector2<float> TextSize() const;
    // Where on the screen the text is drawn this frame.
    ScreenBox ShownBox() const;

    std::string myFontPath;
    float mySpeed;
    float myElapsed;
    float myInterval;
    // A unit vector, or (0, 0) for a text that stays put.
    Vector2<float> myDirection;
};
