#pragma once
// The frame loop's side of the hand-over with the render thread, for tests that drive a
// RenderList without the game: wait until the last frame was taken, fill the next one, mark it
// ready and wait until the engine has ended its scene. Waits poll and give up (failing the test)
// after a generous bound, so a broken hand-over fails instead of hanging.
#include <functional>

class HGE;
struct FrameSync;

namespace testsupport
{
// True once aCondition holds; false (and a test failure) when it has not within about ten seconds.
bool WaitFor(const std::function<bool()>& aCondition);
// One frame: aFill appends the items; returns when the render thread has drawn it.
bool HandOverFrame(FrameSync& aSync, HGE& aHge, const std::function<void()>& aFill);
} // namespace testsupport
