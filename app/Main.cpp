// The program's entry: everything happens in WinMain, which takes no arguments.
#include "WinMain.h"

int main()
{
    return WinMain();
}
