// The game-over menu above a lost scene: its music after every other sound has stopped, its
// text, its decals and signs, the mouse clicks it keeps from the scene, and its two ways out
// ("continue" restarts the level, "exit" leaves it), each after the music has been stopped.
#include "GameOverState.h"
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuTestData.h"
#include "render/Decal.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace menutest;
using testsupport::PlayEntry;
using testsupport::StopAllEntry;
using testsupport::StopEntry;

// Puts the real menu on the state stack above a SceneProbe, which logs the messages that reach it,
// so a test sees both what the menu held back and what it posted itself. SetUp writes a working
// menu file; a test may replace it with Write, but only before Open, which builds the world,
// pushes both states and runs a frame. Choose clicks a sign and then empties the sound and message
// logs, so the comparisons that follow cover just the next frame. Logs are compared whole, so an
// extra entry fails a test just as a lost one does.
const std::string GAME_OVER_FILE = "Data\\Menu\\GameOverMenu.xml";
const std::string GAME_OVER_MUSIC = "Data\\Sounds\\music\\gameover.wav";

// The frozen scene beneath: what reaches it, in order, as "<type>" or "<type>:<key>".
class SceneProbe : public State
{
public:
    explicit SceneProbe(GameContext* aContext) : myContext(aContext)
    {
        // The types cover input that the menu may hold back as well as STOP_SOUND and EXIT_LEVEL,
        // which it posts, so one log shows both in their order.
        for (int type : TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Subscribe(this, 8);
        }
    }
    // The post lists were given this pointer, so it has to be taken out of them before the probe
    // goes; the context must therefore outlive the probe.
    ~SceneProbe() override
    {
        for (int type : TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
    bool ReceiveMessage(Message aMessage) override
    {
        std::string entry = std::to_string(aMessage.myType);
        for (const char* key : {"restart_level", "exit_to_menu"})
        {
            bool value = false;
            // A key is noted only when present and true: an EXIT_LEVEL with restart_level true is
            // logged as its number followed by ":restart_level", and one with the key false as the
            // bare number.
            if (aMessage.TryGet(key, value) && value)
            {
                entry += std::string(":") + key;
            }
        }
        myReceived.push_back(entry);
        return true;
    }
    bool Update(const float&) override { return true; }
    bool Render() override
    {
        ++myRenders;
        return false;
    }

    static constexpr int TYPES[] = {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE,
                                    KEY_PRESSED, STOP_SOUND,     EXIT_LEVEL};
    GameContext* myContext;
    std::vector<std::string> myReceived;
    int myRenders = 0;
};

class GameOverStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WriteCommonData();
        FrontEndWorld::WriteSound(GAME_OVER_MUSIC);
        Write(ButtonsXml({{"continue", 512, 430}, {"exit", 512, 520}}));
    }

    // Replaces the whole file and puts the music in front of the body each time, so callers pass
    // only signs and decals.
    void Write(const std::string& aBody)
    {
        FrontEndWorld::WriteText(GAME_OVER_FILE,
                                 "<Global><Data>" + MusicXml(GAME_OVER_MUSIC) + aBody + "</Data></Global>");
    }

    // The scene, and above it the menu as the restart-level event pushes it; one frame.
    void Open()
    {
        // Comes first because both states take the context that it creates.
        myWorld.Build();
        myScene = new SceneProbe(myWorld.myContext.get());
        myWorld.myStack.Push(myScene);
        myMenu = new GameOverState(myWorld.myContext.get(), "Your squad has fallen!");
        myWorld.myStack.Push(myMenu);
        EXPECT_TRUE(myWorld.StackFrame(0.1f));
    }

    void Choose(const std::string& aName)
    {
        MenuButtonList* buttons = myMenu->GetButtons();
        for (int i = 0; i < buttons->Count(); ++i)
        {
            // A name that no sign has posts no click and raises no error here; the caller's own
            // expectations have to catch it.
            if ((*buttons)[i]->GetName() == aName)
            {
                myWorld.myPostMaster->Post(
                    MouseMessage(MOUSE_CLICK, (*buttons)[i]->myPosition.x, (*buttons)[i]->myPosition.y));
            }
        }
        myWorld.myPostMaster->DeliverMessages();
        // The sign does not act at once. These five frames of 0.1 s stop just short of it, and the
        // caller's next frame is the one in which the menu responds.
        for (int frame = 0; frame < 5; ++frame)
        {
            EXPECT_TRUE(myWorld.StackFrame(0.1f));
        }
        // Drops the entries from opening the menu, such as the stop-all and the start of the
        // music, which would otherwise spoil the exact comparisons.
        myWorld.mySoundLog.myEntries.clear();
        myScene->myReceived.clear();
    }

    // The chosen sign closes the menu; the delivery of that frame stops the music first.
    void ExpectLeave(const std::string& aSign, const std::string& aKey)
    {
        Open();
        Choose(aSign);
        EXPECT_TRUE(myWorld.StackFrame(0.1f));
        EXPECT_EQ(myWorld.myStack.Top(), myScene);
        EXPECT_EQ(myWorld.mySoundLog.myEntries,
                  std::vector<std::string>({testsupport::StopEntry(GAME_OVER_MUSIC)}));
        // The order matters: STOP_SOUND has to come before EXIT_LEVEL, so the music ends before
        // the level is restarted or left.
        EXPECT_EQ(myScene->myReceived, std::vector<std::string>({std::to_string(STOP_SOUND),
                                                                 std::to_string(EXIT_LEVEL) + ":" + aKey}));
    }

    testsupport::FrontEndWorld myWorld;
    SceneProbe* myScene = nullptr;
    GameOverState* myMenu = nullptr;
};

TEST_F(GameOverStateTest, StopsTheScenesSoundsPlaysItsMusicAndShowsItsText)
{
    Write(ButtonsXml({{"continue", 512, 430}, {"exit", 512, 520}}) +
          DecalXml("Data\\Menu\\GameOver\\crow", 2, 700, 90, 2));
    Open();
    // In the opposite order, the stop-all would silence the menu's own music.
    EXPECT_EQ(myWorld.mySoundLog.myEntries,
              std::vector<std::string>({StopAllEntry(), PlayEntry(GAME_OVER_MUSIC)}));
    EXPECT_EQ(myMenu->GetMusicPath(), GAME_OVER_MUSIC);
    EXPECT_EQ(myMenu->GetText(), "Your squad has fallen!");
    ASSERT_EQ(myMenu->GetButtons()->Count(), 2);
    ASSERT_EQ(myMenu->GetDecals().Count(), 1);
    // The sign is turned round: the 2 passed to DecalXml is held as -2.
    EXPECT_FLOAT_EQ(myMenu->GetDecals()[0]->myDepth, -2.0f);
    EXPECT_EQ(myScene->myRenders, 0) << "the lost scene is not drawn";

    // With a 1024 x 768 screen the text is centred on x 512 at y 256.
    GrowingArray<RenderObject>& items = myWorld.FillBuffer();
    // Counts every match instead of stopping at the first, so a text drawn twice fails as well.
    int texts = 0;
    for (int i = 0; i < items.Count(); ++i)
    {
        if (items[i].myText == "Your squad has fallen!")
        {
            ++texts;
            // 512 is half of the width of 1024, and 256 a third of the height of 768.
            EXPECT_EQ(items[i].myPosition, Vector2<float>(512.0f, 256.0f));
            EXPECT_EQ(items[i].myDepth, -5500000);
            EXPECT_EQ(items[i].myColour, 0xFFFFFFFFu);
            EXPECT_EQ(items[i].myAlignment, 2);
        }
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(myWorld.ItemsOf(myWorld.mySprites->GetSprite(SIGN, true)).size(), 2u);
}

TEST_F(GameOverStateTest, ClicksAndButtonStatesStopHereWhilePositionAndKeysPass)
{
    Open();
    Message state(MOUSE_BUTTON_STATE);
    state.Set("Button", std::string("LEFT"));
    state.Set("IsDown", true);
    Message key(KEY_PRESSED);
    key.Set("Key", 1);
    // Clears what the opening frame may have logged, leaving only the four messages posted below.
    myScene->myReceived.clear();
    // The click at 5, 5 is far from both signs, which shows that the menu keeps even a click that
    // hits nothing.
    for (const Message& message :
         {MouseMessage(MOUSE_CLICK, 5.0f, 5.0f), MouseMessage(MOUSE_POSITION, 5.0f, 5.0f), state, key})
    {
        myWorld.myPostMaster->Post(message);
    }
    myWorld.myPostMaster->DeliverMessages();
    EXPECT_EQ(myScene->myReceived,
              std::vector<std::string>({std::to_string(MOUSE_POSITION), std::to_string(KEY_PRESSED)}));
}

TEST_F(GameOverStateTest, ContinueStopsTheMusicThenAsksToPlayTheLevelAgain)
{
    ExpectLeave("continue", "restart_level");
}

TEST_F(GameOverStateTest, ExitStopsTheMusicThenAsksToLeaveForTheMainMenu)
{
    ExpectLeave("exit", "exit_to_menu");
}

TEST_F(GameOverStateTest, SignOfAnotherNameOnlyStopsTheMusic)
{
    // "options" is a valid sign but neither of the two ways out: the music stops, yet no
    // EXIT_LEVEL is posted and the menu stays on top.
    Write(ButtonsXml({{"options", 512, 430}}));
    Open();
    Choose("options");
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.myStack.Top(), myMenu);
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({StopEntry(GAME_OVER_MUSIC)}));
    EXPECT_EQ(myScene->myReceived, std::vector<std::string>({std::to_string(STOP_SOUND)}));
}

TEST_F(GameOverStateTest, BrokenFilesStopTheProgram)
{
    // Writing and opening both happen inside the statement, so the child meets the broken file
    // after its own SetUp has written the good one, and the parent never builds its world.
    EXPECT_DEATH(
        {
            FrontEndWorld::WriteText(GAME_OVER_FILE, "<Global/>");
            Open();
        },
        "Data.*GameOverMenu.xml");
    // This decal has a prefix and a position but no depth, and the message must name both the
    // lacking attribute and the file.
    EXPECT_DEATH(
        {
            Write("<Decal><file prefix=\"Data\\Menu\\none\"/><Pos x=\"0\" y=\"0\"/></Decal>");
            Open();
        },
        "depth.*GameOverMenu.xml");
}
} // namespace
