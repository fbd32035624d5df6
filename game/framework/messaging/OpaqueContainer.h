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
#include <functional>
#include <memory>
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

class Value
{
public:
    virtual ~Value() = default;
    virtual const std::type_info& Kind() const = 0;
    // Only object pointers convert; every other kind reads back as itself alone.
    virtual bool AsBase(const std::type_info& aTarget, void*& aObject) const = 0;
};

template <typename T> class ValueOf : public Value
{
public:
    explicit ValueOf(const T& aValue) : myValue(aValue) {}
    const std::type_info& Kind() const override { return typeid(T); }
    bool AsBase(const std::type_info& aTarget, void*& aObject) const override
    {
        if constexpr (IsClassPointer<T>::value)
        {
            aObject = const_cast<void*>(static_cast<const void*>(myValue));
            return ConvertToBase(typeid(T), aTarget, aObject);
        }
        else
        {
            (void)aTarget;
            (void)aObject;
            return false;
        }
    }

    const T myValue;
};

// The key table itself, shared between copies of a container until one of them changes its keys
// (then that one takes a table of its own). Counted by hand so that the check for being the only
// holder is an acquire load, ordered after every other holder's last read.
class Dictionary
{
public:
    using Entry = std::pair<std::string, std::shared_ptr<const Value>>;
    // Sorted by key as bytes. A payload holds a handful of keys: one block, scanned, beats a tree.
    std::vector<Entry> myEntries;
    std::atomic<int> myHolders{1};
};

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
        const std::string text(aValue);
        return std::string(text.c_str());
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
    OpaqueContainer(const OpaqueContainer& aOwner, opaque::ViewTag);
    OpaqueContainer& operator=(const OpaqueContainer& aSource);
    virtual ~OpaqueContainer();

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
    void Store(std::string_view aKey, std::shared_ptr<const opaque::Value> aValue);
    const opaque::Value* Find(std::string_view aKey) const;
    std::vector<opaque::Dictionary::Entry>& Writable();
    void Release();

    // Null while the container holds no key.
    opaque::Dictionary* myDictionary;
    // A view holds no reference of myDictionary (see the view constructor).
    bool myIsView;
};

template <typename T> void OpaqueContainer::Set(std::string_view aKey, const T& aValue)
{
    using Stored = typename opaque::StoredKind<T>::Type;
    Store(aKey, std::make_shared<const opaque::ValueOf<Stored>>(opaque::ToStored(aValue)));
}

template <typename T>
std::enable_if_t<opaque::IsReadable<T>::value, bool> OpaqueContainer::TryGet(std::string_view aKey,
                                                                             T& aOut) const
{
    using Stored = typename opaque::StoredKind<T>::Type;
    const opaque::Value* value = Find(aKey);
    if (value == nullptr)
    {
        return false;
    }
    if (value->Kind() != typeid(Stored))
    {
        if constexpr (opaque::IsClassPointer<Stored>::value)
        {
            void* object = nullptr;
            if (value->AsBase(typeid(Stored), object))
            {
                aOut = static_cast<Stored>(object);
                return true;
            }
        }
        opaque::WrongKind(aKey, value->Kind(), typeid(Stored));
    }
    opaque::FromStored<T>(static_cast<const opaque::ValueOf<Stored>*>(value)->myValue, aOut);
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
