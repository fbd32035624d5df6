// Data\SplashScreen\SplashScreen.xml through the splash screen, which reads it when it is built,
// then its logos run to the end with short, zero and long frames, each drawn.
#include "FuzzContext.h"
#include "FuzzSupport.h"

#include "SplashScreen.h"

namespace
{
const char* const PATH = "Data\\SplashScreen\\SplashScreen.xml";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    fuzzsupport::FuzzContext context(true, true);
    fuzzsupport::RunLoader(
        [&]
        {
            SplashScreen splash(context.myContext.get());
            const float frames[] = {0.0f, 0.016f, 0.5f, 2.0f};
            for (int frame = 0; frame < 64; ++frame)
            {
                const bool running = splash.Update(frames[frame % 4]);
                splash.Render();
                context.myPostMaster.ClearMessages();
                auto& buffer = context.myRenderList->myBuffers[context.myRenderList->myFillIndex];
                buffer.RemoveAll();
                if (!running)
                {
                    break;
                }
            }
        });
    return 0;
}
