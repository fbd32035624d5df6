#pragma once
// A plain picture of the HUD (the frame pieces along the screen's bottom edge, decorations): its
// sprite at its screen position, at depth -z. A description that names only an animation gets that
// animation, played in a loop, instead of a sprite. Built by the GuiBuilder for gui-type 6, owned
// by the GuiManager; reacts to no message. Main thread.
#include "widgets/Plate.h"

class Animation;

class CollectedGraphicalImage : public Plate
{
public:
    // Frames per second of an image drawn from an animation.
    static constexpr int ANIMATION_FPS = 10;

    explicit CollectedGraphicalImage(GameContext* aContext);
    ~CollectedGraphicalImage() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // Loads the animation when the plate has an animation path and no sprite.
    bool Init() override;
    void Update(const float& aDeltaTime) override;

private:
    Animation* myAnimation;
};
