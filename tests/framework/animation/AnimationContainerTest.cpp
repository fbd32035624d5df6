// Animation containers: loading a type's ten kinds in eight directions from its folder, the
// four-direction kinds sharing frame folders, the one-shot kinds holding their last frame, the
// speed file's failures, and the eight facing sectors of GetDirectionFromVector.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RecordingHge.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "containers/Vector2.h"
#include "core/GameContext.h"
#include "messaging/PostMaster.h"
#include "render/SpriteManager.h"

namespace
{
// ---------------------------------------------------------------------------------------------
// Facing sectors

Vector2<float> AtAngle(double aRadians)
{
    // The angle is measured as screen coordinates run, with y growing downward, so 90 degrees
    // gives (0, 1), which the axis table below expects to be direction 3.
    return Vector2<float>(static_cast<float>(std::cos(aRadians)), static_cast<float>(std::sin(aRadians)));
}

// Starts from -1, which is no direction, so a call that left its output untouched would fail the
// comparison instead of passing by accident as direction 0.
int DirectionOf(const Vector2<float>& aVector)
{
    int direction = -1;
    GetDirectionFromVector(aVector, direction);
    return direction;
}

// Pins the numbering that the animation table is indexed by: direction 1 is straight right and the
// numbers grow clockwise on the screen, so (0, 1) is 3, (-1, 0) is 5 and (0, -1) is 7. The even
// directions are the diagonals between them. A zero vector has no angle of its own and must still
// give a valid index, the same one as straight right.
TEST(GetDirectionFromVector, ScreenAndIsometricAxes)
{
    struct Case
    {
        Vector2<float> myVector;
        int myDirection;
    };
    const Case cases[] = {
        {{1, 0}, 1},
        {{0, 1}, 3},
        {{-1, 0}, 5},
        {{0, -1}, 7},
        {{2, -1}, 0},
        {{2, 1}, 2},
        {{-2, 1}, 4},
        {{-2, -1}, 6},
        {{0, 0}, 1},
        // A tile's grid neighbours with 128 x 64 tiles: next column, previous column, next row,
        // previous row.
        {{64, 32}, 2},
        {{-64, -32}, 6},
        {{-64, 32}, 4},
        {{64, -32}, 0},
        // Straight left from either side of the angle's seam.
        {{-1, 0.0f}, 5},
        {{-1, -0.0f}, 5},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(DirectionOf(test.myVector), test.myDirection) << test.myVector.x << ", " << test.myVector.y;
    }
}

TEST(GetDirectionFromVector, EachSectorBoundaryFromBothSides)
{
    // Each row is an angle where two sectors meet, with the direction just below and just above
    // it. The sectors are not equally wide: 1 and 5 span 19 degrees (-9.5 to 9.5 for direction 1),
    // 3 and 7 span 67.4, and the even ones 46.8. Direction 5 lies across the seam at 180 degrees,
    // so it is above 170.5 and also below -170.5.
    struct Boundary
    {
        double myDegrees;
        int myBelow;
        int myAbove;
    };
    const Boundary boundaries[] = {
        {-170.5, 5, 6}, {-123.7, 6, 7}, {-56.3, 7, 0}, {-9.5, 0, 1},
        {9.5, 1, 2},    {56.3, 2, 3},   {123.7, 3, 4}, {170.5, 4, 5},
    };
    const double PI = 3.14159265358979323846;
    for (const Boundary& boundary : boundaries)
    {
        const double radians = boundary.myDegrees * PI / 180.0;
        // The offsets are radians. The largest, 0.2, is about 11.5 degrees and has to stay below
        // the narrowest sector's 19, or the sample would land beyond the neighbour: 9.5 - 11.5
        // gives -2 degrees, still direction 1. At -170.5 the same step passes -180 and comes back
        // in near 178, still direction 5.
        for (double offset : {0.001, 0.01, 0.2})
        {
            EXPECT_EQ(DirectionOf(AtAngle(radians - offset)), boundary.myBelow)
                << boundary.myDegrees << " degrees minus " << offset;
            EXPECT_EQ(DirectionOf(AtAngle(radians + offset)), boundary.myAbove)
                << boundary.myDegrees << " degrees plus " << offset;
        }
        // On the boundary itself the direction is one of its two neighbours (the angle's float
        // rounding decides which), never a third one.
        const int at = DirectionOf(AtAngle(radians));
        EXPECT_TRUE(at == boundary.myBelow || at == boundary.myAbove) << boundary.myDegrees << " degrees";
    }
}

TEST(GetDirectionFromVector, LengthDoesNotMatterAndNoNumberFallsToTheLastSector)
{
    // Scaling keeps the angle, so the answer must not change: (2, 1) lies at about 26.6 degrees,
    // inside direction 2, and (-1, -3) at about -108.4, inside direction 7.
    for (float scale : {0.001f, 1.0f, 1000.0f})
    {
        EXPECT_EQ(DirectionOf(Vector2<float>(2.0f, 1.0f) * scale), 2);
        EXPECT_EQ(DirectionOf(Vector2<float>(-1.0f, -3.0f) * scale), 7);
    }
    // Comparisons with a NaN are false, so no range test can claim such a vector. The result must
    // still be a direction that can index the table, here 5.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(DirectionOf(Vector2<float>(nan, 1.0f)), 5);
    EXPECT_EQ(DirectionOf(Vector2<float>(nan, nan)), 5);
}

// ---------------------------------------------------------------------------------------------
// Loading

const char* const KIND_FOLDERS[10] = {"idle",      "walk", "aim",           "fire",          "aim_transition",
                                      "exit_anim", "hit",  "anim_1_active", "anim_2_active", "death"};
// Indexed by direction number. The four-way folders N, E, S and W sit at the even indices 0, 2, 4
// and 6, and both WriteFrames and the expected paths rely on that.
const char* const DIRECTION_FOLDERS[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
// Indexed by kind like KIND_FOLDERS, so the three tables must keep the same order. Here walk (1),
// anim_1_active (7) and anim_2_active (8) have only four folders.
const bool FOUR_DIRECTION_KIND[10] = {false, true, false, false, false, false, false, true, true, false};
const bool HOLDS_LAST_FRAME[10] = {false, false, false, false, false, true, true, true, true, true};

// Speeds 11 to 20 by kind index, written in an order of their own, so that a reader that went by
// position instead of by name would give the kinds the wrong speeds.
void WriteSpeedFile(const std::string& aTypeFolder, bool aWithDeath, int aSlowKind = -1, int aSlowSpeed = 0)
{
    std::filesystem::create_directories(aTypeFolder);
    std::ofstream file(aTypeFolder + "/animationsFPS.xml", std::ios::trunc);
    file << "<?xml version=\"1.0\" ?>\n<Global>\n<AnimationSpeed>\n";
    const int order[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int kind : order)
    {
        // Leaves the death entry out altogether, which is a different failure from an entry with a
        // bad value.
        if (kind == 9 && !aWithDeath)
        {
            continue;
        }
        // The speed is 11 plus the kind index, so fire (3) gets 14, unless this is the kind
        // singled out by aSlowKind. The default of -1 matches no kind and leaves the regular
        // speeds everywhere.
        file << "<" << KIND_FOLDERS[kind] << "-fps any-name=\""
             << (kind == aSlowKind ? aSlowSpeed : 11 + kind) << "\" />\n";
    }
    file << "</AnimationSpeed>\n</Global>\n";
}

// The frame folders a type must have: all eight directions, or N, E, S and W for the kinds that
// have four. Each gets two frames.
void WriteFrames(const std::string& aTypeFolder)
{
    for (int kind = 0; kind < 10; ++kind)
    {
        // A step of 2 visits 0, 2, 4 and 6, so the four-way kinds get no NE, SE, SW or NW folder,
        // and a loader that looked for one would come back without frames.
        for (int direction = 0; direction < 8; direction += FOUR_DIRECTION_KIND[kind] ? 2 : 1)
        {
            const std::string folder =
                aTypeFolder + "/" + KIND_FOLDERS[kind] + "/" + DIRECTION_FOLDERS[direction];
            std::filesystem::create_directories(folder);
            for (const char* name : {"/frame01.dds", "/frame02.dds"})
            {
                // Overwriting is needed because the same folders are written again whenever the
                // fixture's suite set-up runs another time; without it copy_file fails on a file
                // that exists.
                std::filesystem::copy_file(TEST_FIXTURES_DIR "/animcontainer/frame.dds", folder + name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
}

std::string TypeFolder(const std::string& aType)
{
    return "Data/AnimationContainerTypes/" + aType;
}

// The prefix as the loader is expected to build it: backslashes, unlike the forward slashes the
// files are written with, and ending before the frame number.
std::string ExpectedPrefix(const std::string& aType, int aKind, const char* aDirectionFolder)
{
    return "Data\\AnimationContainerTypes\\" + aType + "\\" + KIND_FOLDERS[aKind] + "\\" + aDirectionFolder +
           "\\frame";
}

// Frees the animations slot by slot before the container that holds their pointers. This works
// only while no two slots share an animation, since a shared one would be deleted twice. Empty
// slots are harmless, as deleting null does nothing.
void DeleteContainer(AnimationContainer* aContainer)
{
    for (int direction = 0; direction < 8; ++direction)
    {
        for (int kind = 0; kind < 10; ++kind)
        {
            delete aContainer->myAnimations[direction][kind];
        }
    }
    delete aContainer;
}

// Writes one folder per type, each with a particular speed file, and gives each test its own
// sprite manager and context over one shared engine. The type paths are relative, so the working
// directory is part of the fixture's state.
class AnimationContainerLoad : public ::testing::Test
{
protected:
    // Runs once per suite name, so the death test alias below runs it again, and so does the child
    // process of a threadsafe death test. The types differ in one respect each: a missing death
    // speed, missing frames, or a single kind (0 idle, 3 fire, 9 death) slowed to 0 or -5.
    static void SetUpTestSuite()
    {
        ourEngine = hgeCreateRecording();
        WriteSpeedFile(TypeFolder("figure"), true);
        WriteFrames(TypeFolder("figure"));
        WriteSpeedFile(TypeFolder("no_death_speed"), false);
        WriteFrames(TypeFolder("no_death_speed"));
        WriteSpeedFile(TypeFolder("no_frames"), true);
        WriteSpeedFile(TypeFolder("still_idle"), true, 0, 0);
        WriteFrames(TypeFolder("still_idle"));
        WriteSpeedFile(TypeFolder("still_fire"), true, 3, 0);
        WriteFrames(TypeFolder("still_fire"));
        WriteSpeedFile(TypeFolder("backward_death"), true, 9, -5);
        WriteFrames(TypeFolder("backward_death"));
        WriteSpeedFile(TypeFolder("still_fire_no_frames"), true, 3, 0);
    }

    static void TearDownTestSuite()
    {
        ourEngine->Release();
        ourEngine = nullptr;
    }

    void SetUp() override
    {
        mySprites = std::make_unique<SpriteManager>(ourEngine);
        // The context builds the factories and the GUI manager, which may read the game's own
        // data: it is built in the game folder, the containers are loaded from the test's.
        const std::filesystem::path workDir = std::filesystem::current_path();
        std::filesystem::current_path(GAME_DIR);
        myContext = std::make_unique<GameContext>(nullptr, &myPostMaster, nullptr, nullptr, nullptr,
                                                  mySprites.get(), nullptr, nullptr);
        std::filesystem::current_path(workDir);
    }

    void TearDown() override
    {
        // The context was built with a pointer to the sprite manager, so it goes first. The
        // sprites then go while the engine is still there, as that is released only after the last
        // test of the suite.
        myContext.reset();
        mySprites->myReleaseAllowed = true;
        mySprites->ReleaseAll();
        mySprites.reset();
        // Undoes the change of folder made by the test on the bundled figure, also when that test
        // stops early on a failed assertion. Otherwise the next test would look for its types in
        // the game folder.
        std::filesystem::current_path(TEST_WORK_DIR);
    }

    static RecordingHge* ourEngine;
    PostMaster myPostMaster;
    std::unique_ptr<SpriteManager> mySprites;
    std::unique_ptr<GameContext> myContext;
};

RecordingHge* AnimationContainerLoad::ourEngine = nullptr;

TEST_F(AnimationContainerLoad, FillsEveryKindAndDirection)
{
    AnimationContainer* container = LoadAnimationContainer("figure", myContext.get());
    ASSERT_NE(container, nullptr);
    for (int direction = 0; direction < 8; ++direction)
    {
        for (int kind = 0; kind < 10; ++kind)
        {
            const Animation* animation = container->myAnimations[direction][kind];
            ASSERT_NE(animation, nullptr) << direction << ", " << kind;
            // Four-direction kinds show the frames of the even direction just before.
            const char* folder =
                DIRECTION_FOLDERS[FOUR_DIRECTION_KIND[kind] ? direction - direction % 2 : direction];
            EXPECT_EQ(animation->myPath, ExpectedPrefix("figure", kind, folder)) << direction << ", " << kind;
            EXPECT_EQ(animation->myFrames.Count(), 2) << direction << ", " << kind;
            EXPECT_EQ(animation->myFPS, 11 + kind) << KIND_FOLDERS[kind];
            EXPECT_TRUE(animation->myReplay);
            EXPECT_EQ(animation->myIsReversed, HOLDS_LAST_FRAME[kind]) << KIND_FOLDERS[kind];
            // Comparing with the earlier directions of the same kind covers every pair once.
            // Directions may share sprites but not the animation object, which carries its own
            // timer and current frame.
            for (int other = 0; other < direction; ++other)
            {
                EXPECT_NE(animation, container->myAnimations[other][kind]) << "slots share an animation";
            }
        }
    }
    DeleteContainer(container);
}

TEST_F(AnimationContainerLoad, StartsOnTheIdleAnimationOfDirectionZero)
{
    AnimationContainer* container = LoadAnimationContainer("figure", myContext.get());
    EXPECT_EQ(container->myCurrentDirection, 0);
    EXPECT_EQ(container->myCurrentAnimation, 0);
    EXPECT_EQ(container->GetCurrentAnimation(), container->myAnimations[0][0]);
    EXPECT_EQ(container->GetCurrentAnimation()->myPath, ExpectedPrefix("figure", 0, "N"));
    DeleteContainer(container);
}

TEST_F(AnimationContainerLoad, WalkingShowsTheFramesOfTheNearestFourWayFolder)
{
    AnimationContainer* container = LoadAnimationContainer("figure", myContext.get());
    container->myCurrentAnimation = 1;
    container->myCurrentDirection = 1;
    EXPECT_EQ(container->GetCurrentAnimation()->myPath, ExpectedPrefix("figure", 1, "N"));
    // Own animations, shared sprites.
    EXPECT_EQ(container->GetCurrentAnimation()->GetCurrentFrame(),
              container->myAnimations[0][1]->GetCurrentFrame());
    container->myCurrentDirection = 3;
    EXPECT_EQ(container->GetCurrentAnimation()->myPath, ExpectedPrefix("figure", 1, "E"));
    DeleteContainer(container);
}

TEST_F(AnimationContainerLoad, UpdateAdvancesOnlyTheCurrentAnimation)
{
    AnimationContainer* container = LoadAnimationContainer("figure", myContext.get());
    container->myCurrentDirection = 3;
    container->myCurrentAnimation = 2; // aim, 13 frames a second
    // At 13 frames a second 0.1 s is worth 1.3 frames, enough for one step. Idle at 11 would be
    // due one as well (1.1), so its frame 0 shows that it was not updated, and the slot of
    // direction 2 shows the same for another direction.
    container->Update(0.1f);
    EXPECT_EQ(container->myAnimations[3][2]->myCurrentFrame, 1);
    EXPECT_EQ(container->myAnimations[3][0]->myCurrentFrame, 0);
    EXPECT_EQ(container->myAnimations[2][2]->myCurrentFrame, 0);
    DeleteContainer(container);
}

TEST_F(AnimationContainerLoad, MissingFramesLeaveEmptyAnimations)
{
    // This type has a speed file but no frame folders. That is not an error: each slot still gets
    // an animation object, with an empty frame list, so callers have to check the count before
    // they ask for a frame.
    AnimationContainer* container = LoadAnimationContainer("no_frames", myContext.get());
    for (int direction = 0; direction < 8; ++direction)
    {
        for (int kind = 0; kind < 10; ++kind)
        {
            ASSERT_NE(container->myAnimations[direction][kind], nullptr);
            EXPECT_EQ(container->myAnimations[direction][kind]->myFrames.Count(), 0);
        }
    }
    DeleteContainer(container);
}

TEST_F(AnimationContainerLoad, BundledFigureHasFramesInEverySlot)
{
    std::filesystem::current_path(GAME_DIR);
    AnimationContainer* container = LoadAnimationContainer("hillbilly", myContext.get());
    for (int direction = 0; direction < 8; ++direction)
    {
        for (int kind = 0; kind < 10; ++kind)
        {
            EXPECT_GT(container->myAnimations[direction][kind]->myFrames.Count(), 0)
                << direction << ", " << kind;
            EXPECT_GT(container->myAnimations[direction][kind]->myFPS, 0) << direction << ", " << kind;
        }
    }
    DeleteContainer(container);
}

// The speed check depends on the frames too. Fire at 0 is accepted here because the type has no
// frames to play through, while still_fire, with the same speed and two frames, is refused below.
TEST_F(AnimationContainerLoad, AStillAnimationThatNothingWaitsForLoads)
{
    // Idle at 0 frames per second stands on its first frame; a kind nothing waits for may.
    for (const char* type : {"still_idle", "still_fire_no_frames"})
    {
        AnimationContainer* container = LoadAnimationContainer(type, myContext.get());
        ASSERT_NE(container, nullptr) << type;
        DeleteContainer(container);
    }
}

using AnimationContainerLoadDeathTest = AnimationContainerLoad;

TEST_F(AnimationContainerLoadDeathTest, AKindTheTurnWaitsForMustMove)
{
    // A shot or a death of several frames that never reaches its last would hold the turn for ever.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each load runs in a child process, so the parent survives the fatal error and goes on. The
    // pattern is a regular expression: brackets are escaped to be taken literally, and each
    // backslash of the path needs four in the source.
    EXPECT_DEATH(LoadAnimationContainer("still_fire", myContext.get()),
                 "Bad value \\[0\\] of \\[fire-fps\\] in \\[AnimationSpeed\\] in "
                 "\\[Data\\\\AnimationContainerTypes\\\\still_fire\\\\animationsFPS.xml\\]: it must be a "
                 "number from 1");
    EXPECT_DEATH(LoadAnimationContainer("backward_death", myContext.get()),
                 "Bad value \\[-5\\] of \\[death-fps\\]");
}

TEST_F(AnimationContainerLoadDeathTest, BrokenSpeedFileStopsTheLoad)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A missing speed has no default to fall back on: the load stops although the frames of this
    // type are complete. The second type was never written, so it fails earlier, on opening the
    // file.
    EXPECT_DEATH(LoadAnimationContainer("no_death_speed", myContext.get()),
                 "Could not find attribute \\[death-fps\\] in \\[AnimationSpeed\\] in "
                 "\\[Data\\\\AnimationContainerTypes"
                 "\\\\no_death_speed\\\\animationsFPS.xml\\]");
    EXPECT_DEATH(LoadAnimationContainer("no_such_type", myContext.get()), "Could not open file \\[");
}

TEST(AnimationContainer, EmptyContainerHasNothingToAdvance)
{
    AnimationContainer container;
    EXPECT_EQ(container.GetCurrentAnimation(), nullptr);
    // The current slot is null, and updating must pass over it quietly, leaving the selection at
    // 0, 0.
    container.Update(0.5f);
    EXPECT_EQ(container.myCurrentDirection, 0);
    EXPECT_EQ(container.myCurrentAnimation, 0);
}

TEST(AnimationContainerDeathTest, SlotsOutsideTheTableStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AnimationContainer container;
    // The direction comes first and has 8 values, then the kind with 10, so 8 and 10 are the first
    // indices past the end.
    EXPECT_DEATH(container.SetAnimation(8, 0, nullptr), "Index >= size");
    EXPECT_DEATH(container.SetAnimation(0, 10, nullptr), "Index >= size");
    EXPECT_DEATH(container.SetAnimation(-1, 0, nullptr), "Index < 0");
    // The selection is a public field that takes any value unchecked; a bad one is caught only
    // when the table is read through it.
    container.myCurrentAnimation = -1;
    EXPECT_DEATH(container.GetCurrentAnimation(), "Index < 0");
}
} // namespace
