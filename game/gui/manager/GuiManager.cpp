#include "manager/GuiManager.h"

#include "Assert.h"
#include "Warning.h"
#include "FactoryWrapper.h"
#include "FatalError.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "players/SceneCharacterHandler.h"
#include "hud/ObjectiveSlider.h"
#include "manager/GuiFactory.h"
#include "widgets/MouseIcon.h"
#include "widgets/Plate.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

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
        AddPlate(id, myGuiBuilder.Build(aMessage));
        break;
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
    GuiFactory& factory = myContext->myFactoryWrapper->myGuiFactory;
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

void GuiManager::AddPlate(const std::string& aId, Plate* aPlate)
{
    if (aPlate == nullptr)
    {
        return;
    }
    if (myPlates.count(aId) != 0)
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
    const auto found = myPlates.find(aId);
    ASSERT(found != myPlates.end() && "Tried to delete a non existing id");
    Plate* plate = found->second;
    myPlates.erase(found);
    delete plate;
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
