/*
 * Keeps keyed values in a counted table that containers share until one of them writes. Reads go
 * through Find and leave the table alone, while Store and Remove first ask Writable for a table
 * that no other container holds. Release gives up the container's hold and deletes the table with
 * the last one. Views stay out of the count, so they neither keep a table alive nor delete it.
 */
#include "messaging/OpaqueContainer.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>

namespace
{
const std::size_t FIRST_CAPACITY = 4;

// Compares sizes first so that most mismatches cost no byte comparison. A missing key gives end(),
// which callers must test before using the result.
template <typename Entries> auto FindEntry(Entries& aEntries, std::string_view aKey)
{
    for (auto entry = aEntries.begin(); entry != aEntries.end(); ++entry)
    {
        if (entry->first.size() == aKey.size() && std::string_view(entry->first) == aKey)
        {
            return entry;
        }
    }
    return aEntries.end();
}

std::string ReadableName(const std::type_info& aType)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : aType.name();
    // The demangler allocates its result with malloc, so it is freed here rather than deleted;
    // freeing null after a failure does nothing.
    std::free(demangled);
    return name;
}
} // namespace

namespace opaque
{
bool ConvertToBase(const std::type_info& aStored, const std::type_info& aTarget, void*& aObject)
{
    // The same match a handler for aTarget makes when a pointer of type aStored is thrown: public,
    // unambiguous bases only, virtual bases found through the object, null staying null, and no
    // const taken away.
    return aTarget.__do_catch(&aStored, &aObject, 1);
}

void WrongKind(std::string_view aKey, const std::type_info& aStored, const std::type_info& aRequested)
{
    std::fprintf(stderr, "Key \"%.*s\" holds %s and was read as %s\n", static_cast<int>(aKey.size()),
                 aKey.data(), ReadableName(aStored).c_str(), ReadableName(aRequested).c_str());
    std::fflush(stderr);
    ASSERT(false && "Value read as another kind than it was written with");
    std::abort();
}
} // namespace opaque

OpaqueContainer::OpaqueContainer() : myDictionary(nullptr), myIsView(false) {}

OpaqueContainer::OpaqueContainer(const OpaqueContainer& aSource)
    : myDictionary(aSource.myDictionary), myIsView(false)
{
    if (myDictionary != nullptr)
    {
        // Relaxed is enough for taking a hold: the source already keeps the table alive, and
        // nothing is read on the strength of the new count.
        myDictionary->myHolders.fetch_add(1, std::memory_order_relaxed);
    }
}

// A view of an empty container has no table to borrow, so it starts as an ordinary empty
// container.
OpaqueContainer::OpaqueContainer(const OpaqueContainer& aOwner, opaque::ViewTag)
    : myDictionary(aOwner.myDictionary), myIsView(myDictionary != nullptr)
{
}

OpaqueContainer& OpaqueContainer::operator=(const OpaqueContainer& aSource)
{
    if (aSource.myDictionary != nullptr)
    {
        aSource.myDictionary->myHolders.fetch_add(1, std::memory_order_relaxed);
    }
    Release();
    myDictionary = aSource.myDictionary;
    return *this;
}

OpaqueContainer::~OpaqueContainer()
{
    Release();
}

void OpaqueContainer::Remove(std::string_view aKey)
{
    ASSERT(HasKey(aKey) && "Key not in dictonary");
    // Writable comes before the search, since it may move this container to another table and an
    // entry found earlier would belong to the old one.
    auto& entries = Writable();
    entries.erase(FindEntry(entries, aKey));
}

void OpaqueContainer::Clear()
{
    Release();
}

bool OpaqueContainer::HasKey(std::string_view aKey) const
{
    return Find(aKey) != nullptr;
}

int OpaqueContainer::Count() const
{
    return myDictionary != nullptr ? static_cast<int>(myDictionary->myEntries.size()) : 0;
}

std::vector<std::string> OpaqueContainer::GetKeys() const
{
    std::vector<std::string> keys;
    if (myDictionary != nullptr)
    {
        keys.reserve(myDictionary->myEntries.size());
        for (const auto& entry : myDictionary->myEntries)
        {
            keys.push_back(entry.first);
        }
    }
    return keys;
}

void OpaqueContainer::Store(std::string_view aKey, std::shared_ptr<const opaque::Value> aValue)
{
    auto& entries = Writable();
    const auto found = FindEntry(entries, aKey);
    if (found != entries.end())
    {
        found->second = std::move(aValue);
        return;
    }
    // Inserting before the first key that is not smaller keeps the table sorted: "b" added to "a"
    // and "c" stops at "c" and lands between them.
    auto place = entries.begin();
    while (place != entries.end() && std::string_view(place->first) < aKey)
    {
        ++place;
    }
    entries.emplace(place, std::string(aKey), std::move(aValue));
}

// The result is borrowed from the table, so it must not be kept across a Set, Remove or Clear of
// its key.
const opaque::Value* OpaqueContainer::Find(std::string_view aKey) const
{
    if (myDictionary == nullptr)
    {
        return nullptr;
    }
    const auto found = FindEntry(myDictionary->myEntries, aKey);
    return found != myDictionary->myEntries.end() ? found->second.get() : nullptr;
}

std::vector<opaque::Dictionary::Entry>& OpaqueContainer::Writable()
{
    if (myDictionary == nullptr)
    {
        myDictionary = new opaque::Dictionary();
        myDictionary->myEntries.reserve(FIRST_CAPACITY);
    }
    else if (myIsView || myDictionary->myHolders.load(std::memory_order_acquire) != 1)
    {
        opaque::Dictionary* own = new opaque::Dictionary();
        // Copies the keys and the references, not the values. It happens before Release because
        // that may drop the last hold on the old table. With two holders the old count falls to 1,
        // and the new table starts at 1 for this container.
        own->myEntries = myDictionary->myEntries;
        Release();
        myDictionary = own;
    }
    return myDictionary->myEntries;
}

void OpaqueContainer::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. A
    // view skips the subtraction altogether.
    if (myDictionary != nullptr && !myIsView &&
        myDictionary->myHolders.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        delete myDictionary;
    }
    myDictionary = nullptr;
    myIsView = false;
}
