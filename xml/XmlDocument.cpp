#include "XmlDocument.h"

#include "Paths.h"

#include <tinyxml.h>

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace
{
std::string NodeName(const TiXmlNode* aNode)
{
    return aNode != nullptr && aNode->Value() != nullptr ? aNode->Value() : "";
}

// Writes the text to a temporary file beside the target and renames it over the target only
// once every byte is on disk, so a crash, a full disk or a refused write leaves the old file as
// it was.
bool WriteWhole(const std::string& aPath, const std::string& aText)
{
    const std::string target = platform::ResolveWritePath(aPath);
    // Unique per process and per save, so two documents saving the same file at once never
    // write into each other's temporary file.
    static std::atomic<unsigned> ourSaveCount{0};
    const std::string temporary =
        target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(ourSaveCount.fetch_add(1));
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr)
    {
        return false;
    }
    bool ok = std::fwrite(aText.data(), 1, aText.size(), file) == aText.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
    {
        ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!ok)
    {
        std::remove(temporary.c_str());
    }
    return ok;
}
} // namespace

XmlDocument::XmlDocument(const std::string& aPath)
    : myDocument(nullptr), myCurrentElement(nullptr), myPreviousElement(nullptr)
{
    Open(aPath);
}

XmlDocument::~XmlDocument()
{
    Close();
}

void XmlDocument::Open(const std::string& aPath)
{
    Close();
    myFileName = aPath;
    myDocument = new TiXmlDocument();
    const std::string resolved = platform::ResolvePath(aPath);
    if (!myDocument->LoadFile(resolved.c_str()))
    {
        std::string message = "Could not open file [" + aPath + "]";
        if (myDocument->ErrorId() != TiXmlBase::TIXML_ERROR_OPENING_FILE)
        {
            // The file is there but does not parse: say where the parser gave up.
            message += "\n" + DataLocation(aPath, myDocument->ErrorRow()) + ": " + myDocument->ErrorDesc();
        }
        FatalError(message);
    }
    // The cursor stays where it was; after a reopen the caller sets it again.
}

void XmlDocument::Close()
{
    delete myDocument;
    myDocument = nullptr;
    myCurrentElement = nullptr;
    myPreviousElement = nullptr;
}

TiXmlElement* XmlDocument::GetCurrentElement() const
{
    return myCurrentElement != nullptr ? myCurrentElement->ToElement() : nullptr;
}

void XmlDocument::GoToElement(const std::string& aFirst, const std::string& aSecond,
                              const std::string& aThird)
{
    TiXmlElement* root = myDocument != nullptr ? myDocument->FirstChildElement("Global") : nullptr;
    TiXmlElement* first = root != nullptr ? root->FirstChildElement(aFirst.c_str()) : nullptr;
    if (first == nullptr)
    {
        FatalErrorAt("Could not find element [" + aFirst + "] in [" + myFileName + "]", myFileName, root);
    }
    myCurrentElement = first;
    if (aSecond.empty())
    {
        return;
    }
    TiXmlElement* second = first->FirstChildElement(aSecond.c_str());
    if (second == nullptr)
    {
        FatalErrorAt("Could not find second element [" + aSecond + "] in [ " + aFirst + "] in [" +
                         myFileName + "]",
                     myFileName, first);
    }
    myCurrentElement = second;
    if (aThird.empty())
    {
        return;
    }
    TiXmlElement* third = second->FirstChildElement(aThird.c_str());
    if (third == nullptr)
    {
        FatalErrorAt("Could not find third element [" + aThird + "] in [" + aSecond + "] in [ " + aFirst +
                         "] in [" + myFileName + "]",
                     myFileName, second);
    }
    myCurrentElement = third;
}

bool XmlDocument::NextSiblingElement(const std::string& aName)
{
    if (myCurrentElement == nullptr)
    {
        // Already off the end: the previous element must keep the last item, or the
        // GoToParentElement that ends every list walk would have nothing to return to.
        return false;
    }
    myPreviousElement = myCurrentElement;
    myCurrentElement =
        aName.empty() ? myCurrentElement->NextSibling() : myCurrentElement->NextSiblingElement(aName.c_str());
    return myCurrentElement != nullptr;
}

bool XmlDocument::TryChildElement(const std::string& aName)
{
    if (myCurrentElement == nullptr)
    {
        return false;
    }
    TiXmlElement* child = myCurrentElement->FirstChildElement(aName.c_str());
    if (child == nullptr)
    {
        return false;
    }
    myCurrentElement = child;
    return true;
}

void XmlDocument::GoToParentElement()
{
    if (myCurrentElement == nullptr)
    {
        myCurrentElement = myPreviousElement;
    }
    TiXmlNode* parent = myCurrentElement != nullptr ? myCurrentElement->Parent() : nullptr;
    if (parent == nullptr)
    {
        FatalErrorAt("Could not find element [" + NodeName(myCurrentElement) + "] in [" + myFileName + "]",
                     myFileName, myCurrentElement);
    }
    myCurrentElement = parent;
}

TiXmlElement* XmlDocument::NewElement(const std::string& aName)
{
    return new TiXmlElement(aName.c_str());
}

void XmlDocument::InsertElement(TiXmlElement*& aElement, const bool& aSave)
{
    TiXmlNode* inserted = nullptr;
    if (myCurrentElement != nullptr && aElement != nullptr)
    {
        inserted = myCurrentElement->InsertEndChild(*aElement);
    }
    if (inserted == nullptr)
    {
        FatalError("Could not insert element [" + NodeName(aElement) + "] in file [" + myFileName + "]");
    }
    if (aSave)
    {
        Save();
    }
}

void XmlDocument::InsertInto(TiXmlElement*& aParent, TiXmlElement*& aChild)
{
    TiXmlNode* inserted = nullptr;
    if (aParent != nullptr && aChild != nullptr)
    {
        inserted = aParent->InsertEndChild(*aChild);
    }
    if (inserted == nullptr)
    {
        FatalError("Could not insert element [" + NodeName(aChild) + "] into element [" + NodeName(aParent) +
                   "]");
    }
}

void XmlDocument::CreateFile()
{
    // The fresh document lives in memory until Save: writing the empty "Global" to disk here, as
    // a plain rewrite would, leaves a truncated file behind if the program dies before the save.
    delete myDocument;
    myDocument = new TiXmlDocument();
    // The cursor starts on the new root, so the first elements can be inserted into "Global".
    myCurrentElement = myDocument->InsertEndChild(TiXmlElement("Global"));
    myPreviousElement = nullptr;
}

void XmlDocument::Save()
{
    if (!platform::IsSafeWritePath(myFileName))
    {
        FatalError("Could not save file [" + myFileName + "]: refused to write outside the game folder");
    }
    bool ok = false;
    if (myDocument != nullptr)
    {
        TiXmlPrinter printer;
        myDocument->Accept(&printer);
        ok = WriteWhole(myFileName, printer.Str());
    }
    if (!ok)
    {
        FatalError("Could not save file [" + myFileName + "]");
    }
}
