// The program's entry: everything happens in WinMain, which takes no arguments. The game works in
// the working directory when that holds Config.xml, and otherwise in its program file's folder.
#include "WinMain.h"

#include "ProgramFolder.h"
#include "Warning.h"

int main()
{
    if (!platform::EnterGameFolder())
    {
        platform::Warning("Start-up", "no Config.xml in the working directory and could not enter the "
                                      "program's own folder; using the working directory");
    }
    return WinMain();
}
