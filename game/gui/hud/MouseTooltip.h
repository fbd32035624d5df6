#pragma once
// The tooltip box: draws the last tooltip received (NEW_TOOLTIP) for one frame, as a frame of
// border tiles around a stretched background, centred above the mouse, with the text laid out in
// it by its TooltipHelper. Near an edge of the window (Config.xml's resolution) the box, border
// tiles and text are moved in as far as needed to be drawn whole, and then off the HUD it would
// land on; wherever it stands it keeps off the objectives panel and the floating texts shown, so
// that it hides neither the panel's lines nor the damage rising over the target under the mouse
// (ScreenFit, GuiManager::TooltipKeepOffAreas). Widgets and the map post a tooltip every frame
// the mouse rests on them, so the box stays up and follows the mouse, and vanishes in the first
// frame none arrives.
//
// One per scene: built by the GuiBuilder from the "Gui-Tooltip" description (gui-type 11), which
// gives the background and the eight border pieces, and owned by the GuiManager. Main thread.
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "widgets/Plate.h"
#include "widgets/TooltipData.h"

#include <string>

class BoxMess;
class TooltipHelper;
class hgeSprite;
struct TooltipTile;

class MouseTooltip : public Plate
{
public:
    // The border pieces by slot, in the description's order.
    enum BorderPiece
    {
        TOP_LEFT = 0,
        TOP_MIDDLE = 1,
        TOP_RIGHT = 2,
        MIDDLE_RIGHT = 3,
        MIDDLE_LEFT = 4,
        BOT_RIGHT = 5,
        BOT_MIDDLE = 6,
        BOT_LEFT = 7,
        NR_OF_BORDER_PIECES = 8
    };
    static constexpr float TILE_SIZE = 16.0f;
    static constexpr float MOUSE_GAP = 32.0f;
    static constexpr int BACKGROUND_DEPTH = -60003;

    explicit MouseTooltip(GameContext* aContext);
    ~MouseTooltip() override;

    MouseTooltip(const MouseTooltip&) = delete;
    MouseTooltip& operator=(const MouseTooltip&) = delete;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    bool Init() override;

    void SetBorderSprite(int aIndex, const std::string& aPath);
    void BuildFrame();
    // The frame covers whole tiles only: aLength cut down to a whole number of aTile.
    static float WholeTiles(float aLength, float aTile);

    TooltipData myTooltip;
    Vector2<float> myTileSize;
    StaticArray<hgeSprite*, NR_OF_BORDER_PIECES> myBorderSprites;
    GrowingArray<TooltipTile*> myTiles;
    GrowingArray<BoxMess*> myEntries;
    TooltipHelper* myTextLayout;
    Vector2<float> myOffset;

private:
    // Moves myOffset so that the box lies inside the window, when the window's size is known.
    void KeepInWindow();
    void AddTile(float aX, float aY, int aPiece);
    // Tiles from aStart one tile apart along the axis, short of aEnd, where the corners are not.
    void AddEdge(Vector2<float> aStart, float aEnd, bool aAlongX, int aPiece);
};
