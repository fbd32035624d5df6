// The tile editor driven by the input messages it gets from the post office, over a small scene
// whose folder sits under Data\scenes in the test's own Data tree.
#include "SceneWorld.h"
#include "TestFiles.h"
#include "TestGameData.h"
#include "TileMapWorld.h"

#include "KeyCodes.h"
#include "animation/Animation.h"
#include "camera/Camera.h"
#include "input/Keyboard.h"
#include "messaging/MessageType.h"
#include "messaging/Subscriber.h"
#include "scene/editor/Editor.h"
#include "scene/effects/AnimatedEffect.h"
#include "scene/objects/VisualLayerObject.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
const char* const SCENE_PATH = "Data\\scenes\\fixture\\scene.xml";
const char* const EFFECTS_PATH = "Data\\scenes\\fixture\\animatedeffects.xml";

// A Data folder of the test's own: the game's art linked in, the scenes folder real, so that the
// editor's saves land in the test's folder and never in the game's.
struct EditorData
{
    EditorData()
    {
        const std::filesystem::path folder = std::filesystem::path(TEST_WORK_DIR) / "editor";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Data" / "Scenes" / "fixture");
        std::filesystem::current_path(folder);
        const std::filesystem::path data = std::filesystem::path(GAME_DIR) / "Data";
        for (const auto& entry : std::filesystem::directory_iterator(data))
        {
            if (entry.path().filename() != "Scenes")
            {
                std::filesystem::create_directory_symlink(entry.path(), "Data" / entry.path().filename());
            }
        }
        std::filesystem::copy_file(data / "Scenes" / "editor.xml", "Data/Scenes/editor.xml");
        // Every scene reads the small tentacles' settings when it is built.
        std::filesystem::create_directories("Data/Scenes/scene_boss");
        std::filesystem::copy_file(data / "Scenes" / "scene_boss" / "SmallTentacleHandler.xml",
                                   "Data/Scenes/scene_boss/SmallTentacleHandler.xml");
    }
};

class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        // Rows of 4: the last column is a wall so that painting ground on it can be seen.
        std::string tiles;
        const char* rows[] = {"...N", "...N", "...N", "...N"};
        for (int row = 0; row < 4; ++row)
        {
            for (int col = 0; col < 4; ++col)
            {
                tiles += tilemaptest::TileXml(col, row, rows[row][col] == 'N' ? "north_wall" : "walkable",
                                              scenetest::SceneWorld::FLOOR);
            }
        }
        tilemaptest::WriteText("Data/Scenes/fixture/scene.xml", tilemaptest::SceneXml(4, 4, tiles));
        tilemaptest::WriteText("Data/Scenes/fixture/animatedeffects.xml",
                               "<Global><animated-effects/></Global>");
        myWorld.myScene = std::make_unique<Scene>(myWorld.myContext.get());
        myScene = myWorld.myScene.get();
        myScene->myTileMap.Load(SCENE_PATH);
        myScene->mySceneHandler.myAnimationHandler.LoadAnimatedEffects(EFFECTS_PATH);
        // Keeps the map clear of the palette column at the left edge.
        myWorld.myCamera->Move(Vector2<float>(-400.0f, -300.0f));
        myEditor =
            std::make_unique<Editor>(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler);
    }

    ~EditorTest() override
    {
        myEditor.reset();
        std::filesystem::current_path(TEST_WORK_DIR);
    }

    void Deliver(const Message& aMessage)
    {
        myWorld.myPostMaster.Post(aMessage);
        myWorld.myPostMaster.DeliverMessages();
    }

    void MouseAt(const Vector2<float>& aScreen)
    {
        Message message(MOUSE_POSITION);
        message.Set("Position", aScreen);
        Deliver(message);
    }

    void MouseOnTile(int aIndex)
    {
        const Vector2<float> world =
            myScene->myTileMap.GetTilePosition(aIndex) + Vector2<float>(64.0f, 32.0f);
        const Vector2<float> screen = myWorld.myCamera->WorldToScreen(world);
        ASSERT_GT(screen.x, 130.0f) << "tile " << aIndex << " lies under the palette";
        MouseAt(screen);
    }

    void Button(const char* aButton)
    {
        Message message(MOUSE_BUTTON_STATE);
        message.Set("Button", std::string(aButton));
        message.Set("IsDown", true);
        Deliver(message);
    }

    void Key(int aKey)
    {
        Message message(KEY_PRESSED);
        message.Set("Key", aKey);
        Deliver(message);
    }

    void Hold(int aKey)
    {
        std::array<unsigned char, Keyboard::NR_OF_KEYS> keys{};
        keys[aKey] = 0x80;
        Message message(KEYBOARD_STATE);
        message.Set("Keys", keys);
        Deliver(message);
    }

    Tile& TileAt(int aIndex) { return *myScene->myTileMap.GetTile(aIndex); }

    EditorData myData;
    scenetest::SceneWorld myWorld;
    Scene* myScene = nullptr;
    std::unique_ptr<Editor> myEditor;
};

TEST_F(EditorTest, ModeKeysResetThePaletteAndTheOtherKeysMarkTheTileUnderTheMouse)
{
    Hold(platform::KEY_UP);
    EXPECT_GT(myEditor->GetPaletteScroll(), 0.0f);
    for (int key : {platform::KEY_F2, platform::KEY_F3, platform::KEY_F4, platform::KEY_F1})
    {
        Key(key);
        EXPECT_EQ(myEditor->GetMode(), key - platform::KEY_F1);
        EXPECT_EQ(myEditor->GetPaletteScroll(), 0.0f);
        EXPECT_EQ(myEditor->GetSelectedTemplate(), 0);
    }
    Key(platform::KEY_F8);
    EXPECT_TRUE(myEditor->IsShowingTileTypes());

    MouseOnTile(5);
    Key(platform::KEY_I);
    EXPECT_TRUE(TileAt(5).myIsWindow);
    Key(platform::KEY_U);
    EXPECT_EQ(TileAt(5).myType, TILE_NOT_WALKABLE);
    EXPECT_EQ(TileAt(5).myBaseType, TILE_NOT_WALKABLE);
    Key(platform::KEY_R);
    EXPECT_EQ(TileAt(5).myType, TILE_TENTACLE_BLOCKED);

    EXPECT_TRUE(myEditor->Update(0.0f));
    Key(platform::KEY_ESCAPE);
    EXPECT_FALSE(myEditor->Update(0.0f));
}

TEST_F(EditorTest, PressesAndButtonsStopAtTheEditorWhileTheKeyStatesGoOn)
{
    // Listens where the scene and the HUD do, below the editor.
    struct Beneath : Subscriber
    {
        bool ReceiveMessage(Message aMessage) override
        {
            myTypes.push_back(aMessage.myType);
            return true;
        }
        std::vector<int> myTypes;
    } beneath;
    const int types[] = {KEY_PRESSED, MOUSE_BUTTON_STATE, MOUSE_CLICK, KEYBOARD_STATE, MOUSE_POSITION};
    for (int type : types)
    {
        myWorld.myPostMaster.myPostLists[type].Subscribe(&beneath, 6);
    }
    Key(platform::KEY_F8);
    Button("MIDDLE");
    Button("LEFT");
    Deliver(Message(MOUSE_CLICK));
    Hold(platform::KEY_W);
    MouseAt(Vector2<float>(600.0f, 400.0f));
    for (int type : types)
    {
        myWorld.myPostMaster.myPostLists[type].Unsubscribe(&beneath);
    }
    EXPECT_EQ(beneath.myTypes, (std::vector<int>{KEYBOARD_STATE, MOUSE_POSITION}));
}

TEST_F(EditorTest, GroundPaintedOnAWallKeepsTheWallTypeWhileAWallSetsItsType)
{
    const EditorTemplate& ground = myEditor->GetTemplates(Editor::MODE_GROUND)[0];
    MouseOnTile(3);
    Button("LEFT");
    EXPECT_EQ(TileAt(3).mySprite, ground.mySprite);
    EXPECT_EQ(TileAt(3).myType, TILE_NORTH_WALL);

    Key(platform::KEY_F2);
    const EditorTemplate& wall = myEditor->GetTemplates(Editor::MODE_WALLS)[0];
    MouseOnTile(1);
    Button("LEFT");
    VisualLayerObject* object = myScene->myTileMap.GetLayerObject(0, 1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->mySprite, wall.mySprite);
    EXPECT_EQ(object->myTileIndex, 1);
    EXPECT_EQ(TileAt(1).myType, wall.myTileType);

    Button("RIGHT");
    EXPECT_EQ(myScene->myTileMap.GetLayerObject(0, 1), nullptr);
    EXPECT_EQ(TileAt(1).myType, TILE_WALKABLE);
}

TEST_F(EditorTest, AClickOnThePaletteSelectsAndPlacesNothing)
{
    const EditorTemplate& second = myEditor->GetTemplates(Editor::MODE_GROUND)[1];
    MouseAt(Vector2<float>(10.0f, second.myPalettePosition.y + 1.0f));
    Button("LEFT");
    EXPECT_EQ(myEditor->GetSelectedTemplate(), 1);
    for (int index = 0; index < 16; ++index)
    {
        EXPECT_NE(TileAt(index).mySprite, second.mySprite);
    }
}

TEST_F(EditorTest, MassPlacementWrapsPastTheRightEdgeAndStopsAtTheMapsEnd)
{
    // The bundled block is 4 x 4; started at column 2 of the third row it wraps into the next rows
    // and everything past the last tile is dropped.
    ASSERT_EQ(myEditor->GetMassCreateCols(), 4);
    ASSERT_EQ(myEditor->GetMassCreateRows(), 4);
    const EditorTemplate& ground = myEditor->GetTemplates(Editor::MODE_GROUND)[0];
    for (int index = 0; index < 16; ++index)
    {
        TileAt(index).mySprite = nullptr;
    }
    MouseOnTile(10);
    Hold(platform::KEY_SPACE);
    for (int index = 0; index < 16; ++index)
    {
        EXPECT_EQ(TileAt(index).mySprite == ground.mySprite, index >= 10) << "tile " << index;
    }
}

TEST_F(EditorTest, EffectsPlaceOncePerTileAndAnEmptyPaletteIsIgnored)
{
    AnimationHandler& handler = myScene->mySceneHandler.myAnimationHandler;
    Key(platform::KEY_F4);
    MouseOnTile(6);
    Button("LEFT");
    Button("LEFT");
    ASSERT_EQ(handler.myEffects.Count(), 1);
    handler.myEffects[0]->myAnimation->myCurrentFrame = 2;
    Key(platform::KEY_Y);
    EXPECT_EQ(handler.myEffects[0]->myAnimation->myCurrentFrame, 0);
    Button("RIGHT");
    EXPECT_EQ(handler.myEffects.Count(), 0);

    // A settings file whose effects section is empty gives an empty palette to place from.
    tilemaptest::WriteText(
        "Data/Scenes/editor.xml",
        "<Global><editor-values><mass-create cols=\"1\" rows=\"1\"/></editor-values>"
        "<tiles><tile><dimensions x=\"10\" y=\"10\"/><sprite filepath=\"" +
            std::string(scenetest::SceneWorld::FLOOR) +
            "\"/><sprite-offsets x=\"0\" y=\"0\"/><z-value z=\"0\"/>"
            "<tile-type type=\"walkable\"/></tile></tiles>"
            "<walls><wall><dimensions x=\"10\" y=\"10\"/><sprite filepath=\"" +
            scenetest::SceneWorld::FLOOR +
            "\"/><sprite-offsets x=\"0\" y=\"0\"/><z-value z=\"0\"/></wall></walls>"
            "<visuals-layer-one><visual><dimensions x=\"10\" y=\"10\"/><sprite filepath=\"" +
            scenetest::SceneWorld::FLOOR +
            "\"/><sprite-offsets x=\"0\" y=\"0\"/><z-value z=\"0\"/></visual></visuals-layer-one>"
            "<animated-effects/></Global>");
    myEditor = std::make_unique<Editor>(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler);
    EXPECT_EQ(myEditor->GetTemplates(Editor::MODE_EFFECTS).Count(), 0);
    EXPECT_EQ(myEditor->GetTemplates(Editor::MODE_WALLS)[0].myTileType, TILE_WALKABLE);
    Key(platform::KEY_F4);
    MouseOnTile(6);
    Button("LEFT");
    EXPECT_EQ(handler.myEffects.Count(), 0);
}

TEST_F(EditorTest, SettingsOutsideTheirRangeAreRefusedNamingTheFileAndLine)
{
    std::string settings = testsupport::ReadFile("Data/Scenes/editor.xml");
    const struct
    {
        std::string myWritten;
        std::string myReplacement;
        std::string myError;
    } cases[] = {
        // The block is walked row by row: rows past any map would overflow the tile index.
        {"<mass-create cols=\"4\" rows=\"4\" />", "<mass-create cols=\"4\" rows=\"2147483647\" />",
         "Bad value \\[2147483647\\] of attribute \\[rows\\] of \\[mass-create\\] in \\[editor-values\\] in "
         "\\[Data.scenes.editor.xml\\]: it must be a number from 1 to 64\nAt \\[Data.scenes.editor.xml\\], "
         "line 7"},
        {"<mass-create cols=\"4\" rows=\"4\" />", "<mass-create cols=\"0\" rows=\"4\" />",
         "Bad value \\[0\\] of attribute \\[cols\\] of \\[mass-create\\]"},
    };
    for (const auto& entry : cases)
    {
        std::string edited = settings;
        const size_t at = edited.find(entry.myWritten);
        ASSERT_NE(at, std::string::npos) << entry.myWritten;
        edited.replace(at, entry.myWritten.size(), entry.myReplacement);
        tilemaptest::WriteText("Data/Scenes/editor.xml", edited);
        EXPECT_DEATH(Editor(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler),
                     entry.myError);
    }
    tilemaptest::WriteText("Data/Scenes/editor.xml", settings);
}

TEST_F(EditorTest, F7WritesOnlyTheFileOfTheModeAndTheSavedMapLoadsBackEqual)
{
    const std::string effectsBefore = testsupport::ReadFile("Data/Scenes/fixture/animatedeffects.xml");
    const std::string sceneBefore = testsupport::ReadFile("Data/Scenes/fixture/scene.xml");
    MouseOnTile(3);
    Button("LEFT");
    Key(platform::KEY_F3);
    MouseOnTile(5);
    Button("LEFT");
    Key(platform::KEY_F7);
    EXPECT_NE(testsupport::ReadFile("Data/Scenes/fixture/scene.xml"), sceneBefore);
    EXPECT_EQ(testsupport::ReadFile("Data/Scenes/fixture/animatedeffects.xml"), effectsBefore);

    const std::string sceneSaved = testsupport::ReadFile("Data/Scenes/fixture/scene.xml");
    Key(platform::KEY_F4);
    MouseOnTile(6);
    Button("LEFT");
    Key(platform::KEY_F7);
    EXPECT_EQ(testsupport::ReadFile("Data/Scenes/fixture/scene.xml"), sceneSaved);
    EXPECT_NE(testsupport::ReadFile("Data/Scenes/fixture/animatedeffects.xml"), effectsBefore);

    TileMap reloaded(myWorld.myContext.get());
    reloaded.Load(SCENE_PATH);
    for (int index = 0; index < 16; ++index)
    {
        const Tile& saved = TileAt(index);
        const Tile& loaded = *reloaded.GetTile(index);
        EXPECT_EQ(loaded.mySprite, saved.mySprite) << "tile " << index;
        EXPECT_EQ(loaded.myType, saved.myType) << "tile " << index;
        EXPECT_FLOAT_EQ(loaded.myZ, saved.myZ) << "tile " << index;
        for (int layer = 0; layer < TileMap::NR_OF_LAYERS; ++layer)
        {
            const VisualLayerObject* savedObject = myScene->myTileMap.GetLayerObject(layer, index);
            const VisualLayerObject* loadedObject = reloaded.GetLayerObject(layer, index);
            ASSERT_EQ(loadedObject == nullptr, savedObject == nullptr) << "tile " << index;
            if (savedObject != nullptr)
            {
                EXPECT_EQ(loadedObject->mySprite, savedObject->mySprite);
            }
        }
    }
    ASSERT_NE(reloaded.GetLayerObject(1, 5), nullptr);
}

TEST_F(EditorTest, AMapFromOutsideTheScenesFolderIsNotSaved)
{
    const std::string outside = tilemaptest::WriteText(
        "elsewhere/scene.xml", tilemaptest::SceneXml(1, 1, tilemaptest::TileXml(0, 0, "walkable")));
    const std::string before = testsupport::ReadFile(outside);
    TileMap map(myWorld.myContext.get());
    map.Load(outside);
    map.GetTile(0)->myType = TILE_NOT_WALKABLE;
    myEditor.reset();
    Editor editor(myWorld.myContext.get(), map, myScene->mySceneHandler);
    Key(platform::KEY_F7);
    EXPECT_EQ(testsupport::ReadFile(outside), before);
}
} // namespace

namespace
{
TEST_F(EditorTest, F6InTheSceneInDebugModePushesTheEditor)
{
    myEditor.reset();
    myWorld.mySettings.myIsDebug = true;
    const int before = myWorld.myStateStack.myTop;
    Key(platform::KEY_F6);
    ASSERT_EQ(myWorld.myStateStack.myTop, before + 1);
    State* pushed = myWorld.myStateStack.Pop();
    EXPECT_NE(dynamic_cast<Editor*>(pushed), nullptr);
    delete pushed;
}
} // namespace
