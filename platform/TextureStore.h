#pragma once
// The textures of an engine, as the CPU holds them: handle -> decoded pixels. Both back ends
// keep their textures here; the GL back end also reads the queue of uploads and frees that the
// drawing thread works off at the start of a scene. Any thread may load, free or look up at any
// time (one lock). A texture's pixels never change after it is made, so a pointer to them
// stays valid, without the lock, for as long as the handle is not freed.
#include "HGE.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class TextureStore
{
public:
    struct Texture
    {
        int myWidth = 0;
        int myHeight = 0;
        std::vector<DWORD> myPixels;
    };

    // What the drawing thread has to do with its GL textures, in the order it happened.
    struct Change
    {
        HTEXTURE myHandle;
        std::shared_ptr<const Texture> myTexture; // null: the handle was freed
    };

    // The file a game path names ("Data\\Tiles\\x.dds", resolved as Paths.h says), or "" when
    // no such file exists.
    static std::string ResolvePath(const std::string& aGamePath);
    // Reads a whole file; false when it cannot be read.
    static bool ReadFile(const std::string& aPath, std::vector<uint8_t>& aBytes);

    // 0 when the file is missing or not a DDS image we can read; aError then says why.
    HTEXTURE LoadFile(const std::string& aGamePath, std::string& aError);
    HTEXTURE LoadMemory(const uint8_t* aData, size_t aSize, std::string& aError);
    HTEXTURE Create(const DWORD* aPixels, int aWidth, int aHeight);
    // False for 0 or an unknown handle.
    bool Free(HTEXTURE aHandle);
    std::shared_ptr<const Texture> Find(HTEXTURE aHandle) const;
    // 0 / null for an unknown handle.
    int GetWidth(HTEXTURE aHandle) const;
    int GetHeight(HTEXTURE aHandle) const;
    const DWORD* GetPixels(HTEXTURE aHandle) const;
    int Count() const;
    // Forgets every texture (the caller drops its GL textures itself).
    void Clear();

    // Only the GL back end queues changes; the recording one has no use for them.
    void SetQueueChanges(bool aQueue);
    void TakeChanges(std::vector<Change>& aChanges);

private:
    HTEXTURE Add(std::shared_ptr<Texture> aTexture);

    mutable std::mutex myMutex;
    std::unordered_map<HTEXTURE, std::shared_ptr<const Texture>> myTextures;
    std::vector<Change> myChanges;
    HTEXTURE myNextHandle = 1;
    bool myQueueChanges = false;
};
