#include "XmlDocument.h"

#include "Paths.h"
#include "XmlFileAndPathOverlay.h"

#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string NodeName(const TiXmlNode* aNode)
{
    return aNode != nullptr && aNode->Value() != nullptr ? aNode->Value() : "";
}

// TinyXML reads a few bytes past the end of its text when a file ends inside a UTF-8 sequence; our
// own copy of the file with zeros after it keeps every such read inside the buffer.
const size_t PARSE_PADDING = 16;

// The file's bytes as they are on disk into aText, with room for the padding after them; their
// count in aSize. False, with aReason, when it is not a regular file or cannot be read.
bool ReadFromDisk(const std::string& aPath, std::vector<char>& aText, size_t& aSize, std::string& aReason)
{
    // Opened without waiting, so that a pipe or a device is only looked at, never read from; one
    // open and one block read, as a loading scene opens a hundred small files.
    const int file = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
    {
        return false;
    }
    struct stat info;
    bool ok = ::fstat(file, &info) == 0;
    if (ok && !S_ISREG(info.st_mode))
    {
        aReason = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ok = false;
    }
    size_t size = 0;
    if (ok)
    {
        aText.resize(size_t(info.st_size) + PARSE_PADDING);
        while (ok && size < size_t(info.st_size))
        {
            const ssize_t got = ::read(file, aText.data() + size, size_t(info.st_size) - size);
            ok = got > 0 || (got < 0 && errno == EINTR);
            size += got > 0 ? size_t(got) : 0;
        }
    }
    ::close(file);
    aSize = size;
    return ok;
}

// The whole file (from a harness's overlay when one holds it, else from the disk) with its line
// ends made "\n" (as TinyXML's own file loading does), then the padding; false, with aReason, when
// it is not a regular file or cannot be read.
bool ReadForParsing(const std::string& aPath, std::vector<char>& aText, std::string& aReason)
{
    size_t size = 0;
    platform::XmlFileAndPathOverlay* overlay = platform::GetXmlFileAndPathOverlay();
    std::string held;
    if (overlay != nullptr && overlay->Read(aPath, held))
    {
        aText.assign(held.begin(), held.end());
        size = held.size();
    }
    else if (!ReadFromDisk(aPath, aText, size, aReason))
    {
        return false;
    }
    // In place: the text only gets shorter.
    char* const begin = aText.data();
    char* const end = begin + size;
    char* out = std::find(begin, end, '\r');
    for (const char* in = out; in < end; ++in)
    {
        if (*in == '\r')
        {
            *out++ = '\n';
            if (in + 1 < end && in[1] == '\n')
            {
                ++in;
            }
        }
        else
        {
            *out++ = *in;
        }
    }
    aText.resize(size_t(out - begin));
    aText.insert(aText.end(), PARSE_PADDING, '\0');
    return true;
}

// The encoding of a file saved in 16 or 32 bits a character (by its byte order mark, or by the
// zero bytes around its first "<"), or null for a file of bytes. aText holds the padding after it.
const char* WideEncoding(const std::vector<char>& aText)
{
    const size_t size = aText.size() - PARSE_PADDING;
    const auto at = [&](size_t aIndex)
    { return aIndex < size ? static_cast<unsigned char>(aText[aIndex]) : 0x100u; };
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0)
    {
        return "UTF-32 (little-endian)";
    }
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
    {
        return "UTF-32 (big-endian)";
    }
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0))
    {
        return "UTF-16 (little-endian)";
    }
    if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<'))
    {
        return "UTF-16 (big-endian)";
    }
    return nullptr;
}

// A save that was killed leaves its temporary file ("<target>.tmp<pid>-<n>") beside the target.
// Those of processes that no longer run are removed; a running one may be saving right now.
void RemoveStaleTemporaries(const std::string& aTarget)
{
    namespace fs = std::filesystem;
    const fs::path target(aTarget);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
        {
            continue;
        }
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || rest.find_first_not_of("0123456789") != dash ||
            rest.find_first_not_of("0123456789", dash + 1) != std::string::npos)
        {
            continue;
        }
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid > 0 && pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// The rename itself is only durable once the folder is on disk too.
bool SyncFolderOf(const std::string& aTarget)
{
    const std::filesystem::path folder = std::filesystem::path(aTarget).parent_path();
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
    {
        return false;
    }
    const bool ok = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return ok;
}

// Writes the text to a temporary file beside the target and renames it over the target only
// once every byte is on disk, so a crash, a full disk or a refused write leaves the old file as
// it was. aReason says why it failed.
bool WriteWhole(const std::string& aPath, const std::string& aText, std::string& aReason)
{
    const std::string target = platform::ResolveWritePath(aPath);
    RemoveStaleTemporaries(target);
    // Unique per process and per save, so two documents saving the same file at once never
    // write into each other's temporary file.
    static std::atomic<unsigned> ourSaveCount{0};
    const std::string temporary =
        target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(ourSaveCount.fetch_add(1));
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr)
    {
        aReason = std::strerror(errno);
        return false;
    }
    errno = 0;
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
        aReason = errno != 0 ? std::strerror(errno) : "the file could not be written whole";
        std::remove(temporary.c_str());
        return false;
    }
    // The new file is whole; a folder that cannot be synced does not undo that.
    SyncFolderOf(target);
    if (platform::XmlFileAndPathOverlay* overlay = platform::GetXmlFileAndPathOverlay())
    {
        overlay->Written(target);
    }
    return true;
}
} // namespace

XmlDocument::XmlDocument(const std::string& aPath)
    : myDocument(nullptr), myCurrentElement(nullptr), myPreviousElement(nullptr)
{
    Open(aPath);
}

XmlDocument::XmlDocument(const std::string& aPath, Fresh)
    : myDocument(nullptr), myCurrentElement(nullptr), myPreviousElement(nullptr), myFileName(aPath)
{
    CreateFile();
}

XmlDocument::~XmlDocument()
{
    Close();
}

void XmlDocument::Open(const std::string& aPath)
{
    Close();
    myFileName = aPath;
    // Held here until it has parsed: a fatal stop that unwinds (a hook that throws) leaves nothing
    // behind.
    std::unique_ptr<TiXmlDocument> document = std::make_unique<TiXmlDocument>();
    std::string error;
    if (!TryParse(aPath, *document, error))
    {
        FatalError(error);
    }
    myDocument = document.release();
    // The cursor stays where it was; after a reopen the caller sets it again.
}

bool XmlDocument::TryParse(const std::string& aPath, TiXmlDocument& aDocument, std::string& aError)
{
    aDocument.Clear();
    const std::string resolved = platform::ResolvePath(aPath);
    std::vector<char> text;
    std::string reason;
    if (!ReadForParsing(resolved, text, reason))
    {
        aError = "Could not open file [" + aPath + "]" + (reason.empty() ? "" : "\n" + reason);
        return false;
    }
    aDocument.SetValue(resolved.c_str());
    const char* const encoding = WideEncoding(text);
    if (encoding != nullptr)
    {
        // TinyXML stops at the first zero byte and calls the file empty.
        aError = "Could not open file [" + aPath + "]\n" + DataLocation(aPath, 1) + ": it is saved as " +
                 encoding + "; the game reads only UTF-8 (or plain ASCII) files";
        return false;
    }
    aDocument.Parse(text.data(), nullptr, TIXML_DEFAULT_ENCODING);
    if (aDocument.Error())
    {
        // The file is there but does not parse: say where the parser gave up and why.
        const int row = aDocument.ErrorRow();
        const std::string column = row > 0 ? ", column " + std::to_string(aDocument.ErrorCol()) : "";
        aError = "Could not open file [" + aPath + "]\n" + DataLocation(aPath, row) + column + ": " +
                 aDocument.ErrorDesc();
        aDocument.Clear();
        return false;
    }
    return true;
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
    std::string error;
    if (!TrySave(error))
    {
        FatalError(error);
    }
}

bool XmlDocument::TrySave(std::string& aError)
{
    if (!platform::IsSafeWritePath(myFileName))
    {
        aError = "Could not save file [" + myFileName + "]\nrefused to write outside the game folder";
        return false;
    }
    std::string reason = "no document is open";
    if (myDocument != nullptr)
    {
        TiXmlPrinter printer;
        myDocument->Accept(&printer);
        if (WriteWhole(myFileName, printer.Str(), reason))
        {
            return true;
        }
    }
    aError = "Could not save file [" + myFileName + "]\n" + reason;
    return false;
}
