/*
 * Finds the texts and lettered pictures in the game's data and has TextFit measure them in the
 * boxes the game gives them. Run builds one TextFit and one Collector and passes the Collector
 * through the checks; a check picks out text, box and element, while the Collector counts, asks
 * for the measure and adds any fault to the shared list. The Open, Child, Value and Number helpers
 * accept what is absent, so a file that can't be read simply yields no texts. Cutscenes take
 * another path: they are played step by step, and their moving objects are matched to the XML by
 * position in the list.
 */
#include "TextFitCheck.h"

#include "FactoryWrapper.h"
#include "Paths.h"
#include "TextFit.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneObject.h"
#include "hgeSprite.h"
#include "hud/ObjectiveSlider.h"
#include "tooltips/TooltipHandler.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace
{
const char* const BUTTON_INDEX = "Data\\Gui\\Button\\Button.xml";
const char* const MAP_TOOLTIP = TooltipHandler::SETTINGS_PATH;
const char* const ENEMY_TYPES = "Data\\enemytypes.xml";
const char* const OBJECT_TYPES = "Data\\objecttypes.xml";
const char* const BOSS = "Data\\boss.xml";
const float CUTSCENE_STEP = 1.0f / 60.0f;
// The objectives panel picture's border, inside which its lines must end.
const float PANEL_BORDER = 8.0f;
// The pictures of a cutscene that carry lettering, by the start of their file names.
const char* const CARD_NAMES[] = {"card", "title", "story", "caption"};

// Owns the parsed tree. Element pointers taken from it are valid only while it lives, so a check
// keeps its Document in a local variable for as long as it uses them.
struct Document
{
    std::unique_ptr<TiXmlDocument> myDocument;
    std::string myName;

    // Null when the file wasn't parsed. ForEach and Child take that null, which spares the checks
    // a test after each Open.
    const TiXmlElement* Root() const { return myDocument ? myDocument->RootElement() : nullptr; }
};

// A file that does not parse is the game's own reads' to report.
Document Open(const std::string& aPath)
{
    Document document{std::make_unique<TiXmlDocument>(), aPath};
    std::string error;
    if (!XmlDocument::TryParse(aPath, *document.myDocument, error))
    {
        // Drops the half-read tree, so that Root() gives null instead of elements from before the
        // error.
        document.myDocument.reset();
    }
    return document;
}

// The element's first attribute, as the game reads most of its texts and numbers, or aAttribute.
const char* Value(const TiXmlElement* aElement, const char* aAttribute = nullptr)
{
    // Null in gives null out, so the result of a failed Child can be passed straight in.
    if (aElement == nullptr)
    {
        return nullptr;
    }
    if (aAttribute != nullptr)
    {
        return aElement->Attribute(aAttribute);
    }
    const TiXmlAttribute* first = aElement->FirstAttribute();
    return first != nullptr ? first->Value() : nullptr;
}

float Number(const TiXmlElement* aElement, const char* aAttribute = nullptr)
{
    const char* value = Value(aElement, aAttribute);
    // Gives 0 for a missing element, a missing attribute and a text that doesn't start with a
    // number alike. Callers that must tell these apart look at Value first.
    return value != nullptr ? static_cast<float>(std::atof(value)) : 0.0f;
}

// Passing null on lets calls be nested: in Child(Child(root, "settings"), "max-hp") a missing
// "settings" makes the whole null.
const TiXmlElement* Child(const TiXmlElement* aParent, const char* aName)
{
    return aParent != nullptr ? aParent->FirstChildElement(aName) : nullptr;
}

// Visits aElement itself, then its descendants depth first in file order. Faults found through it
// are therefore reported in the order of the file.
void ForEach(const TiXmlElement* aElement, const std::function<void(const TiXmlElement&)>& aVisit)
{
    if (aElement == nullptr)
    {
        return;
    }
    aVisit(*aElement);
    for (const TiXmlElement* child = aElement->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        ForEach(child, aVisit);
    }
}

std::string Where(const Document& aDocument, const TiXmlElement& aElement)
{
    const TiXmlAttribute* first = aElement.FirstAttribute();
    return "[" + aDocument.myName + "], line " + std::to_string(aElement.Row()) + ", <" + aElement.Value() +
           (first != nullptr ? std::string(" ") + first->Name() : std::string()) + ">: ";
}

// A text on one line of the report.
std::string OneLine(const std::string& aText)
{
    std::string line;
    for (char character : aText)
    {
        // A line break becomes the two characters backslash and n, so the report stays on one line
        // and still shows where the text breaks.
        line += character == '\n' ? std::string("\\n") : std::string(1, character);
    }
    return line;
}

std::string Size(float aWidth, float aHeight)
{
    return std::to_string(static_cast<int>(aWidth)) + " x " + std::to_string(static_cast<int>(aHeight));
}

// Looks only at the file name, after the last slash of either kind, and minds upper and lower
// case. "Gfx\card_1.png" is a card; "card\back.png" and "Gfx\Card_1.png" are not.
bool IsCard(const std::string& aPath)
{
    const size_t slash = aPath.find_last_of("\\/");
    const std::string name = aPath.substr(slash == std::string::npos ? 0 : slash + 1);
    for (const char* card : CARD_NAMES)
    {
        if (name.compare(0, std::strlen(card), card) == 0)
        {
            return true;
        }
    }
    return false;
}

// The one place where faults are worded and counted. It keeps references, so the TextFit, the list
// and the counter must outlive it.
class Collector
{
public:
    Collector(const TextFit& aFit, std::vector<std::string>& aFaults, int& aCount)
        : myFit(aFit), myFaults(aFaults), myCount(aCount)
    {
    }

    // aElement is only where the fault is reported; the text may have been built from several
    // elements. aBox names the box within the sentence. The count goes up before measuring, so
    // texts that fit are counted too.
    void Tooltip(const Document& aDocument, const TiXmlElement& aElement, const std::string& aText,
                 float aWidth, float aHeight, const std::string& aBox)
    {
        ++myCount;
        const std::string fault = myFit.Tooltip(aText, aWidth, aHeight);
        if (!fault.empty())
        {
            myFaults.push_back(Where(aDocument, aElement) + "the tooltip \"" + OneLine(aText) +
                               "\" runs out of " + aBox + " (" + Size(aWidth, aHeight) + "): " + fault);
        }
    }

    void ObjectiveLine(const Document& aDocument, const TiXmlElement& aElement, const std::string& aText,
                       float aRoom, float aLineHeight)
    {
        ++myCount;
        const std::string fault = myFit.ObjectiveLine(aText, aRoom, aLineHeight);
        if (!fault.empty())
        {
            myFaults.push_back(Where(aDocument, aElement) + "the objective line \"" + aText +
                               "\" runs out of the open objectives panel: " + fault);
        }
    }

    // Doesn't count, because the cutscene check has already counted the card through CountCard.
    // The fault comes in already measured, as it depends on where the card stands during play.
    void Card(const Document& aDocument, const TiXmlElement& aElement, const std::string& aFault)
    {
        myFaults.push_back(Where(aDocument, aElement) + "the cutscene card \"" +
                           std::string(Value(&aElement) != nullptr ? Value(&aElement) : "") +
                           "\" comes to rest cut by the window's edge: " + aFault);
    }

    void GameOverText(const Document& aDocument, const TiXmlElement& aElement, const std::string& aText,
                      float aWidth)
    {
        ++myCount;
        const std::string fault = myFit.CentredLine(aText, aWidth);
        if (!fault.empty())
        {
            myFaults.push_back(Where(aDocument, aElement) + "the game-over text \"" + OneLine(aText) +
                               "\" does not fit across the window of the game-over menu: " + fault);
        }
    }

    // Called once for each card when it is found, so a card that never comes to rest is counted as
    // well.
    void CountCard() { ++myCount; }

private:
    const TextFit& myFit;
    std::vector<std::string>& myFaults;
    int& myCount;
};

void CheckButtons(Collector& aCollector)
{
    const Document index = Open(BUTTON_INDEX);
    const TiXmlElement* list = Child(index.Root(), "Button");
    // Each entry of the list gives a file path in its first attribute, and its element name is
    // also the name of the definition to look for in that file.
    for (const TiXmlElement* entry = list != nullptr ? list->FirstChildElement() : nullptr; entry != nullptr;
         entry = entry->NextSiblingElement())
    {
        const char* path = Value(entry);
        if (path == nullptr)
        {
            continue;
        }
        const Document file = Open(path);
        const TiXmlElement* definition = Child(file.Root(), entry->Value());
        const TiXmlElement* text = Child(definition, "tooltip-output");
        const TiXmlElement* box = Child(definition, "tooltip-box-dimensions");
        const char* output = Value(text);
        // A button with an empty text has no tooltip to measure and isn't counted. A text without
        // a box is still measured, in a box of 0 by 0.
        if (output != nullptr && *output != '\0')
        {
            aCollector.Tooltip(file, *text, output, Number(box, "width"), Number(box, "height"), "its box");
        }
    }
}

// The map's tooltips, of the enemy and object types, the boss and the scenes' small tentacles.
void CheckMapTooltips(Collector& aCollector, const std::vector<std::string>& aSceneFolders)
{
    const Document settings = Open(MAP_TOOLTIP);
    // One box serves all the tooltips of this check, so its size is read once and a change to it
    // affects all of them.
    const TiXmlElement* box = Child(settings.Root(), "Default-Enemy-Tooltip");
    const float width = Number(Child(box, "width"));
    // The element is looked up by exactly this spelling. Any other would not be found, and the
    // height would read as 0.
    const float height = Number(Child(box, "heigth"));
    const std::string boxName = "the map's tooltip box of [" + std::string(MAP_TOOLTIP) + "]";

    const Document enemies = Open(ENEMY_TYPES);
    ForEach(enemies.Root(),
            [&](const TiXmlElement& aEnemy)
            {
                const TiXmlElement* name = Child(&aEnemy, "title-name");
                if (std::strcmp(aEnemy.Value(), "enemy") == 0 && Value(name, "name") != nullptr)
                {
                    // The text is put together by the tooltip handler's own function, so name and
                    // health are measured in the wording that function gives and a change there is
                    // picked up here.
                    aCollector.Tooltip(enemies, *name,
                                       TooltipHandler::EnemyText(Value(name, "name"),
                                                                 Number(Child(&aEnemy, "max-hp"), "amount")),
                                       width, height, boxName);
                }
            });
    const Document objects = Open(OBJECT_TYPES);
    ForEach(Child(objects.Root(), "destroyable-objects"),
            [&](const TiXmlElement& aObject)
            {
                const TiXmlElement* text = Child(&aObject, "tooltip-text");
                if (std::strcmp(aObject.Value(), "object") == 0 && Value(text) != nullptr)
                {
                    // The file has one health figure, which goes in for both amounts that
                    // ObjectText takes.
                    const float health = Number(Child(&aObject, "health"));
                    aCollector.Tooltip(objects, *text,
                                       TooltipHandler::ObjectText(Value(text), health, health), width, height,
                                       boxName);
                }
            });
    const Document boss = Open(BOSS);
    if (const TiXmlElement* health = Child(Child(boss.Root(), "settings"), "max-hp"))
    {
        // The boss has no text element of its own, so a fault points at the health that the text
        // is built from.
        aCollector.Tooltip(boss, *health, TooltipHandler::BossText(Number(health)), width, height, boxName);
    }
    if (const TiXmlElement* health = Child(Child(boss.Root(), "buffer-tentacle"), "max-hp"))
    {
        aCollector.Tooltip(boss, *health, TooltipHandler::BufferTentacleText(Number(health)), width, height,
                           boxName);
    }
    for (const std::string& folder : aSceneFolders)
    {
        const Document events = Open(folder + "events.xml");
        ForEach(events.Root(),
                [&](const TiXmlElement& aElement)
                {
                    const TiXmlElement* health = Child(&aElement, "health");
                    // Any "tentacle" element with a health child is taken, wherever in the events
                    // it stands.
                    if (std::strcmp(aElement.Value(), "tentacle") == 0 && health != nullptr)
                    {
                        aCollector.Tooltip(events, *health, TooltipHandler::SmallTentacleText(Number(health)),
                                           width, height, boxName);
                    }
                });
    }
}

void CheckHitboxes(Collector& aCollector, const std::vector<std::string>& aSceneFolders)
{
    for (const std::string& folder : aSceneFolders)
    {
        const Document events = Open(folder + "events.xml");
        ForEach(events.Root(),
                [&](const TiXmlElement& aElement)
                {
                    // The element's name doesn't matter here: whatever has this child with a text
                    // in it is measured.
                    const TiXmlElement* text = Child(&aElement, "mouse-over-tooltip-text");
                    const char* output = Value(text);
                    if (output == nullptr || *output == '\0')
                    {
                        return;
                    }
                    // The game takes the size only when both are given.
                    const TiXmlElement* box = Child(&aElement, "mouse-over-tooltip-dimensions");
                    // With only one of the two given, neither is used: a width of 200 without a
                    // height is measured as 0 by 0, not as 200 by 0.
                    const bool sized = Value(box, "width") != nullptr && Value(box, "height") != nullptr;
                    aCollector.Tooltip(events, *text, output, sized ? Number(box, "width") : 0.0f,
                                       sized ? Number(box, "height") : 0.0f, "its box");
                });
    }
}

// The objective lines of every scene, in the open panel as the game's own panel places them.
void CheckObjectives(Collector& aCollector, GameContext& aContext,
                     const std::vector<std::string>& aSceneFolders)
{
    // The game's own panel is set up just to read its measures. Init has to come before they are
    // used below.
    ObjectiveSlider panel(&aContext);
    panel.Init();
    // Positions are middles, so half a width leads to an edge. With the panel at 200 and 360 wide,
    // and the text box offset by 10 and 300 wide, the left edge is 200 + 10 - 150 = 60. The
    // border's inside is at 200 + 180 - 8 = 372, which leaves a room of 312.
    const float left = panel.myDrawnOutPosition.x + panel.myTextOffset.x - panel.myTextDimensions.x * 0.5f;
    const float room = panel.myDrawnOutPosition.x + panel.myPanelSize.x * 0.5f - PANEL_BORDER - left;
    for (const std::string& folder : aSceneFolders)
    {
        const Document objectives = Open(folder + "objectives.xml");
        int lines = 0;
        // The comparison adds 1 for an "objective" element and 0 for any other. The lines must be
        // counted in a pass of their own, as the row height depends on the total.
        ForEach(objectives.Root(), [&](const TiXmlElement& aElement)
                { lines += std::strcmp(aElement.Value(), "objective") == 0; });
        // Prevents a division by zero below. It also leaves out the scene's event texts, which
        // would have no row to be measured in.
        if (lines == 0)
        {
            continue;
        }
        // The rows share the text box evenly: a height of 120 with 4 objectives gives 30 to each,
        // so adding an objective can make lines fail that fitted before.
        const float lineHeight = panel.myTextDimensions.y / static_cast<float>(lines);
        const std::set<std::string> texts = {"objective-output", "objective-won-output",
                                             "objective-lost-output"};
        ForEach(objectives.Root(),
                [&](const TiXmlElement& aElement)
                {
                    if (texts.count(aElement.Value()) != 0 && Value(&aElement) != nullptr)
                    {
                        aCollector.ObjectiveLine(objectives, aElement, Value(&aElement), room, lineHeight);
                    }
                });
        const Document events = Open(folder + "events.xml");
        ForEach(
            events.Root(),
            [&](const TiXmlElement& aElement)
            {
                // Texts from events take the place of an objective's line, so they are held to the
                // room and row height worked out from the same scene's objectives.file
                const TiXmlElement* changed = Child(&aElement, "objective-text");
                const TiXmlElement* counter = Child(&aElement, "text-to-change-to");
                if (std::strcmp(aElement.Value(), "change-objective-text") == 0 && Value(changed) != nullptr)
                {
                    aCollector.ObjectiveLine(events, *changed, Value(changed), room, lineHeight);
                }
                else if (std::strcmp(aElement.Value(), "tentacle-event-counter") == 0 &&
                         Value(counter) != nullptr)
                {
                    // The count of tentacles left follows the text: at most the count it starts with.
                    const char* start = Value(Child(&aElement, "tentacles"));
                    aCollector.ObjectiveLine(events, *counter,
                                             std::string(Value(counter)) + (start != nullptr ? start : ""),
                                             room, lineHeight);
                }
            });
    }
}

// The texts a lost scene shows in the game-over menu, one line across the window.
void CheckGameOverTexts(Collector& aCollector, GameContext& aContext,
                        const std::vector<std::string>& aSceneFolders)
{
    // The limit is the configured screen width, so the result can differ between settings.
    const float width = static_cast<float>(aContext.mySettings->myScreenWidth);
    for (const std::string& folder : aSceneFolders)
    {
        const Document events = Open(folder + "events.xml");
        ForEach(events.Root(),
                [&](const TiXmlElement& aElement)
                {
                    const TiXmlElement* text = Child(&aElement, "text-to-show");
                    const TiXmlNode* parent = aElement.Parent();
                    // Only a condition directly inside "restart-level" is taken; a "text-to-show"
                    // under any other parent is passed over.
                    if (std::strcmp(aElement.Value(), "condition") == 0 && parent != nullptr &&
                        std::strcmp(parent->Value(), "restart-level") == 0 && Value(text) != nullptr)
                    {
                        aCollector.GameOverText(events, *text, Value(text), width);
                    }
                });
    }
}

// Plays each cutscene through as the game does and looks at every card wherever it stands still.
void CheckCutscenes(Collector& aCollector, GameContext& aContext, const std::vector<std::string>& aFiles)
{
    const ConfigSettings& settings = *aContext.mySettings;
    const Vector2<float> window(static_cast<float>(settings.myScreenWidth),
                                static_cast<float>(settings.myScreenHeight));
    for (const std::string& file : aFiles)
    {
        const Document document = Open(file);
        std::vector<const TiXmlElement*> sprites;
        ForEach(Child(Child(document.Root(), "cutscenes"), "cutscene"),
                [&](const TiXmlElement& aElement)
                {
                    if (std::strcmp(aElement.Value(), "object") == 0)
                    {
                        // An object without a sprite puts a null in the list on purpose. Leaving
                        // it out would shift the later entries, and they would no longer match the
                        // cutscene's objects by index.
                        sprites.push_back(Child(&aElement, "sprite"));
                    }
                });
        // The loaded cutscene is owned here and deleted at the end of each round, together with
        // the maps that use its objects as keys.
        std::unique_ptr<Cutscene> cutscene(aContext.myFactoryWrapper->myCutsceneFactory.LoadCutscenes(file));
        // The objects in file order, before any is removed.
        std::map<const CutsceneObject*, size_t> order;
        const GrowingArray<CutsceneObject*>& objects = cutscene->GetObjects();
        // Stops at the shorter of the two lists, so neither is read past its end if they differ in
        // length.
        for (int i = 0; i < objects.Count() && static_cast<size_t>(i) < sprites.size(); ++i)
        {
            if (sprites[i] != nullptr && Value(sprites[i]) != nullptr && IsCard(Value(sprites[i])))
            {
                // Remembers the file index for each card's address. The list shrinks during play,
                // so an index into it is good only before the first Update.
                order[objects[i]] = static_cast<size_t>(i);
                aCollector.CountCard();
            }
        }
        // The position of each card at the last step it was looked at, used to tell whether it has
        // stopped.
        std::map<const CutsceneObject*, Vector2<float>> last;
        // Holds file indexes, so that a card standing still for many steps gives one fault and not
        // one per step.
        std::set<size_t> reported;
        // The result of this first step isn't looked at; from the next one on, false ends the
        // play.
        cutscene->Update(CUTSCENE_STEP);
        while (cutscene->Update(CUTSCENE_STEP))
        {
            for (int i = 0; i < objects.Count(); ++i)
            {
                const CutsceneObject* object = objects[i];
                const auto card = order.find(object);
                // Besides objects that aren't cards, this passes over a card still in stage 0 or
                // without a sprite. Its position isn't stored either, so a wait in stage 0 doesn't
                // count as rest.
                if (card == order.end() || object->GetStage() == 0 || object->GetSprite() == nullptr)
                {
                    continue;
                }
                const auto before = last.find(object);
                const Vector2<float> at = object->GetPosition();
                // A card rests when two looked-at steps in a row give exactly the same position:
                // with x at 10, 12 and 12, the third step is the first at rest. The first sighting
                // has nothing to compare with and doesn't count.
                const bool resting =
                    before != last.end() && before->second.x == at.x && before->second.y == at.y;
                // Must come after the comparison, since "before" points at the very entry that is
                // overwritten here. It must also come before the skip below, or a moving card
                // would be compared with an old position.
                last[object] = at;
                if (!resting || reported.count(card->second) != 0)
                {
                    continue;
                }
                const Vector2<float> size(object->GetSprite()->GetWidth(), object->GetSprite()->GetHeight());
                // Wholly outside it is not shown at all: a card that rolled out of the window.
                const bool outside =
                    at.x >= window.x || at.y >= window.y || at.x + size.x <= 0.0f || at.y + size.y <= 0.0f;
                const std::string fault = TextFit::Picture(at, size, window);
                // In a window 800 wide, a card 200 wide resting at x 700 is cut by 100 pixels and
                // reported, while one at x 800 is out of sight and left alone. A card that rests
                // uncut isn't marked, so a later stop of the same card is still judged.
                if (!outside && !fault.empty())
                {
                    reported.insert(card->second);
                    aCollector.Card(document, *sprites[card->second], fault);
                }
            }
        }
    }
}
} // namespace

TextFitCheck::TextFitCheck(GameContext& aContext, const std::vector<std::string>& aSceneFolders,
                           const std::vector<std::string>& aCutsceneFiles)
    : myContext(aContext), mySceneFolders(aSceneFolders), myCutsceneFiles(aCutsceneFiles), myTextCount(0)
{
}

std::vector<std::string> TextFitCheck::Run() const
{
    std::vector<std::string> faults;
    // Starts the count afresh, so that a second run doesn't add to the first. The Collector raises
    // this same member through its reference.
    myTextCount = 0;
    const TextFit fit;
    Collector collector(fit, faults, myTextCount);
    // The order of these calls is the order of the faults in the report.
    CheckButtons(collector);
    CheckMapTooltips(collector, mySceneFolders);
    CheckHitboxes(collector, mySceneFolders);
    CheckObjectives(collector, myContext, mySceneFolders);
    CheckCutscenes(collector, myContext, myCutsceneFiles);
    CheckGameOverTexts(collector, myContext, mySceneFolders);
    return faults;
}

void TextFitCheck::Warn() const
{
    // Runs the whole check again, cutscenes included, and doesn't reuse the result of an earlier
    // Run.
    for (const std::string& text : Run())
    {
        platform::Warning("texts", text);
    }
}
