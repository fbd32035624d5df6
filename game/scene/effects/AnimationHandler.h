#pragma once
// The scene's animated effects: every frame animation placed at a tile that is not an object. It
// owns them all, advances and draws them once a frame and drops the one-shots when they have
// played out. It is fed three ways: by "animation-handler" scripted events (muzzle flashes, hits
// and trap explosions that abilities, characters and traps post), by the scene loader, which reads
// the scene folder's animatedeffects.xml into it, and by the tile editor, which places, resets and
// removes effects and writes the file back with SaveAnimatedEffects.
//
// A member of the scene handler, living as long as it. The loader fills it on the scene-loading
// thread while the post office is locked; everything else runs on the main thread.
#include "containers/GrowingArray.h"
#include "messaging/Subscriber.h"

#include <string>

class AnimatedEffect;
class GameContext;
class TileMap;
class XmlDocument;

class AnimationHandler : public Subscriber
{
public:
    static constexpr int DEFAULT_FPS = 24;
    static constexpr unsigned FOGGED_TINT = 0xFF333355;
    static constexpr unsigned PLAIN_TINT = 0xFFFFFFFF;

    AnimationHandler(GameContext* aContext, TileMap* aTileMap);
    ~AnimationHandler() override;

    AnimationHandler(const AnimationHandler&) = delete;
    AnimationHandler& operator=(const AnimationHandler&) = delete;

    // One effect per "animation-handler" scripted event; always true, so the event goes on.
    bool ReceiveMessage(Message aMessage) override;
    // One step of every effect; the one-shots that have ended are removed. True.
    bool Update(const float& aDeltaTime);
    void Render();

    bool IsTileFree(int aTileIndex) const;
    // Rewinds the first effect at that tile.
    void ResetEffectAt(int aTileIndex);
    // Deletes every effect at that tile.
    void RemoveEffectAt(int aTileIndex);

    // Reads the scene folder's animatedeffects.xml into the list and remembers the path for the
    // save. The map must be loaded.
    void LoadAnimatedEffects(const std::string& aPath);
    // Rewrites the file the effects were loaded from with the list as it is now; false, with the
    // error's text in aError, when the file cannot be written whole (the old one is left as it was).
    bool SaveAnimatedEffects(std::string& aError);

    GameContext* myContext;
    TileMap* myTileMap;
    GrowingArray<AnimatedEffect*> myEffects;
    std::string myFilePath;

private:
    void ReadEffect(XmlDocument& aDocument, int aOrdinal);
};
