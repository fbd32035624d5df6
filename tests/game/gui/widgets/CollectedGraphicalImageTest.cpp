// A plain HUD picture: its sprite at depth -z, or, for a definition that names only an
// animation, the animation's frames in turn; nothing for a plate that has neither.
#include "widgets/CollectedGraphicalImage.h"
#include "../GuiWorld.h"
#include "animation/Animation.h"
#include "manager/GuiBuilder.h"
#include "manager/GuiFactory.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs a named image definition through the real path: the factory fills the ADD_GUI_COMPONENT
// message, the builder turns that message into a plate, and Init runs before the caller takes
// ownership. Keep aWorld alive longer than the plate, which is built on its context.
std::unique_ptr<Plate> Built(guitest::GuiWorld& aWorld, const std::string& aDefinition)
{
    GuiFactory factory(aWorld.Context());
    Message description(ADD_GUI_COMPONENT);
    factory.Create(GuiFactory::FAMILY_IMAGE, aDefinition, description);
    GuiBuilder builder(aWorld.Context(), 10000);
    std::unique_ptr<Plate> plate(builder.Build(description));
    plate->Init();
    return plate;
}

TEST(CollectedGraphicalImageTest, AnImageWithOnlyAnAnimationDrawsItsFrames)
{
    guitest::GuiWorld world;
    std::unique_ptr<Plate> image = Built(world, "Animation-Only");
    SpriteManager& sprites = *world.Context()->mySpriteManager;
    // The checks compare pointers, so they rely on the sprite manager giving the same sprite for
    // the same path.
    hgeSprite* first = sprites.GetSprite("Data\\Gui\\Img\\anim_01.dds", true);
    hgeSprite* second = sprites.GetSprite("Data\\Gui\\Img\\anim_02.dds", true);

    image->Render();
    ASSERT_EQ(world.Items().Count(), 1);
    EXPECT_EQ(world.Items()[0].mySprite, first);
    // One frame's time at the image's rate moves it on.
    image->Update(1.0f / CollectedGraphicalImage::ANIMATION_FPS);
    image->Render();
    // The list is not cleared between the two renders, so the second frame's picture is item 1.
    ASSERT_EQ(world.Items().Count(), 2);
    EXPECT_EQ(world.Items()[1].mySprite, second);
}

TEST(CollectedGraphicalImageTest, AnImageWithASpriteDrawsItAtMinusItsZ)
{
    guitest::GuiWorld world;
    std::unique_ptr<Plate> image = Built(world, "Sprite-And-Animation");
    // Set after Init, so the depth has to follow the value held when Render runs: 20000 gives
    // -20000.
    image->myZValue = 20000;
    image->Render();
    ASSERT_EQ(world.Items().Count(), 1);
    const RenderObject& item = world.Items()[0];
    EXPECT_EQ(item.mySprite, world.Context()->mySpriteManager->GetSprite("Data\\Gui\\Img\\frame.dds", true));
    EXPECT_EQ(item.myDepth, -20000);
    EXPECT_EQ(item.myPosition.x, 512.0f);
    EXPECT_EQ(item.myPosition.y, 700.0f);
    EXPECT_EQ(item.myColour, 0xFFFFFFFFu);

    // Built without a definition, so it has no picture; the count stays at the 1 left by the image
    // above.
    CollectedGraphicalImage empty(world.Context());
    empty.Init();
    empty.Render();
    EXPECT_EQ(world.Items().Count(), 1);
    EXPECT_TRUE(empty.ReceiveMessage(Message(MOUSE_CLICK)));
}
} // namespace
