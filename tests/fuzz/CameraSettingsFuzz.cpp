// Data\camerasettings.xml as the camera reads it when it is built.
#include "FuzzSupport.h"

#include "camera/Camera.h"
#include "containers/Vector2.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

namespace
{
// Each input becomes the settings file, which must be in place before the Camera is constructed; a
// waypoint message then exercises the camera built from it.
const char* const PATH = "Data\\camerasettings.xml";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    // Outlives the camera, which is given its address and destroyed when the lambda ends.
    PostMaster postMaster;
    fuzzsupport::RunLoader(
        [&]
        {
            Camera camera(&postMaster, Vector2<float>(), Vector2<float>(), Vector2<float>(1024.0f, 768.0f));
            Message waypoint(CAMERA_WAYPOINT);
            waypoint.Set("desired-pos", Vector2<float>(3000.0f, 2000.0f));
            camera.ReceiveMessage(waypoint);
        });
    return 0;
}
