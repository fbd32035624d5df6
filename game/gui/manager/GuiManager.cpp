#include "manager/GuiManager.h"

#include "Assert.h"
#include "FatalError.h"
#include "Warning.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "hgeSprite.h"
#include "hud/ObjectiveSlider.h"
#include "manager/GuiFactory.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/SceneCharacterHandler.h"
#include "widgets/Button.h"
#include "widgets/CollectedGraphicalImage.h"
#include "widgets/MouseIcon.h"
#include "widgets/Plate.h"
#include "widgets/ScrollingText.h"

namespace
{
const int MESSAGE_PRIORITY = 8;

// The types Init subscribes to, in order; the reserved ones and PAUSE_MENU_OPENED are received and
// ignored.
const int SUBSCRIBED_TYPES[] = {
    ADD_GUI_COMPONENT, RESERVED_8,        ADD_CHARACTER_GUI_COMPONENT, DELETE_GUI_COMPONENT, RESERVED_11,
    RESERVED_12,       PAUSE_MENU_OPENED, ACTIVE_CHARACTER_CHANGED,    PLAYERS_TURN};

const int CALLBACK_SLOT = 4;

// What Init posts, in order. A piece without a family is the switch to the first character.
struct HudPiece
{
    int myType;
    int myFamily;
    const char* myDefinition;
    bool myIsPortrait;
};

const HudPiece HUD_PIECES[] = {
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_IMAGE, "Gui-Boarder-Left", false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_IMAGE, "Gui-Boarder-Middle", false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_IMAGE, "Gui-Boarder-Right", false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_BUTTON, "Character-Portrait-One", true},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_BUTTON, "Character-Portrait-Two", true},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_BUTTON, "Character-Portrait-Three", true},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_TEXT, "Scrolling-Text-One", false},
    {ADD_CHARACTER_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "ActiveAPPanelCharacterOne", false},
    {ADD_CHARACTER_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "ActiveAPPanelCharacterTwo", false},
    {ADD_CHARACTER_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "ActiveAPPanelCharacterThree", false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "HealthBarCharacterOne", false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "HealthBarCharacterTwo", false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "HealthBarCharacterThree", false},
    {ACTIVE_CHARACTER_CHANGED, -1, nullptr, false},
    {ADD_GUI_COMPONENT, GuiFactory::FAMILY_PANEL, "Gui-Tooltip", false}};

void DeleteAll(std::map<std::string, Plate*>& aSet)
{
    for (auto& entry : aSet)
    {
        delete entry.second;
    }
    aSet.clear();
}
} // namespace

GuiManager::GuiManager(GameContext* aContext)
    : myActiveCharacter(0), myMouseIcon(nullptr), myGuiBuilder(aContext, LAYER_STEP), myContext(aContext),
      myObjectiveSlider(nullptr)
{
}

GuiManager::~GuiManager()
{
    Unsubscribe();
    delete myMouseIcon;
    myMouseIcon = nullptr;
    delete myObjectiveSlider;
    myObjectiveSlider = nullptr;
    Clear();
}

bool GuiManager::ReceiveMessage(Message aMessage)
{
    std::string id;
    aMessage.TryGet("unique-map-id", id);
    bool active = true;
    aMessage.TryGet("Active", active);
    if (!active)
    {
        return true;
    }

    switch (aMessage.myType)
    {
    case ADD_GUI_COMPONENT:
    {
        bool told = false;
        aMessage.TryGet(GuiFactory::SHARED_ID_KEY, told);
        Plate* plate = myGuiBuilder.Build(aMessage);
        StandApart(plate);
        AddPlate(id, plate, told);
        break;
    }
    case ADD_CHARACTER_GUI_COMPONENT:
    {
        int index = -1;
        aMessage.TryGet("character-id", index);
        AddCharacterPlate(index, id, myGuiBuilder.Build(aMessage));
        break;
    }
    case DELETE_GUI_COMPONENT:
        RemovePlate(id);
        break;
    case ACTIVE_CHARACTER_CHANGED:
        SetCharacterPlatesActive(false);
        aMessage.TryGet("new-active-character", myActiveCharacter);
        SetCharacterPlatesActive(true);
        break;
    case PLAYERS_TURN:
        SetPlayersTurn(aMessage);
        break;
    default:
        break;
    }
    return true;
}

void GuiManager::Init(SceneCharacterHandler* aCharacterHandler)
{
    PostMaster* postMaster = myContext->myPostMaster;
    for (int type : SUBSCRIBED_TYPES)
    {
        postMaster->myPostLists[type].Subscribe(this, MESSAGE_PRIORITY);
    }

    Functor* characterSwitch =
        aCharacterHandler != nullptr ? aCharacterHandler->myCharacterSwitchFunctor : nullptr;
    GuiFactory& factory = *myContext->myGuiFactory;
    for (const HudPiece& piece : HUD_PIECES)
    {
        Message message(piece.myType);
        if (piece.myDefinition == nullptr)
        {
            message.Set("new-active-character", 0);
        }
        else
        {
            if (piece.myIsPortrait)
            {
                message.Set("functron-func", characterSwitch);
                message.Set("functron-func-type", CALLBACK_SLOT);
            }
            factory.Create(piece.myFamily, piece.myDefinition, message);
        }
        postMaster->Post(message);
    }

    delete myMouseIcon;
    myMouseIcon = new MouseIcon(myContext);
    myMouseIcon->Init();

    delete myObjectiveSlider;
    myObjectiveSlider = new ObjectiveSlider(myContext);
    myObjectiveSlider->Init();
}

void GuiManager::Update(const float& aDeltaTime)
{
    for (auto& entry : myPlates)
    {
        entry.second->Update(aDeltaTime);
    }
    for (auto& set : myCharacterPlates)
    {
        for (auto& entry : set)
        {
            entry.second->Update(aDeltaTime);
        }
    }
}

bool GuiManager::Render()
{
    for (auto& entry : myPlates)
    {
        entry.second->Render();
    }
    if (myActiveCharacter >= 0 && myActiveCharacter < NR_OF_CHARACTERS)
    {
        for (auto& entry : myCharacterPlates[myActiveCharacter])
        {
            entry.second->Render();
        }
    }
    if (myObjectiveSlider != nullptr)
    {
        myObjectiveSlider->Render();
    }
    if (myMouseIcon != nullptr)
    {
        myMouseIcon->Render();
    }
    return true;
}

void GuiManager::Clear()
{
    DeleteAll(myPlates);
    for (auto& set : myCharacterPlates)
    {
        DeleteAll(set);
    }
    Unsubscribe();
    delete myObjectiveSlider;
    myObjectiveSlider = nullptr;
    delete myMouseIcon;
    myMouseIcon = nullptr;
}

void GuiManager::AddPlate(const std::string& aId, Plate* aPlate, bool aIsToldOfSharedId)
{
    if (aPlate == nullptr)
    {
        return;
    }
    if (myPlates.count(aId) != 0 && !aIsToldOfSharedId)
    {
        // Two definition files can name one id: that is a fault of the data, not of the program,
        // so the newer widget takes the entry, as it would have after the check, and it is told.
        platform::Warning("gui", "Tried to add an already existing plate id [" + aId +
                                     "]: the widget described last takes its place");
    }
    Replace(myPlates, aId, aPlate);
    aPlate->Init();
}

void GuiManager::AddCharacterPlate(int aIndex, const std::string& aId, Plate* aPlate)
{
    if (aPlate == nullptr)
    {
        return;
    }
    if (aIndex < 0 || aIndex >= NR_OF_CHARACTERS)
    {
        // The index picks one of three sets; any other value is a description nobody can own.
        delete aPlate;
        FatalError("Tried to add the character widget [" + aId + "] for character [" +
                   std::to_string(aIndex) + "]: \"character-id\" must be 0, 1 or 2");
    }
    Replace(myCharacterPlates[aIndex], aId, aPlate);
    aPlate->Init();
    if (aIndex == myActiveCharacter)
    {
        aPlate->SetActive(true);
    }
}

void GuiManager::RemovePlate(const std::string& aId)
{
    // A floating text asks for its own removal, and one built from a character widget's
    // definition lives in a character set. Only drawn widgets ask, so the active character's set
    // comes before the others.
    std::map<std::string, Plate*>* sets[1 + NR_OF_CHARACTERS] = {&myPlates};
    int nrOfSets = 1;
    if (myActiveCharacter >= 0 && myActiveCharacter < NR_OF_CHARACTERS)
    {
        sets[nrOfSets++] = &myCharacterPlates[myActiveCharacter];
    }
    for (int character = 0; character < NR_OF_CHARACTERS; ++character)
    {
        if (character != myActiveCharacter)
        {
            sets[nrOfSets++] = &myCharacterPlates[character];
        }
    }
    for (int i = 0; i < nrOfSets; ++i)
    {
        const auto found = sets[i]->find(aId);
        if (found != sets[i]->end())
        {
            Plate* plate = found->second;
            sets[i]->erase(found);
            delete plate;
            return;
        }
    }
    ASSERT(false && "Tried to delete a non existing id");
}

void GuiManager::SetPlayersTurn(const Message& aMessage)
{
    bool playersTurn = true;
    if (!aMessage.TryGet("players-turn", playersTurn))
    {
        // Every sender sets it; a message without it says nothing about whose turn it is.
        return;
    }
    for (auto& set : myCharacterPlates)
    {
        for (auto& entry : set)
        {
            entry.second->myIsPlayersTurn = playersTurn;
        }
    }
    for (auto& entry : myPlates)
    {
        entry.second->myIsPlayersTurn = playersTurn;
    }
}

void GuiManager::SetCharacterPlatesActive(bool aActive)
{
    if (myActiveCharacter < 0 || myActiveCharacter >= NR_OF_CHARACTERS)
    {
        return;
    }
    for (auto& entry : myCharacterPlates[myActiveCharacter])
    {
        entry.second->SetActive(aActive);
    }
}

namespace
{
// A bar picture by its sprite, which is drawn centred on its position; a button by its hit box.
void AddArea(const Plate* aPlate, std::vector<ScreenBox>& aAreas)
{
    if (const Button* button = dynamic_cast<const Button*>(aPlate))
    {
        aAreas.push_back(ScreenBox::Around(button->GetHitboxCentre(), button->myHitboxExtents * 2.0f));
    }
    else if (dynamic_cast<const CollectedGraphicalImage*>(aPlate) != nullptr && aPlate->mySprite != nullptr)
    {
        const Vector2<float> size(aPlate->mySprite->GetWidth(), aPlate->mySprite->GetHeight());
        aAreas.push_back(ScreenBox::Around(aPlate->myPosition, size));
    }
}
} // namespace

void GuiManager::StandApart(Plate* aPlate) const
{
    ScrollingText* text = dynamic_cast<ScrollingText*>(aPlate);
    if (text == nullptr || text->myText.empty())
    {
        return;
    }
    const Vector2<float> size = text->TextSize();
    if (!(size.y > 0.0f))
    {
        return;
    }
    // Two texts on one spot (a miss and a hit of one double shot, the damage and the death of one
    // blow, two shots or a blast a few frames apart) would be printed over each other and read as
    // one ("MIS15"): the later one starts just above the one it would cover, and, rising with the
    // same speed, stays clear of it. Each text can push it once only, as it only ever goes up.
    for (size_t pass = 0; pass <= myPlates.size(); ++pass)
    {
        const ScreenBox box(text->myPosition, text->myPosition + size);
        const ScrollingText* covered = nullptr;
        for (const auto& entry : myPlates)
        {
            const ScrollingText* other = dynamic_cast<const ScrollingText*>(entry.second);
            if (other != nullptr && other != text && !other->myText.empty() &&
                box.Overlaps(ScreenBox(other->myPosition, other->myPosition + other->TextSize())))
            {
                covered = other;
                break;
            }
        }
        if (covered == nullptr)
        {
            return;
        }
        text->myPosition.y = covered->myPosition.y - size.y;
    }
}

std::vector<ScreenBox> GuiManager::InterfaceAreas() const
{
    std::vector<ScreenBox> areas;
    for (const auto& entry : myPlates)
    {
        AddArea(entry.second, areas);
    }
    if (myActiveCharacter >= 0 && myActiveCharacter < NR_OF_CHARACTERS)
    {
        for (const auto& entry : myCharacterPlates[myActiveCharacter])
        {
            AddArea(entry.second, areas);
        }
    }
    const std::vector<ScreenBox> panel = PanelAreas();
    areas.insert(areas.end(), panel.begin(), panel.end());
    return areas;
}

std::vector<ScreenBox> GuiManager::PanelAreas() const
{
    // The closed panel still shows its edge and its tab at the window's side: a text kept inside
    // the window must not land on that frame either, and the map behind it is not hovered.
    std::vector<ScreenBox> areas;
    const ObjectiveSlider* panel = myObjectiveSlider;
    if (panel != nullptr && panel->mySlideState != Slider::SLIDE_NONE)
    {
        areas.push_back(ScreenBox::Around(panel->myPosition, panel->myPanelSize));
        areas.push_back(
            ScreenBox::Around(panel->myPosition + panel->mySlideButtonOffset, panel->myHitboxExtents * 2.0f));
    }
    return areas;
}

std::vector<ScreenBox> GuiManager::TooltipKeepOffAreas() const
{
    std::vector<ScreenBox> areas = PanelAreas();
    for (const auto& entry : myPlates)
    {
        const ScrollingText* text = dynamic_cast<const ScrollingText*>(entry.second);
        if (text != nullptr && !text->myText.empty())
        {
            areas.push_back(text->ShownBox());
        }
    }
    return areas;
}

bool GuiManager::IsOverInterface(const Vector2<float>& aScreenPoint) const
{
    for (const ScreenBox& area : InterfaceAreas())
    {
        if (area.Contains(aScreenPoint))
        {
            return true;
        }
    }
    return false;
}

void GuiManager::Unsubscribe()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (postMaster->myIsLocked)
    {
        return;
    }
    for (int type : SUBSCRIBED_TYPES)
    {
        postMaster->myPostLists[type].Unsubscribe(this);
    }
}

void GuiManager::Replace(std::map<std::string, Plate*>& aSet, const std::string& aId, Plate* aPlate)
{
    Plate*& slot = aSet[aId];
    delete slot;
    slot = aPlate;
}
