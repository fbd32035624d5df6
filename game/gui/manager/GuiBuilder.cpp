#include "gui/manager/GuiBuilder.h"

#include "Assert.h"
#include "FatalError.h"
#include "app/Functor.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CollectedGraphicalImage.h"
#include "gui/widgets/Plate.h"
#include "gui/widgets/ScrollingText.h"
#include "gui/widgets/TextOutput.h"

#include <cmath>
#include <string>

namespace
{
enum GuiType
{
    GUI_BUTTON = 0,
    GUI_NONE = 1,
    GUI_PORTRAIT = 2,
    GUI_UNUSED = 3,
    GUI_TEXT = 4,
    GUI_SCROLLING_TEXT = 5,
    GUI_IMAGE = 6,
    GUI_LAST = 11
};

const float DEFAULT_HITBOX_EXTENT = 50.0f;
const int BUTTON_TOOLTIP_Z = 6000;
} // namespace

GuiBuilder::GuiBuilder(GameContext* aContext, int aLayerStep)
    : myContext(aContext), myLayerStep(aLayerStep), myLayerOffset(0)
{
}

GuiBuilder::~GuiBuilder() {}

Plate* GuiBuilder::Build(Message aDescription)
{
    int kind = -1;
    aDescription.TryGet("gui-type", kind);
    int layerIndex = 0;
    myLayerOffset = aDescription.TryGet("layer-index", layerIndex) ? myLayerStep * layerIndex : 0;

    if (kind < 0 || kind > GUI_LAST || kind == GUI_UNUSED)
    {
        ASSERT(false && "Tried to add gui component with invalid type");
        return nullptr;
    }

    switch (kind)
    {
    case GUI_BUTTON:
    {
        Button* button = new Button(myContext);
        ReadBaseData(button, aDescription);
        ReadButtonData(button, aDescription);
        return button;
    }
    case GUI_TEXT:
    {
        TextOutput* text = new TextOutput(myContext);
        ReadBaseData(text, aDescription);
        ReadTextData(text, aDescription);
        return text;
    }
    case GUI_SCROLLING_TEXT:
    {
        ScrollingText* text = new ScrollingText(myContext);
        ReadBaseData(text, aDescription);
        ReadTextData(text, aDescription);
        ReadScrollingData(text, aDescription);
        return text;
    }
    case GUI_IMAGE:
    {
        CollectedGraphicalImage* image = new CollectedGraphicalImage(myContext);
        ReadBaseData(image, aDescription);
        return image;
    }
    default:
        // GUI_NONE builds nothing by design; the HUD kinds are not built yet.
        return nullptr;
    }
}

void GuiBuilder::ReadBaseData(Plate* aPlate, const Message& aDescription)
{
    aDescription.TryGet("base-position", aPlate->myPosition);
    std::string spritePath;
    if (aDescription.TryGet("base-sprite-file-path", spritePath))
    {
        aPlate->SetSprite(spritePath);
    }
    aDescription.TryGet("animation-file-path", aPlate->myAnimationPath);
    int zValue = 0;
    aPlate->myZValue = aDescription.TryGet("z-value", zValue) ? zValue : myLayerOffset;
    aDescription.TryGet("unique-map-id", aPlate->myUniqueId);
}

void GuiBuilder::ReadButtonData(Button* aButton, const Message& aDescription)
{
    Functor* functor = nullptr;
    int slot = -1;
    const bool hasFunctor = aDescription.TryGet("functron-func", functor);
    const bool hasSlot = aDescription.TryGet("functron-func-type", slot);
    if (hasSlot && (slot < 0 || slot >= Plate::NR_OF_FUNCTORS))
    {
        // The slot indexes a fixed table: a wrong one would write past it.
        FatalError("Widget [" + aButton->myUniqueId + "]: functron-func-type [" + std::to_string(slot) +
                   "] is not a functor slot 0 to 4");
    }
    if (hasFunctor && hasSlot)
    {
        aButton->myFunctors[slot] = functor;
    }

    aButton->myHitboxExtents = Vector2<float>(DEFAULT_HITBOX_EXTENT, DEFAULT_HITBOX_EXTENT);
    aDescription.TryGet("button-widths", aButton->myHitboxExtents);

    TooltipData& tooltip = aButton->myTooltipData;
    aDescription.TryGet("tooltip-output", tooltip.myText);
    aDescription.TryGet("tooltip-width", tooltip.myWidth);
    aDescription.TryGet("tooltip-height", tooltip.myHeight);
    tooltip.myZValue = BUTTON_TOOLTIP_Z;

    if (aDescription.TryGet("hitbox-position", aButton->myHitboxCentre))
    {
        aButton->myUsesHitboxCentre = true;
    }
}

void GuiBuilder::ReadTextData(TextOutput* aText, const Message& aDescription)
{
    aDescription.TryGet("text-output", aText->myText);
    aDescription.TryGet("color-type", aText->myColourIndex);
}

void GuiBuilder::ReadScrollingData(ScrollingText* aText, const Message& aDescription)
{
    aDescription.TryGet("scrolling-speed", aText->mySpeed);
    aDescription.TryGet("scrolling-interval", aText->myInterval);
    Vector2<float> direction(0.0f, 0.0f);
    aDescription.TryGet("scrolling-direction", direction);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length != 0.0f)
    {
        direction.x /= length;
        direction.y /= length;
    }
    aText->myDirection = direction;
}
