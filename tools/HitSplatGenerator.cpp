// Generates the hit splat that plays once where a character takes damage:
// Data/Animations/hitSplat/frame01.dds to frame06.dds. The scene draws it with its top-left
// corner 96 pixels below the top of the hurt figure's frame, which is where the figure's feet
// stand, so the splat is a spatter on the ground around the feet: a burst of red droplets that
// fly out along the floor, land and fade. Frames are 128 x 64, the width of a figure's frame.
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
const int WIDTH = 128;
const int HEIGHT = 64;
const int FRAMES = 6;
// The feet, in the splat's own frame.
const float CENTRE_X = 64.0f;
const float CENTRE_Y = 6.0f;
const int DROPLETS = 11;

Canvas DrawSplat(int aFrame)
{
    Canvas canvas(WIDTH, HEIGHT);
    const float progress = float(aFrame) / float(FRAMES - 1);
    const int alpha = int(255.0f * (aFrame < 3 ? 1.0f : 1.0f - 0.28f * float(aFrame - 2)));
    const uint32_t blood = Argb(alpha, 170, 18, 24);
    const uint32_t dark = Argb(alpha, 110, 8, 14);
    const uint32_t shine = Argb(alpha, 235, 80, 80);

    // The pool under the feet grows, then stays.
    const float pool = 5.0f + 9.0f * std::min(1.0f, progress * 2.0f);
    canvas.FillEllipse(CENTRE_X, CENTRE_Y + 2.0f, pool * 1.6f, pool * 0.6f, dark);
    canvas.FillEllipse(CENTRE_X - 1.0f, CENTRE_Y + 1.5f, pool * 1.2f, pool * 0.42f, blood);

    // Droplets on fixed bearings fly out along the floor (squashed to the isometric ground) and
    // slow down as they land; each leaves a short streak behind it.
    for (int i = 0; i < DROPLETS; ++i)
    {
        const float bearing = 2.0f * 3.14159265f * (float(i) + 0.37f * float(i % 3)) / float(DROPLETS);
        const float reach = (18.0f + 9.0f * float((i * 7) % 5)) * std::sqrt(progress);
        const float x = CENTRE_X + std::cos(bearing) * reach * 1.6f;
        const float y = CENTRE_Y + 2.0f + std::sin(bearing) * reach * 0.55f;
        const float size = 2.6f - 0.25f * float(i % 4) - 0.6f * progress;
        if (reach > 4.0f)
        {
            const float backX = CENTRE_X + std::cos(bearing) * reach * 1.6f * 0.7f;
            const float backY = CENTRE_Y + 2.0f + std::sin(bearing) * reach * 0.55f * 0.7f;
            canvas.DrawLine(backX, backY, x, y, blood, std::max(1.0f, size));
        }
        canvas.FillCircle(x, y, std::max(1.0f, size + 0.6f), blood);
        canvas.SetPixel(int(x - 0.5f), int(y - 0.5f), shine);
    }
    canvas.SetPixel(int(CENTRE_X - 4.0f), int(CENTRE_Y), shine);
    return canvas;
}

const GeneratorRegistrar
    REGISTRAR("hit-splat",
              [](const std::string& aGameDir)
              {
                  for (int frame = 0; frame < FRAMES; ++frame)
                  {
                      char name[64];
                      std::snprintf(name, sizeof(name), "/Data/Animations/hitSplat/frame%02d.dds", frame + 1);
                      if (!DrawSplat(frame).SaveDds(aGameDir + name))
                      {
                          return false;
                      }
                  }
                  return true;
              });
} // namespace
} // namespace assetgen
