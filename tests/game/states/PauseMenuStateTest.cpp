// The pause menu over a scene: opened by the scene while its Escape is being delivered, it keeps
// clicks, button states and keys from the scene, reads its file on its first update, draws its
// panel with the scene beneath, and closes on Escape, "continue" or "exit" (which also stops the
// sounds and asks to leave the level).
#include "PauseMenuState.h"
#include "KeyCodes.h"
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuTestData.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace menutest;

const std::string PAUSE_FILE = "Data\\Menu\\PauseMenu.xml";
const std::string PANEL = "Data\\Menu\\Pause\\panel.dds";

// The panel's z goes into the drawing as written, while a button's is negated. Smaller depths lie
// on top, so the signs at -5600000 are drawn above the panel at -5500000.
std::string PauseXml(const std::string& aButtons, const std::string& aPanel = PANEL)
{
    return "<Global>" + aButtons + "<Background><sprite path=\"" + aPanel +
           "\"/><position x=\"300\" y=\"180\" z=\"-5500000\"/></Background></Global>";
}

// The scene beneath: it opens the pause menu on Escape, as the scene does, and notes what reaches
// it. Its update and drawing are counted.
class SceneProbe : public State
{
public:
    // Besides the mouse and keys, the probe listens for the two messages that "exit" sends, so one
    // log shows both what the menu holds back and what it posts.
    explicit SceneProbe(GameContext* aContext) : myContext(aContext)
    {
        for (int type :
             {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE, KEY_PRESSED, EXIT_LEVEL, STOP_ALL_SOUNDS})
        {
            myContext->myPostMaster->myPostLists[type].Subscribe(this, 8);
        }
    }
    // The post lists hold plain pointers to the probe, so it has to leave each list it joined in
    // the constructor.
    ~SceneProbe() override
    {
        for (int type :
             {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE, KEY_PRESSED, EXIT_LEVEL, STOP_ALL_SOUNDS})
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
    bool ReceiveMessage(Message aMessage) override
    {
        myReceived.push_back(aMessage.myType);
        int key = 0;
        // The menu is made and pushed in the middle of the delivery of this Escape. Each Escape
        // that gets this far would open another one.
        if (aMessage.myType == KEY_PRESSED && aMessage.TryGet("Key", key) && key == platform::KEY_ESCAPE)
        {
            myMenu = new PauseMenuState(myContext);
            // The stack takes the menu over. myMenu is not cleared when the menu closes, so a test
            // may use it only while the menu is on the stack.
            myContext->myStateStack->Push(myMenu);
        }
        return true;
    }
    bool Update(const float&) override
    {
        ++myUpdates;
        return true;
    }
    bool Render() override
    {
        ++myRenders;
        // False says that nothing beneath the scene needs drawing.
        return false;
    }

    GameContext* myContext;
    PauseMenuState* myMenu = nullptr;
    std::vector<int> myReceived;
    int myUpdates = 0;
    int myRenders = 0;
};

// The scene lies at the bottom of the stack and the menu above it, so a myTop of 2 means the menu
// is open and 1 that it has gone.
class PauseMenuStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In this style a death test starts the program afresh for its child instead of only
        // forking, which suits a process that may have other threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WriteCommonData();
        FrontEndWorld::WriteImage(PANEL, 40, 30);
        // This is the usual file. A test that needs another one overwrites it before calling Open,
        // because the menu reads it only on its first update.
        FrontEndWorld::WriteText(PAUSE_FILE,
                                 PauseXml(ButtonsXml({{"continue", 512, 350}, {"exit", 512, 450}})));
    }

    // Kept out of SetUp so that a test can write its own files first. The world comes before the
    // scene, which needs its context and post master, and the stack owns the scene from the push
    // on.
    void Build()
    {
        myWorld.Build();
        myScene = new SceneProbe(myWorld.myContext.get());
        myWorld.myStack.Push(myScene);
    }

    static Message Key(int aKey)
    {
        Message key(KEY_PRESSED);
        key.Set("Key", aKey);
        return key;
    }

    // The scene's Escape opens the menu; its first frame reads the file.
    void Open()
    {
        myWorld.myPostMaster->Post(Key(platform::KEY_ESCAPE));
        myWorld.myPostMaster->DeliverMessages();
        ASSERT_NE(myScene->myMenu, nullptr);
        EXPECT_TRUE(myWorld.StackFrame(0.1f));
        // Drops the opening Escape and whatever the first frame caused, so a test sees only what
        // happens after the menu is up.
        myScene->myReceived.clear();
        myWorld.mySoundLog.myEntries.clear();
    }

    // Clicks the centre of the named sign and runs the part of the fade in which nothing may
    // happen yet. The frame in which the menu acts is left to the caller.
    void Choose(const std::string& aName)
    {
        MenuButtonList* buttons = myScene->myMenu->GetButtons();
        for (int i = 0; i < buttons->Count(); ++i)
        {
            MenuButton* sign = (*buttons)[i];
            if (sign->GetName() == aName)
            {
                myWorld.myPostMaster->Post(MouseMessage(MOUSE_CLICK, sign->myPosition.x, sign->myPosition.y));
            }
        }
        myWorld.myPostMaster->DeliverMessages();
        // The click sound is already in the log here. Once it is cleared, an empty log later means
        // that closing made no sound call.
        myWorld.mySoundLog.myEntries.clear();
        myScene->myReceived.clear();
        // At 500 a second each frame takes 50 off the alpha: five frames lead from 255 to 5, and
        // the caller's sixth goes below zero and triggers the action.
        for (int frame = 0; frame < 5; ++frame)
        {
            EXPECT_TRUE(myWorld.StackFrame(0.1f));
            EXPECT_EQ(myWorld.myStack.myTop, 2) << "open while the sign fades";
        }
    }

    testsupport::FrontEndWorld myWorld;
    SceneProbe* myScene = nullptr;
};

TEST_F(PauseMenuStateTest, OpenedDuringTheEscapeThatOpensItAndNotClosedByIt)
{
    Build();
    myWorld.myPostMaster->Post(Key(platform::KEY_ESCAPE));
    myWorld.myPostMaster->DeliverMessages();
    ASSERT_EQ(myWorld.myStack.myTop, 2);
    PauseMenuState* menu = myScene->myMenu;
    // The menu is already listening here, yet the Escape still under way did not close it again.
    EXPECT_TRUE(menu->IsOpen()) << "it subscribed while that very Escape was being delivered";
    EXPECT_FALSE(menu->IsInitialised());
    // Its first update reads the file, before anything is drawn; the scene stands still beneath
    // and is drawn.
    const int sceneUpdates = myScene->myUpdates;
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_TRUE(menu->IsInitialised());
    ASSERT_EQ(menu->GetButtons()->Count(), 2);
    EXPECT_EQ((*menu->GetButtons())[1]->GetName(), "exit");
    // The menu on top stops the scene's updates but not its drawing.
    EXPECT_EQ(myScene->myUpdates, sceneUpdates);
    EXPECT_EQ(myScene->myRenders, 1);
    const std::vector<RenderObject> panel = myWorld.ItemsOf(myWorld.mySprites->GetSprite(PANEL, false));
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].myPosition, Vector2<float>(300.0f, 180.0f));
    EXPECT_EQ(panel[0].myDepth, -5500000);
    EXPECT_EQ(myWorld.ItemsOf(myWorld.mySprites->GetSprite(SIGN, true)).size(), 2u);

    // The next Escape closes it in the update after; the scene never sees it, nothing is posted.
    myScene->myReceived.clear();
    myWorld.myPostMaster->Post(Key(platform::KEY_ESCAPE));
    myWorld.myPostMaster->DeliverMessages();
    // Closing takes two steps: the Escape marks the menu closed and drops its buttons during the
    // delivery, and the next frame takes it off the stack. After that frame the menu pointer is no
    // longer used.
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(menu->GetButtons()->Count(), 0);
    // Had the Escape been passed on, the scene would have answered it by opening a second menu.
    EXPECT_TRUE(myScene->myReceived.empty());
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    EXPECT_EQ(myWorld.myPostMaster->GetNrOfQueuedMessages(), 0);
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
}

TEST_F(PauseMenuStateTest, OnlyTheMousePositionReachesTheSceneWhileItIsOpen)
{
    Build();
    Open();
    Message state(MOUSE_BUTTON_STATE);
    state.Set("Button", std::string("LEFT"));
    state.Set("IsDown", true);
    // All five are queued before one delivery. The Escape has to be last, since it closes the menu
    // and the others are meant to meet an open one; key 0x11 shows that other keys are held back
    // too.
    for (const Message& message :
         {MouseMessage(MOUSE_CLICK, 5.0f, 5.0f), MouseMessage(MOUSE_POSITION, 5.0f, 5.0f), state, Key(0x11),
          Key(platform::KEY_ESCAPE)})
    {
        myWorld.myPostMaster->Post(message);
    }
    myWorld.myPostMaster->DeliverMessages();
    EXPECT_EQ(myScene->myReceived, std::vector<int>({MOUSE_POSITION}));
}

TEST_F(PauseMenuStateTest, ContinueClosesWithoutAMessage)
{
    Build();
    Open();
    Choose("continue");
    // The sixth frame of the fade: the sign's name is acted on and the menu leaves the stack in
    // the same frame.
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    EXPECT_TRUE(myScene->myReceived.empty());
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
}

TEST_F(PauseMenuStateTest, ExitStopsTheSoundsThenAsksToLeaveTheLevelInOneDelivery)
{
    Build();
    Open();
    Choose("exit");
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    // Both arrive within that one frame, with the sounds stopped before the request to leave. The
    // menu holds neither of them back from the scene.
    EXPECT_EQ(myScene->myReceived, std::vector<int>({STOP_ALL_SOUNDS, EXIT_LEVEL}));
}

TEST_F(PauseMenuStateTest, SignOfAnotherNameLeavesItOpen)
{
    FrontEndWorld::WriteText(PAUSE_FILE, PauseXml(ButtonsXml({{"options", 512, 350}})));
    Build();
    Open();
    Choose("options");
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    // The fade has ended in the frame before this, but a name the menu doesn't know leads to no
    // action.
    EXPECT_EQ(myWorld.myStack.myTop, 2);
    EXPECT_TRUE(myScene->myReceived.empty());
}

TEST_F(PauseMenuStateTest, PanelThatDoesNotLoadIsLeftOut)
{
    FrontEndWorld::WriteText(PAUSE_FILE,
                             PauseXml(ButtonsXml({{"continue", 512, 350}}), "Data\\Menu\\Pause\\absent.dds"));
    Build();
    Open();
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.ItemsOf(myWorld.mySprites->GetSprite(SIGN, true)).size(), 1u);
    // Two frames have been drawn by now, the first in Open, and the buffer holds the items of one.
    EXPECT_EQ(myWorld.FillBuffer().Count(), 2) << "the sign and the cursor, no panel";
}

TEST_F(PauseMenuStateTest, BrokenFilesStopTheProgram)
{
    // Each pair is a broken file and a pattern the error output must match, naming the missing
    // element before the file: no button, no background, and a button that has only its texture.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Global><Background/></Global>", "Button.*PauseMenu.xml"},
        {"<Global>" + ButtonsXml({{"continue", 512, 350}}) + "</Global>", "Background.*PauseMenu.xml"},
        {PauseXml("<Button><Texture path=\"" + SIGN + "\"/></Button>"), "Position.*PauseMenu.xml"},
    };
    for (const auto& c : cases)
    {
        // The block runs in a child process that is expected to die, so the world of the test
        // itself is never built and each case starts from a fresh one.
        EXPECT_DEATH(
            {
                FrontEndWorld::WriteText(PAUSE_FILE, c.first);
                Build();
                Open();
            },
            c.second)
            << c.first;
    }
}
} // namespace
