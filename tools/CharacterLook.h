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

struct CharacterLook
{
    const char* myTypeName; // the animation container type of its figure
    Headwear myHeadwear;
    Garb myGarb;
    Gun myGun;
    bool myBeard;
    bool mySpectacles;
    bool myGoggles; // a brewer's copper goggles pushed up on the hat's band
    float myHeight; // of the figure, pixels
    uint32_t mySkin;
    uint32_t myHair; // and the beard
    uint32_t myHat;
    uint32_t myClothes; // the dress, the shirt or the coat
    uint32_t myTrim;    // the shawl, the braces, or the coat's shirt
    uint32_t myLegs;    // stockings or trousers
    uint32_t myShoes;
    uint32_t myMetal; // the gun's barrel
    uint32_t myWood;  // the gun's stock
    uint32_t myGlow;  // the ring of its abilities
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
