#pragma once
// How a character looks, the one description its figure and its portrait are both drawn from, so
// that the squad member a player walks across the map is the face in the bottom bar: the hat or
// the hair, the beard, the spectacles, the clothes and their colours. Also what the figure holds.
// Single-threaded, tools/.
#include <cstdint>
#include <vector>

namespace assetgen
{
enum class Headwear
{
    HairBun,   // no hat: the hair pinned up in a bun
    StrawHat,  // a wide flat brim and a low crown
    SlouchHat, // a soft crown with a drooping brim
    Fedora     // a pinched crown with a band
};

enum class Garb
{
    Dress, // a long skirt, a bodice, a shawl over the shoulders and an apron
    Shirt, // a shirt with braces over trousers
    Coat   // a long coat to the knees, open on a white shirt and tie
};

enum class Gun
{
    Shotgun, // two barrels side by side
    Rifle,   // one long barrel
    Pistol
};

// Written field by field, by name, where a look is made; a field left out is 0, false or the
// first of its kind.
struct CharacterLook
{
    const char* myTypeName = nullptr; // the animation container type of its figure
    Headwear myHeadwear = Headwear::HairBun;
    Garb myGarb = Garb::Dress;
    Gun myGun = Gun::Shotgun;
    bool myBeard = false;
    bool mySpectacles = false;
    bool myGoggles = false; // a brewer's copper goggles pushed up on the hat's band
    float myHeight = 0.0f;  // of the figure, pixels
    uint32_t mySkin = 0;
    uint32_t myHair = 0; // and the beard
    uint32_t myHat = 0;
    uint32_t myClothes = 0; // the dress, the shirt or the coat
    uint32_t myTrim = 0;    // the shawl, the braces, or the coat's shirt
    uint32_t myLegs = 0;    // stockings or trousers
    uint32_t myShoes = 0;
    uint32_t myMetal = 0; // the gun's barrel
    uint32_t myWood = 0;  // the gun's stock
    uint32_t myGlow = 0;  // the ring of its abilities
};

// A member of the player's squad: its look, and where its portrait pictures go.
struct SquadMember
{
    const char* myName; // as the game's texts call it
    const char* myPortraitFolder;
    CharacterLook myLook;
};

// The squad in the order of the scenes' player characters.
const std::vector<SquadMember>& Squad();
} // namespace assetgen
