/*
 * Keeps values of mixed kinds under string keys, each held by a shared pointer to a const value.
 * Store and Find work on that untyped base, and a read as the wrong kind ends in WrongKind, which
 * stops the program.
 */
#include "OpaqueContainer.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>

namespace
{
std::string ReadableName(const std::type_info& aType)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : aType.name();
    // The demangled text is malloc'd, so it is freed here, after the copy into name; on failure it
    // is null, which free accepts.
    std::free(demangled);
    return name;
}
} // namespace

namespace opaque
{
void WrongKind(const std::string& aKey, const std::type_info& aStored, const std::type_info& aRequested)
{
    std::fprintf(stderr, "Key \"%s\" holds %s and was read as %s\n", aKey.c_str(),
                 ReadableName(aStored).c_str(), ReadableName(aRequested).c_str());
    std::fflush(stderr);
    ASSERT(false && "Value read as another kind than it was written with");
    // Ends the program even where ASSERT lets execution continue, so no caller gets a value of the
    // wrong kind.
    std::abort();
}
} // namespace opaque

OpaqueContainer::OpaqueContainer() = default;

// Copies share the stored values; storing under a key later changes one container only.
OpaqueContainer::OpaqueContainer(const OpaqueContainer& aSource) = default;

OpaqueContainer& OpaqueContainer::operator=(const OpaqueContainer& aSource) = default;

OpaqueContainer::~OpaqueContainer() = default;

// The key must be present, as erase needs a valid entry.
void OpaqueContainer::Remove(const std::string& aKey)
{
    auto found = myDictionary.find(aKey);
    ASSERT(found != myDictionary.end() && "Key not in dictonary");
    myDictionary.erase(found);
}

void OpaqueContainer::Clear()
{
    myDictionary.clear();
}

bool OpaqueContainer::HasKey(const std::string& aKey) const
{
    return myDictionary.find(aKey) != myDictionary.end();
}

int OpaqueContainer::Count() const
{
    return static_cast<int>(myDictionary.size());
}

std::vector<std::string> OpaqueContainer::GetKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(myDictionary.size());
    for (const auto& entry : myDictionary)
    {
        keys.push_back(entry.first);
    }
    return keys;
}

void OpaqueContainer::Store(const std::string& aKey, std::shared_ptr<const opaque::Value> aValue)
{
    // An existing key gets its value replaced.
    myDictionary[aKey] = std::move(aValue);
}

const opaque::Value* OpaqueContainer::Find(const std::string& aKey) const
{
    auto found = myDictionary.find(aKey);
    return found != myDictionary.end() ? found->second.get() : nullptr;
}
