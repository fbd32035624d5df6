/*
 * Builds a widget in two stages: Build allocates the class that the number under "gui-type"
 * selects, then passes the new object through the readers for the key groups that class uses. The
 * base reader comes first for every kind built, and readers for a parent class are reused on its
 * derived classes. The readers write straight into the widget's fields. Two values pass between
 * the steps: myLayerOffset, set by Build and used by ReadBaseData, and the widget's id, which
 * ReadButtonData quotes in its fatal message. The key strings must match those GuiFactory writes.
 */
#include "manager/GuiBuilder.h"

#include "Assert.h"
#include "FatalError.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "hud/APPanel.h"
#include "hud/CharacterPortrait.h"
#include "hud/EndTurnButton.h"
#include "hud/HealthPanel.h"
#include "hud/MouseTooltip.h"
#include "hud/WeaponButtons.h"
#include "render/SpriteManager.h"
#include "widgets/Button.h"
#include "widgets/CollectedGraphicalImage.h"
#include "widgets/Plate.h"
#include "widgets/ScrollingText.h"
#include "widgets/TextOutput.h"

#include <cmath>
#include <string>

namespace
{
// These numbers come from the "type" attribute of the definition files, so renumbering an entry
// would make existing definitions build another widget.
enum GuiType
{
    GUI_BUTTON = 0,
    GUI_NONE = 1,
    GUI_PORTRAIT = 2,
    GUI_UNUSED = 3,
    GUI_TEXT = 4,
    GUI_SCROLLING_TEXT = 5,
    GUI_IMAGE = 6,
    GUI_WEAPON = 7,
    GUI_END_TURN = 8,
    GUI_AP_PANEL = 9,
    GUI_HEALTH_PANEL = 10,
    GUI_TOOLTIP = 11,
    // Upper bound of the range check in Build. A kind added after the tooltip needs this raised,
    // and the factory's LARGEST_GUI_TYPE with it.
    GUI_LAST = 11
};

// The tooltip frame's keys in the order of its border slots.
const char* const FRAME_KEYS[] = {"top-left",    "top-middle", "top-right",  "middle-right",
                                  "middle-left", "bot-right",  "bot-middle", "bot-left"};

const float DEFAULT_HITBOX_EXTENT = 50.0f;
const int BUTTON_TOOLTIP_Z = 6000;
} // namespace

GuiBuilder::GuiBuilder(GameContext* aContext, int aLayerStep)
    : myContext(aContext), myLayerStep(aLayerStep), myLayerOffset(0)
{
}

GuiBuilder::~GuiBuilder() {}

// The caller must handle null, which comes back both for a refused kind and for GUI_NONE. Only the
// refused kind asserts.
Plate* GuiBuilder::Build(Message aDescription)
{
    // Starting below the valid range makes a description without "gui-type" fail the check below
    // instead of passing as kind 0, a button.
    int kind = -1;
    aDescription.TryGet("gui-type", kind);
    int layerIndex = 0;
    // Worked out anew for each description, so a widget without "layer-index" gets 0 and not the
    // previous widget's offset. With a step of 10000, layer 3 gives 30000.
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
        // Has to precede ReadButtonData, whose fatal message names the widget by the id read here.
        ReadBaseData(button, aDescription);
        ReadButtonData(button, aDescription);
        return button;
    }
    case GUI_PORTRAIT:
    {
        CharacterPortrait* portrait = new CharacterPortrait(myContext);
        ReadBaseData(portrait, aDescription);
        ReadButtonData(portrait, aDescription);
        ReadPortraitData(portrait, aDescription);
        return portrait;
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
        // The text keys are shared with plain texts; only the movement keys need a reader of their
        // own.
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
    case GUI_WEAPON:
    {
        WeaponButtons* button = new WeaponButtons(myContext);
        ReadBaseData(button, aDescription);
        ReadButtonData(button, aDescription);
        ReadWeaponData(button, aDescription);
        return button;
    }
    case GUI_END_TURN:
    {
        EndTurnButton* button = new EndTurnButton(myContext);
        ReadBaseData(button, aDescription);
        ReadButtonData(button, aDescription);
        return button;
    }
    case GUI_AP_PANEL:
    {
        APPanel* panel = new APPanel(myContext);
        ReadBaseData(panel, aDescription);
        ReadActionPointPanelData(panel, aDescription);
        return panel;
    }
    case GUI_HEALTH_PANEL:
    {
        HealthPanel* panel = new HealthPanel(myContext);
        ReadBaseData(panel, aDescription);
        ReadHealthPanelData(panel, aDescription);
        return panel;
    }
    case GUI_TOOLTIP:
    {
        MouseTooltip* tooltip = new MouseTooltip(myContext);
        ReadBaseData(tooltip, aDescription);
        ReadTooltipFrameData(tooltip, aDescription);
        return tooltip;
    }
    default:
        // GUI_NONE builds nothing by design.
        return nullptr;
    }
}

// Relies on Build having set myLayerOffset for this same description; called alone it would use
// the offset of the last widget built.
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
    // An explicit "z-value" replaces the layer offset and is not added to it. The test is for
    // presence, so a "z-value" of 0 still wins over layer 3.
    aPlate->myZValue = aDescription.TryGet("z-value", zValue) ? zValue : myLayerOffset;
    aDescription.TryGet("unique-map-id", aPlate->myUniqueId);
}

void GuiBuilder::ReadButtonData(Button* aButton, const Message& aDescription)
{
    Functor* functor = nullptr;
    int slot = -1;
    const bool hasFunctor = aDescription.TryGet("functron-func", functor);
    const bool hasSlot = aDescription.TryGet("functron-func-type", slot);
    // Checked even when no functor came with the slot, so a bad number is reported either way.
    if (hasSlot && (slot < 0 || slot >= Plate::NR_OF_FUNCTORS))
    {
        // The slot indexes a fixed table: a wrong one would write past it.
        FatalError("Widget [" + aButton->myUniqueId + "]: functron-func-type [" + std::to_string(slot) +
                   "] is not a functor slot 0 to 4");
    }
    // Both keys are needed: a functor without a slot, or a slot without a functor, leaves the
    // table as it was.
    if (hasFunctor && hasSlot)
    {
        aButton->myFunctors[slot] = functor;
    }

    // Set before the read so that a description without "button-widths" keeps 50 by 50.
    aButton->myHitboxExtents = Vector2<float>(DEFAULT_HITBOX_EXTENT, DEFAULT_HITBOX_EXTENT);
    aDescription.TryGet("button-widths", aButton->myHitboxExtents);

    TooltipData& tooltip = aButton->myTooltipData;
    aDescription.TryGet("tooltip-output", tooltip.myText);
    aDescription.TryGet("tooltip-width", tooltip.myWidth);
    aDescription.TryGet("tooltip-height", tooltip.myHeight);
    // The same depth for every button's tooltip, whatever "z-value" or layer the button itself
    // has.
    tooltip.myZValue = BUTTON_TOOLTIP_Z;

    if (aDescription.TryGet("hitbox-position", aButton->myHitboxCentre))
    {
        // The flag records that a centre was given, which the coordinates alone could not show,
        // since (0, 0) is a valid point.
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
    // Scales the direction to length 1 so that its size does not alter the speed: (3, 4) has
    // length 5 and becomes (0.6, 0.8). A missing or zero direction stays (0, 0), as dividing by
    // its length would give NaN.
    if (length != 0.0f)
    {
        direction.x /= length;
        direction.y /= length;
    }
    aText->myDirection = direction;
}

void GuiBuilder::ReadPortraitData(CharacterPortrait* aPortrait, const Message& aDescription)
{
    aDescription.TryGet("character-id", aPortrait->myCharacterId);
    std::string deadSprite;
    // The factory sends an empty path when the picture did not load; no sprite is requested then.
    if (aDescription.TryGet("dead-sprite", deadSprite) && !deadSprite.empty())
    {
        myContext->mySpriteManager->TryGetSprite(deadSprite, aPortrait->myDeadSprite, true);
    }
}

void GuiBuilder::ReadWeaponData(WeaponButtons* aButton, const Message& aDescription)
{
    aDescription.TryGet("character-id", aButton->myCharacterId);
    aDescription.TryGet("cursor-change", aButton->myCursorName);
    aDescription.TryGet("character-change-state-type", aButton->myStateType);
    aDescription.TryGet("uses-moonshine", aButton->myUsesMoonshine);
}

void GuiBuilder::ReadActionPointPanelData(APPanel* aPanel, const Message& aDescription)
{
    aDescription.TryGet("min-pos", aPanel->myMinPosition);
    aDescription.TryGet("max-pos", aPanel->myMaxPosition);
    aDescription.TryGet("character-id", aPanel->myCharacterId);
    aDescription.TryGet("ap-icon-path", aPanel->myUnlitIconPath);
}

void GuiBuilder::ReadHealthPanelData(HealthPanel* aPanel, const Message& aDescription)
{
    aDescription.TryGet("min-pos", aPanel->myMinPosition);
    aDescription.TryGet("max-pos", aPanel->myMaxPosition);
    aDescription.TryGet("character-id", aPanel->myCharacterId);
    aDescription.TryGet("base-image-type", aPanel->myImagePath);
    // Taken as given: the range check on this count is made in GuiFactory, so a description put
    // together elsewhere must keep to it itself.
    aDescription.TryGet("nr-of-active", aPanel->myImageCount);
}

void GuiBuilder::ReadTooltipFrameData(MouseTooltip* aTooltip, const Message& aDescription)
{
    // The loop index is both the position in FRAME_KEYS and the border slot, so slot 3 takes
    // "middle-right". The key list needs an entry for each border piece, or the lookup would read
    // past its end.
    for (int slot = 0; slot < MouseTooltip::NR_OF_BORDER_PIECES; ++slot)
    {
        std::string path;
        // A piece that is missing or has an empty path is skipped and its slot left untouched,
        // while the remaining pieces are still set.
        if (aDescription.TryGet(FRAME_KEYS[slot], path) && !path.empty())
        {
            aTooltip->SetBorderSprite(slot, path);
        }
    }
}
