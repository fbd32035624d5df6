// The tile editor driven by the input messages it gets from the post office, over a small scene
// whose folder sits under Data\scenes in the test's own Data tree.
#include "SceneWorld.h"
#include "TestFiles.h"
#include "TestGameData.h"
#include "TileMapWorld.h"

#include "KeyCodes.h"
#include "animation/Animation.h"
#include "camera/Camera.h"
#include "editor/Editor.h"
#include "effects/AnimatedEffect.h"
#include "hgeFont.h"
#include "input/Keyboard.h"
#include "messaging/MessageType.h"
#include "messaging/Subscriber.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/Object.h"
#include "objects/VisualLayerObject.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <gtest/gtest.h>

#include "Warning.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const char* const SCENE_PATH = "Data\\scenes\\fixture\\scene.xml";
const char* const EFFECTS_PATH = "Data\\scenes\\fixture\\animatedeffects.xml";
const char* const FIXTURE_FOLDER = "Data/Scenes/fixture";

// What the warnings said, for the tests that look for them.
std::vector<std::string> ourWarnings;
void KeepWarning(const std::string& aLine)
{
    ourWarnings.push_back(aLine);
}

void WriteProcFile(const char* aPath, const std::string& aText)
{
    std::ofstream(aPath) << aText;
}

// A mount namespace of the process's own, so that it may mount over a folder without touching
// anyone else's view; as root directly, otherwise through a user namespace that maps the user to
// its root. The process must have one thread.
bool EnterOwnMountNamespace(std::string& aWhy)
{
    if (::unshare(CLONE_NEWNS) != 0)
    {
        const std::string uid = std::to_string(::getuid());
        const std::string gid = std::to_string(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        {
            aWhy = std::string("no mount namespace of our own: ") + std::strerror(errno);
            return false;
        }
        WriteProcFile("/proc/self/setgroups", "deny");
        WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1");
        WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    {
        aWhy = std::string("the mounts cannot be made private: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Editor settings with one entry in each of the ground, wall and visual palettes, all of the
// floor picture, the ground entry of the given tile type, and no effects to place.
std::string OneEntryEachSettings(const std::string& aGroundType)
{
    const std::string entry = "<dimensions x=\"10\" y=\"10\"/><sprite filepath=\"" +
                              std::string(scenetest::SceneWorld::FLOOR) +
                              "\"/><sprite-offsets x=\"0\" y=\"0\"/><z-value z=\"0\"/>";
    return "<Global><editor-values><mass-create cols=\"1\" rows=\"1\"/></editor-values>"
           "<tiles><tile>" +
           entry + "<tile-type type=\"" + aGroundType + "\"/></tile></tiles><walls><wall>" + entry +
           "</wall></walls><visuals-layer-one><visual>" + entry +
           "</visual></visuals-layer-one><animated-effects/></Global>";
}

// Runs aBody in a child process with a mount namespace of its own, where it mounts a small file
// system over the scene folder: a read-only one refuses every write (root's too), a full one runs
// out of room, as real folders and disks do. aBody returns its failures, one a line; they come
// back here, or "skip: ..." when the machine gives no namespace of our own. The child checks by
// hand, since a failed expectation in a forked child would be lost.
std::string InOwnMountNamespace(const std::function<std::string()>& aBody)
{
    int ends[2];
    if (::pipe(ends) != 0)
    {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(ends[0]);
        std::string why;
        const std::string result = EnterOwnMountNamespace(why) ? aBody() : "skip: " + why;
        size_t written = 0;
        while (written < result.size())
        {
            const ssize_t step = ::write(ends[1], result.data() + written, result.size() - written);
            if (step <= 0)
            {
                break;
            }
            written += static_cast<size_t>(step);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string result;
    char buffer[512];
    ssize_t count = 0;
    while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
    {
        result.append(buffer, static_cast<size_t>(count));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        result += "the child did not end normally (status " + std::to_string(status) + ")\n";
    }
    return result;
}

// A small file system over the scene folder, holding the files the folder held.
bool MountSmallFolder(const std::string& aOptions, std::string& aFailures)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(FIXTURE_FOLDER))
    {
        files.emplace_back(entry.path().filename().string(), testsupport::ReadFile(entry.path().string()));
    }
    if (::mount("tmpfs", FIXTURE_FOLDER, "tmpfs", 0, aOptions.c_str()) != 0)
    {
        aFailures += std::string("tmpfs does not mount: ") + std::strerror(errno) + "\n";
        return false;
    }
    for (const auto& file : files)
    {
        std::ofstream(std::string(FIXTURE_FOLDER) + "/" + file.first, std::ios::binary) << file.second;
    }
    return true;
}

std::vector<std::string> FolderEntries(const std::string& aFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(aFolder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Check(std::string& aFailures, bool aHeld, const std::string& aWhat)
{
    if (!aHeld)
    {
        aFailures += aWhat + "\n";
    }
}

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
        myMouse = aScreen;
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

    // The button's state in one frame, as the mouse reports it.
    void ButtonState(const char* aButton, bool aIsDown)
    {
        Message message(MOUSE_BUTTON_STATE);
        message.Set("Button", std::string(aButton));
        message.Set("IsDown", aIsDown);
        Deliver(message);
    }

    // The press, where it was made.
    void Press(const char* aButton, const Vector2<float>& aWhere)
    {
        Message click(MOUSE_CLICK);
        click.Set("Button", std::string(aButton));
        click.Set("Position", aWhere);
        Deliver(click);
    }

    // The frame in which the button went down at the mouse: its state, then its press.
    void Button(const char* aButton)
    {
        ButtonState(aButton, true);
        Press(aButton, myMouse);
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

    // After a failed F7: the editor runs on with the edit in place, the old file is whole with
    // nothing beside it, the error is on screen in red below the help text and in the log.
    void CheckFailedSave(std::string& aFailures, const std::string& aPath, const std::string& aBefore,
                         const std::vector<std::string>& aEntries, const std::string& aReason)
    {
        const std::string& error = myEditor->GetSaveError();
        const std::string first = "Could not save file [" + aPath + "]";
        Check(aFailures, myEditor->Update(scenetest::SceneWorld::FRAME), "the editor closed");
        Check(aFailures, TileAt(5).myType == TILE_NOT_WALKABLE && TileAt(5).mySprite == nullptr,
              "the edit is gone");
        Check(aFailures, testsupport::ReadFile(FileOf(aPath)) == aBefore,
              "the old file of " + aPath + " changed");
        Check(aFailures, FolderEntries(FIXTURE_FOLDER) == aEntries, "the folder holds more than before");
        Check(aFailures, error == first + "\n" + aReason, "the error is [" + error + "]");
        Check(aFailures,
              std::find(ourWarnings.begin(), ourWarnings.end(), "editor: " + error) != ourWarnings.end(),
              "no warning for [" + error + "]");
        myWorld.Queued().RemoveAll();
        myEditor->Render();
        bool shown = false;
        for (int i = 0; i < myWorld.Queued().Count(); ++i)
        {
            const RenderObject& item = myWorld.Queued()[i];
            shown =
                shown || (item.myText == first && item.myColour == 0xFFFF0101 && item.myPosition.y >= 240.0f);
        }
        Check(aFailures, shown, "the error is not on screen");
    }

    static std::string FileOf(const std::string& aPath)
    {
        return aPath == SCENE_PATH ? "Data/Scenes/fixture/scene.xml"
                                   : "Data/Scenes/fixture/animatedeffects.xml";
    }

    // Both saves refused for aReason, then made once aMend has mended the folder.
    std::string SavesFailAndSucceedOnceMended(const std::string& aReason, const std::function<bool()>& aMend)
    {
        std::string failures;
        platform::SetWarningLogHook(KeepWarning);
        const std::vector<std::string> entries = FolderEntries(FIXTURE_FOLDER);
        const std::string sceneBefore = testsupport::ReadFile(FileOf(SCENE_PATH));
        const std::string effectsBefore = testsupport::ReadFile(FileOf(EFFECTS_PATH));
        // The edit: the tile loses its picture and becomes not walkable.
        MouseOnTile(5);
        Button("RIGHT");
        Key(platform::KEY_F7);
        CheckFailedSave(failures, SCENE_PATH, sceneBefore, entries, aReason);
        Key(platform::KEY_F4);
        Key(platform::KEY_F7);
        CheckFailedSave(failures, EFFECTS_PATH, effectsBefore, entries, aReason);
        Check(failures, aMend(), "the folder could not be mended");
        Key(platform::KEY_F1);
        Key(platform::KEY_F7);
        Check(failures, myEditor->GetSaveError().empty(), "still [" + myEditor->GetSaveError() + "]");
        TileMap reloaded(myWorld.myContext.get());
        reloaded.Load(SCENE_PATH);
        Check(failures, reloaded.GetTile(5)->myType == TILE_NOT_WALKABLE, "the mended save lost the edit");
        platform::SetWarningLogHook(nullptr);
        return failures;
    }

    Vector2<float> ScreenOfTile(int aIndex)
    {
        return myWorld.myCamera->WorldToScreen(myScene->myTileMap.GetTilePosition(aIndex) +
                                               Vector2<float>(64.0f, 32.0f));
    }

    // This frame's render items, as the editor queues them.
    GrowingArray<RenderObject>& RenderFrame()
    {
        myWorld.Queued().RemoveAll();
        myEditor->Render();
        return myWorld.Queued();
    }

    static int CountQuads(const GrowingArray<RenderObject>& aItems, DWORD aColour)
    {
        int count = 0;
        for (int i = 0; i < aItems.Count(); ++i)
        {
            count += aItems[i].myIsQuad && aItems[i].myColour == aColour ? 1 : 0;
        }
        return count;
    }

    EditorData myData;
    scenetest::SceneWorld myWorld;
    Scene* myScene = nullptr;
    std::unique_ptr<Editor> myEditor;
    Vector2<float> myMouse{512.0f, 384.0f};
};

TEST_F(EditorTest, ModeKeysResetThePaletteAndTheOtherKeysMarkTheTileUnderTheMouse)
{
    // The walls' column is taller than the screen.
    Key(platform::KEY_F2);
    Hold(platform::KEY_DOWN);
    EXPECT_GT(myEditor->GetPaletteScroll(), 0.0f);
    for (int key : {platform::KEY_F3, platform::KEY_F4, platform::KEY_F1, platform::KEY_F2})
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
    const int types[] = {KEY_PRESSED,    MOUSE_BUTTON_STATE, MOUSE_CLICK,
                         KEYBOARD_STATE, MOUSE_POSITION,     NEW_TOOLTIP};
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
    // The map's tooltips (an enemy's, an object's) stay away while editing.
    Deliver(Message(NEW_TOOLTIP));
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
    tilemaptest::WriteText("Data/Scenes/editor.xml", OneEntryEachSettings("walkable"));
    myEditor = std::make_unique<Editor>(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler);
    EXPECT_EQ(myEditor->GetTemplates(Editor::MODE_EFFECTS).Count(), 0);
    EXPECT_EQ(myEditor->GetTemplates(Editor::MODE_WALLS)[0].myTileType, TILE_WALKABLE);
    Key(platform::KEY_F4);
    MouseOnTile(6);
    Button("LEFT");
    EXPECT_EQ(handler.myEffects.Count(), 0);
}

// An effect template whose animation has no frames is refused where it is read, as the effects
// file refuses one; placed, it would have nothing to draw.
TEST_F(EditorTest, AnEffectTemplateWithoutFramesIsRefusedNamingTheFileAndLine)
{
    const std::string settings = testsupport::ReadFile("Data/Scenes/editor.xml");
    std::string edited = settings;
    const std::string written = "<animation filepath=\"Data\\Animations\\hitSplat\\frame\" />";
    const size_t at = edited.find(written);
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, written.size(), "<animation filepath=\"Data\\Animations\\hitSplat\\none_\" />");
    tilemaptest::WriteText("Data/Scenes/editor.xml", edited);
    EXPECT_DEATH(
        {
            Editor editor(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler);
            Key(platform::KEY_F4);
            MouseOnTile(6);
            Button("LEFT");
            editor.Render();
        },
        "The animation \\[Data.Animations.hitSplat.none_\\] of attribute \\[filepath\\] of \\[animation\\] "
        "in "
        "\\[animated-effect\\] in \\[Data.scenes.editor.xml\\] has no frames: there is no "
        "\\[Data.Animations.hitSplat.none_01.dds\\]\nAt \\[Data.scenes.editor.xml\\], line 410");
    tilemaptest::WriteText("Data/Scenes/editor.xml", settings);
}

// The settings take what the file may say: a block of any size paints what falls on the map (none
// for 0 or less), any palette size and speed load, and only a depth no int holds is refused.
TEST_F(EditorTest, AnyBlockSizeSpeedAndPaletteSizeLoadsAndPlacesAsWritten)
{
    const std::string settings = testsupport::ReadFile("Data/Scenes/editor.xml");
    const auto edit = [&](std::string aText, const std::string& aWritten, const std::string& aReplacement)
    {
        const size_t at = aText.find(aWritten);
        EXPECT_NE(at, std::string::npos) << aWritten;
        return at == std::string::npos ? aText : aText.replace(at, aWritten.size(), aReplacement);
    };
    const struct
    {
        const char* myCols;
        const char* myRows;
        std::vector<int> myPainted; // from tile 10 of the 4 x 4 map
    } cases[] = {
        {"0", "4", {}},
        {"-5", "3", {}},
        {"4", "-1", {}},
        {"2147483647", "1", {10, 11, 12, 13, 14, 15}},
        {"1", "2147483647", {10, 14}},
        {"2", "2147483647", {10, 11, 14, 15}},
        {"2147483647", "2147483647", {10, 11, 12, 13, 14, 15}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.myCols) + " x " + entry.myRows);
        std::string edited =
            edit(settings, "<mass-create cols=\"4\" rows=\"4\" />",
                 std::string("<mass-create cols=\"") + entry.myCols + "\" rows=\"" + entry.myRows + "\" />");
        edited = edit(edited, "<animation-speed fps=\"12\" />", "<animation-speed fps=\"0\" />");
        edited = edit(edited, "<dimensions x=\"128\" y=\"64\" />", "<dimensions x=\"-128\" y=\"1e30\" />");
        tilemaptest::WriteText("Data/Scenes/editor.xml", edited);
        myEditor =
            std::make_unique<Editor>(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler);
        const GrowingArray<EditorTemplate>& effects = myEditor->GetTemplates(Editor::MODE_EFFECTS);
        EXPECT_EQ(effects[effects.Count() - 1].myAnimationSpeed, 0);
        EXPECT_EQ(myEditor->GetTemplates(Editor::MODE_GROUND)[0].myWidth, -128.0f);
        const EditorTemplate& ground = myEditor->GetTemplates(Editor::MODE_GROUND)[0];
        for (int index = 0; index < 16; ++index)
        {
            TileAt(index).mySprite = nullptr;
        }
        MouseOnTile(10);
        Hold(platform::KEY_SPACE);
        std::vector<int> painted;
        for (int index = 0; index < 16; ++index)
        {
            if (TileAt(index).mySprite != nullptr)
            {
                EXPECT_EQ(TileAt(index).mySprite, ground.mySprite) << index;
                painted.push_back(index);
            }
        }
        EXPECT_EQ(painted, entry.myPainted);
    }
    const std::string deep = edit(settings, "<z-value z=\"1\" />", "<z-value z=\"1e10\" />");
    tilemaptest::WriteText("Data/Scenes/editor.xml", deep);
    EXPECT_DEATH(Editor(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler),
                 "Bad value \\[1e10\\] of attribute \\[z\\] of \\[z-value\\] in \\[animated-effect\\]");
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

// Ground painted under what stands on the map leaves the tile's type to it: a plain object and a
// closed door keep theirs, a barrel keeps its mark with the new ground under it; the saved map
// holds the same types, and a destroyed barrel leaves the painted ground's type behind.
TEST_F(EditorTest, GroundPaintedUnderObjectsDoorsAndBarrelsKeepsTheTypeTheyGiveTheirTile)
{
    ObjectType type;
    type.myName = "test thing";
    type.myTileSize = Vector2<int>(1, 1);
    type.myHealth = 10.0f;
    Object* crate = new Object(myWorld.myContext.get(), type);
    crate->myTileIndex = 5;
    crate->myFootprint.Add(5);
    crate->OccupyTiles(myScene->myTileMap);
    myScene->mySceneHandler.myStaticObjects.Add(crate);
    DestroyableObject* barrel = new DestroyableObject(myWorld.myContext.get(), type);
    barrel->myTileIndex = 6;
    barrel->myFootprint.Add(6);
    barrel->OccupyTiles(myScene->myTileMap);
    myScene->mySceneHandler.myDestroyableObjects.Add(barrel);
    DoorObject* door = new DoorObject(myWorld.myContext.get(), type, 7);
    door->myTileIndex = 9;
    door->myClosedTileType = TILE_NOT_WALKABLE;
    door->myOpenTileType = TILE_WALKABLE;
    door->OccupyTiles(myScene->myTileMap);
    myScene->mySceneHandler.myDoors.Add(door);
    ASSERT_EQ(TileAt(9).myType, TILE_NOT_WALKABLE);

    // A ground entry of another type than the map's, so that a change shows.
    tilemaptest::WriteText("Data/Scenes/editor.xml", OneEntryEachSettings("not_walkable"));
    myEditor = std::make_unique<Editor>(myWorld.myContext.get(), myScene->myTileMap, myScene->mySceneHandler);
    for (int index : {5, 6, 9, 10})
    {
        MouseOnTile(index);
        Button("LEFT");
    }
    EXPECT_EQ(TileAt(5).myType, TILE_OBJECT);
    EXPECT_EQ(TileAt(6).myType, TILE_DESTROYABLE_OBJECT);
    EXPECT_EQ(TileAt(6).myBaseType, TILE_NOT_WALKABLE);
    EXPECT_EQ(TileAt(9).myType, TILE_NOT_WALKABLE);
    // Nothing stands on the free tile, which takes the entry's type.
    EXPECT_EQ(TileAt(10).myType, TILE_NOT_WALKABLE);

    Key(platform::KEY_F7);
    ASSERT_EQ(myEditor->GetSaveError(), "");
    TileMap reloaded(myWorld.myContext.get());
    reloaded.Load(SCENE_PATH);
    // A barrel's tile is marked anew by the barrel when the scene loads.
    for (int index : {5, 9, 10})
    {
        EXPECT_EQ(reloaded.GetTileType(index), TileAt(index).myType) << "tile " << index;
    }
    barrel->RemoveFromMap(myScene->myTileMap);
    EXPECT_EQ(TileAt(6).myType, TILE_NOT_WALKABLE);
}

// A press and release between two frames never shows in the button's state; the press itself
// paints, once, where it was made. A held press paints on where the mouse goes; one that began on
// the palette paints nothing on its way onto the map.
TEST_F(EditorTest, EveryPressOnTheMapPaintsOnceAndOneFromThePalettePaintsNothing)
{
    const EditorTemplate& second = myEditor->GetTemplates(Editor::MODE_GROUND)[1];
    for (int index = 0; index < 16; ++index)
    {
        TileAt(index).mySprite = nullptr;
    }
    // The quick click: made on tile 5, released before the frame, the mouse gone on to tile 6.
    MouseOnTile(6);
    ButtonState("LEFT", false);
    Press("LEFT", ScreenOfTile(5));
    MouseOnTile(6);
    EXPECT_NE(TileAt(5).mySprite, nullptr);
    EXPECT_EQ(TileAt(6).mySprite, nullptr);
    ButtonState("LEFT", false);
    EXPECT_EQ(TileAt(6).mySprite, nullptr) << "a released button paints";

    // A state that says down without a press the editor saw (held when it opened) paints nothing.
    MouseOnTile(1);
    ButtonState("LEFT", true);
    EXPECT_EQ(TileAt(1).mySprite, nullptr);
    ButtonState("LEFT", false);

    // Held from tile 2 on to tile 3: both painted.
    MouseOnTile(2);
    Button("LEFT");
    MouseOnTile(7);
    ButtonState("LEFT", true);
    ButtonState("LEFT", false);
    EXPECT_NE(TileAt(2).mySprite, nullptr);
    EXPECT_NE(TileAt(7).mySprite, nullptr);

    // Pressed on the palette's second entry and dragged over the map: it is picked, nothing painted.
    MouseAt(Vector2<float>(10.0f, second.myPalettePosition.y + 1.0f));
    Button("LEFT");
    EXPECT_EQ(myEditor->GetSelectedTemplate(), 1);
    for (int index : {8, 13})
    {
        MouseOnTile(index);
        ButtonState("LEFT", true);
        EXPECT_EQ(TileAt(index).mySprite, nullptr) << "tile " << index;
    }
    ButtonState("LEFT", false);
    // The right button erases on a quick click too.
    TileAt(12).mySprite = second.mySprite;
    ButtonState("RIGHT", false);
    Press("RIGHT", ScreenOfTile(12));
    EXPECT_EQ(TileAt(12).mySprite, nullptr);
    EXPECT_EQ(TileAt(12).myType, TILE_NOT_WALKABLE);
}

// Down brings the later entries into view and stops once the last one is at the screen's bottom;
// Up stops at the first; a column that fits the screen does not move.
TEST_F(EditorTest, ThePaletteScrollsDownToItsLastEntryAndUpToItsFirst)
{
    Hold(platform::KEY_UP);
    EXPECT_EQ(myEditor->GetPaletteScroll(), 0.0f);
    Hold(platform::KEY_DOWN);
    EXPECT_EQ(myEditor->GetPaletteScroll(), 0.0f) << "the ground column fits the screen";

    Key(platform::KEY_F2);
    const GrowingArray<EditorTemplate>& walls = myEditor->GetTemplates(Editor::MODE_WALLS);
    const EditorTemplate& last = walls[walls.Count() - 1];
    const float most = last.myPalettePosition.y + last.myHeight - 768.0f;
    ASSERT_GT(most, 0.0f);
    for (int frame = 0; frame < 600; ++frame)
    {
        Hold(platform::KEY_DOWN);
    }
    EXPECT_FLOAT_EQ(myEditor->GetPaletteScroll(), most);
    // The last entry is there to be picked at the bottom of the screen.
    MouseAt(Vector2<float>(10.0f, 767.0f));
    Button("LEFT");
    EXPECT_EQ(myEditor->GetSelectedTemplate(), walls.Count() - 1);
    for (int frame = 0; frame < 600; ++frame)
    {
        Hold(platform::KEY_UP);
    }
    EXPECT_EQ(myEditor->GetPaletteScroll(), 0.0f);
}

// The tile a click paints is marked; in the modes Space paints a block in, the whole block, as far
// as it falls on the map (from tile 10 of the 4 x 4 map: 10 to 15, the wrap included). Over the
// palette nothing is marked.
TEST_F(EditorTest, TheTileOrTheBlockAPaintWouldCoverIsMarkedBeforehand)
{
    const DWORD mark = 0xFFFFFF00;
    const struct
    {
        int myModeKey;
        int myTiles;
    } cases[] = {{platform::KEY_F1, 6}, {platform::KEY_F2, 1}, {platform::KEY_F3, 6}, {platform::KEY_F4, 1}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myModeKey);
        Key(entry.myModeKey);
        MouseOnTile(10);
        EXPECT_EQ(CountQuads(RenderFrame(), mark), 4 * entry.myTiles);
    }
    MouseAt(Vector2<float>(10.0f, 10.0f));
    EXPECT_EQ(CountQuads(RenderFrame(), mark), 0);
}

// Every key is in the help, on a dark backing that holds every line and stays in the window; a
// save that worked says so where a failed one says why; the picked entry is framed, not tinted.
TEST_F(EditorTest, TheHelpNamesEveryKeyOnABackingAndASaveSaysWhereItWrote)
{
    const std::vector<std::string>& help = Editor::GetHelpLines();
    for (const char* key : {"ESC", "LMB", "RMB", "UP and DOWN", "F7", "F1", "F2", "F3", "F4", "F8", "I ",
                            "Y ", "Space", "W A S D", "U ", "R ", "window wall"})
    {
        EXPECT_TRUE(std::any_of(help.begin(), help.end(),
                                [&](const std::string& aLine)
                                { return aLine.find(key) != std::string::npos; }))
            << key;
    }
    Key(platform::KEY_F7);
    EXPECT_EQ(myEditor->GetSaveNote(), "Saved " + std::string(SCENE_PATH));
    const GrowingArray<RenderObject>& items = RenderFrame();
    const hgeFont* font = myWorld.myRenderList->myFont;
    ASSERT_NE(font, nullptr);
    const RenderObject* backing = nullptr;
    bool noteShown = false;
    float lowestText = 0.0f;
    float rightmostText = 0.0f;
    for (int i = 0; i < items.Count(); ++i)
    {
        const RenderObject& item = items[i];
        if (item.myIsQuad && item.myColour == 0xC0000000)
        {
            backing = &item;
        }
        if (item.myFont != nullptr)
        {
            noteShown = noteShown || (item.myText == myEditor->GetSaveNote() && item.myColour == 0xFF01FF01);
            lowestText = std::max(lowestText, item.myPosition.y + 20.0f);
            rightmostText =
                std::max(rightmostText, item.myPosition.x + font->GetStringWidth(item.myText.c_str(), false));
        }
        if (item.mySprite != nullptr && item.myDepth == -900)
        {
            EXPECT_EQ(item.myColour, 0xFFFFFFFFu) << "a palette entry is tinted";
        }
    }
    EXPECT_TRUE(noteShown);
    ASSERT_NE(backing, nullptr);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const hgeVertex& vertex : backing->myQuad.v)
    {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    EXPECT_LE(left, 128.0f);
    EXPECT_GE(right + 1.0f, rightmostText);
    EXPECT_LE(rightmostText, 1024.0f) << "a help line leaves the window";
    EXPECT_GE(bottom + 1.0f, lowestText);
    EXPECT_GE(top, -1.0f);
    // The frame of the first entry, red, four sides.
    EXPECT_EQ(CountQuads(items, 0xFFFF0000), 4);
}

// Saving the effects keeps the start frame each had in the file, whatever frame it shows at the
// moment; one restarted with Y, or placed anew, starts at frame 0.
TEST_F(EditorTest, SavedEffectsKeepTheirStartFramesUnlessRestarted)
{
    const std::string effect =
        "<animated-effect><position col=\"%d\" row=\"1\"/><z-value value=\"0\"/><replay flag=\"true\"/>"
        "<animation filepath=\"Data\\Animations\\Smoke\\smoke_\"/><animation-speed fps=\"8\"/>"
        "<sprite-offset x=\"0\" y=\"0\"/><animation-start-frame frame=\"4\"/></animated-effect>";
    std::string effects;
    for (int col : {1, 2})
    {
        std::string one = effect;
        one.replace(one.find("%d"), 2, std::to_string(col));
        effects += one;
    }
    tilemaptest::WriteText("Data/Scenes/fixture/animatedeffects.xml",
                           "<Global><animated-effects>" + effects + "</animated-effects></Global>");
    AnimationHandler& handler = myScene->mySceneHandler.myAnimationHandler;
    handler.RemoveEffectAt(5);
    handler.RemoveEffectAt(6);
    handler.LoadAnimatedEffects(EFFECTS_PATH);
    ASSERT_EQ(handler.myEffects.Count(), 2);
    handler.Update(0.2f);
    ASSERT_NE(handler.myEffects[0]->myAnimation->myCurrentFrame, 4);
    Key(platform::KEY_F4);
    MouseOnTile(6);
    Key(platform::KEY_Y);
    MouseOnTile(9);
    Button("LEFT");
    Key(platform::KEY_F7);
    ASSERT_EQ(myEditor->GetSaveError(), "");
    AnimationHandler reloaded(myWorld.myContext.get(), &myScene->myTileMap);
    reloaded.LoadAnimatedEffects(EFFECTS_PATH);
    ASSERT_EQ(reloaded.myEffects.Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const int tile = reloaded.myEffects[i]->myTileIndex;
        EXPECT_EQ(reloaded.myEffects[i]->myAnimation->myCurrentFrame, tile == 5 ? 4 : 0) << "tile " << tile;
    }
}

// The scene stands still beneath the editor, which does for the view what the scene's update
// would: objects lit once the fog is cleared, the view held over the map however far it is moved,
// and the fog back as the squad sees it once the editor is left.
TEST_F(EditorTest, TheEditorLightsTheObjectsKeepsTheViewOnTheMapAndGivesTheFogBackOnEscape)
{
    ObjectType type;
    type.myName = "barrel";
    type.myTileSize = Vector2<int>(1, 1);
    type.myHealth = 10.0f;
    DestroyableObject* barrel = new DestroyableObject(myWorld.myContext.get(), type);
    barrel->myTileIndex = 6;
    barrel->myFootprint.Add(6);
    myScene->mySceneHandler.myDestroyableObjects.Add(barrel);
    myScene->myTileMap.FogAllTiles();
    myScene->mySceneHandler.UpdateObjectTints();
    ASSERT_EQ(barrel->myTint, Object::FOGGED_TINT);
    Deliver(Message(CLEAR_FOG_OF_WAR));
    EXPECT_TRUE(myEditor->Update(scenetest::SceneWorld::FRAME));
    EXPECT_EQ(barrel->myTint, Object::PLAIN_TINT);

    TileMap& map = myScene->myTileMap;
    const Vector2<float> first = map.GetTilePosition(0);
    myWorld.myCamera->SetViewBounds(first, map.GetTilePosition(3) - first, map.GetTilePosition(12) - first);
    for (int frame = 0; frame < 600; ++frame)
    {
        Hold(platform::KEY_A);
        Hold(platform::KEY_W);
        myEditor->Update(scenetest::SceneWorld::FRAME);
    }
    // Unbounded, 600 frames would have moved the view 2000 pixels each way; held, its centre stays
    // within a tile of the map's corners.
    const Vector2<float> centre = myWorld.myCamera->ScreenToWorld(Vector2<float>(512.0f, 384.0f));
    EXPECT_GE(centre.x, map.GetTilePosition(12).x - 128.0f);
    EXPECT_LE(centre.x, map.GetTilePosition(3).x + 128.0f);
    EXPECT_GE(centre.y, map.GetTilePosition(0).y - 64.0f);
    EXPECT_LE(centre.y, map.GetTilePosition(15).y + 64.0f);

    Key(platform::KEY_ESCAPE);
    EXPECT_FALSE(myEditor->Update(scenetest::SceneWorld::FRAME));
    // No one of the squad stands on this map, so no tile is seen.
    for (int index = 0; index < 16; ++index)
    {
        EXPECT_TRUE(map.IsTileFogged(index)) << "tile " << index;
    }
}

// Runs a save-failure check; a machine that gives no namespace of our own skips it.
#define EXPECT_IN_OWN_MOUNT_NAMESPACE(aBody)                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        const std::string failures = InOwnMountNamespace(aBody);                                             \
        if (failures.rfind("skip: ", 0) == 0)                                                                \
        {                                                                                                    \
            GTEST_SKIP() << failures;                                                                        \
        }                                                                                                    \
        EXPECT_EQ(failures, "");                                                                             \
    } while (false)

TEST_F(EditorTest, F7OntoAReadOnlySceneFolderShowsTheErrorAndKeepsTheEditsAndTheOldFiles)
{
    EXPECT_IN_OWN_MOUNT_NAMESPACE(
        [this]
        {
            std::string failures;
            if (!MountSmallFolder("size=1m", failures) ||
                ::mount(nullptr, FIXTURE_FOLDER, nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            {
                return failures + "the folder cannot be made read-only\n";
            }
            return SavesFailAndSucceedOnceMended(
                std::strerror(EROFS),
                [] { return ::mount(nullptr, FIXTURE_FOLDER, nullptr, MS_REMOUNT, nullptr) == 0; });
        });
}

TEST_F(EditorTest, F7OntoAFullDiskShowsTheErrorAndKeepsTheEditsAndTheOldFiles)
{
    EXPECT_IN_OWN_MOUNT_NAMESPACE(
        [this]
        {
            std::string failures;
            if (!MountSmallFolder("size=64k", failures))
            {
                return failures;
            }
            // Every block the disk has left goes to a filler file.
            const std::string filler = std::string(FIXTURE_FOLDER) + "/filler";
            FILE* file = std::fopen(filler.c_str(), "w");
            const std::string block(4096, 'x');
            while (file != nullptr && std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
                   std::fflush(file) == 0)
            {
            }
            if (file != nullptr)
            {
                std::fclose(file);
            }
            return SavesFailAndSucceedOnceMended(std::strerror(ENOSPC),
                                                 [&] { return std::filesystem::remove(filler); });
        });
}

// A save goes into the scene's own folder wherever that lies under the scenes folder, nested or not;
// a map from anywhere else is left as it was.
TEST_F(EditorTest, F7SavesInTheScenesOwnFolderAtAnyDepthAndNowhereElse)
{
    const struct
    {
        const char* myWritten; // where the test writes the map
        const char* myLoaded;  // the path the game knows it by
        bool mySaves;
    } cases[] = {
        {"Data/Scenes/campaign/act1/scene.xml", "Data\\scenes\\campaign\\act1\\scene.xml", true},
        {"Data/Scenes/deep/er/still/scene.xml", "Data\\Scenes\\deep\\er\\still\\scene.xml", true},
        {"elsewhere/scene.xml", "elsewhere/scene.xml", false},
        {"Data/Scenes/loose.xml", "Data\\Scenes\\loose.xml", false},
        {"Data/Scenes/fixture/../../elsewhere/scene.xml",
         "Data\\Scenes\\fixture\\..\\..\\elsewhere\\scene.xml", false},
    };
    myEditor.reset();
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myLoaded);
        const std::string file = tilemaptest::WriteText(
            entry.myWritten, tilemaptest::SceneXml(1, 1, tilemaptest::TileXml(0, 0, "walkable")));
        const std::string before = testsupport::ReadFile(file);
        TileMap map(myWorld.myContext.get());
        map.Load(entry.myLoaded);
        map.SetTileTypes(0, TILE_NOT_WALKABLE, map.GetTile(0)->myBaseType);
        Editor editor(myWorld.myContext.get(), map, myScene->mySceneHandler);
        Key(platform::KEY_F7);
        if (entry.mySaves)
        {
            EXPECT_EQ(editor.GetSaveError(), "");
            TileMap saved(myWorld.myContext.get());
            saved.Load(entry.myLoaded);
            EXPECT_EQ(saved.GetTileType(0), TILE_NOT_WALKABLE);
        }
        else
        {
            EXPECT_EQ(testsupport::ReadFile(file), before);
            EXPECT_EQ(editor.GetSaveNote(), "");
            EXPECT_EQ(editor.GetSaveError(), std::string("Not saved: [") + entry.myLoaded +
                                                 "] is not a file in a scene folder under Data\\scenes");
        }
    }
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
