#include "editor/Editor.h"

#include "camera/Camera.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
const int PALETTE_DEPTH = -900;
const int TEXT_DEPTH = -900;
// Drawn before the text, which lies on it.
const int BACKING_DEPTH = -899;
const DWORD BACKING_COLOUR = 0xC0000000;
const DWORD SELECTED_FRAME_COLOUR = 0xFFFF0000;
const float SELECTED_FRAME_WIDTH = 3.0f;
const DWORD PREVIEW_COLOUR = 0xFFFFFF00;
const float PREVIEW_WIDTH = 2.0f;
const DWORD PLAIN_COLOUR = 0xFFFFFFFF;
const int HELP_COLOUR_INDEX = 0;
const int ERROR_COLOUR_INDEX = 1;
const int SAVED_COLOUR_INDEX = 2;
const float HELP_X = 128.0f;
const float LINE_HEIGHT = 20.0f;
const float BACKING_MARGIN = 4.0f;
// A text as wide as this per character when no font is there to measure it.
const float FALLBACK_CHARACTER_WIDTH = 10.0f;

void AddLine(RenderList& aRenderList, const Vector2<float>& aFrom, const Vector2<float>& aTo, DWORD aColour,
             float aWidth, int aDepth)
{
    RenderObject line(aFrom, aTo, aColour, aWidth);
    line.myDepth = aDepth;
    aRenderList.Add(line);
}

float TextWidth(const RenderList& aRenderList, const std::string& aText)
{
    return aRenderList.myFont != nullptr ? aRenderList.myFont->GetStringWidth(aText.c_str(), false)
                                         : FALLBACK_CHARACTER_WIDTH * static_cast<float>(aText.size());
}
} // namespace

void Editor::OutlineTile(int aIndex, DWORD aColour)
{
    RenderList& renderList = *myContext->myRenderList;
    const Camera& camera = *myContext->myCamera;
    const Vector2<float> corner = myTileMap->GetTilePosition(aIndex);
    const float width = static_cast<float>(myTileMap->GetTileWidth());
    const float height = static_cast<float>(myTileMap->GetTileHeight());
    const Vector2<float> points[4] = {
        camera.WorldToScreen(corner + Vector2<float>(width * 0.5f, 0.0f)),
        camera.WorldToScreen(corner + Vector2<float>(width, height * 0.5f)),
        camera.WorldToScreen(corner + Vector2<float>(width * 0.5f, height)),
        camera.WorldToScreen(corner + Vector2<float>(0.0f, height * 0.5f)),
    };
    for (int i = 0; i < 4; ++i)
    {
        AddLine(renderList, points[i], points[(i + 1) % 4], aColour, PREVIEW_WIDTH, RenderObject::LINE_DEPTH);
    }
}

void Editor::RenderPalette()
{
    RenderList& renderList = *myContext->myRenderList;
    const GrowingArray<EditorTemplate>& templates = myTemplates[myMode];
    for (int i = 0; i < templates.Count(); ++i)
    {
        const EditorTemplate& entry = templates[i];
        const Vector2<float> topLeft(entry.myPalettePosition.x,
                                     entry.myPalettePosition.y - myPaletteOffset.y);
        renderList.Add(RenderObject(topLeft, entry.mySprite, PALETTE_DEPTH, 0.0f, PLAIN_COLOUR, 1.0f));
        if (i != mySelectedTemplate)
        {
            continue;
        }
        // A frame round the picked entry leaves its picture to be seen, where a tint hid it.
        const float inset = SELECTED_FRAME_WIDTH * 0.5f;
        const Vector2<float> corners[4] = {
            topLeft + Vector2<float>(inset, inset),
            topLeft + Vector2<float>(entry.myWidth - inset, inset),
            topLeft + Vector2<float>(entry.myWidth - inset, entry.myHeight - inset),
            topLeft + Vector2<float>(inset, entry.myHeight - inset),
        };
        for (int side = 0; side < 4; ++side)
        {
            AddLine(renderList, corners[side], corners[(side + 1) % 4], SELECTED_FRAME_COLOUR,
                    SELECTED_FRAME_WIDTH, PALETTE_DEPTH - 1);
        }
    }
}

void Editor::RenderPreview()
{
    // Marks the tile a click paints or, in the modes Space paints a block in, the whole block, so
    // that a block running past the right edge into the next rows is seen before it is painted.
    int start = 0;
    if (PaletteEntryUnderMouse() >= 0 || !TileUnderMouse(start))
    {
        return;
    }
    if (myMode != MODE_GROUND && myMode != MODE_VISUALS)
    {
        OutlineTile(start, PREVIEW_COLOUR);
        return;
    }
    ForEachBlockTile(start, [this](int aIndex) { OutlineTile(aIndex, PREVIEW_COLOUR); });
}

void Editor::RenderHelp()
{
    RenderList& renderList = *myContext->myRenderList;
    std::vector<std::pair<std::string, int>> lines;
    for (const std::string& line : GetHelpLines())
    {
        lines.emplace_back(line, HELP_COLOUR_INDEX);
    }
    size_t start = 0;
    while (start < mySaveError.size())
    {
        const size_t end = std::min(mySaveError.find('\n', start), mySaveError.size());
        lines.emplace_back(mySaveError.substr(start, end - start), ERROR_COLOUR_INDEX);
        start = end + 1;
    }
    if (!mySaveNote.empty())
    {
        lines.emplace_back(mySaveNote, SAVED_COLOUR_INDEX);
    }
    // The backing keeps the text readable on any ground and inside the window: it is as wide as
    // the widest line, up to the window's right edge.
    float widest = 0.0f;
    for (const auto& line : lines)
    {
        widest = std::max(widest, TextWidth(renderList, line.first));
    }
    const float right = std::min(HELP_X + widest + BACKING_MARGIN, myContext->myCamera->GetScreenSize().x);
    const float height = LINE_HEIGHT * static_cast<float>(lines.size()) + BACKING_MARGIN;
    AddLine(renderList, Vector2<float>(HELP_X - BACKING_MARGIN, height * 0.5f),
            Vector2<float>(right, height * 0.5f), BACKING_COLOUR, height, BACKING_DEPTH);
    float y = 0.0f;
    for (const auto& line : lines)
    {
        renderList.AddText(0, RenderObject(Vector2<float>(HELP_X, y), TEXT_DEPTH, "%s", line.first.c_str()),
                           line.second);
        y += LINE_HEIGHT;
    }
}

bool Editor::Render()
{
    RenderPalette();
    if (myShowTileTypes)
    {
        myTileMap->RenderDebugGrid();
    }
    RenderPreview();
    RenderHelp();
    return true;
}
