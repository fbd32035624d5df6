// The main menu frame by frame over the state stack: what it reads from its file and draws, its
// music, the three actions after a chosen sign has faded (the credits over the menu and back,
// "play" through the loading state with the post office locked, "exit" ending the stack), a
// fresh read each time it is the top state again, and its data errors.
#include "MenuState.h"
#include "CampaignWorld.h"
#include "LoadingState.h"
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuTestData.h"
#include "WarningRecorder.h"
#include "animation/Animation.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneHandler.h"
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

const std::string MENU_FILE = "Data\\Menu\\Menu.xml";
const std::string BACKGROUND = "Data\\Menu\\Background\\night";
const std::string CUTSCENE_MUSIC = "Data\\Sounds\\music\\cutscene.mp3";

std::string MenuXml(const std::string& aBody)
{
    return "<?xml version=\"1.0\" ?><Global><Data>" + aBody + "</Data></Global>";
}

class MenuStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WriteCommonData();
        FrontEndWorld::WriteSound(CUTSCENE_MUSIC);
        FrontEndWorld::WriteText(
            "Data\\Scenes\\Cutscenes\\Credits.xml",
            "<Global><cutscenes><cutscene><cutscene-id id=\"credits\"/><cutscene-duration "
            "s=\"1\"/><background-music path=\"" +
                CUTSCENE_MUSIC + "\"/></cutscene></cutscenes></Global>");
    }

    // The usual menu: music, a background of two 64 x 32 frames, three signs and two decals.
    std::string FullMenu()
    {
        FrontEndWorld::WriteImage(BACKGROUND + "01.dds", 64, 32, 0xFF102030);
        FrontEndWorld::WriteImage(BACKGROUND + "02.dds", 64, 32, 0xFF102031);
        return MusicXml() + "<Animation><background prefix=\"" + BACKGROUND + "\"/></Animation>" +
               ButtonsXml({{"play", 512, 330}, {"credits", 512, 420}, {"exit", 512, 510}}) +
               DecalXml("Data\\Menu\\Decals\\fire", 3, 400, 590, 5) + "<Other/>" +
               DecalXml("Data\\Menu\\Decals\\smoke", 1, 10, 20, -2);
    }

    MenuState* Start(const std::string& aBody)
    {
        FrontEndWorld::WriteText(MENU_FILE, MenuXml(aBody));
        myWorld.Build();
        myMenu = new MenuState(myWorld.myContext.get());
        myWorld.myStack.Push(myMenu);
        return myMenu;
    }

    MenuButton* Sign(const std::string& aName)
    {
        MenuButtonList* buttons = myMenu->GetButtons();
        for (int i = 0; i < buttons->Count(); ++i)
        {
            if ((*buttons)[i]->GetName() == aName)
            {
                return (*buttons)[i];
            }
        }
        return nullptr;
    }

    // Clicks the sign and runs the frames of its fade (0.1 s each), up to the frame the menu acts.
    void Choose(const std::string& aName)
    {
        MenuButton* sign = Sign(aName);
        ASSERT_NE(sign, nullptr) << aName;
        myWorld.myPostMaster->Post(MouseMessage(MOUSE_CLICK, sign->myPosition.x, sign->myPosition.y));
        myWorld.myPostMaster->DeliverMessages();
        for (int frame = 0; frame < 5; ++frame)
        {
            EXPECT_TRUE(myWorld.StackFrame(0.1f)) << "still fading, frame " << frame;
            EXPECT_EQ(myWorld.myStack.Top(), myMenu) << "nothing happens before the fade has ended";
        }
        myWorld.mySoundLog.myEntries.clear();
        myLastFrame = myWorld.StackFrame(0.1f);
    }

    testsupport::FrontEndWorld myWorld;
    MenuState* myMenu = nullptr;
    bool myLastFrame = true;
};

TEST_F(MenuStateTest, ReadsNothingUntilItsFirstUpdate)
{
    Start(FullMenu());
    EXPECT_FALSE(myMenu->IsInitialised());
    EXPECT_EQ(myMenu->GetButtons()->Count(), 0);
    EXPECT_FALSE(myWorld.myContext->myCutsceneHandler->HasCutscene("credits"));
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_TRUE(myMenu->IsInitialised());
}

TEST_F(MenuStateTest, FirstUpdateReadsTheFileStopsEverySoundAndStartsTheMusic)
{
    Start(FullMenu());
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({StopAllEntry(), PlayEntry(MUSIC)}));
    EXPECT_EQ(myWorld.mySoundSystem->GetPlayingPaths(), std::vector<std::string>({MUSIC}));
    EXPECT_EQ(myMenu->GetMusicPath(), MUSIC);
    const std::vector<RecordedSoundCall> created = myWorld.CreatedSounds();
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created[0].myPath, MUSIC);
    EXPECT_TRUE(created[0].myMode & FMOD_LOOP_NORMAL);

    ASSERT_EQ(myMenu->GetButtons()->Count(), 3);
    MenuButton* play = (*myMenu->GetButtons())[0];
    EXPECT_EQ(play->GetName(), "play");
    EXPECT_EQ(play->myPosition, Vector2<float>(512.0f, 330.0f));
    EXPECT_EQ(play->myHitboxExtents, Vector2<float>(100.0f, 16.0f));
    EXPECT_EQ(play->myClickSoundPath, CLICK);
    EXPECT_EQ(play->mySprite, myWorld.mySprites->GetSprite(SIGN, true));
    EXPECT_EQ((*myMenu->GetButtons())[2]->GetName(), "exit");

    // Decals past an element of another name, each drawn at its negated depth.
    ASSERT_EQ(myMenu->GetDecals().Count(), 2);
    EXPECT_EQ(myMenu->GetDecals()[0]->myPosition, Vector2<float>(400.0f, 590.0f));
    EXPECT_FLOAT_EQ(myMenu->GetDecals()[0]->myDepth, -5.0f);
    EXPECT_EQ(myMenu->GetDecals()[0]->myAnimation->myFrames.Count(), 3);
    EXPECT_EQ(myMenu->GetDecals()[0]->myAnimation->myFPS, 24);
    EXPECT_FLOAT_EQ(myMenu->GetDecals()[1]->myDepth, 2.0f);
    ASSERT_NE(myMenu->GetBackgroundAnimation(), nullptr);
    EXPECT_EQ(myMenu->GetBackgroundAnimation()->myFPS, 24);
    // The credits are ready for a scripted event to start by their id.
    EXPECT_TRUE(myWorld.myContext->myCutsceneHandler->HasCutscene("credits"));
}

TEST_F(MenuStateTest, DrawsTheBackgroundCentredBeneathDecalsSignsAndCursor)
{
    Start(FullMenu());
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    // The first update has already stepped the background on to its second frame.
    EXPECT_EQ(myMenu->GetBackgroundAnimation()->myCurrentFrame, 1);
    const std::vector<RenderObject> background =
        myWorld.ItemsOf(myMenu->GetBackgroundAnimation()->GetCurrentFrame());
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].myPosition, Vector2<float>(512.0f - 32.0f, 384.0f - 16.0f));
    EXPECT_EQ(background[0].myDepth, 0);
    EXPECT_EQ(background[0].myColour, 0xFFFFFFFFu);
    const std::vector<RenderObject> fire =
        myWorld.ItemsOf(myMenu->GetDecals()[0]->myAnimation->GetCurrentFrame());
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].myDepth, -5) << "a decal of depth 5 lies above the background";
    EXPECT_EQ(myWorld.ItemsOf(myWorld.mySprites->GetSprite(SIGN, true)).size(), 3u);
    EXPECT_FALSE(myMenu->Render()) << "nothing lies beneath the menu";
    // The decals advance with the frame time, at 24 frames a second: a shorter frame does not step.
    EXPECT_TRUE(myWorld.StackFrame(0.02f));
    EXPECT_EQ(myMenu->GetDecals()[0]->myAnimation->myCurrentFrame, 1);
    EXPECT_TRUE(myWorld.StackFrame(0.03f));
    EXPECT_EQ(myMenu->GetDecals()[0]->myAnimation->myCurrentFrame, 2);
}

TEST_F(MenuStateTest, CreditsPlayAboveTheMenuWhichReadsItsFileAgainAfterwards)
{
    Start(FullMenu());
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    Choose("credits");
    EXPECT_TRUE(myLastFrame);
    ASSERT_EQ(myWorld.myStack.myTop, 2);
    Cutscene* credits = dynamic_cast<Cutscene*>(myWorld.myStack.Top());
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetId(), "credits");
    // The menu left: its music stopped, its signs and decals gone.
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({StopEntry(MUSIC)}));
    EXPECT_FALSE(myMenu->IsInitialised());
    EXPECT_EQ(myMenu->GetButtons()->Count(), 0);
    EXPECT_EQ(myMenu->GetDecals().Count(), 0);
    EXPECT_EQ(myMenu->GetBackgroundAnimation(), nullptr);

    // The one-second credits run and are deleted by the frame loop; the menu comes back new.
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.PlayedPaths().back(), CUTSCENE_MUSIC);
    EXPECT_TRUE(myWorld.StackFrame(0.6f));
    EXPECT_TRUE(myWorld.StackFrame(0.6f));
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    myWorld.mySoundLog.myEntries.clear();
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_TRUE(myMenu->IsInitialised());
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({StopAllEntry(), PlayEntry(MUSIC)}));
    ASSERT_EQ(myMenu->GetButtons()->Count(), 3);
    EXPECT_EQ(Sign("credits")->myMenuState, BUTTON_NORMAL);
    EXPECT_FLOAT_EQ(Sign("credits")->myAlpha, 255.0f);
    EXPECT_EQ(myMenu->GetDecals().Count(), 2) << "each decal once";
    EXPECT_EQ(myMenu->GetDecals()[0]->myAnimation->myCurrentFrame, 1) << "started anew, one step this frame";
    EXPECT_NE(Sign("credits"), nullptr);
}

TEST_F(MenuStateTest, PlayLocksThePostOfficeAndPushesTheLoadingState)
{
    // "play" has the real campaign built on the worker: the loader's fixture scene behind an intro.
    testsupport::WriteCampaign({testsupport::FIXTURE_SCENE}, {testsupport::WriteCutscene("intro", 5.0f)});
    testsupport::WriteLoadSettings();
    FrontEndWorld::WriteText(MENU_FILE, MenuXml(FullMenu()));
    testsupport::MirrorGameData();
    Start(FullMenu());
    Camera camera(myWorld.myPostMaster.get(), Vector2<float>(0.0f, 0.0f), Vector2<float>(0.0f, 0.0f),
                  Vector2<float>(1024.0f, 768.0f));
    myWorld.myContext->myCamera = &camera;
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    MenuButton* sign = Sign("play");
    myWorld.myPostMaster->Post(MouseMessage(MOUSE_CLICK, sign->myPosition.x, sign->myPosition.y));
    myWorld.myPostMaster->DeliverMessages();
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_TRUE(myWorld.StackFrame(0.1f));
    }
    myWorld.mySoundLog.myEntries.clear();
    // The frame that acts: the lock is set before its delivery, so the music stop waits queued.
    myWorld.FillBuffer().RemoveAll();
    EXPECT_TRUE(myMenu->Update(0.1f));
    ASSERT_EQ(myWorld.myStack.myTop, 2);
    EXPECT_NE(dynamic_cast<LoadingState*>(myWorld.myStack.Top()), nullptr);
    EXPECT_TRUE(myWorld.myPostMaster->myIsLocked);
    myWorld.myPostMaster->DeliverMessages();
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
    // The music stop, and whatever the worker's build has posted so far.
    EXPECT_GE(myWorld.myPostMaster->GetNrOfQueuedMessages(), 1);
    EXPECT_EQ(myMenu->GetButtons()->Count(), 0);

    // The loading state goes while the camera the campaign's scene uses is still there; it waits
    // for the worker.
    delete myWorld.myStack.Pop();
    EXPECT_FALSE(myWorld.myPostMaster->myIsLocked);
    myWorld.myContext->myCamera = nullptr;
}

TEST_F(MenuStateTest, ExitEndsTheMenuWithoutStoppingAnything)
{
    Start(FullMenu());
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    Choose("exit");
    EXPECT_FALSE(myLastFrame) << "the stack is empty: the program ends";
    EXPECT_EQ(myWorld.myStack.myTop, 0);
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
}

TEST_F(MenuStateTest, SignOfAnotherNameDoesNothing)
{
    Start(ButtonsXml({{"options", 512, 330}}));
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    Choose("options");
    EXPECT_TRUE(myLastFrame);
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    EXPECT_TRUE(myMenu->IsInitialised());
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
}

TEST_F(MenuStateTest, EveryPartOfTheFileMayBeLeftOut)
{
    Start("");
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_TRUE(myMenu->GetMusicPath().empty());
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({StopAllEntry()}));
    EXPECT_EQ(myMenu->GetBackgroundAnimation(), nullptr);
    EXPECT_EQ(myMenu->GetButtons()->Count(), 0);
    EXPECT_EQ(myMenu->GetDecals().Count(), 0);
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
}

TEST_F(MenuStateTest, AButtonWhoseImageDoesNotLoadIsDrawnAsNothingAndStillActs)
{
    ButtonData noImage{"exit", 512, 510};
    noImage.myImage = "Data\\Menu\\Buttons\\missing.dds";
    WarningRecorder warnings;
    Start(ButtonXml(noImage));
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(warnings.CountContaining({"missing.dds", "Menu.xml", "Texture", "line "}), 1);
    Choose("exit");
    EXPECT_FALSE(myLastFrame) << "the button without its picture still ends the program";
}

TEST_F(MenuStateTest, BrokenFilesStopTheProgramNamingWhatIsWrong)
{
    ButtonData noClick{"play"};
    noClick.myClick = "Data\\Sounds\\gui\\missing.wav";
    struct Case
    {
        std::string myXml;
        std::string myError;
    };
    const std::vector<Case> cases = {
        {"<Global/>", "Data.*Menu.xml"},
        {MenuXml("<Button><Texture path=\"" + SIGN +
                 "\"/><Position x=\"1\" y=\"2\"/><ButtonName lowercase=\"a\"/>"
                 "<Click-sound path=\"\"/></Button>"),
         "Hitbox.*Button.*Menu.xml"},
        {MenuXml(ButtonXml(noClick)), "missing.wav"},
        {MenuXml("<Menu/>"), "Music.*Menu.xml"},
        {MenuXml("<Decal><file prefix=\"Data\\Menu\\nothing\"/><Pos x=\"0\" y=\"0\" depth=\"1\"/></Decal>"),
         "nothing01.dds.*Menu.xml.*Decal"},
        {MenuXml("<Animation><background prefix=\"Data\\Menu\\nothing\"/></Animation>"),
         "nothing01.dds.*Menu.xml.*Animation"},
    };
    for (const Case& c : cases)
    {
        EXPECT_DEATH(
            {
                Start("");
                FrontEndWorld::WriteText(MENU_FILE, c.myXml);
                myWorld.StackFrame(0.1f);
            },
            c.myError)
            << c.myXml;
    }
}
} // namespace
