#pragma once
// Small menu files for the menu tests, in the layout of the bundled Data\Menu files: buttons with
// their sign images and click sound, decals with their frame series, the music, and the cursor
// every menu draws. Everything is written below the running test's folder.
#include "FrontEndWorld.h"

#include <string>
#include <vector>

namespace menutest
{
using testsupport::FrontEndWorld;

const std::string CLICK = "Data\\Sounds\\gui\\click.wav";
const std::string MUSIC = "Data\\Sounds\\music\\menu.mp3";
const std::string SIGN = "Data\\Menu\\Buttons\\sign.dds";
const int SIGN_WIDTH = 200;
const int SIGN_HEIGHT = 40;

struct ButtonData
{
    std::string myName;
    float myX = 512.0f;
    float myY = 300.0f;
    float myWidth = 100.0f;
    float myHeight = 16.0f;
    std::string myImage = SIGN;
    std::string myClick = CLICK;
};

inline std::string ButtonXml(const ButtonData& aButton)
{
    return "<Button><Texture path=\"" + aButton.myImage + "\"/><Position x=\"" + std::to_string(aButton.myX) +
           "\" y=\"" + std::to_string(aButton.myY) + "\"/><ButtonName lowercase=\"" + aButton.myName +
           "\"/><Hitbox width=\"" + std::to_string(aButton.myWidth) + "\" height=\"" +
           std::to_string(aButton.myHeight) + "\"/><Click-sound path=\"" + aButton.myClick + "\"/></Button>";
}

inline std::string ButtonsXml(const std::vector<ButtonData>& aButtons)
{
    std::string xml;
    for (const ButtonData& button : aButtons)
    {
        xml += ButtonXml(button);
    }
    return xml;
}

// A decal of aFrames frames of aPrefix (aPrefix01.dds onwards), each of one colour.
inline std::string DecalXml(const std::string& aPrefix, int aFrames, float aX, float aY, float aDepth)
{
    for (int frame = 1; frame <= aFrames; ++frame)
    {
        FrontEndWorld::WriteImage(aPrefix + (frame < 10 ? "0" : "") + std::to_string(frame) + ".dds", 8, 8,
                                  0xFF000000u + static_cast<uint32_t>(frame));
    }
    return "<Decal><file prefix=\"" + aPrefix + "\"/><Pos x=\"" + std::to_string(aX) + "\" y=\"" +
           std::to_string(aY) + "\" depth=\"" + std::to_string(aDepth) + "\"/></Decal>";
}

inline std::string MusicXml(const std::string& aPath = MUSIC)
{
    return "<Menu><Music path=\"" + aPath + "\"/></Menu>";
}

// What every menu test needs whatever its file says: the sign, the click, the music, the cursor.
inline void WriteCommonData()
{
    FrontEndWorld::WriteImage(SIGN, SIGN_WIDTH, SIGN_HEIGHT);
    FrontEndWorld::WriteSound(CLICK);
    FrontEndWorld::WriteSound(MUSIC);
    FrontEndWorld::WriteCursorData();
}

inline Message MouseMessage(int aType, float aX, float aY)
{
    Message message(aType);
    message.Set("Position", Vector2<float>(aX, aY));
    if (aType == MOUSE_CLICK)
    {
        message.Set("Button", std::string("LEFT"));
    }
    return message;
}
} // namespace menutest
