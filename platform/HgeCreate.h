#pragma once
// The factory of the process's engine, apart from the interface so that the interface does not
// depend on its back ends. Any thread.
class HGE;

// The process's engine: the existing one with one more reference, or a new real (SDL + GL)
// engine. aVersion must be HGE_VERSION.
HGE* hgeCreate(int aVersion);
