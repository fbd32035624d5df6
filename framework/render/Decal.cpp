/*
 * Forwards time to an animation and queues its current frame for drawing; the owner must set both
 * pointers before Render.
 */
#include "render/Decal.h"

#include "animation/Animation.h"
#include "core/GameContext.h"
#include "render/RenderList.h"

void Decal::Update(const float& aDeltaTime)
{
    myAnimation->Update(aDeltaTime);
}

void Decal::Render()
{
    myContext->myRenderList->Add(RenderObject(myPosition + myOffset, myAnimation->GetCurrentFrame(),
                                              static_cast<int>(myDepth), 0.0f, 0xFFFFFFFF, 1.0f));
}
