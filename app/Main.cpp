// The program's entry: everything happens in WinMain, which takes no arguments. Started from any
// folder, the game works in the folder its program file lies in.
#include "WinMain.h"

#include "ProgramFolder.h"
#include "Warning.h"

int main()
{
    if (!platform::EnterProgramFolder())
    {
        platform::Warning("Start-up",
                          "could not enter the program's own folder; using the working directory");
    }
    return WinMain();
}
