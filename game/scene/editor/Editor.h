#pragma once
// The level-editing state. The scene pushes it on F6 while the game runs with its debug flag; it
// paints the scene's tile map (ground tiles, walls, second-layer decorations) and its animated
// effects from four palettes read from the editor settings file, marks tiles not walkable,
// tentacle-blocked or windows, and saves the map back to the scene folder's scene.xml or the
// effects to its animatedeffects.xml. While it is on top only the editor is updated; the scene is
// still drawn beneath it and keeps receiving the mouse position and key states it passes on.
//
// Created by the Scene and owned by the state stack, which deletes it after Escape. Main thread.
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"
#include "core/State.h"
#include "editor/EditorTemplate.h"

#include <functional>
#include <string>
#include <vector>

class GameContext;
class SceneHandler;
class TileMap;
class XmlDocument;

class Editor : public State
{
public:
    static constexpr int NR_OF_MODES = 4;
    static constexpr int MODE_GROUND = 0;
    static constexpr int MODE_WALLS = 1;
    static constexpr int MODE_VISUALS = 2;
    static constexpr int MODE_EFFECTS = 3;
    static constexpr const char* SETTINGS_PATH = "Data\\scenes\\editor.xml";

    Editor(GameContext* aContext, TileMap& aTileMap, SceneHandler& aSceneHandler);
    ~Editor() override;

    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    bool ReceiveMessage(Message aMessage) override;
    bool Update(const float& aDeltaTime) override;
    bool Render() override;

    // Reads the palettes and the mass-placement block from the settings file.
    void LoadSettings();

    int GetMode() const { return myMode; }
    int GetSelectedTemplate() const { return mySelectedTemplate; }
    float GetPaletteScroll() const { return myPaletteOffset.y; }
    bool IsShowingTileTypes() const { return myShowTileTypes; }
    const GrowingArray<EditorTemplate>& GetTemplates(int aMode) const { return myTemplates[aMode]; }
    int GetMassCreateCols() const { return myMassCreateCols; }
    int GetMassCreateRows() const { return myMassCreateRows; }
    // Why the last save failed, shown under the help text until a save succeeds; empty when it did.
    const std::string& GetSaveError() const { return mySaveError; }
    // "Saved " and the file's path after a save that succeeded, shown where a failure would be;
    // empty before the first save and after a failed one.
    const std::string& GetSaveNote() const { return mySaveNote; }
    // The help lines, in the order they are drawn.
    static const std::vector<std::string>& GetHelpLines();

private:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;

    void HandleKeyStates(const Message& aMessage);
    void HandleKey(int aKey);
    void HandleButtonState(const Message& aMessage);
    void HandlePress(const Message& aMessage);
    void ButtonAction(int aButton);
    void LeftButton();
    void RightButton();
    void MassPlace();
    // Calls aVisit with every tile of the block Space paints from aStart, in map order.
    void ForEachBlockTile(int aStart, const std::function<void(int)>& aVisit) const;
    // The palette entry under the mouse, -1 for none.
    int PaletteEntryUnderMouse() const;
    void ScrollPalette(float aStep);
    // The current type stays where an object or an occupant gives the tile its type.
    void PaintGroundType(int aIndex, int aType);
    bool IsUnderObject(int aIndex) const;
    void RenderPalette();
    void RenderPreview();
    void RenderHelp();
    void OutlineTile(int aIndex, DWORD aColour);
    void Save();
    bool SelectFromPalette();
    // The tile under the mouse; false when the mouse is over no tile.
    bool TileUnderMouse(int& aIndex) const;
    void Place(int aMode, int aIndex);
    void ReadTemplates(XmlDocument& aDocument, int aMode, const std::string& aSection,
                       const std::string& aEntry, bool aAtLeastOne);
    void ReadTemplate(XmlDocument& aDocument, int aMode, EditorTemplate& aTemplate);
    // A save goes only into the scene's own folder under the game folder.
    static bool IsSceneFolderPath(const std::string& aPath);

    bool myIsRunning;
    bool myShowTileTypes;
    GameContext* myContext;
    TileMap* myTileMap;
    SceneHandler* mySceneHandler;
    Vector2<float> myPaletteOffset;
    float myScrollSpeed;
    int myMode;
    Vector2<float> myMousePosition;
    int mySelectedTemplate;
    StaticArray<GrowingArray<EditorTemplate>, NR_OF_MODES> myTemplates;
    int myWallLayer;
    int myMassCreateCols;
    int myMassCreateRows;
    std::string mySaveError;
    std::string mySaveNote;
    // Per button (left, right): held since a press the editor saw, and whether that press began on
    // the palette.
    bool myIsPressHeld[2];
    bool myIsPressOnPalette[2];
};
