#include "manager/GuiFactory.h"

#include "Dds.h"
#include "TextureStore.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "containers/Vector2.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "messaging/Message.h"
#include "render/SpriteManager.h"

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
// The widget kinds the builder makes; 3 is none, 1 builds nothing (and is no error).
const int LARGEST_GUI_TYPE = 11;
const int NO_SUCH_GUI_TYPE = 3;
// Button kinds: 0 and 3 plain and end-turn buttons, 1 portraits, 2 weapon buttons.
const int LARGEST_BUTTON_TYPE = 3;
// A layer is worth 10000 depth steps and a position is cast to an int depth: past these no int
// holds the depth. A tooltip box is cast to whole frame pieces and filled piece by piece (wider than
// any screen it would allocate without limit), and a scrolling speed carries a position that is
// cast so far in a frame. A health bar is a widget per image, each allocated and subscribed: a
// count past the widest window's pixel columns only stacks images on the same pixels, and would let
// a file allocate without limit.
const int MOST_LAYERS = 100000;
const float MOST_POSITION = 1.0e9f;
const float MOST_BOX = 4096.0f;
const float MOST_SPEED = 100000.0f;
const float LONGEST_INTERVAL = 3600.0f;
const int MOST_ICONS = ConfigSettings::LARGEST_SIDE;

std::string Where(const XmlDocument& aDocument, const std::string& aName)
{
    return "definition [" + aName + "] in [" + aDocument.GetFileName() + "]";
}

// Whether the file decodes as an image the texture loader would take. Read straight from disk
// rather than through the sprite cache: the cache's first request fixes a sprite's hot spot, and
// that choice belongs to the widget that draws it. One the cache holds has loaded already, so a
// scene loaded again asks the disk nothing of its widgets' pictures.
bool ImageLoads(GameContext* aContext, const std::string& aPath, std::string& aReason)
{
    if (aContext != nullptr && aContext->mySpriteManager != nullptr &&
        aContext->mySpriteManager->IsCached(aPath))
    {
        return true;
    }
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
    const float x = ReadFloatInRange(aDocument, aElement, "x", -MOST_POSITION, MOST_POSITION);
    const float y = ReadFloatInRange(aDocument, aElement, "y", -MOST_POSITION, MOST_POSITION);
    return Vector2<float>(x, y);
}

// A kind the family does not know reads no group: the widget is built from its kind alone.
void WarnKindReadsNothing(XmlDocument& aDocument, const std::string& aName, const std::string& aElement,
                          int aKind)
{
    aDocument.GoToElement(aName);
    platform::Warning("gui", "The [" + aElement + "] [" + std::to_string(aKind) + "] of definition [" +
                                 aName + "] in [" + aDocument.GetFileName() +
                                 "] is none of its family's kinds: nothing more of the definition is read. " +
                                 ChildLocation(aDocument, aElement));
}

// The widget kind: one the builder knows, or the definition is refused here, where its file is known.
int ReadGuiType(XmlDocument& aDocument)
{
    const int guiType = ReadIntInRange(aDocument, "gui-type", "type", 0, LARGEST_GUI_TYPE);
    if (guiType == NO_SUCH_GUI_TYPE)
    {
        FatalError("Bad value [" + std::to_string(guiType) + "] of attribute [type] of [gui-type] in [" +
                   aDocument.GetCurrentElement()->ValueStr() + "] in [" + aDocument.GetFileName() +
                   "]: it must be a widget kind, a number from 0 to " + std::to_string(LARGEST_GUI_TYPE) +
                   " but " + std::to_string(NO_SUCH_GUI_TYPE) + "\n" + ChildLocation(aDocument, "gui-type"));
    }
    return guiType;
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
    const int buttonType = ReadIntInRange(document, "button-type", "type", 0, LARGEST_BUTTON_TYPE);
    int layerIndex = 0;
    if (TryReadIntInRange(document, "layer-index", layerIndex, "", -MOST_LAYERS, MOST_LAYERS))
    {
        aDescription.Set("layer-index", layerIndex);
    }
    aDescription.Set("gui-type", guiType);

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
    else
    {
        WarnKindReadsNothing(document, aName, "button-type", textType);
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
    else
    {
        WarnKindReadsNothing(document, aName, "panel-type", panelType);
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
    TryReadFloatInRange(aDocument, "base-position", position.x, "x", -MOST_POSITION, MOST_POSITION);
    TryReadFloatInRange(aDocument, "base-position", position.y, "y", -MOST_POSITION, MOST_POSITION);
    aDescription.Set("base-position", position);

    int layerIndex = 0;
    if (TryReadIntInRange(aDocument, "layer-index", layerIndex, "", -MOST_LAYERS, MOST_LAYERS))
    {
        aDescription.Set("layer-index", layerIndex);
    }

    std::string id = ReadAttribute<std::string>(aDocument, "unique-map-id", "map-id");
    if (id == myIdGenerator.GetPrefix())
    {
        id = NextGeneratedId();
    }
    else
    {
        const platform::DataOrigin origin = XmlOrigin(aDocument, "unique-map-id", "map-id");
        std::lock_guard<std::mutex> lock(myIdMutex);
        const auto given = myGivenIds.emplace(id, origin);
        if (!given.second && given.first->second.myFile != origin.myFile)
        {
            platform::Warning("gui", "The widget id [" + id + "] of " + origin.Describe() + " is given by " +
                                         given.first->second.Describe() +
                                         " as well: the widget made last takes the other's place, which is "
                                         "then not shown");
            aDescription.Set(SHARED_ID_KEY, true);
        }
    }
    aDescription.Set("unique-map-id", id);

    std::string spritePath;
    if (TryReadAttribute<std::string>(aDocument, "base-sprite-file-path", spritePath))
    {
        if (CheckImage(aDocument, aName, "base-sprite-file-path", spritePath))
        {
            aDescription.Set("base-sprite-file-path", spritePath);
        }
        return;
    }
    std::string animationPath;
    if (TryReadAttribute<std::string>(aDocument, "animation-file-path", animationPath, "path") &&
        CheckAnimation(aDocument, aName, animationPath))
    {
        aDescription.Set("animation-file-path", animationPath);
    }
}

void GuiFactory::ReadImageData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    // The common group has just read the same element; a picture it found missing (and warned
    // about) is not reported twice.
    const auto alreadyRefused = [&](const std::string& aKey, const std::string& aPath)
    {
        std::string common;
        return aDocument.GetCurrentElement() != nullptr && !aDescription.myData.HasKey(aKey) &&
               TryReadAttribute<std::string>(aDocument, aKey, common,
                                             aKey == "animation-file-path" ? "path" : "") &&
               common == aPath;
    };
    std::string spritePath;
    if (TryReadAttribute<std::string>(aDocument, "base-sprite-file-path", spritePath, "path"))
    {
        if (!alreadyRefused("base-sprite-file-path", spritePath) &&
            CheckImage(aDocument, aName, "base-sprite-file-path", spritePath))
        {
            aDescription.Set("base-sprite-file-path", spritePath);
        }
        return;
    }
    const std::string animationPath = ReadAttribute<std::string>(aDocument, "animation-file-path", "path");
    if (!alreadyRefused("animation-file-path", animationPath) &&
        CheckAnimation(aDocument, aName, animationPath))
    {
        aDescription.Set("animation-file-path", animationPath);
    }
}

void GuiFactory::ReadButtonData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("button-widths", ReadPoint(aDocument, "button-widths"));
    aDescription.Set("tooltip-output", ReadAttribute<std::string>(aDocument, "tooltip-output", ""));
    aDescription.Set("tooltip-width",
                     ReadFloatInRange(aDocument, "tooltip-box-dimensions", "width", -MOST_BOX, MOST_BOX));
    aDescription.Set("tooltip-height",
                     ReadFloatInRange(aDocument, "tooltip-box-dimensions", "height", -MOST_BOX, MOST_BOX));

    Vector2<float> hitbox(0.0f, 0.0f);
    const bool hasX =
        TryReadFloatInRange(aDocument, "hitbox-position", hitbox.x, "x", -MOST_POSITION, MOST_POSITION);
    const bool hasY =
        TryReadFloatInRange(aDocument, "hitbox-position", hitbox.y, "y", -MOST_POSITION, MOST_POSITION);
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
    // The colour indexes a table of nine; outside it the text would stop the program the first
    // time it is drawn, long after the definition was read.
    if (TryReadIntInRange(aDocument, "color-type", colour, "", 0, NR_OF_COLOURS - 1))
    {
        aDescription.Set("color-type", colour);
    }
}

void GuiFactory::ReadScrollingData(XmlDocument& aDocument, const std::string& aName, Message& aDescription)
{
    aDocument.GoToElement(aName);
    aDescription.Set("scrolling-speed",
                     ReadFloatInRange(aDocument, "Scrolling-Speed", "speed", -MOST_SPEED, MOST_SPEED));
    aDescription.Set("scrolling-interval",
                     ReadFloatInRange(aDocument, "Scrolling-Interval", "interval", 0.0f, LONGEST_INTERVAL));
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
    aDescription.Set("nr-of-active", ReadIntInRange(aDocument, "nr-of-active-bar", "", 0, MOST_ICONS));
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
    (void)aName;
    return ReadIntInRange(aDocument, "character-identifier", "id", 0, NR_OF_CHARACTERS - 1);
}

std::string GuiFactory::ReadImagePath(XmlDocument& aDocument, const std::string& aName,
                                      const std::string& aElement, const std::string& aAttribute)
{
    const std::string path = ReadAttribute<std::string>(aDocument, aElement, aAttribute);
    return CheckImage(aDocument, aName, aElement, path) ? path : std::string();
}

bool GuiFactory::CheckImage(XmlDocument& aDocument, const std::string& aName, const std::string& aElement,
                            const std::string& aPath)
{
    std::string reason;
    if (!ImageLoads(myContext, aPath, reason))
    {
        platform::Warning("gui", "Could not load image [" + aPath + "] of element [" + aElement + "] in " +
                                     Where(aDocument, aName) + ": " + reason +
                                     "; the widget is drawn without it. " +
                                     ChildLocation(aDocument, aElement));
        return false;
    }
    return true;
}

bool GuiFactory::CheckAnimation(XmlDocument& aDocument, const std::string& aName, const std::string& aPath)
{
    // Frames are numbered from 01; an animation without its first frame shows nothing at all.
    const std::string firstFrame = aPath + "01.dds";
    std::string reason;
    if (!ImageLoads(myContext, firstFrame, reason))
    {
        platform::Warning("gui", "Could not load the first frame [" + firstFrame + "] of animation [" +
                                     aPath + "] of element [animation-file-path] in " +
                                     Where(aDocument, aName) + ": " + reason +
                                     "; the widget is drawn without it. " +
                                     ChildLocation(aDocument, "animation-file-path"));
        return false;
    }
    return true;
}
