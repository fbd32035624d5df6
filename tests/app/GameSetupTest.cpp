// The shared context: what it starts with, what it creates, and that WinMain's deletion of the
// created objects leaves the post office clean, and what the floors below the factory holder reach
// of it through the context. The generated widget ids of the GUI factory.
#include "GameSetup.h"
#include "FactoryWrapper.h"
#include "RecordingHge.h"
#include "TestGameData.h"
#include "containers/Stack.h"
#include "core/AutoGeneratorID.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "cutscenes/CutsceneHandler.h"
#include "manager/GuiManager.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

namespace
{
TEST(GameContext, StartsWithTheMoonshineCountersAndCreatesItsThreeObjects)
{
    Stack<State*> stateStack;
    PostMaster postMaster;
    ConfigSettings settings;
    // The factories read the game's data files while they are built.
    testsupport::LinkGameData(GAME_DIR);
    RecordingHge* hge = hgeCreateRecording();
    SpriteManager sprites(hge);
    GameContext context(&stateStack, &postMaster, &settings, nullptr, nullptr, &sprites, nullptr, nullptr);
    GameSetup::CreateContextObjects(&context);

    EXPECT_EQ(context.myStateStack, &stateStack);
    EXPECT_EQ(context.myPostMaster, &postMaster);
    EXPECT_EQ(context.mySettings, &settings);
    EXPECT_EQ(context.myDeltaTime, 0.0f);
    EXPECT_EQ(context.myMoonshineCounters[0], 1);
    EXPECT_EQ(context.myMoonshineCounters[1], 1);
    EXPECT_EQ(context.myMoonshineCounters[2], 2);
    ASSERT_NE(context.myFactoryWrapper, nullptr);
    EXPECT_EQ(context.myFactoryWrapper->myContext, &context);
    EXPECT_NE(context.myGuiManager, nullptr);
    ASSERT_NE(context.myCutsceneHandler, nullptr);
    EXPECT_TRUE(postMaster.myPostLists[START_CUTSCENE].IsSubscribed(context.myCutsceneHandler));
    // The floors below the holder reach its GUI factories and the GUI factory's services through
    // the context: they must be the holder's own, the one id generator of the run among them.
    EXPECT_EQ(context.myGuiFactory, &context.myFactoryWrapper->myGuiFactory);
    EXPECT_EQ(context.myCutsceneFactory, &context.myFactoryWrapper->myCutsceneFactory);
    EXPECT_EQ(context.myWidgetIds, &context.myFactoryWrapper->myGuiFactory.GetIdGenerator());
    ASSERT_TRUE(context.myDescribeText);
    Message described(ADD_GUI_COMPONENT);
    Message direct(ADD_GUI_COMPONENT);
    context.myDescribeText("Damage-Scrolling", described);
    context.myFactoryWrapper->myGuiFactory.CreateText("Damage-Scrolling", direct);
    int describedType = -1;
    int directType = -2;
    ASSERT_TRUE(described.TryGet("gui-type", describedType));
    ASSERT_TRUE(direct.TryGet("gui-type", directType));
    EXPECT_EQ(describedType, directType);

    GameSetup::DeleteContextObjects(&context);
    EXPECT_EQ(context.myFactoryWrapper, nullptr);
    EXPECT_EQ(context.myGuiFactory, nullptr);
    EXPECT_EQ(context.myCutsceneFactory, nullptr);
    EXPECT_EQ(context.myWidgetIds, nullptr);
    EXPECT_FALSE(context.myDescribeText);
    EXPECT_EQ(context.myGuiManager, nullptr);
    EXPECT_EQ(context.myCutsceneHandler, nullptr);
    EXPECT_EQ(postMaster.myPostLists[START_CUTSCENE].Count(), 0);
    sprites.myReleaseAllowed = true;
    sprites.ReleaseAll();
    hge->Release();
}

TEST(GameContext, CutsceneHandlerIgnoresAStartWithoutIdAndStopsOnAnUnknownOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Stack<State*> stateStack;
    PostMaster postMaster;
    ConfigSettings settings;
    // The factories read the game's data files while they are built.
    testsupport::LinkGameData(GAME_DIR);
    RecordingHge* hge = hgeCreateRecording();
    SpriteManager sprites(hge);
    GameContext context(&stateStack, &postMaster, &settings, nullptr, nullptr, &sprites, nullptr, nullptr);
    GameSetup::CreateContextObjects(&context);

    Message withoutId(START_CUTSCENE);
    withoutId.Set("music-to-stop", std::string("Data\\Sounds\\music.mp3"));
    postMaster.Post(withoutId);
    postMaster.DeliverMessages();
    EXPECT_EQ(stateStack.myTop, 0);

    Message unknown(START_CUTSCENE);
    unknown.Set("cutscene-id", std::string("intro"));
    postMaster.Post(unknown);
    EXPECT_DEATH(postMaster.DeliverMessages(), "Tried to push a non-existing cutscene from CutsceneHandler");
    postMaster.ClearMessages();
    GameSetup::DeleteContextObjects(&context);
    sprites.myReleaseAllowed = true;
    sprites.ReleaseAll();
    hge->Release();
}

TEST(AutoGeneratorID, KeysStartAtTwoAndCountUp)
{
    AutoGeneratorID generator;
    EXPECT_EQ(generator.GetPrefix(), "GENERATED_KEY");
    EXPECT_EQ(generator.GetNextID(), "GENERATED_KEY2");
    EXPECT_EQ(generator.GetNextID(), "GENERATED_KEY3");
    for (int i = 4; i < 12; ++i)
    {
        EXPECT_EQ(generator.GetNextID(), "GENERATED_KEY" + std::to_string(i));
    }
    AutoGeneratorID another;
    EXPECT_EQ(another.GetNextID(), "GENERATED_KEY2") << "every generator counts on its own";
}
} // namespace
