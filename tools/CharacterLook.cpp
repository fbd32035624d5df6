#include "CharacterLook.h"

#include "Canvas.h"

namespace assetgen
{
const std::vector<SquadMember>& Squad()
{
    static const std::vector<SquadMember> squad = {
        // The leader: a straw hat, a dark beard, a blue work shirt with brown braces, a long rifle.
        {"Jebediah",
         "CharacterOne",
         {"hillbilly", Headwear::StrawHat, Garb::Shirt, Gun::Rifle, true, false, false, 72.0f,
          Argb(255, 222, 170, 130), Argb(255, 58, 38, 28), Argb(255, 215, 185, 95), Argb(255, 70, 110, 160),
          Argb(255, 110, 70, 40), Argb(255, 66, 62, 70), Argb(255, 60, 40, 30), Argb(255, 70, 74, 84),
          Argb(255, 120, 70, 36), Argb(255, 120, 230, 120)}},
        // The granny: grey hair in a bun, round spectacles, a purple dress under a shawl, a shotgun.
        {"Mae",
         "CharacterTwo",
         {"granny", Headwear::HairBun, Garb::Dress, Gun::Shotgun, false, true, false, 64.0f,
          Argb(255, 236, 196, 164), Argb(255, 214, 214, 222), 0, Argb(255, 120, 60, 120),
          Argb(255, 196, 176, 120), Argb(255, 150, 130, 120), Argb(255, 60, 40, 30), Argb(255, 70, 74, 84),
          Argb(255, 120, 70, 36), Argb(255, 120, 230, 120)}},
        // The old brewer: a grey beard, copper goggles on a dark slouch hat, a red flannel shirt, a
        // pistol.
        {"Cletus",
         "CharacterThree",
         {"bootlegger", Headwear::SlouchHat, Garb::Shirt, Gun::Pistol, true, false, true, 70.0f,
          Argb(255, 222, 178, 140), Argb(255, 200, 200, 196), Argb(255, 58, 50, 46), Argb(255, 170, 50, 44),
          Argb(255, 44, 36, 34), Argb(255, 96, 74, 54), Argb(255, 44, 30, 22), Argb(255, 40, 40, 46),
          Argb(255, 80, 50, 30), Argb(255, 120, 230, 120)}},
    };
    return squad;
}
} // namespace assetgen
