#pragma once
// A text widget: one text at a position on the map, in one colour of the render list's colour
// table. The position is a world position, so the text keeps its place on the map while the camera
// moves, and it is drawn by the map's depth rule (lower on the map is in front; a larger z value is
// further in front). Built by the GuiBuilder from a description; reacts to no message. Main thread.
#include "widgets/Plate.h"

#include <string>

class TextOutput : public Plate
{
public:
    explicit TextOutput(GameContext* aContext);
    ~TextOutput() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    bool Init() override;
    // In the default font when aFontPath is empty, else in the font of that file.
    virtual bool RenderText(std::string aFontPath);

    std::string myText;
    int myColourIndex;

protected:
    // Where the text is drawn: its map position on the screen, in whole pixels.
    Vector2<float> ScreenPosition() const;
    // Draws the text with its top-left corner at aScreen, as RenderText does.
    bool RenderTextAt(const std::string& aFontPath, const Vector2<float>& aScreen);
};
