#pragma once
// Makes widget ids that are unique for the run: the GUI factory gives a widget whose
// definition names the prefix itself as its id the next generated key instead, so several
// copies of one definition can live side by side. Held by the GuiFactory; main thread and
// the loading threads, one at a time.
#include <string>

class AutoGeneratorID
{
public:
    AutoGeneratorID();
    virtual ~AutoGeneratorID();

    // The prefix followed by the next number; the first key ends in 2.
    std::string GetNextID();
    const std::string& GetPrefix() const { return myPrefix; }

private:
    std::string myPrefix;
    int myCounter;
};
