#pragma once
// What a build of the program may add to its start. The shipped game adds nothing and reads no
// environment; the test build of the program links one more unit that defines RunStartupHooks
// (a fixed random seed, no message box), which WinMain calls once the clock has seeded the random
// source and before Config.xml is read. Main thread, once.
[[gnu::weak]] void RunStartupHooks();
