#include "FrameSeries.h"

#include <cstdio>

namespace assetgen
{
const char* const DIRECTION_FOLDERS[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
const float DIRECTION_VECTORS[8][2] = {{2, -1}, {1, 0}, {2, 1}, {0, 1}, {-2, 1}, {-1, 0}, {-2, -1}, {0, -1}};

bool WriteFrameSeries(const std::string& aGameDir, const std::string& aTypeName,
                      const std::vector<KindArt>& aKinds, const FrameDrawer& aDraw,
                      DdsFormat aFormat)
{
    const std::string base = aGameDir + "/Data/AnimationContainerTypes/" + aTypeName + "/";
    for (const KindArt& kind : aKinds)
    {
        for (int direction = 0; direction < 8; ++direction)
        {
            if (kind.myFourDirectionsOnly && direction % 2 != 0)
            {
                continue;
            }
            for (int frame = 0; frame < kind.myFrameCount; ++frame)
            {
                char name[32];
                std::snprintf(name, sizeof(name), "frame%02d.dds", frame + 1);
                const std::string path =
                    base + kind.myFolder + "/" + DIRECTION_FOLDERS[direction] + "/" + name;
                if (!aDraw(kind, direction, frame).SaveDds(path, aFormat))
                {
                    return false;
                }
            }
        }
    }
    return true;
}
bool WriteNumberedSeries(const std::string& aPrefix, int aFrames,
                         const std::function<Canvas(int aFrame)>& aDraw)
{
    for (int frame = 0; frame < aFrames; ++frame)
    {
        char number[16];
        std::snprintf(number, sizeof(number), "%02d", frame + 1);
        if (!aDraw(frame).SaveDds(aPrefix + number + ".dds"))
        {
            return false;
        }
    }
    return true;
}
} // namespace assetgen
