/*
 * Loops over the child list to draw it and to spread the active flag; what the children's Render
 * returns is ignored.
 */
#include "widgets/Panel.h"

Panel::Panel(GameContext* aContext) : Plate(aContext)
{
    myChildren.Init(10, 5);
}

Panel::~Panel()
{
    myChildren.DeleteAll();
}

bool Panel::Render()
{
    for (int i = 0; i < myChildren.Count(); ++i)
    {
        myChildren[i]->Render();
    }
    return true;
}

bool Panel::SetSprite(const std::string& aPath, const platform::DataOrigin&)
{
    myChildSpritePath = aPath;
    return true;
}

void Panel::SetActive(bool aActive)
{
    myIsActive = aActive;
    for (int i = 0; i < myChildren.Count(); ++i)
    {
        // The qualified call bypasses virtual dispatch: only the child's flag is written, and an
        // override of SetActive in the child does not run.
        myChildren[i]->Plate::SetActive(aActive);
    }
}
