/*
 * Advances an animation by the given time and queues its current frame at position plus offset,
 * depth cut to an integer.
 */
#include "Decal.h"

#include "Animation.h"
#include "GameContext.h"
#include "RenderList.h"

void Decal::Update(const float& aDeltaTime)
{
    myAnimation->Update(aDeltaTime);
}

void Decal::Render()
{
    myContext->myRenderList->Add(RenderObject(myPosition + myOffset, myAnimation->GetCurrentFrame(),
                                              static_cast<int>(myDepth), 0.0f, 0xFFFFFFFF, 1.0f));
}
