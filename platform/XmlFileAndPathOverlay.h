#pragma once
// A seam under the game's reading and writing of its XML data files and its path look-ups, for
// the fuzz harnesses alone: the game never sets it, and with none set every file and every path
// comes from the disk. It covers the XML documents only (their read and their save); pictures,
// sounds and fonts are always read from the disk. A harness that runs a whole scene for each of
// thousands of inputs sets one, so that the one file an input changes is read from the input's
// bytes (no copy of the game folder per input), and so that it learns each file the game saved
// and puts back only those; it may also keep the answers of path look-ups, which a scene asks of
// the disk thousands of times. It is a pointer that only linked code can set, not a switch the
// shipped program reads from its environment; the cost to the game is one load of a null pointer
// per file and per path look-up.
#include <string>

namespace platform
{
class XmlFileAndPathOverlay
{
public:
    virtual ~XmlFileAndPathOverlay() = default;
    // The whole file at aPath (as ResolvePath gave it) into aBytes when the overlay holds it;
    // false sends the reader to the disk. Called from any thread.
    virtual bool Read(const std::string& aPath, std::string& aBytes) = 0;
    // aPath (as ResolveWritePath gave it) was just written whole on disk. Any thread.
    virtual void Written(const std::string& aPath) = 0;
    // ResolvePath's answer for aPath; aResolve finds it on disk. An overlay over a folder that
    // changes only by the game's saves may keep the answers until the next save. Any thread.
    virtual std::string Resolve(const std::string& aPath, std::string (*aResolve)(const std::string&))
    {
        return aResolve(aPath);
    }
};

// Set before any thread reads a file, and cleared only after every such thread has ended; null
// (the default) reads and writes the disk alone.
void SetXmlFileAndPathOverlay(XmlFileAndPathOverlay* aOverlay);
XmlFileAndPathOverlay* GetXmlFileAndPathOverlay();
} // namespace platform
