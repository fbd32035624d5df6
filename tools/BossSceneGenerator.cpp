// Generates the art of the boss scene: the thing in the lake and its two kinds of tentacle, the
// lake's water and muddy shore tiles, and the three generators on the shore, cold and running.
//   "small_tentacle": a slick purple tentacle as tall as a man with pale suckers, swaying; it
//   sinks into a ripple and rises from one, coils and lashes forward.
//   "buffertentacle": a much thicker tentacle that breaks the water, rears, slams down across the
//   two tiles in front of it, lies there and draws back under.
//   "boss": Gnar-Vel'o'thum, a heap of dark flesh risen from the lake with one great amber eye, a
//   maw of teeth and a crown of writhing arms; it sinks back when it dies.
// Everything keeps the figures' outline and the game's night palette (deep blue water, amber
// light, copper), and is drawn for 128 x 64 tile cells. Frames are laid out as the other
// animation types are, Data/AnimationContainerTypes/<type>/<kind>/<direction>/frameNN.dds.
#include "Canvas.h"
#include "FigureParts.h"
#include "FrameSeries.h"
#include "Generators.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{
const float PI = 3.14159265f;

const uint32_t FLESH = Argb(255, 112, 58, 122);
const uint32_t FLESH_LIT = Argb(255, 156, 92, 160);
const uint32_t FLESH_DARK = Argb(255, 68, 32, 80);
const uint32_t SUCKER = Argb(255, 226, 178, 190);
const uint32_t WATER = Argb(255, 30, 58, 78);
const uint32_t WATER_LIT = Argb(255, 70, 112, 132);
const uint32_t FOAM = Argb(200, 190, 214, 220);
const uint32_t MUD = Argb(255, 88, 74, 50);
const uint32_t EYE = Argb(255, 240, 180, 60);
const uint32_t EYE_DARK = Argb(255, 150, 96, 24);
const uint32_t TOOTH = Argb(255, 232, 224, 196);
const uint32_t IRON = Argb(255, 70, 74, 84);
const uint32_t IRON_LIT = Argb(255, 118, 124, 136);
const uint32_t COPPER = Argb(255, 184, 102, 48);

const int TILE_WIDTH = 128;
const int TILE_HEIGHT = 64;

struct Point
{
    float x;
    float y;
};

// The ground step of one tile towards a facing, on screen.
Point Step(int aDirection)
{
    const float* v = DIRECTION_VECTORS[aDirection];
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    // A tile is 64 x 32 pixels along the isometric axes (about 71.6 pixels long).
    const float tile = std::sqrt(64.0f * 64.0f + 32.0f * 32.0f);
    return Point{v[0] / length * tile, v[1] / length * tile};
}

// A tentacle along a polyline of spine points, thick at the first and thin at the last, with a
// row of suckers on its lit side. aReach (0..1) draws only that share of it, from the base.
void DrawTentacle(Canvas& aCanvas, const std::vector<Point>& aSpine, float aBaseRadius, float aTipRadius,
                  float aReach = 1.0f)
{
    const int segments = static_cast<int>(aSpine.size()) - 1;
    const int steps = 48;
    const int drawn = static_cast<int>(steps * aReach);
    // The centre and radius of the tentacle at step aStep of the steps along its spine.
    const auto at = [&](int aStep, Point& aCentre)
    {
        const float t = static_cast<float>(aStep) / steps;
        const float along = t * segments;
        const int s = std::min(static_cast<int>(along), segments - 1);
        const float f = along - s;
        aCentre = Point{aSpine[s].x + (aSpine[s + 1].x - aSpine[s].x) * f,
                        aSpine[s].y + (aSpine[s + 1].y - aSpine[s].y) * f};
        return aBaseRadius + (aTipRadius - aBaseRadius) * t;
    };
    Point p{};
    for (int i = 0; i <= drawn; ++i)
    {
        const float radius = at(i, p);
        aCanvas.FillCircle(p.x, p.y, radius, FLESH_DARK);
        aCanvas.FillCircle(p.x - radius * 0.25f, p.y - radius * 0.2f, radius * 0.8f, FLESH);
        aCanvas.FillCircle(p.x - radius * 0.45f, p.y - radius * 0.35f, radius * 0.35f, FLESH_LIT);
    }
    for (int i = 2; i < drawn; i += 5)
    {
        const float radius = at(i, p);
        aCanvas.FillCircle(p.x + radius * 0.5f, p.y + radius * 0.1f, std::max(1.5f, radius * 0.28f), SUCKER);
    }
}

// Rings of disturbed water round a point where something breaks the surface.
void DrawRipple(Canvas& aCanvas, float aX, float aY, float aRadius, float aSpread)
{
    // The dark of the deep water round it, laid over the floor rather than painted on it.
    const float radiusY = aRadius * 0.45f;
    for (int y = static_cast<int>(aY - radiusY); y <= static_cast<int>(aY + radiusY); ++y)
    {
        for (int x = static_cast<int>(aX - aRadius); x <= static_cast<int>(aX + aRadius); ++x)
        {
            const float dx = (x + 0.5f - aX) / aRadius;
            const float dy = (y + 0.5f - aY) / radiusY;
            if (dx * dx + dy * dy <= 1.0f)
            {
                aCanvas.BlendPixel(x, y, Argb(110, 16, 34, 50));
            }
        }
    }
    for (int ring = 0; ring < 2; ++ring)
    {
        const float r = aRadius + aSpread * (ring + 1) * 0.5f;
        for (int a = 0; a < 40; ++a)
        {
            const float angle = a * 2.0f * PI / 40.0f;
            if ((a + ring) % 3 == 0)
            {
                continue;
            }
            aCanvas.BlendPixel(static_cast<int>(aX + std::cos(angle) * r),
                               static_cast<int>(aY + std::sin(angle) * r * 0.45f), FOAM);
        }
    }
}

// A spine rising from aBase: aHeight tall, swaying aSway to the side, the tip bent towards the
// facing by aLean (0 upright, 1 laid flat along the ground over aLength pixels).
std::vector<Point> RisingSpine(const Point& aBase, int aDirection, float aHeight, float aSway, float aLean,
                               float aLength)
{
    const Point step = Step(aDirection);
    const float stepLength = std::sqrt(step.x * step.x + step.y * step.y);
    const Point ahead{step.x / stepLength, step.y / stepLength};
    std::vector<Point> spine;
    for (int i = 0; i <= 6; ++i)
    {
        const float t = i / 6.0f;
        const float upright = aHeight * t;
        const float flat = aLength * t;
        const float sway = aSway * std::sin(t * PI * 1.2f);
        spine.push_back(Point{aBase.x + sway * (1.0f - aLean) + ahead.x * flat * aLean,
                              aBase.y - upright * (1.0f - aLean) + ahead.y * flat * aLean});
    }
    return spine;
}

// Where a frame stands in its kind: the phase runs from 0 at the first frame to 1 at the last,
// the cycle is a sine wave once over all the kind's frames.
struct Timing
{
    float myPhase;
    float myCycle;
};

Timing TimingOf(const KindArt& aKind, int aFrame)
{
    return Timing{static_cast<float>(aFrame) / std::max(1, aKind.myFrameCount - 1),
                  std::sin(aFrame * 2.0f * PI / std::max(1, aKind.myFrameCount))};
}

// The frame picture of a figure: flashed red when hurt, and outlined, on a clear canvas its size.
Canvas Finished(Canvas& aFigure, bool aHurt)
{
    Canvas canvas(aFigure.GetWidth(), aFigure.GetHeight());
    figure::DrawOutlined(canvas, aFigure, aHurt);
    return canvas;
}

// A kind of tentacle: its frame picture and the water's ripple round the point it rises from,
// and its thickness at the base and at the tip.
struct TentacleBuild
{
    int myWidth;
    int myHeight;
    Point myBase;
    float myRippleRadius;
    float myRippleSpread;
    float myRippleSwell; // how much the spread grows and shrinks over the kind's frames
    float myBaseRadius;
    float myTipRadius;
    float myLeast; // a tentacle drawn to a shorter share than this is under the water
};

// How a tentacle stands in one frame (see RisingSpine).
struct Stance
{
    float myHeight;
    float mySway;
    float myLean = 0.0f;
    float myReach = 1.0f;
    bool myHurt = false;
};

Canvas DrawRising(const TentacleBuild& aBuild, int aDirection, float aCycle, float aLength,
                  const Stance& aStance)
{
    Canvas figure(aBuild.myWidth, aBuild.myHeight);
    DrawRipple(figure, aBuild.myBase.x, aBuild.myBase.y, aBuild.myRippleRadius,
               aBuild.myRippleSpread + aBuild.myRippleSwell * aCycle);
    if (aStance.myReach > aBuild.myLeast)
    {
        DrawTentacle(
            figure,
            RisingSpine(aBuild.myBase, aDirection, aStance.myHeight, aStance.mySway, aStance.myLean, aLength),
            aBuild.myBaseRadius, aBuild.myTipRadius, aStance.myReach);
    }
    return Finished(figure, aStance.myHurt);
}

// Frames of idle, walk, aim, fire, aim transition, exit, hit, the two abilities, death.
const KindFrames SMALL_FRAMES{4, 6, 3, 5, 2, 2, 3, 6, 6, 5};
const KindFrames BUFFER_FRAMES{4, 2, 4, 6, 6, 2, 6, 2, 2, 6};
const KindFrames BOSS_FRAMES{6, 2, 2, 2, 2, 2, 3, 2, 2, 8};

// --- small tentacle -------------------------------------------------------------------------

const TentacleBuild SMALL{128, 128, Point{64.0f, 100.0f}, 14.0f, 12.0f, 4.0f, 9.0f, 2.5f, 0.05f};

Canvas DrawSmallTentacle(const KindArt& aKind, int aDirection, int aFrame)
{
    const Timing timing = TimingOf(aKind, aFrame);
    const float phase = timing.myPhase;
    const float cycle = timing.myCycle;
    Stance stance{78.0f, 10.0f * cycle};
    switch (aKind.myPose)
    {
    case Pose::AbilityOne: // sinking
        stance.myReach = 1.0f - phase;
        break;
    case Pose::AbilityTwo: // rising
        stance.myReach = phase;
        break;
    case Pose::Aim: // coiled to strike
        stance.myHeight = 64.0f;
        stance.mySway = -14.0f - 2.0f * cycle;
        stance.myLean = -0.1f;
        break;
    case Pose::Fire: // the lash
        stance.myLean = 0.7f * std::sin(phase * PI);
        stance.mySway = -14.0f * (1.0f - phase);
        break;
    case Pose::Hit:
        stance.myHurt = true;
        stance.mySway = 14.0f * (1.0f - phase);
        break;
    case Pose::Death:
        stance.myReach = 1.0f - phase * 0.9f;
        stance.myLean = 0.5f * phase;
        break;
    default:
        break;
    }
    return DrawRising(SMALL, aDirection, cycle, 80.0f, stance);
}

// --- buffer tentacle ------------------------------------------------------------------------

// Its base at its own tile's centre; the scenes' sprite offset (-192, -208) puts it there.
const TentacleBuild BUFFER{512, 352, Point{256.0f, 240.0f}, 26.0f, 18.0f, 6.0f, 22.0f, 6.0f, 0.03f};

Canvas DrawBufferTentacle(const KindArt& aKind, int aDirection, int aFrame)
{
    const Timing timing = TimingOf(aKind, aFrame);
    const float phase = timing.myPhase;
    const float cycle = timing.myCycle;
    // Lying down it reaches over the blocked pair: two and a half tiles ahead on the near sides,
    // three and a half on the far ones (the pair starts a tile further off there).
    const bool farSide = aDirection == 0 || aDirection == 6 || aDirection == 7 || aDirection == 5;
    const float lying = (farSide ? 3.5f : 2.5f) * std::sqrt(64.0f * 64.0f + 32.0f * 32.0f);
    Stance stance{170.0f, 12.0f * cycle};
    switch (aKind.myPose)
    {
    case Pose::AimTransition: // breaking the water
        stance.myReach = 0.15f + 0.85f * phase;
        break;
    case Pose::Aim: // reared
        stance.mySway = -18.0f + 8.0f * cycle;
        stance.myLean = -0.05f;
        break;
    case Pose::Fire: // the slam
        stance.myLean = phase * phase;
        stance.mySway = -18.0f * (1.0f - phase);
        break;
    case Pose::Idle: // lying across the pair
        stance.myLean = 1.0f;
        stance.mySway = 4.0f * cycle;
        break;
    case Pose::Hit: // drawing back under
        stance.myLean = 1.0f - phase;
        stance.myReach = 1.0f - phase * 0.95f;
        break;
    case Pose::Death:
        stance.myHurt = aFrame == 0;
        stance.myLean = 0.3f + 0.5f * phase;
        stance.myReach = 1.0f - phase * 0.95f;
        break;
    default:
        break;
    }
    return DrawRising(BUFFER, aDirection, cycle, lying, stance);
}

// --- the boss -------------------------------------------------------------------------------

const int BOSS_SIZE = 512;
// The boss's own tile (the front corner of its block); the sprite offset (-192, -416) puts the
// tile's centre here, and the block's middle lies 96 pixels above it.
const Point BOSS_FRONT{256.0f, 448.0f};

Canvas DrawBoss(const KindArt& aKind, int /*aDirection*/, int aFrame)
{
    Canvas figure(BOSS_SIZE, BOSS_SIZE);
    const Timing timing = TimingOf(aKind, aFrame);
    const float phase = timing.myPhase;
    const float cycle = timing.myCycle;
    const bool dying = aKind.myPose == Pose::Death;
    const bool hurt = aKind.myPose == Pose::Hit && aFrame == 0;
    // Dying it sinks and its eye closes.
    const float sink = dying ? 260.0f * phase * phase : 0.0f;
    const float breathe = dying ? 0.0f : 6.0f * cycle;
    const float cx = BOSS_FRONT.x;
    const float waterline = BOSS_FRONT.y - 60.0f;
    const float top = BOSS_FRONT.y - 380.0f + sink - breathe;

    // The crown of arms behind the body, writhing.
    for (int arm = 0; arm < 6; ++arm)
    {
        const float side = arm < 3 ? -1.0f : 1.0f;
        const int k = arm % 3;
        const float baseX = cx + side * (70.0f + 40.0f * k);
        const float baseY = waterline - 10.0f * k;
        const float wave = std::sin((aFrame + arm * 1.7f) * 2.0f * PI / std::max(1, aKind.myFrameCount));
        std::vector<Point> spine;
        for (int i = 0; i <= 6; ++i)
        {
            const float t = i / 6.0f;
            spine.push_back(
                Point{baseX + side * (60.0f + 30.0f * k) * t + 18.0f * wave * t,
                      baseY - (200.0f - 40.0f * k) * std::sin(t * PI * 0.75f) + sink * 0.8f + 60.0f * t * t});
        }
        DrawTentacle(figure, spine, 20.0f - 3.0f * k, 4.0f, dying ? 1.0f - phase * 0.6f : 1.0f);
    }
    // The body: a heap of flesh, darker below.
    const float bodyBottom = waterline + 20.0f;
    const float bodyHeight = bodyBottom - top;
    if (bodyHeight > 10.0f)
    {
        figure.FillEllipse(cx, top + bodyHeight * 0.55f, 150.0f, bodyHeight * 0.55f, FLESH_DARK);
        figure.FillEllipse(cx - 12.0f, top + bodyHeight * 0.5f, 132.0f, bodyHeight * 0.5f, FLESH);
        figure.FillEllipse(cx - 50.0f, top + bodyHeight * 0.32f, 60.0f, bodyHeight * 0.22f, FLESH_LIT);
        // Warts and suckers over the hide.
        for (int i = 0; i < 18; ++i)
        {
            const float a = i * 2.4f;
            const float r = 40.0f + (i * 37 % 80);
            const float x = cx + std::cos(a) * r;
            const float y = top + bodyHeight * 0.55f + std::sin(a) * r * 0.5f;
            if (y < waterline)
            {
                figure.FillCircle(x, y, 3.0f + (i % 3), SUCKER);
            }
        }
        // The eye, closing as it dies.
        const float eyeY = top + bodyHeight * 0.33f;
        const float open = dying ? std::max(0.0f, 1.0f - phase * 1.6f) : 1.0f;
        if (eyeY < waterline - 10.0f)
        {
            figure.FillEllipse(cx, eyeY, 46.0f, 30.0f, FLESH_DARK);
            if (open > 0.05f)
            {
                figure.FillEllipse(cx, eyeY, 40.0f, 26.0f * open, EYE);
                figure.FillEllipse(cx + 4.0f * cycle, eyeY, 10.0f, 22.0f * open, EYE_DARK);
                figure.FillCircle(cx - 14.0f, eyeY - 8.0f * open, 5.0f * open, TOOTH);
            }
        }
        // The maw with its teeth.
        const float mawY = top + bodyHeight * 0.6f;
        if (mawY < waterline - 4.0f)
        {
            const float gape = 16.0f + 6.0f * cycle;
            figure.FillEllipse(cx, mawY, 70.0f, gape, Argb(255, 40, 10, 30));
            for (int t = 0; t < 9; ++t)
            {
                const float x = cx - 60.0f + t * 15.0f;
                figure.FillTriangle(x - 6.0f, mawY - gape * 0.8f, x + 6.0f, mawY - gape * 0.8f, x,
                                    mawY - gape * 0.8f + 12.0f, TOOTH);
                figure.FillTriangle(x - 5.0f, mawY + gape * 0.8f, x + 5.0f, mawY + gape * 0.8f, x,
                                    mawY + gape * 0.8f - 10.0f, TOOTH);
            }
        }
    }
    // Below the waterline it is the lake's: cut the figure off there and lay the ripples on.
    for (int y = static_cast<int>(waterline) + 1; y < BOSS_SIZE; ++y)
    {
        for (int x = 0; x < BOSS_SIZE; ++x)
        {
            figure.SetPixel(x, y, 0);
        }
    }
    Canvas canvas = Finished(figure, hurt);
    DrawRipple(canvas, cx, waterline, 160.0f - sink * 0.2f, 24.0f + 6.0f * cycle);
    return canvas;
}

// --- tiles and generators -------------------------------------------------------------------

Canvas MakeWater(uint32_t aSeed)
{
    Canvas canvas(TILE_WIDTH, TILE_HEIGHT);
    canvas.FillDiamond(0, 0, TILE_WIDTH, TILE_HEIGHT, Shade(WATER, 0.85f));
    canvas.FillDiamond(2, 1, TILE_WIDTH - 4, TILE_HEIGHT - 2, WATER);
    uint32_t state = aSeed;
    for (int i = 0; i < 7; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const int x = 24 + static_cast<int>((state >> 8) % 80);
        const int y = 14 + static_cast<int>((state >> 16) % 36);
        const int length = 6 + static_cast<int>((state >> 4) % 10);
        for (int dx = 0; dx < length; ++dx)
        {
            if (Canvas::IsInDiamond(6, 3, TILE_WIDTH - 12, TILE_HEIGHT - 6, x + dx, y))
            {
                canvas.SetPixel(x + dx, y, WATER_LIT);
            }
        }
    }
    return canvas;
}

Canvas MakeMud(uint32_t aSeed)
{
    Canvas canvas(TILE_WIDTH, TILE_HEIGHT);
    canvas.FillDiamond(0, 0, TILE_WIDTH, TILE_HEIGHT, Shade(MUD, 0.7f));
    canvas.FillDiamond(3, 2, TILE_WIDTH - 6, TILE_HEIGHT - 4, MUD);
    uint32_t state = aSeed;
    for (int i = 0; i < 140; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const int x = static_cast<int>((state >> 8) % TILE_WIDTH);
        const int y = static_cast<int>((state >> 16) % TILE_HEIGHT);
        if (Canvas::IsInDiamond(6, 4, TILE_WIDTH - 12, TILE_HEIGHT - 8, x, y))
        {
            canvas.SetPixel(x, y, Shade(MUD, (state >> 3) % 2 == 0 ? 0.8f : 1.2f));
        }
    }
    // A puddle and a tuft of reeds.
    canvas.FillEllipse(40.0f, 36.0f, 10.0f, 4.0f, Shade(WATER, 1.1f));
    for (int r = 0; r < 4; ++r)
    {
        canvas.DrawLine(86.0f + r * 3.0f, 36.0f, 84.0f + r * 4.0f, 22.0f + r, Argb(255, 96, 120, 60), 1.5f);
    }
    return canvas;
}

// A generator on the shore in a 128 x 128 image whose bottom 64 rows are its cell: an iron engine
// on skids with a copper coil, a flywheel and a lamp, cold or running.
Canvas MakeGenerator(bool aRunning)
{
    Canvas art(TILE_WIDTH, 128);
    art.DrawShadow(64.0f, 98.0f, 44.0f, 14.0f, 120);
    art.FillRect(30, 88, 68, 8, Argb(255, 70, 46, 26));
    art.FillRect(36, 52, 56, 38, IRON);
    art.FillRect(36, 52, 56, 6, IRON_LIT);
    for (int coil = 0; coil < 5; ++coil)
    {
        art.FillRect(44 + coil * 8, 60, 5, 24, aRunning ? Shade(COPPER, 1.2f) : COPPER);
    }
    art.DrawCircle(100.0f, 70.0f, 16.0f, IRON_LIT, 4.0f);
    art.DrawLine(100.0f, 56.0f, 100.0f, 84.0f, IRON_LIT, 2.0f);
    art.DrawLine(86.0f, 70.0f, 114.0f, 70.0f, IRON_LIT, 2.0f);
    art.FillRect(58, 36, 12, 16, IRON);
    if (aRunning)
    {
        art.FillCircle(64.0f, 32.0f, 18.0f, Argb(90, 240, 180, 60));
        art.FillCircle(64.0f, 32.0f, 8.0f, EYE);
        art.FillCircle(61.0f, 29.0f, 3.0f, TOOTH);
        art.DrawLine(70.0f, 22.0f, 78.0f, 14.0f, EYE, 1.5f);
        art.DrawLine(58.0f, 22.0f, 50.0f, 12.0f, EYE, 1.5f);
    }
    else
    {
        art.FillCircle(64.0f, 32.0f, 8.0f, Argb(255, 60, 52, 40));
    }
    art.DrawLine(30.0f, 88.0f, 22.0f, 60.0f, Argb(255, 110, 70, 36), 3.0f);
    art.FillCircle(22.0f, 58.0f, 4.0f, Argb(255, 160, 40, 30));
    return Finished(art, false);
}

bool WriteTilesAndObjects(const std::string& aGameDir)
{
    const std::string data = aGameDir + "/Data/";
    bool ok = true;
    ok = ok && MakeWater(41).SaveDds(data + "Tiles/Floor/water.dds");
    ok = ok && MakeMud(43).SaveDds(data + "Tiles/Floor/mud.dds");
    ok = ok && MakeGenerator(false).SaveDds(data + "Objects/Generator/generator_off.dds");
    ok = ok && MakeGenerator(true).SaveDds(data + "Objects/Generator/generator_on.dds");
    return ok;
}

const GeneratorRegistrar
    REGISTRAR("boss-scene",
              [](const std::string& aGameDir)
              {
                  const bool written =
                      WriteTilesAndObjects(aGameDir) &&
                      WriteFrameSeries(aGameDir, "small_tentacle", Kinds(SMALL_FRAMES), DrawSmallTentacle) &&
                      WriteFrameSeries(aGameDir, "buffertentacle", Kinds(BUFFER_FRAMES), DrawBufferTentacle,
                                       DdsFormat::DXT5) &&
                      WriteFrameSeries(aGameDir, "boss", Kinds(BOSS_FRAMES), DrawBoss, DdsFormat::DXT5);
                  if (!written)
                  {
                      std::fprintf(stderr, "boss-scene: could not write the art\n");
                  }
                  return written;
              });
} // namespace
} // namespace assetgen
