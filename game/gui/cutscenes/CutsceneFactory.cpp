/*
 * Builds a cutscene by moving the cursor of one XML document, which the methods share, through the
 * file. LoadCutscenes places the cursor on the cutscene element; LoadCutscene reads the single
 * values there, then has the pictures and the sound cues added. Each of those two loaders steps
 * down into its own elements and must leave the cursor where it found it, because the next one
 * searches from the same place. Sprites and sounds are requested along the way, together with the
 * place in the file that names them.
 */
#include "cutscenes/CutsceneFactory.h"

#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneObject.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"
#include <tinyxml.h>

#include <string>

namespace
{
// Every number of a cutscene takes any value: positions, speeds and times are only added, scaled
// and compared as floats, and the depth goes to the render list as it is.
Vector2<float> ReadPoint(XmlDocument& aDocument, const std::string& aElement)
{
    const float x = ReadAttribute<float>(aDocument, aElement, "x");
    const float y = ReadAttribute<float>(aDocument, aElement, "y");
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
    // The id is read first because it can only be given through the constructor.
    Cutscene* cutscene = new Cutscene(myContext, id);
    const float duration = ReadAttribute<float>(aDocument, "cutscene-duration", "");
    // A duration of exactly 0 passes without a warning, while -3 is reported and then kept as it
    // is.
    if (duration < 0.0f)
    {
        // It ends on its second frame, as one of no length does; a sign slipped in, most likely.
        platform::Warning("cutscene",
                          "The duration [" + ReadAttribute<std::string>(aDocument, "cutscene-duration", "") +
                              "] of [cutscene-duration] in [" + aDocument.GetCurrentNode()->Value() +
                              "] in [" + aDocument.GetFileName() +
                              "] is below 0: the cutscene ends as soon as it starts. " +
                              ChildLocation(aDocument, "cutscene-duration"));
    }
    cutscene->SetDuration(duration);
    const std::string music = ReadAttribute<std::string>(aDocument, "background-music", "");
    cutscene->SetBackgroundMusic(music);
    myContext->mySoundManager->LoadSound(music, true, XmlOrigin(aDocument, "background-music"));
    LoadObjects(aDocument, cutscene);
    LoadSoundCues(aDocument, cutscene);
    return cutscene;
}

void CutsceneFactory::LoadObjects(XmlDocument& aDocument, Cutscene* aCutscene)
{
    // With no picture the cursor has not moved, so the early return must skip the step back to the
    // parent, which would leave the cutscene element.
    if (!aDocument.TryChildElement("object"))
    {
        return;
    }
    // The cursor already stands on the first picture, so its values are read before moving to the
    // next sibling.
    do
    {
        const std::string spritePath = ReadAttribute<std::string>(aDocument, "sprite", "");
        const int zValue = ReadAttribute<int>(aDocument, "z-value", "");
        const Vector2<float> start = ReadPoint(aDocument, "start-position");
        const Vector2<float> end = ReadPoint(aDocument, "end-position");
        const float startSpeed = ReadAttribute<float>(aDocument, "start-speed", "");
        const float maxSpeed = ReadAttribute<float>(aDocument, "max-speed", "");
        const float acceleration = ReadAttribute<float>(aDocument, "acceleration", "");
        // All three times count from the start of the cutscene, not from one another: with 2, 3
        // and 8 the picture appears at 2, starts moving one second later and is removed at 8.
        const float activation = ReadAttribute<float>(aDocument, "total-cutscene-time-for-activation", "");
        const float movementStart =
            ReadAttribute<float>(aDocument, "total-cutscene-time-for-movement-to-start", "");
        const float removal = ReadAttribute<float>(aDocument, "total-cutscene-time-for-removal", "");
        // A picture that does not load leaves the object without one: it keeps its times and
        // draws nothing.
        hgeSprite* sprite =
            myContext->mySpriteManager->GetSprite(spritePath, false, XmlOrigin(aDocument, "sprite"));
        CutsceneObject* object = new CutsceneObject(myContext);
        // Init takes six floats in a row, the times before the speeds, while they are read above
        // in the opposite order; a swapped pair would still compile.
        object->Init(sprite, zValue, start, end, activation, movementStart, removal, startSpeed, maxSpeed,
                     acceleration);
        aCutscene->AddObject(object);
    } while (aDocument.NextSiblingElement("object"));
    // Back up to the cutscene element, where LoadSoundCues looks for its own elements.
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
        const float time = ReadAttribute<float>(aDocument, "total-cutscene-time-for-activation", "");
        // The name occurs on two levels: each cue is a "sound" element, and its path sits in a
        // child element that is also called "sound".
        const std::string path = ReadAttribute<std::string>(aDocument, "sound", "");
        myContext->mySoundManager->LoadSound(path, false, XmlOrigin(aDocument, "sound"));
        aCutscene->AddSoundCue(path, time);
    } while (aDocument.NextSiblingElement("sound"));
    aDocument.GoToParentElement();
}
