#include "CharacterLook.h"

#include "Canvas.h"

namespace assetgen
{
namespace
{
// The leader: a straw hat, a dark beard, a blue work shirt with brown braces, a long rifle.
CharacterLook LeaderLook()
{
    CharacterLook look;
    look.myTypeName = "hillbilly";
    look.myHeadwear = Headwear::StrawHat;
    look.myGarb = Garb::Shirt;
    look.myGun = Gun::Rifle;
    look.myBeard = true;
    look.mySpectacles = false;
    look.myGoggles = false;
    look.myHeight = 72.0f;
    look.mySkin = Argb(255, 222, 170, 130);
    look.myHair = Argb(255, 58, 38, 28);
    look.myHat = Argb(255, 215, 185, 95);
    look.myClothes = Argb(255, 70, 110, 160);
    look.myTrim = Argb(255, 110, 70, 40);
    look.myLegs = Argb(255, 66, 62, 70);
    look.myShoes = Argb(255, 60, 40, 30);
    look.myMetal = Argb(255, 70, 74, 84);
    look.myWood = Argb(255, 120, 70, 36);
    look.myGlow = Argb(255, 120, 230, 120);
    return look;
}

// The granny: grey hair in a bun, round spectacles, a purple dress under a shawl, a shotgun.
CharacterLook GrannyLook()
{
    CharacterLook look;
    look.myTypeName = "granny";
    look.myHeadwear = Headwear::HairBun;
    look.myGarb = Garb::Dress;
    look.myGun = Gun::Shotgun;
    look.myBeard = false;
    look.mySpectacles = true;
    look.myGoggles = false;
    look.myHeight = 64.0f;
    look.mySkin = Argb(255, 236, 196, 164);
    look.myHair = Argb(255, 214, 214, 222);
    look.myHat = 0;
    look.myClothes = Argb(255, 120, 60, 120);
    look.myTrim = Argb(255, 196, 176, 120);
    look.myLegs = Argb(255, 150, 130, 120);
    look.myShoes = Argb(255, 60, 40, 30);
    look.myMetal = Argb(255, 70, 74, 84);
    look.myWood = Argb(255, 120, 70, 36);
    look.myGlow = Argb(255, 120, 230, 120);
    return look;
}

// The old brewer: a grey beard, copper goggles on a dark slouch hat, a red flannel shirt, a
// pistol.
CharacterLook BrewerLook()
{
    CharacterLook look;
    look.myTypeName = "bootlegger";
    look.myHeadwear = Headwear::SlouchHat;
    look.myGarb = Garb::Shirt;
    look.myGun = Gun::Pistol;
    look.myBeard = true;
    look.mySpectacles = false;
    look.myGoggles = true;
    look.myHeight = 70.0f;
    look.mySkin = Argb(255, 222, 178, 140);
    look.myHair = Argb(255, 200, 200, 196);
    look.myHat = Argb(255, 58, 50, 46);
    look.myClothes = Argb(255, 170, 50, 44);
    look.myTrim = Argb(255, 44, 36, 34);
    look.myLegs = Argb(255, 96, 74, 54);
    look.myShoes = Argb(255, 44, 30, 22);
    look.myMetal = Argb(255, 40, 40, 46);
    look.myWood = Argb(255, 80, 50, 30);
    look.myGlow = Argb(255, 120, 230, 120);
    return look;
}
} // namespace

const std::vector<SquadMember>& Squad()
{
    static const std::vector<SquadMember> squad = {
        {"Jebediah", "CharacterOne", LeaderLook()},
        {"Mae", "CharacterTwo", GrannyLook()},
        {"Cletus", "CharacterThree", BrewerLook()},
    };
    return squad;
}
} // namespace assetgen
