// Generates the two markers of the player's orders:
//  - Data/Animations/OnScreenSelect/select01.dds to select12.dds, the ring on the floor under the
//    character the player commands: a soft gold ring laid flat on the isometric ground (96 x 48,
//    the middle of the tile when drawn 16, 8 from the character's position) with three brighter
//    arcs that run round it once in the twelve frames, and a faint glow inside;
//  - Data/Tiles/Highlight/path_marker.dds, the marker on each tile of a planned walk: a small
//    flat gold diamond with a dark rim, drawn by its centre, readable on grass, dirt and boards.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Canvas.h"
#include "Generators.h"

namespace assetgen
{
namespace
{
const int RING_WIDTH = 96;
const int RING_HEIGHT = 48;
const int RING_FRAMES = 12;
const int MARKER_WIDTH = 36;
const int MARKER_HEIGHT = 18;
const float PI = 3.14159265f;
const int GOLD_R = 242;
const int GOLD_G = 198;
const int GOLD_B = 96;

Canvas DrawRing(int aFrame)
{
    Canvas canvas(RING_WIDTH, RING_HEIGHT);
    const float centreX = RING_WIDTH * 0.5f;
    const float centreY = RING_HEIGHT * 0.5f;
    const float radiusX = RING_WIDTH * 0.40f;
    const float radiusY = RING_HEIGHT * 0.40f;
    const float turn = 2.0f * PI * float(aFrame) / float(RING_FRAMES);
    for (int y = 0; y < RING_HEIGHT; ++y)
    {
        for (int x = 0; x < RING_WIDTH; ++x)
        {
            const float dx = (float(x) + 0.5f - centreX) / radiusX;
            const float dy = (float(y) + 0.5f - centreY) / radiusY;
            const float radius = std::sqrt(dx * dx + dy * dy);
            // The band of the ring, soft at both edges; measured in the ring's own units so that
            // it is as thick at the sides as at the front once squashed onto the floor.
            const float band = std::max(0.0f, 1.0f - std::fabs(radius - 1.0f) / 0.16f);
            const float angle = std::atan2(dy, dx);
            const float arcs = 0.5f + 0.5f * std::cos(3.0f * (angle - turn));
            const float inner = radius < 1.0f ? 0.10f * (1.0f - radius) : 0.0f;
            const float strength = band * (0.45f + 0.55f * arcs * arcs) + inner;
            if (strength <= 0.01f)
            {
                continue;
            }
            const int alpha = int(std::min(1.0f, strength) * 235.0f);
            const float light = 0.75f + 0.25f * arcs;
            canvas.SetPixel(
                x, y,
                Argb(alpha, int(GOLD_R * light + 13.0f * arcs), int(GOLD_G * light), int(GOLD_B * light)));
        }
    }
    return canvas;
}

Canvas DrawPathMarker()
{
    Canvas canvas(MARKER_WIDTH, MARKER_HEIGHT);
    canvas.FillDiamond(0, 0, MARKER_WIDTH, MARKER_HEIGHT, Argb(200, 58, 38, 16));
    canvas.FillDiamond(3, 2, MARKER_WIDTH - 6, MARKER_HEIGHT - 4, Argb(230, GOLD_R, GOLD_G, GOLD_B));
    canvas.FillDiamond(9, 5, MARKER_WIDTH - 18, MARKER_HEIGHT - 10, Argb(240, 255, 236, 170));
    return canvas;
}

const GeneratorRegistrar
    REGISTRAR("player-markers",
              [](const std::string& aGameDir)
              {
                  for (int frame = 0; frame < RING_FRAMES; ++frame)
                  {
                      char name[80];
                      std::snprintf(name, sizeof(name), "/Data/Animations/OnScreenSelect/select%02d.dds",
                                    frame + 1);
                      if (!DrawRing(frame).SaveDds(aGameDir + name))
                      {
                          return false;
                      }
                  }
                  return DrawPathMarker().SaveDds(aGameDir + "/Data/Tiles/Highlight/path_marker.dds");
              });
} // namespace
} // namespace assetgen
