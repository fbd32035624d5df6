#pragma once
// The keyed payload of a Message and the description of a GUI widget: a dictionary from text keys
// to values of a few kinds (int, float, bool, text, Vector2<float>, object pointers, records such
// as HighlightData or the key table). Writer and reader agree on a key's kind; each value keeps the
// kind it was written with, and reading it as another kind stops the program instead of
// reinterpreting the bytes.
//
// Copies share their values: copying a container copies the keys and references to the values
// (cheaply: the key table itself is shared until a copy changes its keys). Clear and Remove drop
// this container's references; a value lives as long as some copy still refers to it, so a
// receiver's copy never reads freed memory. Values are never changed in place.
//
// All integer kinds and enums are kept as int, floating kinds as float, and every text
// (std::string, string_view or zero-terminated chars) as text cut at the first zero byte. An object
// pointer reads back as the type it was written with or as any public, unambiguous base of it
// (converted as C++ converts it); any other type stops the program. Text is never read into a
// char array (there is no bound to cut it at): such a read does not compile. Used on any thread, one
// thread per container; copies on other threads may read the shared table at the same time.
#include "Assert.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace opaque
{
// The kind a value of type T is kept as.
template <typename T, typename Enable = void> struct StoredKind
{
    using Type = T;
};

template <typename T>
struct StoredKind<T, std::enable_if_t<(std::is_integral<T>::value && !std::is_same<T, bool>::value) ||
                                      std::is_enum<T>::value>>
{
    using Type = int;
};

template <typename T> struct StoredKind<T, std::enable_if_t<std::is_floating_point<T>::value>>
{
    using Type = float;
};

template <typename T, std::size_t N>
struct StoredKind<T[N], std::enable_if_t<!std::is_same<std::remove_cv_t<T>, char>::value>>
{
    using Type = std::array<std::remove_cv_t<T>, N>;
};

template <typename T>
struct IsText
    : std::integral_constant<
          bool, std::is_same<T, std::string>::value || std::is_same<T, std::string_view>::value ||
                    (std::is_pointer<std::decay_t<T>>::value &&
                     std::is_same<std::remove_cv_t<std::remove_pointer_t<std::decay_t<T>>>, char>::value)>
{
};

template <typename T> struct StoredKind<T, std::enable_if_t<IsText<T>::value>>
{
    using Type = std::string;
};

template <typename T>
struct IsClassPointer : std::integral_constant<bool, std::is_pointer<T>::value &&
                                                         std::is_class<std::remove_pointer_t<T>>::value>
{
};

// What TryGet accepts as its out value: anything but a char array, which text would overrun.
template <typename T>
struct IsReadable
    : std::integral_constant<bool, !(std::is_array<T>::value &&
                                     std::is_same<std::remove_cv_t<std::remove_extent_t<T>>, char>::value)>
{
};

// True, with aObject moved onto the base, when a pointer of type aStored (a pointer to a class)
// converts to aTarget (a pointer to one of its public, unambiguous bases).
bool ConvertToBase(const std::type_info& aStored, const std::type_info& aTarget, void*& aObject);

// Values that are plain memory and small are kept in the entry itself; texts in the entry's own
// string; anything else (records with a string, the key table) in a shared block of its own.
template <typename T>
struct IsInline
    : std::integral_constant<bool, std::is_trivially_copyable<T>::value && sizeof(T) <= 16 && alignof(T) <= 8>
{
};

class Value
{
public:
    virtual ~Value() = default;
};

template <typename T> class ValueOf : public Value
{
public:
    explicit ValueOf(T aValue) : myValue(std::move(aValue)) {}
    const T myValue;
};

// One key and its value. Copying an entry copies the value, which is never changed in place, so
// the copy reads what the original reads.
struct Entry
{
    template <typename Stored> void Assign(Stored aValue);
    template <typename Stored> const Stored& Read() const;

    std::string myKey;
    const std::type_info* myKind = nullptr;
    bool myIsClassPointer = false;
    alignas(8) unsigned char myInline[16] = {};
    std::string myText;
    std::shared_ptr<const Value> myBoxed;
};

// The key table itself, shared between copies of a container until one of them changes its keys
// (then that one takes a table of its own). Counted by hand so that the check for being the only
// holder is an acquire load, ordered after every other holder's last read. Tables are reused
// through a small store per thread, with their blocks, so a steady frame of messages allocates
// nothing.
class Dictionary
{
public:
    // In the order the keys were first set. A payload holds a handful of keys: one block, scanned,
    // beats a tree.
    std::vector<Entry> myEntries;
    std::atomic<int> myHolders{1};

    static Dictionary* Make();
    static void Recycle(Dictionary* aDictionary);
};

template <typename Stored> void Entry::Assign(Stored aValue)
{
    myKind = &typeid(Stored);
    myIsClassPointer = IsClassPointer<Stored>::value;
    myText.clear();
    myBoxed.reset();
    if constexpr (std::is_same<Stored, std::string>::value)
    {
        myText = std::move(aValue);
    }
    else if constexpr (IsInline<Stored>::value)
    {
        new (static_cast<void*>(myInline)) Stored(aValue);
    }
    else
    {
        myBoxed = std::make_shared<const ValueOf<Stored>>(std::move(aValue));
    }
}

template <typename Stored> const Stored& Entry::Read() const
{
    if constexpr (std::is_same<Stored, std::string>::value)
    {
        return myText;
    }
    else if constexpr (IsInline<Stored>::value)
    {
        return *std::launder(reinterpret_cast<const Stored*>(myInline));
    }
    else
    {
        return static_cast<const ValueOf<Stored>&>(*myBoxed).myValue;
    }
}

[[noreturn]] void WrongKind(std::string_view aKey, const std::type_info& aStored,
                            const std::type_info& aRequested);

// Chooses the constructor that makes a view (see OpaqueContainer).
struct ViewTag
{
};

template <typename T> typename StoredKind<T>::Type ToStored(const T& aValue)
{
    using Stored = typename StoredKind<T>::Type;
    if constexpr (std::is_same<T, std::string>::value || std::is_same<T, std::string_view>::value)
    {
        // Text ends at its first zero byte, as everywhere else in the game.
        const std::string_view text(aValue);
        return std::string(text.substr(0, text.find('\0')));
    }
    else if constexpr (IsText<T>::value)
    {
        const char* text = aValue;
        return std::string(text != nullptr ? text : "");
    }
    else if constexpr (std::is_array<T>::value)
    {
        Stored stored{};
        for (std::size_t i = 0; i < stored.size(); ++i)
        {
            stored[i] = aValue[i];
        }
        return stored;
    }
    else
    {
        return static_cast<Stored>(aValue);
    }
}

template <typename T> void FromStored(const typename StoredKind<T>::Type& aStored, T& aOut)
{
    if constexpr (std::is_array<T>::value)
    {
        for (std::size_t i = 0; i < aStored.size(); ++i)
        {
            aOut[i] = aStored[i];
        }
    }
    else
    {
        aOut = static_cast<T>(aStored);
    }
}
} // namespace opaque

class OpaqueContainer
{
public:
    OpaqueContainer();
    OpaqueContainer(const OpaqueContainer& aSource);
    // A view of aOwner's keys and values that holds no reference of its own: it must not outlive
    // aOwner, and aOwner must not change while it lives. A copy of a view is an ordinary copy, and
    // a view that is written to takes a table of its own first. The post office hands its
    // receivers views of the message it holds for the delivery.
    OpaqueContainer(const OpaqueContainer& aOwner, opaque::ViewTag)
        : myDictionary(aOwner.myDictionary), myIsView(myDictionary != nullptr)
    {
    }
    OpaqueContainer& operator=(const OpaqueContainer& aSource);
    // Inline, with the view's constructor: every receiver of a message makes and drops a view.
    virtual ~OpaqueContainer()
    {
        if (myDictionary != nullptr && !myIsView)
        {
            Release();
        }
    }

    // Stores a copy of the value under the key; a key set again takes the new value.
    template <typename T> void Set(std::string_view aKey, const T& aValue);

    // False, and aOut untouched, when the key is missing.
    template <typename T>
    std::enable_if_t<opaque::IsReadable<T>::value, bool> TryGet(std::string_view aKey, T& aOut) const;

    // Stops the program when the key is missing.
    void Remove(std::string_view aKey);

    // Only a key that is already there is replaced; false and nothing stored otherwise.
    template <typename T> bool Replace(std::string_view aKey, const T& aValue);

    void Clear();

    bool HasKey(std::string_view aKey) const;
    int Count() const;
    std::vector<std::string> GetKeys() const;

private:
    // The entry of the key, made (in key order) when missing, in a table of this container's own.
    opaque::Entry& Slot(std::string_view aKey);
    const opaque::Entry* Find(std::string_view aKey) const;
    std::vector<opaque::Entry>& Writable();
    void Release();

    // Null while the container holds no key.
    opaque::Dictionary* myDictionary;
    // A view holds no reference of myDictionary (see the view constructor).
    bool myIsView;
};

template <typename T> void OpaqueContainer::Set(std::string_view aKey, const T& aValue)
{
    Slot(aKey).Assign(opaque::ToStored(aValue));
}

namespace opaque
{
// Keys are short program texts: the length and the first letter settle most misses without a
// library call.
inline bool SameKey(const std::string& aKey, std::string_view aWanted)
{
    const std::size_t size = aKey.size();
    if (size != aWanted.size() || (size > 0 && aKey[0] != aWanted[0]))
    {
        return false;
    }
    const char* key = aKey.data();
    for (std::size_t i = 1; i < size; ++i)
    {
        if (key[i] != aWanted[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace opaque

inline const opaque::Entry* OpaqueContainer::Find(std::string_view aKey) const
{
    if (myDictionary != nullptr)
    {
        for (const opaque::Entry& entry : myDictionary->myEntries)
        {
            if (opaque::SameKey(entry.myKey, aKey))
            {
                return &entry;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::enable_if_t<opaque::IsReadable<T>::value, bool> OpaqueContainer::TryGet(std::string_view aKey,
                                                                             T& aOut) const
{
    using Stored = typename opaque::StoredKind<T>::Type;
    const opaque::Entry* entry = Find(aKey);
    if (entry == nullptr)
    {
        return false;
    }
    if (entry->myKind != &typeid(Stored) && *entry->myKind != typeid(Stored))
    {
        if constexpr (opaque::IsClassPointer<Stored>::value)
        {
            if (entry->myIsClassPointer)
            {
                void* object = nullptr;
                std::memcpy(&object, entry->myInline, sizeof(object));
                if (opaque::ConvertToBase(*entry->myKind, typeid(Stored), object))
                {
                    aOut = static_cast<Stored>(object);
                    return true;
                }
            }
        }
        opaque::WrongKind(aKey, *entry->myKind, typeid(Stored));
    }
    opaque::FromStored<T>(entry->Read<Stored>(), aOut);
    return true;
}

template <typename T> bool OpaqueContainer::Replace(std::string_view aKey, const T& aValue)
{
    if (!HasKey(aKey))
    {
        return false;
    }
    Remove(aKey);
    Set(aKey, aValue);
    return true;
}
