#pragma once
// A scripted event that writes a small flag file which a later scene reads back (the boss scene
// reads three of them as its generator flags). Its id, with any action, rewrites the file as
//   <Global><attributes><TAG attribute="VALUE" /></attributes></Global>
// (no declaration, nothing else kept) through the document's whole-file save, so a failed write
// leaves the old file as it was; then the event is done. The file must already exist: it is opened
// before it is rewritten. The events loader creates and fills it; the scene handler owns it. Main
// thread once loaded.
#include "events/Event.h"

#include <string>

class SaveToFileEvent : public Event
{
public:
    SaveToFileEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~SaveToFileEvent() override;

    bool ReceiveMessage(Message aMessage) override;

    // Refuses, as fatal errors naming the event, a path that would leave the game folder (absolute,
    // a drive letter, "..") and a tag that is no XML element name, so a level's script can neither
    // write elsewhere nor produce a file that cannot be read back.
    void SetFile(const std::string& aFilePath, const std::string& aTag, const std::string& aValue);
    void Save();
    const std::string& GetFilePath() const { return myFilePath; }

    // The flag a flag file holds: the first attribute of "Global", "attributes", "data-tag" as a
    // boolean. A missing file or element is fatal with the document's message.
    static bool ReadFlag(const std::string& aFilePath);

    static constexpr const char* FLAG_TAG = "data-tag";

private:
    std::string myFilePath;
    std::string myTag;
    std::string myValue;
};
