/*
 * Draws a plate's sprite or, without one, the current frame of an animation it loads and owns.
 * Init loads the animation if it is needed, Update advances it, and Render asks for the frame anew
 * at each call because it changes with time.
 */
#include "widgets/CollectedGraphicalImage.h"

#include "animation/Animation.h"
#include "core/GameContext.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

CollectedGraphicalImage::CollectedGraphicalImage(GameContext* aContext)
    : Plate(aContext), myAnimation(nullptr)
{
}

CollectedGraphicalImage::~CollectedGraphicalImage()
{
    delete myAnimation;
}

bool CollectedGraphicalImage::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

bool CollectedGraphicalImage::Render()
{
    hgeSprite* sprite = mySprite;
    if (sprite == nullptr && myAnimation != nullptr)
    {
        sprite = myAnimation->GetCurrentFrame();
    }
    // A plate built by hand without either has nothing to show; the render list takes no item
    // without a sprite.
    if (sprite != nullptr)
    {
        myContext->myRenderList->Add(RenderObject(myPosition, sprite, -myZValue, 0.0f, 0xFFFFFFFF, 1.0f));
    }
    return true;
}

bool CollectedGraphicalImage::Init()
{
    // The last test keeps a second Init from loading again and leaking the first animation.
    if (mySprite == nullptr && !myAnimationPath.empty() && myAnimation == nullptr)
    {
        myAnimation = LoadAnimation(myAnimationPath, ANIMATION_FPS, myContext);
        // An animation without frames is dropped back to null, which Update and Render take as
        // having none, so the plate draws nothing and no error is raised.
        if (myAnimation->myFrames.Count() == 0)
        {
            delete myAnimation;
            myAnimation = nullptr;
        }
    }
    return true;
}

void CollectedGraphicalImage::Update(const float& aDeltaTime)
{
    if (myAnimation != nullptr)
    {
        myAnimation->Update(aDeltaTime);
    }
}
