/*
 * Stores each NEW_TOOLTIP, builds border tiles for its size, and draws everything on the next
 * Render. Tiles are placed relative to the mouse position, and Render then works out one offset
 * that is applied to tiles, background and text alike, so the parts move together. Init must run
 * before the first tooltip, since it sets the tile size that the frame is divided by. The box owns
 * its tiles, text entries and layout helper, while the border sprites come from the sprite manager
 * and are not deleted here.
 */
#include "hud/MouseTooltip.h"

#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "hud/BoxMess.h"
#include "hud/TooltipHelper.h"
#include "hud/TooltipTile.h"
#include "manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "widgets/ScreenFit.h"

#include <algorithm>

namespace
{
const int MESSAGE_PRIORITY = 8;
} // namespace

MouseTooltip::MouseTooltip(GameContext* aContext)
    : Plate(aContext), myTileSize(0.0f, 0.0f), myTextLayout(new TooltipHelper(aContext)), myOffset(0.0f, 0.0f)
{
    for (int i = 0; i < NR_OF_BORDER_PIECES; ++i)
    {
        myBorderSprites[i] = nullptr;
    }
    myTiles.Init(8, 1);
    myEntries.Init(10, 5);
    myIsActive = false;
    PostMaster* postMaster = myContext->myPostMaster;
    postMaster->myPostLists[NEW_TOOLTIP].Subscribe(this, MESSAGE_PRIORITY);
    postMaster->myPostLists[MOUSE_POSITION].Subscribe(this, MESSAGE_PRIORITY);
}

MouseTooltip::~MouseTooltip()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[NEW_TOOLTIP].Unsubscribe(this);
        postMaster->myPostLists[MOUSE_POSITION].Unsubscribe(this);
    }
    myTiles.DeleteAll();
    myEntries.DeleteAll();
    delete myTextLayout;
}

bool MouseTooltip::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == NEW_TOOLTIP)
    {
        myEntries.DeleteAll();
        // Emptied first, so that a message without a text cannot show the previous one.
        myTooltip.myText.clear();
        aMessage.TryGet("new-tooltip-width", myTooltip.myWidth);
        aMessage.TryGet("new-tooltip-heigth", myTooltip.myHeight);
        aMessage.TryGet("new-tooltip-output", myTooltip.myText);
        myIsActive = true;
        myEntries.Add(new BoxMess(myTooltip.myText));
        // Needs the new width and height, so it follows the reads above.
        BuildFrame();
    }
    else if (aMessage.myType == MOUSE_POSITION)
    {
        aMessage.TryGet("Position", myPosition);
    }
    return true;
}

bool MouseTooltip::Render()
{
    if (myIsActive)
    {
        const float width = myTooltip.myWidth;
        const float height = myTooltip.myHeight;
        // Set afresh on each Render, so the shift KeepInWindow adds does not pile up from frame to
        // frame. A box of 100 by 40 starts at (-50, -72): centred on the mouse, with its lower
        // edge 32 above it.
        myOffset = Vector2<float>(-width * 0.5f, -(height + MOUSE_GAP));
        // Has to run before the first draw below, as tiles, background and text all use the offset
        // it corrects.
        KeepInWindow();
        for (int i = 0; i < myTiles.Count(); ++i)
        {
            myTiles[i]->Render(myOffset);
        }
        if (mySprite != nullptr)
        {
            const float frameWidth = WholeTiles(width, myTileSize.x);
            const float frameHeight = WholeTiles(height, myTileSize.y);
            const Vector2<float> topLeft = myPosition + myOffset;
            myContext->myRenderList->Add(RenderObject(mySprite, topLeft, BACKGROUND_DEPTH, 0.0f, 1.0f,
                                                      topLeft,
                                                      topLeft + Vector2<float>(frameWidth, frameHeight)));
        }
        // The text gets the full size, not the one cut to whole tiles: 100 by 40 here, over a
        // background of 96 by 32.
        myTextLayout->DrawEntries(myEntries, width, height, myPosition + myOffset);
    }
    // Must stay after the drawing: this is what limits a tooltip to one frame.
    myIsActive = false;
    return true;
}

bool MouseTooltip::Init()
{
    myIsActive = false;
    myTileSize = Vector2<float>(TILE_SIZE, TILE_SIZE);
    return true;
}

void MouseTooltip::SetBorderSprite(int aIndex, const std::string& aPath)
{
    // A reference to the array element, so the sprite manager fills the slot itself. aIndex must
    // be 0 to 7. Tiles copy the pointer when they are made, so a new sprite shows from the next
    // BuildFrame on.
    hgeSprite*& slot = myBorderSprites[aIndex];
    myContext->mySpriteManager->TryGetSprite(aPath, slot, true);
}

void MouseTooltip::BuildFrame()
{
    myTiles.DeleteAll();
    // Before Init the tile size is 0, which would make every division below infinite.
    if (myTileSize.x <= 0.0f || myTileSize.y <= 0.0f)
    {
        return;
    }
    const Vector2<float> at = myPosition;
    // Corners are placed by the cut-down size so that tiles one step apart meet them exactly. A
    // length under one tile gives 0, and the corners along that side then fall on the same spot.
    const float width = WholeTiles(myTooltip.myWidth, myTileSize.x);
    const float height = WholeTiles(myTooltip.myHeight, myTileSize.y);

    AddTile(at.x, at.y, TOP_LEFT);
    AddTile(at.x + width, at.y + height, BOT_RIGHT);
    AddTile(at.x + width, at.y, TOP_RIGHT);
    AddTile(at.x, at.y + height, BOT_LEFT);

    AddEdge(at, at.y + height, false, MIDDLE_LEFT);
    AddEdge(at, at.x + width, true, TOP_MIDDLE);
    AddEdge(Vector2<float>(at.x + width, at.y), at.y + height, false, MIDDLE_RIGHT);
    AddEdge(Vector2<float>(at.x, at.y + height), at.x + width, true, BOT_MIDDLE);
}

void MouseTooltip::KeepInWindow()
{
    const ConfigSettings* settings = myContext->mySettings;
    // Without a window size there is nothing to fit into, and the box stays where the mouse puts
    // it.
    if (settings == nullptr || settings->myScreenWidth == 0 || settings->myScreenHeight == 0 ||
        myTileSize.x <= 0.0f || myTileSize.y <= 0.0f)
    {
        return;
    }
    // What is drawn: the frame of whole tiles, whose border tiles stand half outside it, and the
    // text box, which may be wider than the frame by less than a tile.
    const float half = myTileSize.x * 0.5f;
    const float frameWidth = WholeTiles(myTooltip.myWidth, myTileSize.x);
    const float frameHeight = WholeTiles(myTooltip.myHeight, myTileSize.y);
    const Vector2<float> topLeft(-half, -myTileSize.y * 0.5f);
    // For a width of 100 the frame is 96 and its border reaches 104, past the text. For 110 the
    // frame is still 96, so the text's 110 is the larger and decides.
    const Vector2<float> bottomRight(std::max(frameWidth + half, myTooltip.myWidth),
                                     std::max(frameHeight + myTileSize.y * 0.5f, myTooltip.myHeight));
    const Vector2<float> corner = myPosition + myOffset;
    const Vector2<float> window(static_cast<float>(settings->myScreenWidth),
                                static_cast<float>(settings->myScreenHeight));
    const GuiManager* gui = myContext->myGuiManager;
    // With no GuiManager there are no areas to avoid, so the window alone limits the box.
    if (gui == nullptr)
    {
        myOffset += ScreenFit::Shift(ScreenBox(corner + topLeft, corner + bottomRight), window, {});
        return;
    }
    myOffset += ScreenFit::Shift(ScreenBox(corner + topLeft, corner + bottomRight), window,
                                 gui->InterfaceAreas(), gui->TooltipKeepOffAreas());
}

float MouseTooltip::WholeTiles(float aLength, float aTile)
{
    // The cast drops the fraction: 100 / 16 is 6.25, which gives 6 tiles or 96. aTile must be
    // above 0.
    return static_cast<float>(static_cast<int>(aLength / aTile)) * aTile;
}

void MouseTooltip::AddTile(float aX, float aY, int aPiece)
{
    TooltipTile* tile = new TooltipTile();
    tile->myPosition = Vector2<float>(aX, aY);
    tile->mySprite = myBorderSprites[aPiece];
    tile->myContext = myContext;
    myTiles.Add(tile);
}

void MouseTooltip::AddEdge(Vector2<float> aStart, float aEnd, bool aAlongX, int aPiece)
{
    const float step = aAlongX ? myTileSize.x : myTileSize.y;
    const float start = aAlongX ? aStart.x : aStart.y;
    // The strict comparison leaves the end to the corner tile. From 0 to 96 in steps of 16 it
    // places tiles at 16, 32, 48, 64 and 80; from 0 to 16 it places none.
    for (int k = 1; start + static_cast<float>(k - 1) * step + step < aEnd; ++k)
    {
        const float place = start + static_cast<float>(k) * step;
        if (aAlongX)
        {
            AddTile(place, aStart.y, aPiece);
        }
        else
        {
            AddTile(aStart.x, place, aPiece);
        }
    }
}
