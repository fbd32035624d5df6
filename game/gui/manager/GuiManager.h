#pragma once
// The owner of every in-game widget. It keeps a general set of widgets, always drawn, and one set
// per player character (that character's action-point bar and ability buttons), of which only the
// active character's is drawn. Widgets come only as descriptions posted as ADD_GUI_COMPONENT or
// ADD_CHARACTER_GUI_COMPONENT: the manager builds them with its GuiBuilder, keeps them by their
// unique id, initialises them, updates and draws them every frame, and deletes them on
// DELETE_GUI_COMPONENT (a floating text asks for its own removal) or when cleared. It switches the
// per-character sets when the active character changes and tells every widget whose turn it is.
// It also owns the scene's mouse cursor and the objectives panel.
//
// One exists for the whole run: the start-up code creates it into the GameContext and deletes it
// at shutdown. Each scene calls Init when it is built (on a loading thread, while the post office
// is locked), then Update and Render every frame, and Clear when it ends. Widgets never remove
// themselves directly, so the sets never change while Update or Render walk them.
// Main thread, except Init and Clear as said.
#include "manager/GuiBuilder.h"
#include "messaging/Subscriber.h"
#include "widgets/ScreenBox.h"

#include <map>
#include <string>
#include <vector>

class GameContext;
class MouseIcon;
class ObjectiveSlider;
class Plate;
class SceneCharacterHandler;

class GuiManager : public Subscriber
{
public:
    static constexpr int NR_OF_CHARACTERS = 3;
    static constexpr int LAYER_STEP = 10000;

    explicit GuiManager(GameContext* aContext);
    ~GuiManager() override;

    // Always true: the widget messages go on to later subscribers.
    bool ReceiveMessage(Message aMessage) override;

    // Subscribes, posts the HUD's descriptions (built on the next delivery; the portraits call the
    // handler's character switch) and creates the cursor and the objectives panel.
    void Init(SceneCharacterHandler* aCharacterHandler);
    // Every widget of the general set, then of the three character sets, in id order.
    void Update(const float& aDeltaTime);
    // The general set, the active character's set, the objectives panel, then the cursor. True.
    bool Render();
    // Deletes every widget, the objectives panel and the cursor and unsubscribes (unless the post
    // office is locked).
    void Clear();

    // aIsToldOfSharedId: the factory has warned already that two definition files give aId.
    void AddPlate(const std::string& aId, Plate* aPlate, bool aIsToldOfSharedId = false);
    void AddCharacterPlate(int aIndex, const std::string& aId, Plate* aPlate);
    // Deletes the widget under the id from the set that holds it: the general set, else the
    // active character's, else another character's.
    void RemovePlate(const std::string& aId);
    void SetPlayersTurn(const Message& aMessage);
    void SetCharacterPlatesActive(bool aActive);

    // What of the screen the drawn interface covers in front of the map: the pictures of the
    // bottom bar, the buttons (the menu button, and those on the bar), and the objectives panel
    // while it is not closed. The map shows neither tooltips nor hover tints under them, and a
    // text moved in from an edge of the window keeps off them.
    std::vector<ScreenBox> InterfaceAreas() const;
    bool IsOverInterface(const Vector2<float>& aScreenPoint) const;
    // What a tooltip box keeps off wherever it stands, as it would hide what they say: the
    // objectives panel with its lines, and the floating texts shown (a damage number rising over
    // the very target whose tooltip is up).
    std::vector<ScreenBox> TooltipKeepOffAreas() const;

    std::map<std::string, Plate*> myPlates;
    std::map<std::string, Plate*> myCharacterPlates[NR_OF_CHARACTERS];
    int myActiveCharacter;
    MouseIcon* myMouseIcon;
    GuiBuilder myGuiBuilder;
    GameContext* myContext;
    ObjectiveSlider* myObjectiveSlider;

private:
    // A floating text that would start on another one shown moves up to just above it.
    void StandApart(Plate* aPlate) const;
    // The objectives panel and its tab, where they are drawn.
    std::vector<ScreenBox> PanelAreas() const;
    void Unsubscribe();
    // Deletes a widget that a repeated id pushed out, so it neither leaks nor stays subscribed.
    static void Replace(std::map<std::string, Plate*>& aSet, const std::string& aId, Plate* aPlate);
};
