#pragma once
// The settings of Config.xml's "Settings" element: screen size, full screen and the debug
// flag. WinMain reads them once at start-up into its own local and hands a pointer through
// GameContext::mySettings; after that they are only read (main thread, loading threads).

class XmlDocument;

struct ConfigSettings
{
    ConfigSettings() : myScreenWidth(0), myScreenHeight(0), myIsFullscreen(false), myIsDebug(false) {}

    // Reads "Resolution", "Fullscreen" and "Debug" under "Settings" of an open Config.xml. A
    // missing element or attribute stops the program with the XML reader's error box.
    void Read(XmlDocument& aDocument);

    // "Resolution"'s width and height under the cursor ("Settings"): a size the window cannot
    // have is a fatal error naming the file, the element, the attribute and its text.
    static void ReadResolution(XmlDocument& aDocument, unsigned int& aWidth, unsigned int& aHeight);

    // The widest and tallest window SDL opens: past it the window is refused.
    static const int LARGEST_SIDE = 16384;

    unsigned int myScreenWidth;
    unsigned int myScreenHeight;
    bool myIsFullscreen;
    bool myIsDebug;
};
