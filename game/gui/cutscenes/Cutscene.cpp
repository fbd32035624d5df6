/*
 * Advances one clock by the frame time and compares the times of the pictures, the cues and the
 * ending with it. Update tests for the end first, then steps the pictures, then plays the cues
 * that are due, so all three see the same clock value. Pictures and cues leave their lists once
 * they are spent, which is why neither needs a flag saying that it is done.
 */
#include "cutscenes/Cutscene.h"

#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "cutscenes/CutsceneObject.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"

namespace
{
const int LIST_SIZE = 50;
const int LIST_GROWTH = 10;
const int TEXT_LEFT = 0;
const int COLOUR_WHITE = 0;
// Larger depths lie further back, so the clock text is in front of every picture whose z-value is
// above -50000.
const int CLOCK_DEPTH = -50000;
} // namespace

Cutscene::Cutscene(GameContext* aContext, const std::string& aId)
    : myContext(aContext), myDuration(0.0f), myClock(0.0f), myId(aId), myHasStarted(false)
{
    myObjects.Init(LIST_SIZE, LIST_GROWTH);
    mySoundCues.Init(LIST_SIZE, LIST_GROWTH);
}

Cutscene::~Cutscene()
{
    myObjects.DeleteAll();
}

bool Cutscene::ReceiveMessage(Message)
{
    return true;
}

bool Cutscene::Update(const float& aDeltaTime)
{
    // The frame time of this first call is dropped: the clock still stands at 0 when the second
    // call begins.
    if (!myHasStarted)
    {
        myHasStarted = true;
        PlayMusic();
        return true;
    }
    myClock += aDeltaTime;
    // Tested before the pictures and cues are handled: with a duration of 10, a cue set at 10 or
    // later never plays.
    if (myClock >= myDuration)
    {
        if (!myBackgroundMusic.empty())
        {
            SendSound(STOP_SOUND, myBackgroundMusic);
        }
        if (!myMusicToResume.empty())
        {
            SendSound(PLAY_SOUND, myMusicToResume);
        }
        return false;
    }
    UpdateObjects(aDeltaTime);
    PlayDueCues();
    return true;
}

void Cutscene::UpdateObjects(const float& aDeltaTime)
{
    // From the end, each hole filled by the last object: every object is visited once.
    for (int i = myObjects.Count() - 1; i >= 0; --i)
    {
        CutsceneObject* object = myObjects[i];
        bool remove = false;
        switch (object->GetStage())
        {
        // A picture activated here takes its first step in the next call, though a Render after
        // this one already draws it.
        case CutsceneObject::STAGE_WAITING:
            if (myClock >= object->GetActivationTime())
            {
                object->SetStage(CutsceneObject::STAGE_ACTIVE);
            }
            break;
        case CutsceneObject::STAGE_ACTIVE:
            remove = !object->Update(aDeltaTime, myClock);
            break;
        default:
            remove = myClock >= object->GetRemovalTime();
            break;
        }
        if (remove)
        {
            delete object;
            myObjects.RemoveBySwap(i);
        }
    }
}

void Cutscene::PlayDueCues()
{
    for (int i = mySoundCues.Count() - 1; i >= 0; --i)
    {
        // Frames seldom land on the exact time, so anything already passed is due: a cue at 2.0
        // plays when the clock goes from 1.99 to 2.01. Its removal keeps it from playing again in
        // the next frame.
        if (mySoundCues[i].myTime <= myClock)
        {
            SendSound(PLAY_SOUND, mySoundCues[i].myPath);
            mySoundCues.RemoveBySwap(i);
        }
    }
}

bool Cutscene::Render()
{
    for (int i = 0; i < myObjects.Count(); ++i)
    {
        myObjects[i]->Render();
    }
    if (myContext->mySettings->myIsDebug)
    {
        myContext->myRenderList->AddText(
            TEXT_LEFT,
            RenderObject(Vector2<float>(0.0f, 20.0f), CLOCK_DEPTH, "Cutscene clock: %.2f", myClock),
            COLOUR_WHITE);
    }
    return false;
}

void Cutscene::PlayMusic()
{
    if (!myBackgroundMusic.empty())
    {
        SendSound(PLAY_SOUND, myBackgroundMusic);
    }
}

void Cutscene::AddObject(CutsceneObject* aObject)
{
    myObjects.Add(aObject);
}

void Cutscene::AddSoundCue(const std::string& aPath, const float& aTime)
{
    SoundCue cue;
    cue.myPath = aPath;
    cue.myTime = aTime;
    mySoundCues.Add(cue);
}

void Cutscene::SendSound(int aType, const std::string& aPath)
{
    Message message(aType);
    message.Set("Path", aPath);
    myContext->mySoundManager->ReceiveMessage(message);
    message.myData.Clear();
}
