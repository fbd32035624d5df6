/*
 * Writes a one-flag XML file when its id is raised, and reads such a file back. SetFile checks and
 * stores the path, the tag and the value, ReceiveMessage calls Save, and Save builds the tree from
 * the stored three, so SetFile has to come first. ReadFlag shares none of that state: it looks for
 * the fixed tag FLAG_TAG, so it finds only a flag that was written under that tag.
 */
#include "events/SaveToFileEvent.h"

#include "FatalError.h"
#include "Paths.h"
#include "XmlDocument.h"
#include "messaging/MessageType.h"

#include <tinyxml.h>

namespace
{
// XML's name rule, with every byte above ASCII taken as a name character the way the XML reader
// takes UTF-8: a letter or '_' first, then letters, digits, '-', '.', '_' or ':'.
bool IsXmlName(const std::string& aName)
{
    if (aName.empty())
    {
        return false;
    }
    for (size_t i = 0; i < aName.size(); ++i)
    {
        // Unsigned on purpose: where plain char is signed, a UTF-8 byte from 0x80 up would be
        // negative and fail the test against 0x80.
        const unsigned char c = static_cast<unsigned char>(aName[i]);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
        // The first character has to be a letter by the rule above, so "2nd" fails at index 0,
        // while "data-tag" passes because its '-' comes later.
        if (!letter && (i == 0 || !other))
        {
            return false;
        }
    }
    return true;
}
} // namespace

SaveToFileEvent::SaveToFileEvent(GameContext* aContext, SceneHandler* aSceneHandler,
                                 const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

SaveToFileEvent::~SaveToFileEvent()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool SaveToFileEvent::ReceiveMessage(Message aMessage)
{
    if (IsAddressedToMe(aMessage))
    {
        Save();
        myIsActive = false;
    }
    return true;
}

void SaveToFileEvent::SetFile(const std::string& aFilePath, const std::string& aTag,
                              const std::string& aValue)
{
    if (!platform::IsSafeWritePath(aFilePath))
    {
        FatalError(
            "The save-to-file event [" + myEventId + "] may not write [" + aFilePath +
            "]: only paths inside the game folder are written (no absolute path, drive letter or \"..\")");
    }
    if (!IsXmlName(aTag))
    {
        FatalError("The save-to-file event [" + myEventId + "] has the tag [" + aTag +
                   "], which is not a valid XML element name");
    }
    myFilePath = aFilePath;
    myTag = aTag;
    myValue = aValue;
}

void SaveToFileEvent::Save()
{
    XmlDocument document(myFilePath);
    document.CreateFile();
    TiXmlElement* attributes = document.NewElement("attributes");
    TiXmlElement* flag = document.NewElement(myTag);
    WriteAttribute<std::string>(flag, "attribute", myValue);
    // Built from the inside out: the flag goes into its parent, then the parent into the document.
    // Both elements made here are deleted here, before the file is written.
    document.InsertInto(attributes, flag);
    document.InsertElement(attributes, false);
    delete flag;
    delete attributes;
    document.Save();
}

bool SaveToFileEvent::ReadFlag(const std::string& aFilePath)
{
    XmlDocument document(aFilePath);
    document.GoToElement("attributes");
    return ReadAttribute<bool>(document, FLAG_TAG);
}
