#include "gui/cutscenes/CutsceneFactory.h"

#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "gui/cutscenes/Cutscene.h"
#include "gui/cutscenes/CutsceneObject.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <string>

namespace
{
// Positions, speeds and times beyond these are slips of a digit; depths are handed to the render
// list as ints.
const float MOST_POSITION = 100000.0f;
const float MOST_SPEED = 1000000.0f;
const float LONGEST_TIME = 36000.0f;
const int MOST_Z = 100000;
Vector2<float> ReadPoint(XmlDocument& aDocument, const std::string& aElement)
{
    const float x = ReadFloatInRange(aDocument, aElement, "x", -MOST_POSITION, MOST_POSITION);
    const float y = ReadFloatInRange(aDocument, aElement, "y", -MOST_POSITION, MOST_POSITION);
    return Vector2<float>(x, y);
}
} // namespace

CutsceneFactory::CutsceneFactory(GameContext* aContext) : myContext(aContext) {}

Cutscene* CutsceneFactory::LoadCutscenes(const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("cutscenes");
    // Without a "cutscene" the reader stays on "cutscenes" and reports the missing id there.
    document.TryChildElement("cutscene");
    Cutscene* cutscene = LoadCutscene(document);
    document.Close();
    return cutscene;
}

Cutscene* CutsceneFactory::LoadCutscene(XmlDocument& aDocument)
{
    const std::string id = ReadAttribute<std::string>(aDocument, "cutscene-id", "");
    Cutscene* cutscene = new Cutscene(myContext, id);
    cutscene->SetDuration(ReadFloatInRange(aDocument, "cutscene-duration", "", 0.0f, LONGEST_TIME));
    const std::string music = ReadAttribute<std::string>(aDocument, "background-music", "");
    cutscene->SetBackgroundMusic(music);
    myContext->mySoundManager->LoadSound(music, true);
    LoadObjects(aDocument, cutscene);
    LoadSoundCues(aDocument, cutscene);
    return cutscene;
}

void CutsceneFactory::LoadObjects(XmlDocument& aDocument, Cutscene* aCutscene)
{
    if (!aDocument.TryChildElement("object"))
    {
        return;
    }
    do
    {
        const std::string spritePath = ReadAttribute<std::string>(aDocument, "sprite", "");
        const int zValue = ReadIntInRange(aDocument, "z-value", "", -MOST_Z, MOST_Z);
        const Vector2<float> start = ReadPoint(aDocument, "start-position");
        const Vector2<float> end = ReadPoint(aDocument, "end-position");
        const float startSpeed = ReadFloatInRange(aDocument, "start-speed", "", -MOST_SPEED, MOST_SPEED);
        const float maxSpeed = ReadFloatInRange(aDocument, "max-speed", "", -MOST_SPEED, MOST_SPEED);
        const float acceleration = ReadFloatInRange(aDocument, "acceleration", "", -MOST_SPEED, MOST_SPEED);
        const float activation = ReadFloatInRange(aDocument, "total-cutscene-time-for-activation", "",
                                                  -LONGEST_TIME, LONGEST_TIME);
        const float movementStart = ReadFloatInRange(aDocument, "total-cutscene-time-for-movement-to-start",
                                                     "", -LONGEST_TIME, LONGEST_TIME);
        const float removal =
            ReadFloatInRange(aDocument, "total-cutscene-time-for-removal", "", -LONGEST_TIME, LONGEST_TIME);
        // A picture that does not load leaves the object without one: it keeps its times and
        // draws nothing.
        hgeSprite* sprite =
            myContext->mySpriteManager->GetSprite(spritePath, false, XmlOrigin(aDocument, "sprite"));
        CutsceneObject* object = new CutsceneObject(myContext);
        object->Init(sprite, zValue, start, end, activation, movementStart, removal, startSpeed, maxSpeed,
                     acceleration);
        aCutscene->AddObject(object);
    } while (aDocument.NextSiblingElement("object"));
    aDocument.GoToParentElement();
}

void CutsceneFactory::LoadSoundCues(XmlDocument& aDocument, Cutscene* aCutscene)
{
    if (!aDocument.TryChildElement("sound"))
    {
        return;
    }
    do
    {
        const float time = ReadFloatInRange(aDocument, "total-cutscene-time-for-activation", "",
                                            -LONGEST_TIME, LONGEST_TIME);
        const std::string path = ReadAttribute<std::string>(aDocument, "sound", "");
        myContext->mySoundManager->LoadSound(path, false);
        aCutscene->AddSoundCue(path, time);
    } while (aDocument.NextSiblingElement("sound"));
    aDocument.GoToParentElement();
}
