#pragma once
// One stop of the camera's travel: the world point to centre the view on, how long to stay
// there, whether to jump there at once, and the scripted events to raise on arrival and just
// before leaving. Camera way-point messages fill only the first three fields; the scene script's
// camera events fill all of them. A plain value, copied member-wise into the camera's path.
#include <string>

#include "containers/Vector2.h"

struct CameraWaypoint
{
    Vector2<float> myTarget;
    float myWaitTime = 0.0f;
    bool myFastMode = false;
    std::string myArrivalEventId;
    std::string myArrivalAction;
    std::string myLeavingEventId;
    std::string myLeavingAction;
};
