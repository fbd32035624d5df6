#include "messaging/OpaqueContainer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>

namespace
{
const std::size_t FIRST_CAPACITY = 4;
// A table that grew past this (a widget's description) is freed rather than kept for reuse.
const std::size_t LARGEST_KEPT_CAPACITY = 16;
// Tables kept for reuse per thread: more than a heavy frame's messages, so that a steady stream
// of them allocates nothing; a peak's tables are kept for the next, as the queue keeps its slots.
// Under AddressSanitizer nothing is kept, so that a view read after its owner let go of the table
// is reported rather than reading a reused one.
#if defined(__SANITIZE_ADDRESS__)
#define OPAQUE_KEEPS_TABLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPAQUE_KEEPS_TABLES 0
#endif
#endif
#ifndef OPAQUE_KEEPS_TABLES
#define OPAQUE_KEEPS_TABLES 1
#endif
const std::size_t KEPT_TABLES = OPAQUE_KEEPS_TABLES ? 16384 : 0;

// The tables a thread freed, for it to reuse. A table freed on one thread may be reused on
// another: it passes through the freeing thread's store only, whose holder count showed it free.
struct TableStore
{
    TableStore();
    ~TableStore();
    std::vector<opaque::Dictionary*> myTables;
};

// 0 before the thread's store is made, 1 while it lives, 2 once the thread's end destroyed it
// (a table freed after that, by a static object's destructor, is deleted at once).
thread_local int ourStoreState = 0;

TableStore& Store()
{
    thread_local TableStore store;
    return store;
}

TableStore::TableStore()
{
    ourStoreState = 1;
}

TableStore::~TableStore()
{
    ourStoreState = 2;
    for (opaque::Dictionary* table : myTables)
    {
        delete table;
    }
}

template <typename Entries> auto FindEntry(Entries& aEntries, std::string_view aKey)
{
    for (auto entry = aEntries.begin(); entry != aEntries.end(); ++entry)
    {
        if (opaque::SameKey(entry->myKey, aKey))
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

Dictionary* Dictionary::Make()
{
    if (ourStoreState != 2)
    {
        std::vector<Dictionary*>& tables = Store().myTables;
        if (!tables.empty())
        {
            Dictionary* table = tables.back();
            tables.pop_back();
            table->myHolders.store(1, std::memory_order_relaxed);
            return table;
        }
    }
    Dictionary* table = new Dictionary();
    table->myEntries.reserve(FIRST_CAPACITY);
    return table;
}

void Dictionary::Recycle(Dictionary* aDictionary)
{
    aDictionary->myEntries.clear();
    if (ourStoreState != 2 && aDictionary->myEntries.capacity() <= LARGEST_KEPT_CAPACITY)
    {
        std::vector<Dictionary*>& tables = Store().myTables;
        if (tables.size() < KEPT_TABLES)
        {
            tables.push_back(aDictionary);
            return;
        }
    }
    delete aDictionary;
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
        myDictionary->myHolders.fetch_add(1, std::memory_order_relaxed);
    }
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

void OpaqueContainer::Remove(std::string_view aKey)
{
    ASSERT(HasKey(aKey) && "Key not in dictonary");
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
            keys.push_back(entry.myKey);
        }
    }
    // The table keeps its keys as they came; the list is in byte order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

opaque::Entry& OpaqueContainer::Slot(std::string_view aKey)
{
    auto& entries = Writable();
    const auto found = FindEntry(entries, aKey);
    if (found != entries.end())
    {
        return *found;
    }
    opaque::Entry& entry = entries.emplace_back();
    entry.myKey.assign(aKey.data(), aKey.size());
    return entry;
}

std::vector<opaque::Entry>& OpaqueContainer::Writable()
{
    if (myDictionary == nullptr)
    {
        myDictionary = opaque::Dictionary::Make();
    }
    else if (myIsView || myDictionary->myHolders.load(std::memory_order_acquire) != 1)
    {
        opaque::Dictionary* own = opaque::Dictionary::Make();
        own->myEntries = myDictionary->myEntries;
        Release();
        myDictionary = own;
    }
    return myDictionary->myEntries;
}

void OpaqueContainer::Release()
{
    if (myDictionary != nullptr && !myIsView &&
        myDictionary->myHolders.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        opaque::Dictionary::Recycle(myDictionary);
    }
    myDictionary = nullptr;
    myIsView = false;
}
