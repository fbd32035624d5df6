#include "gui/manager/GuiFactory.h"

#include "Assert.h"
#include "Dds.h"
#include "TextureStore.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "containers/Vector2.h"
#include "messaging/Message.h"

#include <tinyxml.h>

#include <vector>

namespace
{
const std::string BUTTON_INDEX = "Data\\Gui\\Button\\Button.xml";
const std::string TEXT_INDEX = "Data\\Gui\\Text\\Text.xml";
const std::string IMAGE_INDEX = "Data\\Gui\\Image\\Image.xml";
const std::string PANEL_INDEX = "Data\\Gui\\Panel\\Panel.xml";

// The pieces of a tooltip frame, in the order of the tooltip's frame slots.
const char* const FRAME_PIECES[] = {"top-left",    "top-middle", "top-right",  "middle-right",
                                    "middle-left", "bot-right",  "bot-middle", "bot-left"};

const int NR_OF_CHARACTERS = 3;
// Entries of the render list's colour table.
const int NR_OF_COLOURS = 9;

std::string Where(const XmlDocument& aDocument, const std::string& aName)
{
    return "definition [" + aName + "] in [" + aDocument.GetFileName() + "]";
}

// A widget kind the builder builds (0, 2 and 4 to 11): any other value in a file is the file's
// mistake, said here, where it is read.
int ReadGuiType(XmlDocument& aDocument)
{
    const int guiType = ReadIntInRange(aDocument, "gui-type", "type", 0, 11);
    if (guiType == 1 || guiType == 3)
    {
        const TiXmlElement* cursor = aDocument.GetCurrentElement();
        FatalErrorAt(
            "Tried to add gui component with invalid type: [gui-type] [type] is " + std::to_string(guiType) +
                " in [" + aDocument.GetFileName() + "]; a widget kind is 0, 2 or 4 to 11",
            aDocument.GetFileName(), cursor != nullptr ? cursor->FirstChildElement("gui-type") : nullptr);
    }
    return guiType;
}

// The z value is 10000 times the layer index, which must stay an int.
void CheckLayerIndex(XmlDocument& aDocument, int aLayerIndex)
{
    CheckInRange(aDocument, "layer-index", "value", std::to_string(aLayerIndex), aLayerIndex, -214748,
                 214748);
}

// Whether the file decodes as an image the texture loader would take. Read straight from disk
// rather than through the sprite cache: the cache's first request fixes a sprite's hot spot, and
// that choice belongs to the widget that draws it.
bool ImageLoads(const std::string& aPath, std::string& aReason)
{
    const std::string file = TextureStore::ResolvePath(aPath);
    std::vector<uint8_t> bytes;
    if (file.empty() || !TextureStore::ReadFile(file, bytes))
    {
        aReason = "no such file";
        return false;
    }
    platform::DdsImage image;
    const platform::DdsResult result = platform::DecodeDds(bytes.data(), bytes.size(), image);
    if (result != platform::DdsResult::OK)
    {
        aReason = platform::DdsResultText(result);
        return false;
    }
    return true;
}

// Both coordinates of a required point.
Vector2<float> ReadPoint(XmlDocument& aDocument, const std::string& aElement)
{
    const float x = ReadAttribute<float>(aDocument, aElement, "x");
    const float y = ReadAttribute<float>(aDocument, aElement, "y");
    return Vector2<float>(x, y);
}
} // namespace

GuiFactory::GuiFactory(GameContext* aContext) : myContext(aContext) {}

GuiFactory::~GuiFactory() {}

void GuiFactory::Create(const int& aFamily, const std::string& aName, Message& aDescription)
{
    switch (aFamily)
    {
    case FAMILY_BUTTON:
        CreateButton(aName, aDescription);
        break;
    case FAMILY_TEXT:
        CreateText(aName, aDescription);
        break;
    case FAMILY_IMAGE:
        CreateImage(aName, aDescription);
        break;
    case FAMILY_PANEL:
        CreatePanel(aName, aDescription);
        break;
    default:
        break;
    }
}

void GuiFactory::CreateButton(const std::string& aName, Message& aDescription)
{
    XmlDocument document(BUTTON_INDEX);
    OpenDefinition(document, "Button", aName);
    const int guiType = ReadGuiType(document);
    const int buttonType = ReadAttribute<int>(document, "button-type", "type");
    int layerIndex = 0;
    if (TryReadAttribute<int>(document, "layer-index", layerIndex))
    {
        CheckLayerIndex(document, layerIndex);
        aDescription.Set("layer-index", layerIndex);
    }
    aDescription.Set("gui-type", guiType);

    // Kinds 0 and 3 are plain and end-turn buttons, 1 portraits, 2 weapon buttons.
    if (buttonType < 0 || buttonType > 3)
    {
        ASSERT(false && "Invalid button type gui factory");
        return;
    }
    ReadCommonData(document, aName, aDescription);
    ReadButtonData(document, aName, aDescription);
    if (buttonType == 1)
    {
        ReadPortraitData(document, aName, aDescription);
    }
    else if (buttonType == 2)
    {
        ReadWeaponData(document, aName, aDescription);
    }
    document.Close();
}

void GuiFactory::CreateText(const std::string& aName, Message& aDescription)
{
    XmlDocument document(TEXT_INDEX);
    OpenDefinition(document, "Text", aName);
    const int guiType = ReadGuiType(document);
    const int textType = ReadAttribute<int>(document, "button-type", "type");
    aDescription.Set("gui-type", guiType);

    if (textType == 0 || textType == 1)
    {
        ReadCommonData(document, aName, aDescription);
        ReadTextData(document, aName, aDescription);
        ReadScrollingData(document, aName, aDescription);
    }
    document.Close();
}

void GuiFactory::CreateImage(const std::string& aName, Message& aDescription)
{
    XmlDocument document(IMAGE_INDEX);
    OpenDefinition(document, "Image", aName);
    const int guiType = ReadGuiType(document);
    // Selects nothing, but a definition without it is malformed all the same.
    ReadAttribute<int>(document, "plate-type", "type");
    aDescription.Set("gui-type", guiType);

    ReadCommonData(document, aName, aDescription);
    ReadImageData(document, aName, aDescription);
    document.Close();
}

void GuiFactory::CreatePanel(const std::string& aName, Message& aDescription)
{
    XmlDocument document(PANEL_INDEX);
    OpenDefinition(document, "Panel", aName);
    const int guiType = ReadGuiType(document);
    const int panelType = ReadAttribute<int>(document, "panel-type", "type");

    // Kind 0 action-point panels, 1 health bars, 2 the tooltip frame; other kinds read nothing.
    if (panelType >= 0 && panelType <= 2)
    {
        ReadCommonData(document, aName, aDescription);
    }
    if (panelType == 0)
    {
        ReadActionPointPanelData(document, aName, aDescription);
    }
    else if (panelType == 1)
    {
        ReadHealthBarData(document, aName, aDescription);
    }
    else if (panelType == 2)
    {
        ReadFrameData(document, aName, aDescription);
    }
    aDescription.Set("gui-type", guiType);
    document.Close();
}

void GuiFactory::OpenDefinition(XmlDocument& aDocument, const std::string& aIndexElement,
                                const std::string& aName)
{
    aDocument.GoToElement(aIndexElement);
    const std::string path = ReadAttribute<std::string>(aDocument, aName, "path");
    aDocument.Open(path);
    aDocument.GoToElement(aName);
}

void GuiFactory::ReadCommonData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);

    // A missing coordinate counts 0, and the position is set even when the element is missing.
    Vector2<float> position(0.0f, 0.0f);
    TryReadAttribute<float>(aDocument, "base-position", position.x, "x");
    TryReadAttribute<float>(aDocument, "base-position", position.y, "y");
    aDescription.Set("base-position", position);

    int layerIndex = 0;
    if (TryReadAttribute<int>(aDocument, "layer-index", layerIndex))
    {
        CheckLayerIndex(aDocument, layerIndex);
        aDescription.Set("layer-index", layerIndex);
    }

    std::string id = ReadAttribute<std::string>(aDocument, "unique-map-id", "map-id");
    if (id == myIdGenerator.GetPrefix())
    {
        id = NextGeneratedId();
    }
    aDescription.Set("unique-map-id", id);

    std::string spritePath;
    if (TryReadAttribute<std::string>(aDocument, "base-sprite-file-path", spritePath))
    {
        CheckImage(aDocument, aName, "base-sprite-file-path", spritePath);
        aDescription.Set("base-sprite-file-path", spritePath);
        return;
    }
    std::string animationPath;
    if (TryReadAttribute<std::string>(aDocument, "animation-file-path", animationPath, "path"))
    {
        CheckAnimation(aDocument, aName, animationPath);
        aDescription.Set("animation-file-path", animationPath);
    }
}

void GuiFactory::ReadImageData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    std::string spritePath;
    if (TryReadAttribute<std::string>(aDocument, "base-sprite-file-path", spritePath, "path"))
    {
        CheckImage(aDocument, aName, "base-sprite-file-path", spritePath);
        aDescription.Set("base-sprite-file-path", spritePath);
        return;
    }
    const std::string animationPath = ReadAttribute<std::string>(aDocument, "animation-file-path", "path");
    CheckAnimation(aDocument, aName, animationPath);
    aDescription.Set("animation-file-path", animationPath);
}

void GuiFactory::ReadButtonData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("button-widths", ReadPoint(aDocument, "button-widths"));
    aDescription.Set("tooltip-output", ReadAttribute<std::string>(aDocument, "tooltip-output", ""));
    aDescription.Set("tooltip-width", ReadAttribute<float>(aDocument, "tooltip-box-dimensions", "width"));
    aDescription.Set("tooltip-height", ReadAttribute<float>(aDocument, "tooltip-box-dimensions", "height"));

    Vector2<float> hitbox(0.0f, 0.0f);
    const bool hasX = TryReadAttribute<float>(aDocument, "hitbox-position", hitbox.x, "x");
    const bool hasY = TryReadAttribute<float>(aDocument, "hitbox-position", hitbox.y, "y");
    if (hasX && hasY)
    {
        aDescription.Set("hitbox-position", hitbox);
    }
}

void GuiFactory::ReadPortraitData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("character-id", ReadCharacterId(aDocument, aName));
    aDescription.Set("dead-sprite", ReadImagePath(aDocument, aName, "sprite-dead-file-path", ""));
}

void GuiFactory::ReadWeaponData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("character-id", ReadCharacterId(aDocument, aName));
    aDescription.Set("base-sprite-file-path",
                     ReadImagePath(aDocument, aName, "base-sprite-file-path", "path"));
    aDescription.Set("character-change-state-type", ReadAttribute<int>(aDocument, "state-change", ""));
    aDescription.Set("uses-moonshine", ReadAttribute<bool>(aDocument, "uses-moonshine", ""));
    std::string cursor;
    TryReadAttribute<std::string>(aDocument, "cursor-change", cursor);
    aDescription.Set("cursor-change", cursor);
}

void GuiFactory::ReadTextData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    std::string text;
    if (TryReadAttribute<std::string>(aDocument, "Text-Output", text, "output"))
    {
        aDescription.Set("text-output", text);
    }
    int colour = 0;
    if (TryReadAttribute<int>(aDocument, "color-type", colour))
    {
        // The colour indexes a table of nine; outside it the text would stop the program the first
        // time it is drawn, long after the definition was read.
        if (colour < 0 || colour >= NR_OF_COLOURS)
        {
            FatalError("Colour [" + std::to_string(colour) + "] of element [color-type] in " +
                       Where(aDocument, aName) + " is not one of the colours 0 to 8");
        }
        aDescription.Set("color-type", colour);
    }
}

void GuiFactory::ReadScrollingData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("scrolling-speed", ReadAttribute<float>(aDocument, "Scrolling-Speed", "speed"));
    aDescription.Set("scrolling-interval", ReadAttribute<float>(aDocument, "Scrolling-Interval", "interval"));
    aDescription.Set("scrolling-direction", ReadPoint(aDocument, "Scrolling-Direction"));
}

void GuiFactory::ReadActionPointPanelData(XmlDocument& aDocument, const std::string& aName,
                                          Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("character-id", ReadCharacterId(aDocument, aName));
    aDescription.Set("ap-icon-path", ReadImagePath(aDocument, aName, "non-active-path", ""));
    aDescription.Set("min-pos", ReadPoint(aDocument, "min-position"));
    aDescription.Set("max-pos", ReadPoint(aDocument, "max-position"));
}

void GuiFactory::ReadHealthBarData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("character-id", ReadCharacterId(aDocument, aName));
    aDescription.Set("base-image-type", ReadImagePath(aDocument, aName, "base-sprite-file-path", "path"));
    aDescription.Set("min-pos", ReadPoint(aDocument, "min-position"));
    aDescription.Set("max-pos", ReadPoint(aDocument, "max-position"));
    aDescription.Set("nr-of-active", ReadAttribute<int>(aDocument, "nr-of-active-bar", ""));
}

void GuiFactory::ReadFrameData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDocument.TryChildElement("boarder-images");
    for (const char* piece : FRAME_PIECES)
    {
        aDescription.Set(piece, ReadImagePath(aDocument, aName, piece, ""));
    }
}

std::string GuiFactory::NextGeneratedId()
{
    std::lock_guard<std::mutex> lock(myIdMutex);
    return myIdGenerator.GetNextID();
}

int GuiFactory::ReadCharacterId(XmlDocument& aDocument, const std::string& aName)
{
    const int id = ReadAttribute<int>(aDocument, "character-identifier", "id");
    if (id < 0 || id >= NR_OF_CHARACTERS)
    {
        FatalError("Character index [" + std::to_string(id) + "] of element [character-identifier] in " +
                   Where(aDocument, aName) + " is not 0, 1 or 2");
    }
    return id;
}

std::string GuiFactory::ReadImagePath(XmlDocument& aDocument, const std::string& aName,
                                      const std::string& aElement, const std::string& aAttribute)
{
    const std::string path = ReadAttribute<std::string>(aDocument, aElement, aAttribute);
    CheckImage(aDocument, aName, aElement, path);
    return path;
}

void GuiFactory::CheckImage(const XmlDocument& aDocument, const std::string& aName,
                            const std::string& aElement, const std::string& aPath)
{
    std::string reason;
    if (!ImageLoads(aPath, reason))
    {
        FatalError("Could not load image [" + aPath + "] of element [" + aElement + "] in " +
                   Where(aDocument, aName) + ": " + reason);
    }
}

void GuiFactory::CheckAnimation(const XmlDocument& aDocument, const std::string& aName,
                                const std::string& aPath)
{
    // Frames are numbered from 01; an animation without its first frame shows nothing at all.
    const std::string firstFrame = aPath + "01.dds";
    std::string reason;
    if (!ImageLoads(firstFrame, reason))
    {
        FatalError("Could not load the first frame [" + firstFrame + "] of animation [" + aPath +
                   "] of element [animation-file-path] in " + Where(aDocument, aName) + ": " + reason);
    }
}
