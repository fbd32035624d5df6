#pragma once
// Turns the name of a GUI definition into a widget description. The look and layout of every HUD
// widget lives in data: one index file per family (buttons, texts, images, panels) names the
// definition file of each definition, and the definition file gives the widget kind, its
// position, sprite, id and the fields of its kind. The factory writes those as keys into a message
// the caller made with the type it wants (ADD_GUI_COMPONENT or ADD_CHARACTER_GUI_COMPONENT); the
// caller adds its own keys (a functor, a position, a text) and posts it.
//
// Every call reads the index and the definition anew, so a designer's edit shows at the next use.
// A definition whose id is the id generator's prefix gets a fresh generated id each time, so
// several copies of it can be on screen at once. Broken definitions stop the program with the
// file, the element and its line: a missing element, a widget or button kind that is none, a
// number outside its range (a character index outside 0 to 2, a tooltip box wider than a screen
// can hold). An image file that does not load is a warning: the widget is built without it. Held by value in
// the FactoryWrapper for the whole run; used on the main thread and by the loading threads: each call reads
// files of its own, and the id generator, the one thing the calls share, is taken under a lock
// (GetIdGenerator hands it out bare, for callers on the main thread).
#include "DataOrigin.h"
#include "core/AutoGeneratorID.h"

#include <map>
#include <mutex>
#include <string>

class GameContext;
class Message;
class XmlDocument;

class GuiFactory
{
public:
    enum Family
    {
        FAMILY_BUTTON = 0,
        FAMILY_TEXT = 1,
        FAMILY_IMAGE = 2,
        FAMILY_PANEL = 3
    };
    // Set (true) in a description whose id another definition file gives too; the factory has
    // warned of it, naming both files.
    static constexpr const char* SHARED_ID_KEY = "unique-map-id-shared";

    explicit GuiFactory(GameContext* aContext);
    virtual ~GuiFactory();

    // Family 0 buttons, 1 texts, 2 images, 3 panels; any other family does nothing.
    void Create(const int& aFamily, const std::string& aName, Message& aDescription);

    void CreateButton(const std::string& aName, Message& aDescription);
    void CreateText(const std::string& aName, Message& aDescription);
    void CreateImage(const std::string& aName, Message& aDescription);
    void CreatePanel(const std::string& aName, Message& aDescription);

    // The run's widget id generator, for widgets made without a definition that still need an id
    // no other widget has.
    AutoGeneratorID& GetIdGenerator() { return myIdGenerator; }
    // The next generated id, taken under the factory's lock (a loading thread may be making
    // descriptions at the same time).
    std::string NextGeneratedId();

private:
    // Opens the index, follows it to the definition file and leaves the cursor on Global/aName.
    void OpenDefinition(XmlDocument& aDocument, const std::string& aIndexElement, const std::string& aName);

    void ReadCommonData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadImageData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadButtonData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadPortraitData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadWeaponData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadTextData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadScrollingData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadActionPointPanelData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadHealthBarData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);
    void ReadFrameData(XmlDocument& aDocument, const std::string& aName, Message& aDescription);

    // The "character-identifier" of the definition; an index that could not name one of the
    // three player characters is fatal here rather than an array overrun in a widget later.
    int ReadCharacterId(XmlDocument& aDocument, const std::string& aName);
    // Reads an image path from the definition; a file that does not load is a warning and gives an
    // empty path, so the widget is built without that picture.
    std::string ReadImagePath(XmlDocument& aDocument, const std::string& aName, const std::string& aElement,
                              const std::string& aAttribute);
    // Whether the image loads; when not, a warning naming the definition, and false.
    bool CheckImage(XmlDocument& aDocument, const std::string& aName, const std::string& aElement,
                    const std::string& aPath);
    // The same for an animation's first frame.
    bool CheckAnimation(XmlDocument& aDocument, const std::string& aName, const std::string& aPath);

    GameContext* myContext;
    AutoGeneratorID myIdGenerator;
    std::mutex myIdMutex;
    // Where each id a definition gives was given first (guarded by myIdMutex): two files with one
    // id leave only one of their widgets on the screen.
    std::map<std::string, platform::DataOrigin> myGivenIds;
};
