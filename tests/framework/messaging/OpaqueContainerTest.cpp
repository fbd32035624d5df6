/*
 * Puts values of many kinds into a string-keyed container with Set and reads them back with
 * TryGet, where the type of the out argument decides which kind is asked for. A read can end in
 * three ways, which the tests keep apart: a fitting kind fills the out value and returns true, an
 * absent key returns false and leaves it alone, and an unfitting kind ends the process, so those
 * cases are death tests. Later tests cover copies, which must not feel changes made to one
 * another, and pointers read as base classes, where the address may have to move. Containers are
 * local to each test, so no state passes between tests.
 */
#include "messaging/OpaqueContainer.h"
#include "containers/Vector2.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace
{
// Mixes three member types, so a copy that stopped short or used wrong offsets would show in at
// least one member.
struct Record
{
    int myMode;
    float myRange;
    bool myEnabled;
};

// A scoped enum does not convert to int by itself, so the container has to do the conversion both
// ways. GREEN is 1, which differs from the zero value RED that the reading variable starts with.
enum class Colour
{
    RED,
    GREEN
};

// A hierarchy with the shapes that move a base away from the object's address: a second base, a
// virtual base, and a base reached by two ways (ambiguous) or privately.
struct Functor
{
    virtual ~Functor() = default;
    int myFunctorMark = 11;
};
struct Named
{
    virtual ~Named() = default;
    int myNameMark = 22;
};
// With a virtual base the place of Functor depends on the complete object, so converting an Actor
// or Hero pointer to it has to look into a live object.
struct Actor : virtual Functor
{
    int myActorMark = 33;
};
// Named and Actor both hold data and cannot both begin at the address of the Hero, so at least one
// of the two conversions must change the pointer.
struct Hero : Named, Actor
{
    int myHeroMark = 44;
};
struct Left : Named
{
};
struct Right : Named
{
};
// Left and Right each bring their own Named part, so a Twice pointer has two candidates for Named
// and the language refuses the conversion.
struct Twice : Left, Right
{
};
struct Hidden : private Named
{
};

// Answers at compile time whether TryGet accepts an out value of type T. The primary template says
// no; the specialisation below is chosen just when the call expression is well formed. It sees a
// refusal made in the declaration of TryGet, while an error inside the function's body would not
// turn into false here.
template <typename T, typename = void> struct CanTryGet : std::false_type
{
};
template <typename T>
struct CanTryGet<T, std::void_t<decltype(std::declval<const OpaqueContainer&>().TryGet(
                        std::string(), std::declval<T&>()))>> : std::true_type
{
};

// The marker survives when the key is absent, so callers can tell a missing key ("<missing>") from
// stored empty text ("").
std::string TextOf(const OpaqueContainer& aContainer, const std::string& aKey)
{
    std::string text = "<missing>";
    aContainer.TryGet(aKey, text);
    return text;
}
} // namespace

TEST(OpaqueContainer, EveryKindReadsBackAsWritten)
{
    OpaqueContainer container;
    unsigned char keys[256] = {};
    // One entry near the start and the very last one are set, so a copy that ended before byte 255
    // would fail. Entry 0x12, next to a set one, must still read 0.
    keys[0x11] = 1;
    keys[255] = 1;
    int object = 0;
    container.Set("int", -7);
    container.Set("float", 2.5f);
    container.Set("bool", true);
    container.Set("text", std::string("walk"));
    // The literal arrives as a char array but is read back as a std::string, the same way as the
    // text above.
    container.Set("literal", "crosshair");
    container.Set("Position", Vector2<float>(12.0f, -3.5f));
    container.Set("functron-func", &object);
    container.Set("Highlight-Data", Record{3, 1.5f, true});
    container.Set("Keys", keys);

    // The out variables start with values that differ from the stored ones, so a read that
    // returned true without writing would be caught.
    int i = 0;
    float f = 0.0f;
    bool b = false;
    Vector2<float> v;
    int* pointer = nullptr;
    Record record{};
    unsigned char readKeys[256] = {};
    EXPECT_TRUE(container.TryGet("int", i));
    EXPECT_TRUE(container.TryGet("float", f));
    EXPECT_TRUE(container.TryGet("bool", b));
    EXPECT_TRUE(container.TryGet("Position", v));
    EXPECT_TRUE(container.TryGet("functron-func", pointer));
    EXPECT_TRUE(container.TryGet("Highlight-Data", record));
    EXPECT_TRUE(container.TryGet("Keys", readKeys));
    EXPECT_EQ(-7, i);
    EXPECT_EQ(2.5f, f);
    EXPECT_TRUE(b);
    EXPECT_EQ("walk", TextOf(container, "text"));
    EXPECT_EQ("crosshair", TextOf(container, "literal"));
    EXPECT_EQ(Vector2<float>(12.0f, -3.5f), v);
    EXPECT_EQ(&object, pointer);
    EXPECT_EQ(3, record.myMode);
    EXPECT_EQ(1.5f, record.myRange);
    EXPECT_TRUE(record.myEnabled);
    EXPECT_EQ(1, readKeys[0x11]);
    EXPECT_EQ(1, readKeys[255]);
    EXPECT_EQ(0, readKeys[0x12]);
    // Nine Set calls with nine different keys.
    EXPECT_EQ(9, container.Count());
}

TEST(OpaqueContainer, PointersKeepTheirFullWidth)
{
    // A value with bits above the low 32 must survive on a 64-bit machine; it is never dereferenced.
    Record* const farAway = reinterpret_cast<Record*>(static_cast<std::uintptr_t>(0x7ABCDEF012345678ull));
    OpaqueContainer container;
    container.Set("character", farAway);
    Record* read = nullptr;
    ASSERT_TRUE(container.TryGet("character", read));
    // A value squeezed through 32 bits would come back as 0x12345678. On a 32-bit build the cast
    // above already cuts it to that, and the comparison still holds.
    EXPECT_EQ(farAway, read);
}

TEST(OpaqueContainer, NumbersAreKeptAsIntOrFloat)
{
    OpaqueContainer container;
    container.Set("unsigned", 40u);
    container.Set("enum", Colour::GREEN);
    // One stored value is read below both as float and as double. 0.25 is exact in either type, so
    // the comparisons may be exact; 0.1 would fail the double comparison if it had been kept as a
    // float.
    container.Set("double", 0.25);
    int i = 0;
    Colour colour = Colour::RED;
    float f = 0.0f;
    double d = 0.0;
    EXPECT_TRUE(container.TryGet("unsigned", i));
    EXPECT_TRUE(container.TryGet("enum", colour));
    EXPECT_TRUE(container.TryGet("double", f));
    EXPECT_TRUE(container.TryGet("double", d));
    EXPECT_EQ(40, i);
    EXPECT_EQ(Colour::GREEN, colour);
    EXPECT_EQ(0.25f, f);
    EXPECT_EQ(0.25, d);
}

TEST(OpaqueContainer, ReadingAnotherKindStops)
{
    OpaqueContainer container;
    container.Set("Position", Vector2<float>(1.0f, 2.0f));
    // The null still carries its static type: asking for an int pointer must stop although there
    // is no object behind it.
    container.Set("Player", static_cast<Record*>(nullptr));
    container.Set("Key", 5);
    // EXPECT_DEATH runs its block in a child process, so the container here stays usable for the
    // next check. The out variable needs no start value because the read must not return.
    EXPECT_DEATH(
        {
            float f;
            container.TryGet("Position", f);
        },
        "Key \"Position\" holds Vector2<float>.*Value read as another kind than it was written with");
    EXPECT_DEATH(
        {
            int* pointer;
            container.TryGet("Player", pointer);
        },
        "Value read as another kind");
    EXPECT_DEATH(
        {
            std::string text;
            container.TryGet("Key", text);
        },
        "Value read as another kind");
}

TEST(OpaqueContainer, MissingKeysLeaveTheOutValue)
{
    OpaqueContainer container;
    // 42 and "kept" are not default values, so a TryGet that reset its out argument to 0 or to
    // empty text would be noticed.
    int i = 42;
    std::string text = "kept";
    EXPECT_FALSE(container.TryGet("missing", i));
    EXPECT_FALSE(container.TryGet("missing", text));
    EXPECT_EQ(42, i);
    EXPECT_EQ("kept", text);
    EXPECT_FALSE(container.HasKey("missing"));
}

TEST(OpaqueContainer, SettingAKeyAgainKeepsOneKeyWithTheNewValue)
{
    OpaqueContainer container;
    container.Set("Position", Vector2<float>(1.0f, 1.0f));
    container.Set("Position", Vector2<float>(2.0f, 3.0f));
    Vector2<float> v;
    ASSERT_TRUE(container.TryGet("Position", v));
    EXPECT_EQ(Vector2<float>(2.0f, 3.0f), v);
    EXPECT_EQ(1, container.Count());
}

TEST(OpaqueContainer, KeysAreCaseSensitive)
{
    OpaqueContainer container;
    container.Set("Path", "a");
    container.Set("path", "b");
    EXPECT_EQ("a", TextOf(container, "Path"));
    EXPECT_EQ("b", TextOf(container, "path"));
    EXPECT_EQ("<missing>", TextOf(container, "PATH"));
    // Listed in byte order, whatever order they were set in.
    container.Set("a", 1);
    container.Set("Path-end", 2);
    // Byte order puts capitals before small letters, so both "Path" keys precede "a" and "path".
    // "Path" comes before "Path-end" because a prefix sorts ahead of the longer key.
    EXPECT_EQ(std::vector<std::string>({"Path", "Path-end", "a", "path"}), container.GetKeys());
}

TEST(OpaqueContainer, TextEndsAtItsFirstZeroByte)
{
    OpaqueContainer container;
    // The explicit length 3 keeps the zero byte and the b inside the string; without it the
    // constructor would stop at the zero and the container would have nothing to cut.
    container.Set("output", std::string("a\0b", 3));
    // A null text pointer still creates the key: reading it below gives "" and not the "<missing>"
    // marker.
    container.Set("nothing", static_cast<const char*>(nullptr));
    {
        // The string dies at the end of this block, before the read. The container must therefore
        // own a copy of the characters, since a string_view keeps nothing alive.
        const std::string temporary = "Data\\Sounds\\x.mp3";
        container.Set("Path", std::string_view(temporary));
    }
    EXPECT_EQ("Data\\Sounds\\x.mp3", TextOf(container, "Path"));
    EXPECT_EQ("a", TextOf(container, "output"));
    EXPECT_EQ("", TextOf(container, "nothing"));
}

TEST(OpaqueContainer, ReplaceOnlyReplacesAKeyThatIsThere)
{
    OpaqueContainer empty;
    // A refused Replace must also leave no trace, so the count here and the key list below are
    // checked besides the return value.
    EXPECT_FALSE(empty.Replace("base-position", Vector2<float>(1.0f, 1.0f)));
    EXPECT_EQ(0, empty.Count());

    OpaqueContainer other;
    other.Set("text-output", "12");
    EXPECT_FALSE(other.Replace("base-position", Vector2<float>(1.0f, 1.0f)));
    EXPECT_EQ(std::vector<std::string>{"text-output"}, other.GetKeys());

    OpaqueContainer description;
    description.Set("base-position", Vector2<float>(1.0f, 1.0f));
    EXPECT_TRUE(description.Replace("base-position", Vector2<float>(5.0f, 6.0f)));
    Vector2<float> v;
    description.TryGet("base-position", v);
    EXPECT_EQ(Vector2<float>(5.0f, 6.0f), v);
}

TEST(OpaqueContainer, RemovingAMissingKeyStops)
{
    OpaqueContainer container;
    container.Set("id", "a");
    container.Remove("id");
    EXPECT_FALSE(container.HasKey("id"));
    // Unlike TryGet, Remove requires the key to be present. The first Remove ran in this process,
    // so the child starts with the key already gone.
    EXPECT_DEATH(container.Remove("id"), "Key not in dictonary");
}

TEST(OpaqueContainer, CopiesShareValuesAndOutliveTheOwnersClear)
{
    OpaqueContainer owner;
    // A hundred characters exceed the small buffer inside common std::string implementations, so
    // the text lies on the heap, where a dangling copy would be detected.
    owner.Set("new-tooltip-output", std::string(100, 'q'));
    owner.Set("new-tooltip-width", 80.0f);
    OpaqueContainer constructed(owner);
    OpaqueContainer assigned;
    // Assignment must replace the old content, not merge with it: if "stale" survived, the key
    // lists compared below would differ.
    assigned.Set("stale", 1);
    assigned = owner;
    EXPECT_EQ(owner.GetKeys(), assigned.GetKeys());

    owner.Clear();
    EXPECT_EQ(0, owner.Count());
    // The copies still list their keys, and what they read is still a live value (checked by the
    // address sanitizer build), not memory the owner freed.
    for (const OpaqueContainer* copy : {&constructed, &assigned})
    {
        EXPECT_EQ(2, copy->Count());
        EXPECT_EQ(std::string(100, 'q'), TextOf(*copy, "new-tooltip-output"));
    }
}

TEST(OpaqueContainer, SetOnACopyLeavesTheSourceAlone)
{
    OpaqueContainer source;
    source.Set("Index", 1);
    OpaqueContainer copy(source);
    copy.Set("Index", 2);
    copy.Set("extra", true);
    int index = 0;
    source.TryGet("Index", index);
    EXPECT_EQ(1, index);
    EXPECT_FALSE(source.HasKey("extra"));

    // The first half changed a copy through Set; this half does the same through Replace and
    // Remove, each on its own copy. The source now holds two keys, so removing one leaves a count
    // of 1 in that copy.
    source.Set("base-position", Vector2<float>(1.0f, 1.0f));
    OpaqueContainer moved(source);
    OpaqueContainer removed(source);
    EXPECT_TRUE(moved.Replace("base-position", Vector2<float>(9.0f, 9.0f)));
    removed.Remove("Index");
    Vector2<float> position;
    source.TryGet("base-position", position);
    EXPECT_EQ(Vector2<float>(1.0f, 1.0f), position);
    EXPECT_TRUE(source.HasKey("Index"));
    EXPECT_EQ(1, removed.Count());
}

TEST(OpaqueContainer, APointerReadsAsAnyPublicBaseOfItsType)
{
    Hero hero;
    OpaqueContainer container;
    container.Set("character", &hero);
    container.Set("nobody", static_cast<Hero*>(nullptr));
    // Constness belongs to the stored type, so this entry is read through a pointer to const
    // below.
    container.Set("const-character", static_cast<const Hero*>(&hero));

    Hero* asHero = nullptr;
    Named* asNamed = nullptr;
    Actor* asActor = nullptr;
    Functor* asFunctor = nullptr;
    const Functor* asConstFunctor = nullptr;
    ASSERT_TRUE(container.TryGet("character", asHero));
    ASSERT_TRUE(container.TryGet("character", asNamed));
    ASSERT_TRUE(container.TryGet("character", asActor));
    ASSERT_TRUE(container.TryGet("character", asFunctor));
    ASSERT_TRUE(container.TryGet("const-character", asConstFunctor));
    // The same addresses the language's own conversions give, also through the virtual base.
    EXPECT_EQ(&hero, asHero);
    EXPECT_EQ(static_cast<Named*>(&hero), asNamed);
    EXPECT_EQ(static_cast<Actor*>(&hero), asActor);
    EXPECT_EQ(static_cast<Functor*>(&hero), asFunctor);
    EXPECT_EQ(static_cast<const Functor*>(&hero), asConstFunctor);
    // The three marks differ, so a pointer with the wrong offset would most likely show another
    // number even if it were not compared by address.
    EXPECT_EQ(22, asNamed->myNameMark);
    EXPECT_EQ(33, asActor->myActorMark);
    EXPECT_EQ(11, asFunctor->myFunctorMark);

    // A deliberately wrong non-null address, never dereferenced: it proves that the read below
    // really writes null. As no object exists in which to look up the virtual base, null has to
    // pass through unconverted, and TryGet still returns true because the key is there.
    asFunctor = reinterpret_cast<Functor*>(&hero);
    ASSERT_TRUE(container.TryGet("nobody", asFunctor));
    EXPECT_EQ(nullptr, asFunctor);
}

TEST(OpaqueContainer, APointerReadAsNoBaseOfItsTypeStops)
{
    Hero hero;
    Twice twice;
    Hidden hidden;
    Actor actor;
    OpaqueContainer container;
    container.Set("hero", &hero);
    container.Set("twice", &twice);
    container.Set("hidden", &hidden);
    // Stored as an Actor pointer although the object is a Hero. The stored static type counts, so
    // reading it back as Hero must stop.
    container.Set("actor", static_cast<Actor*>(&hero));
    container.Set("const-hero", static_cast<const Hero*>(&hero));
    container.Set("plain-actor", &actor);
    // Only the type of the pointer argument matters; auto* deduces it, and the null passed in is
    // merely the start value of the out parameter.
    const auto read = [&container](const char* aKey, auto* aPointer) { container.TryGet(aKey, aPointer); };
    // Unrelated, derived from the stored type (even when the object is one), ambiguous, private,
    // and a const object read as a writable one.
    EXPECT_DEATH(read("hero", static_cast<Record*>(nullptr)),
                 "Key \"hero\" holds .*Value read as another kind");
    EXPECT_DEATH(read("actor", static_cast<Hero*>(nullptr)), "Value read as another kind");
    EXPECT_DEATH(read("twice", static_cast<Named*>(nullptr)), "Value read as another kind");
    EXPECT_DEATH(read("hidden", static_cast<Named*>(nullptr)), "Value read as another kind");
    EXPECT_DEATH(read("const-hero", static_cast<Functor*>(nullptr)), "Value read as another kind");
    EXPECT_DEATH(read("plain-actor", static_cast<Named*>(nullptr)), "Value read as another kind");
    // The language would convert a Hero pointer to void* silently, but the container does not
    // count void as a base.
    EXPECT_DEATH(read("hero", static_cast<void*>(nullptr)), "Value read as another kind");
}

// The compiler does the checking, so a char array that became readable would break the build.
// SUCCEED merely gives the test something to do at run time.
TEST(OpaqueContainer, TextIsNeverReadIntoACharArray)
{
    // A char array has no room that text could be cut to; such a read does not compile.
    static_assert(!CanTryGet<char[8]>::value, "char arrays are refused");
    static_assert(!CanTryGet<const char[8]>::value, "char arrays are refused");
    static_assert(CanTryGet<std::string>::value, "text reads into a string");
    static_assert(CanTryGet<unsigned char[256]>::value, "the key table still reads back");
    SUCCEED();
}
