#pragma once
// One open XML data file and a cursor into it. Every data file of the game has the root element
// "Global"; loaders move the cursor with GoToElement / TryChildElement / NextSiblingElement /
// GoToParentElement and read the attributes of the cursor's children with the typed readers in
// XmlAttributes.h. Missing files and elements stop the program through FatalError with a text
// that names what is missing and where. Writers (the tile editor, save-to-file events) start a
// file afresh with CreateFile and Save it; a save replaces the old file only once the new one is
// whole on disk. One document is used by one thread at a time.
#include "FatalError.h"

#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

class XmlDocument
{
public:
    explicit XmlDocument(const std::string& aPath);
    // A document that starts as CreateFile leaves it, without reading aPath: for a writer that
    // replaces the file whatever it holds now, or whether it is there at all.
    struct Fresh
    {
    };
    XmlDocument(const std::string& aPath, Fresh);
    ~XmlDocument();

    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    void Open(const std::string& aPath);
    // Reads aPath into aDocument as Open does (the harness's overlay first; a folder, a device or
    // a file saved as UTF-16 refused), but returns false with the text Open would stop with
    // instead of stopping: for a tool that looks into the data and leaves the game's read to report it.
    static bool TryParse(const std::string& aPath, TiXmlDocument& aDocument, std::string& aError);
    void Close();

    void GoToElement(const std::string& aFirst, const std::string& aSecond = "",
                     const std::string& aThird = "");
    bool NextSiblingElement(const std::string& aName = "");
    bool TryChildElement(const std::string& aName);
    void GoToParentElement();

    // A new element owned by the caller; the insert functions insert copies of it.
    TiXmlElement* NewElement(const std::string& aName);
    void InsertElement(TiXmlElement*& aElement, const bool& aSave);
    void InsertInto(TiXmlElement*& aParent, TiXmlElement*& aChild);

    void CreateFile();
    // Fatal when the file cannot be written whole.
    void Save();
    // As Save, but a failure only returns false with the text Save would stop with, so that a
    // writer whose user's work is at stake can go on; the old file is left as it was.
    bool TrySave(std::string& aError);

    // The cursor, null after NextSiblingElement ran off the end. It may be a non-element node
    // (a comment) after NextSiblingElement without a name.
    TiXmlNode* GetCurrentNode() const { return myCurrentElement; }
    // The cursor when it is an element, otherwise null.
    TiXmlElement* GetCurrentElement() const;
    const std::string& GetFileName() const { return myFileName; }
    bool IsOpen() const { return myDocument != nullptr; }

private:
    TiXmlDocument* myDocument;
    TiXmlNode* myCurrentElement;
    TiXmlNode* myPreviousElement;
    std::string myFileName;
};

#include "XmlAttributes.h"
