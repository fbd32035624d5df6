// The fuzz harnesses' XML mutation: what each kind of change does to a small document, that the
// XML it writes parses, that integers meet their boundaries in digits, that the byte in front of
// the file is kept, that nothing is written past the room given, and the cross-over.
#include "XmlMutator.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using fuzzsupport::XmlMutator;
using Change = XmlMutator::Change;

// The tests feed this one document through many seeds, so it offers each kind of change a target:
// integers (12, 8, 3), fractions (64.5, 1.25, -0.5), plain text and paths, nested elements and
// leaves. Flattened, it gives seven elements at depths 0, 1, 1, 2, 2, 1, 2. Taking out a kind of
// value or the nesting would leave some change without anything to act on, and the tests that
// expect to meet it would fail.
const char* const DOCUMENT = R"(<?xml version="1.0" ?>
<Global>
    <!-- the map's grid -->
    <size columns="12" rows="8" tile-width="64.5" />
    <tiles default="Data\Sprites\grass.dds">
        <tile x="0" y="0" depth="1.25" type="floor" />
        <tile x="1" y="0" depth="-0.5" type="wall" />
    </tiles>
    <objects>
        <object id="barrel" tile="3" />
    </objects>
</Global>
)";

// The fuzzer's byte mutation as the mutator sees it: one byte changed, within the room given,
// each time another one (the first among them).
size_t FlipByte(uint8_t* aData, size_t aSize, size_t aMaxSize)
{
    // The count is shared by all mutators and tests in the process, so which byte is flipped
    // depends on the calls made before and not on the seed alone.
    static size_t calls = 0;
    if (aSize == 0)
    {
        // Without room for a single byte the input has to stay empty.
        if (aMaxSize == 0)
        {
            return 0;
        }
        // An empty input has no byte to flip, and the modulo below would divide by zero, so it
        // grows to one byte instead.
        aData[0] = 'x';
        return 1;
    }
    // Positions advance by seven and wrap at the size: for ten bytes they run 0, 7, 4, 1 when the
    // count starts at zero. The XOR with a value other than zero means the chosen byte really
    // differs afterwards.
    aData[(calls++ * 7) % aSize] ^= 0x5a;
    return std::min(aSize, aMaxSize);
}

// The kind of change the mutator reported, next to the bytes it left, so that a test can hold one
// against the other.
struct Outcome
{
    Change myChange;
    std::string myText;
};

Outcome Mutate(XmlMutator& aMutator, const std::string& aInput, size_t aMaxSize, unsigned int aSeed)
{
    // The buffer takes the larger of the two sizes, so the copy below fits even for an input
    // longer than the room; the mutator is told only the room.
    std::vector<uint8_t> data(std::max(aMaxSize, aInput.size()));
    std::memcpy(data.data(), aInput.data(), aInput.size());
    const size_t size = aMutator.Mutate(data.data(), aInput.size(), aMaxSize, aSeed);
    EXPECT_LE(size, aMaxSize);
    // The check above does not stop the test when it fails, so the size is capped again to keep
    // the string within the room.
    return {aMutator.LastChange(),
            std::string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(size, aMaxSize)))};
}

// An element as the loaders see it: its name, its attributes in order, how deep it stands.
struct Node
{
    std::string myName;
    std::vector<std::pair<std::string, std::string>> myAttributes;
    // The root is at depth 0. Together with the order of the list, the depth is enough to recover
    // which elements belong to which parent.
    int myDepth;
    bool operator==(const Node& aOther) const
    {
        return myName == aOther.myName && myAttributes == aOther.myAttributes && myDepth == aOther.myDepth;
    }
    // Sorting leaves the depth out, unlike the equality above: an element moved under another
    // parent still counts as the same element here, which IsRearranged relies on.
    bool operator<(const Node& aOther) const
    {
        return std::tie(myName, myAttributes) < std::tie(aOther.myName, aOther.myAttributes);
    }
};
using Nodes = std::vector<Node>;

// Walks the siblings from aFirst on and goes into the children of each, ending where there is no
// further element. Comments, text and the declaration are passed over, so changes in them do not
// show in the result.
void Flatten(const TiXmlElement* aFirst, int aDepth, Nodes& aOut)
{
    for (const TiXmlElement* element = aFirst; element != nullptr; element = element->NextSiblingElement())
    {
        Node node{element->ValueStr(), {}, aDepth};
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            node.myAttributes.emplace_back(attribute->Name(), attribute->ValueStr());
        }
        // A parent is added before its children, so a subtree is one unbroken run in the list;
        // SubtreeSize and the checks built on it depend on this order.
        aOut.push_back(node);
        Flatten(element->FirstChildElement(), aDepth + 1, aOut);
    }
}

// Returns false also for text that has no element, such as a lone comment, even if TinyXML reports
// no error. The list is cleared first but may hold the elements read before an error, so only a
// true result makes it complete.
bool Parse(const std::string& aText, Nodes& aNodes)
{
    TiXmlDocument document;
    document.Parse(aText.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    aNodes.clear();
    Flatten(document.FirstChildElement(), 0, aNodes);
    return !document.Error() && !aNodes.empty();
}

// A failure is recorded with the text in question, but the test goes on with whatever elements
// were read.
Nodes ParseOrFail(const std::string& aText)
{
    Nodes nodes;
    EXPECT_TRUE(Parse(aText, nodes)) << aText;
    return nodes;
}

// An optional minus and then digits only. Empty text passes as well, which is wanted: the empty
// value is one of the boundaries an integer is expected to meet.
bool IsDigits(const std::string& aText)
{
    const size_t start = !aText.empty() && aText[0] == '-' ? 1 : 0;
    // The character is taken as unsigned because isdigit is undefined for negative values, which a
    // byte above 127 can be as a plain char.
    return std::all_of(aText.begin() + static_cast<std::ptrdiff_t>(start), aText.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// True when strtod uses up the whole text, so "-0.5", "1e30", "nan" and "inf" are numbers and
// "12px" is not. Empty text needs its own test, since there the end pointer equals the end of the
// text too.
bool IsNumber(const std::string& aText)
{
    char* end = nullptr;
    std::strtod(aText.c_str(), &end);
    return !aText.empty() && end == aText.c_str() + aText.size();
}

// The one attribute value that changed, everything else as it was; false if more changed.
bool OneValueChanged(const Nodes& aBefore, const Nodes& aAfter, std::string& aOld, std::string& aNew)
{
    // Elements are compared by position below, which needs lists of equal length.
    if (aBefore.size() != aAfter.size())
    {
        return false;
    }
    int changed = 0;
    for (size_t i = 0; i < aBefore.size(); ++i)
    {
        if (aBefore[i].myName != aAfter[i].myName || aBefore[i].myDepth != aAfter[i].myDepth ||
            aBefore[i].myAttributes.size() != aAfter[i].myAttributes.size())
        {
            return false;
        }
        for (size_t a = 0; a < aBefore[i].myAttributes.size(); ++a)
        {
            const auto& old = aBefore[i].myAttributes[a];
            const auto& now = aAfter[i].myAttributes[a];
            // Attributes are matched by position, so a renamed or reordered one is refused even
            // when the values agree.
            if (old.first != now.first)
            {
                return false;
            }
            if (old.second != now.second)
            {
                // Holds the latest difference found, so the two outputs describe the change only
                // when the function returns true.
                aOld = old.second;
                aNew = now.second;
                ++changed;
            }
        }
    }
    // A document left exactly as it was counts zero changes and is refused as well.
    return changed == 1;
}

// The size of the subtree that starts at aStart in a flattened document.
size_t SubtreeSize(const Nodes& aNodes, size_t aStart)
{
    size_t end = aStart + 1;
    // Descendants follow their ancestor directly and stand deeper, so the first element at the
    // same depth or above ends the subtree. In DOCUMENT, tiles at index 2 takes in indices 3 and 4
    // and stops at objects, which gives a size of 3.
    while (end < aNodes.size() && aNodes[end].myDepth > aNodes[aStart].myDepth)
    {
        ++end;
    }
    return end - aStart;
}

// Builds each result that removing one element with its descendants could give and looks for the
// actual one among them. Removing tiles from DOCUMENT, for example, takes three of the seven
// elements and leaves four.
bool IsWithoutOneSubtree(const Nodes& aBefore, const Nodes& aAfter)
{
    // Starting at 1 leaves out the root, so a document that lost its root is not accepted.
    for (size_t start = 1; start < aBefore.size(); ++start)
    {
        Nodes expected = aBefore;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(start),
                       expected.begin() + static_cast<std::ptrdiff_t>(start + SubtreeSize(aBefore, start)));
        if (expected == aAfter)
        {
            return true;
        }
    }
    return false;
}

// Accepts a copy only directly behind its original and at the same depth, with all descendants
// copied along.
bool IsWithOneSubtreeTwice(const Nodes& aBefore, const Nodes& aAfter)
{
    for (size_t start = 1; start < aBefore.size(); ++start)
    {
        const auto first = aBefore.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = first + static_cast<std::ptrdiff_t>(SubtreeSize(aBefore, start));
        // The expected list is everything up to the end of the subtree, the subtree again, then
        // the rest: for tiles in DOCUMENT that is 5 + 3 + 2 = 10 elements. The iterators point
        // into aBefore, so growing the new list does not invalidate them.
        Nodes expected(aBefore.begin(), last);
        expected.insert(expected.end(), first, last);
        expected.insert(expected.end(), last, aBefore.end());
        if (expected == aAfter)
        {
            return true;
        }
    }
    return false;
}

// The same elements with the same attributes, in another order or at another depth, behind an
// unchanged root. Both lists must have at least one element, as their first ones are compared.
bool IsRearranged(const Nodes& aBefore, const Nodes& aAfter)
{
    Nodes before = aBefore;
    Nodes after = aAfter;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Equality would also compare depths and refuse an element moved to another level, so sameness
    // is derived from the ordering, which ignores them.
    auto sameElements = [](const Node& a, const Node& b) { return !(a < b) && !(b < a); };
    // The comparison of the unsorted lists refuses a move that changed nothing; equal with both
    // ends given also refuses lists of different length, so a lost or doubled element is noticed.
    return aBefore != aAfter && aAfter[0] == aBefore[0] &&
           std::equal(before.begin(), before.end(), after.begin(), after.end(), sameElements);
}

bool IsOneNameInOtherCase(const Nodes& aBefore, const Nodes& aAfter)
{
    if (aBefore.size() != aAfter.size())
    {
        return false;
    }
    int renamed = 0;
    for (size_t i = 0; i < aBefore.size(); ++i)
    {
        if (aBefore[i].myName == aAfter[i].myName)
        {
            // Any difference besides the name adds 2, which puts the sum past the single 1 that
            // the result requires, whatever the other elements add.
            renamed += aBefore[i] == aAfter[i] ? 0 : 2;
            continue;
        }
        std::string before = aBefore[i].myName;
        std::string after = aAfter[i].myName;
        for (std::string* name : {&before, &after})
        {
            std::transform(name->begin(), name->end(), name->begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        const bool rest =
            aBefore[i].myAttributes == aAfter[i].myAttributes && aBefore[i].myDepth == aAfter[i].myDepth;
        // A name that differs only in case, with attributes and depth kept, adds 1; a really
        // different name adds 2 and so rules the document out.
        renamed += before == after && rest ? 1 : 2;
    }
    return renamed == 1;
}

bool IsWithoutOneAttribute(const Nodes& aBefore, const Nodes& aAfter)
{
    if (aBefore.size() != aAfter.size())
    {
        return false;
    }
    int dropped = 0;
    for (size_t i = 0; i < aBefore.size(); ++i)
    {
        if (aBefore[i] == aAfter[i])
        {
            continue;
        }
        bool one = false;
        // Takes away one attribute at a time and compares the rest. An element without attributes
        // never enters the loop, so any difference in it counts as a wrong one.
        for (size_t a = 0; a < aBefore[i].myAttributes.size(); ++a)
        {
            Node without = aBefore[i];
            without.myAttributes.erase(without.myAttributes.begin() + static_cast<std::ptrdiff_t>(a));
            one = one || without == aAfter[i];
        }
        // As with the renamed elements, 2 stands for a difference of another sort and makes a sum
        // of exactly 1 impossible.
        dropped += one ? 1 : 2;
    }
    return dropped == 1;
}

// The distinct attribute values, regardless of which element or attribute they belong to, since a
// value taken from the file may come from any of them.
std::set<std::string> Values(const Nodes& aNodes)
{
    std::set<std::string> values;
    for (const Node& node : aNodes)
    {
        for (const auto& attribute : node.myAttributes)
        {
            values.insert(attribute.second);
        }
    }
    return values;
}

// Does not occur in DOCUMENT, so meeting it in a result cannot be a value that was there from the
// start.
const char* const DICTIONARY_VALUE = "Data\\Scenes\\elsewhere\\";

// Gives the position in the enum, counted from BYTES as 0, for failure messages: "change 6" is
// ELEMENT_REMOVED.
std::string Name(Change aChange)
{
    return std::to_string(static_cast<int>(aChange));
}

// Each kind of change, and what it must have done to the document; every one is met over the
// seeds, and every time it is met it did just that.
TEST(XmlMutatorTest, EachKindOfChangeDoesWhatItSays)
{
    const Nodes before = ParseOrFail(DOCUMENT);
    const std::set<std::string> values = Values(before);
    using Check = std::function<bool(const Nodes&)>;
    // Turns a rule about the old and new value into a check of the whole document, so each value
    // change also has to leave everything else alone.
    auto oneValue = [&](std::function<bool(const std::string&, const std::string&)> aRule)
    {
        // The rule is copied because the returned check outlives this call; the document before
        // the change lives as long as the test and is held by reference.
        return [&before, aRule](const Nodes& aAfter)
        {
            std::string old;
            std::string now;
            return OneValueChanged(before, aAfter, old, now) && aRule(old, now);
        };
    };
    // BYTES is left out because its result need not parse. A nudged integer has to stay an
    // integer, while a nudged fraction may become any number. The dictionary and byte changes
    // accept any new value, as long as it is the only one that changed.
    const std::vector<std::pair<Change, Check>> checks = {
        {Change::NUMBER_NUDGED,
         oneValue([](const std::string& aOld, const std::string& aNew)
                  { return IsNumber(aOld) && IsNumber(aNew) && (!IsDigits(aOld) || IsDigits(aNew)); })},
        {Change::NUMBER_AT_BOUNDARY,
         oneValue([](const std::string& aOld, const std::string&) { return IsNumber(aOld); })},
        {Change::VALUE_FROM_FILE,
         oneValue([&](const std::string&, const std::string& aNew) { return values.count(aNew) == 1; })},
        {Change::VALUE_FROM_DICTIONARY,
         oneValue([](const std::string&, const std::string&) { return true; })},
        {Change::VALUE_BYTES_MUTATED, oneValue([](const std::string&, const std::string&) { return true; })},
        {Change::ELEMENT_REMOVED, [&](const Nodes& aAfter) { return IsWithoutOneSubtree(before, aAfter); }},
        {Change::ELEMENT_DUPLICATED,
         [&](const Nodes& aAfter) { return IsWithOneSubtreeTwice(before, aAfter); }},
        {Change::ELEMENT_MOVED, [&](const Nodes& aAfter) { return IsRearranged(before, aAfter); }},
        {Change::ELEMENT_CASE_CHANGED,
         [&](const Nodes& aAfter) { return IsOneNameInOtherCase(before, aAfter); }},
        {Change::ATTRIBUTE_DROPPED,
         [&](const Nodes& aAfter) { return IsWithoutOneAttribute(before, aAfter); }},
    };
    XmlMutator mutator(0, FlipByte);
    mutator.AddDictionaryValue(DICTIONARY_VALUE);
    std::map<Change, int> met;
    bool dictionaryUsed = false;
    for (unsigned int seed = 0; seed < 3000; ++seed)
    {
        // The room is far larger than the document, so a change that adds elements is not given up
        // for lack of space.
        const Outcome outcome = Mutate(mutator, DOCUMENT, 4096, seed);
        ++met[outcome.myChange];
        for (const auto& [change, check] : checks)
        {
            if (change == outcome.myChange)
            {
                const Nodes after = ParseOrFail(outcome.myText);
                EXPECT_TRUE(check(after)) << "change " << Name(change) << ", seed " << seed << ":\n"
                                          << outcome.myText;
                // Looked for after every kind of change in the table, and remembered, since one
                // seed that brings the added value is enough.
                dictionaryUsed = dictionaryUsed || Values(after).count(DICTIONARY_VALUE) == 1;
            }
        }
    }
    for (const auto& [change, check] : checks)
    {
        // Looking up a kind that was not met yields zero, so a change that stopped happening fails
        // here instead of passing unchecked.
        EXPECT_GT(met[change], 0) << "change " << Name(change) << " never made";
    }
    EXPECT_TRUE(dictionaryUsed);
}

// What the mutator writes parses; a share still goes to the byte mutation, and all of an input
// that does not parse.
TEST(XmlMutatorTest, WritesXmlThatParsesAndLeavesAShareToTheBytes)
{
    XmlMutator mutator(0, FlipByte);
    const int runs = 2000;
    int bytes = 0;
    for (unsigned int seed = 0; seed < runs; ++seed)
    {
        const Outcome outcome = Mutate(mutator, DOCUMENT, 4096, seed);
        if (outcome.myChange == Change::BYTES)
        {
            // Flipped bytes may well break the XML, so these results are counted but not parsed.
            ++bytes;
            continue;
        }
        Nodes nodes;
        EXPECT_TRUE(Parse(outcome.myText, nodes)) << "seed " << seed << ":\n" << outcome.myText;
    }
    // The share is random, so the limits are wide: of 2000 runs, more than 200 and fewer than 666
    // have to go to the bytes.
    EXPECT_GT(bytes, runs / 10);
    EXPECT_LT(bytes, runs / 3);
    // An element left open, text without markup, nothing at all, and a comment with no element in
    // it: all four give the mutator no element to work on.
    for (const char* broken : {"<Global><size columns=\"3\"></Global>", "not xml at all", "", "<!-- -->"})
    {
        for (unsigned int seed = 0; seed < 50; ++seed)
        {
            EXPECT_EQ(Mutate(mutator, broken, 4096, seed).myChange, Change::BYTES) << broken;
        }
    }
}

// Stream extraction stops at an exponent, so an integer's boundaries are written in digits; a
// value with a fraction gets the float ones.
TEST(XmlMutatorTest, IntegersMeetTheirBoundariesInDigits)
{
    const Nodes before = ParseOrFail(DOCUMENT);
    XmlMutator mutator(0, FlipByte);
    std::set<std::string> integers;
    std::set<std::string> reals;
    for (unsigned int seed = 0; seed < 4000; ++seed)
    {
        const Outcome outcome = Mutate(mutator, DOCUMENT, 4096, seed);
        std::string old;
        std::string now;
        // The kind is tested first, so only results of number changes are parsed; byte mutations
        // may not parse and would be reported as failures.
        if ((outcome.myChange == Change::NUMBER_AT_BOUNDARY || outcome.myChange == Change::NUMBER_NUDGED) &&
            OneValueChanged(before, ParseOrFail(outcome.myText), old, now))
        {
            // Decided by the value before the change: 12 belongs to the integers and 64.5 to the
            // fractions, whatever they became. Nudged and boundary values go into the same set.
            if (IsDigits(old))
            {
                EXPECT_TRUE(IsDigits(now)) << old << " became " << now;
                integers.insert(now);
            }
            else
            {
                reals.insert(now);
            }
        }
    }
    // The list holds both ends of the signed 32-bit range, a number too large even for 64 bits,
    // and the empty value, which IsDigits lets through.
    for (const char* boundary :
         {"0", "-1", "1", "100000000", "2147483647", "-2147483648", "1000000000000000000000000000000", ""})
    {
        EXPECT_EQ(integers.count(boundary), 1u) << "integer boundary \"" << boundary << "\" never met";
    }
    for (const char* boundary : {"1e30", "nan", "inf", ""})
    {
        EXPECT_EQ(reals.count(boundary), 1u) << "float boundary \"" << boundary << "\" never met";
    }
}

// The byte that picks the file stays, also under the byte mutation; now and then it alone moves
// on, with the file as it was.
TEST(XmlMutatorTest, KeepsTheByteInFrontOfTheFile)
{
    const std::string input = std::string(1, '\x07') + DOCUMENT;
    XmlMutator mutator(1, FlipByte);
    std::map<Change, int> met;
    for (unsigned int seed = 0; seed < 2000; ++seed)
    {
        const Outcome outcome = Mutate(mutator, input, 4096, seed);
        ++met[outcome.myChange];
        // The checks below read the first byte and cut the text behind it, so an empty result has
        // to end the test here.
        ASSERT_FALSE(outcome.myText.empty());
        if (outcome.myChange == Change::PREFIX_NUDGED)
        {
            EXPECT_NE(outcome.myText[0], '\x07');
            // The prefix change must leave the file byte for byte the same, so the text is
            // compared and not just its elements.
            EXPECT_EQ(outcome.myText.substr(1), input.substr(1));
            continue;
        }
        // Also reached for BYTES, which shows that the byte mutation is kept off the prefix.
        EXPECT_EQ(outcome.myText[0], '\x07') << "seed " << seed;
        if (outcome.myChange != Change::BYTES)
        {
            ParseOrFail(outcome.myText.substr(1));
        }
    }
    EXPECT_GT(met[Change::PREFIX_NUDGED], 0);
    // Fewer than one in ten of the 2000 runs may switch the file, so most of them go into the file
    // already picked.
    EXPECT_LT(met[Change::PREFIX_NUDGED], 200);
    EXPECT_GT(met[Change::ELEMENT_DUPLICATED], 0);
    // An input shorter than its prefix has no file to keep: bytes only.
    XmlMutator empty(1, FlipByte);
    EXPECT_EQ(Mutate(empty, "", 16, 1).myChange, Change::BYTES);
}

// Never more than the room given: a change that no longer fits is written packed, or given up
// for the byte mutation.
TEST(XmlMutatorTest, NeverWritesPastTheRoomGiven)
{
    const std::string packed = "<Global><tile x=\"1\" y=\"2\"/><tile x=\"3\" y=\"4\"/></Global>";
    for (const std::string& input : {std::string(DOCUMENT), packed, std::string(1, '\x03') + packed})
    {
        // The XML inputs start with '<', so the first byte tells whether this input carries a
        // prefix and how the mutator has to be set up.
        const size_t prefix = input[0] == '\x03' ? 1 : 0;
        XmlMutator mutator(prefix, FlipByte);
        // No spare room, a few bytes and a moderate amount: with none, a change that lengthens the
        // text fits only if the document can be written shorter than it came in.
        for (size_t room : {input.size(), input.size() + 3, input.size() + 40})
        {
            std::map<Change, int> met;
            for (unsigned int seed = 0; seed < 400; ++seed)
            {
                // Mutate checks the size returned against the room.
                const Outcome outcome = Mutate(mutator, input, room, seed);
                ++met[outcome.myChange];
                if (outcome.myChange != Change::BYTES && outcome.myChange != Change::PREFIX_NUDGED)
                {
                    ParseOrFail(outcome.myText.substr(prefix));
                }
            }
            // A value changed in place still fits where the input only just did.
            EXPECT_GT(met[Change::NUMBER_AT_BOUNDARY] + met[Change::ATTRIBUTE_DROPPED], 0) << input;
        }
    }
}

// Cross-over moves a whole element of the second input into the first, the prefix kept; inputs
// that do not parse are spliced as bytes within the room.
TEST(XmlMutatorTest, CrossOverMovesWholeElements)
{
    const std::string first = std::string(1, '\x02') + DOCUMENT;
    const std::string second = std::string(1, '\x02') +
                               "<Global><objects><object id=\"crate\" tile=\"9\" hp=\"3\"/></objects>"
                               "<tiles><tile x=\"5\" y=\"5\" depth=\"0\" type=\"door\"/></tiles></Global>";
    // Of the elements in the second input only the crate and the door tile have attributes, and
    // neither occurs in DOCUMENT, so finding one in a result shows it was brought over.
    const Nodes pieces = ParseOrFail(second.substr(1));
    XmlMutator mutator(1, FlipByte);
    std::vector<uint8_t> out(4096);
    for (unsigned int seed = 0; seed < 300; ++seed)
    {
        const size_t size = mutator.CrossOver(reinterpret_cast<const uint8_t*>(first.data()), first.size(),
                                              reinterpret_cast<const uint8_t*>(second.data()), second.size(),
                                              out.data(), out.size(), seed);
        ASSERT_EQ(mutator.LastChange(), Change::ELEMENTS_CROSSED);
        // More than the prefix alone must have been written, which also makes the range behind it
        // valid for the string built below.
        ASSERT_GT(size, 1u);
        EXPECT_EQ(out[0], 2);
        const Nodes after =
            ParseOrFail(std::string(out.begin() + 1, out.begin() + static_cast<std::ptrdiff_t>(size)));
        const bool whole =
            std::any_of(after.begin(), after.end(),
                        [&](const Node& aNode)
                        {
                            return std::any_of(pieces.begin(), pieces.end(),
                                               [&](const Node& aPiece)
                                               {
                                                   // Elements without attributes are skipped because
                                                   // Global, objects and the like exist in the first
                                                   // input too and would match without any cross-over.
                                                   return !aPiece.myAttributes.empty() &&
                                                          aPiece.myName == aNode.myName &&
                                                          aPiece.myAttributes == aNode.myAttributes;
                                               });
                        });
        EXPECT_TRUE(whole) << "seed " << seed;
    }
    const std::string broken = std::string(1, '\x02') + "<Global><tile x=";
    for (unsigned int seed = 0; seed < 100; ++seed)
    {
        // Goes through 1 to 12 bytes, seed 0 giving 1, seed 11 giving 12 and seed 12 giving 1
        // again. The smallest still has room for the prefix, which is checked below.
        const size_t room = 1 + seed % 12;
        const size_t size = mutator.CrossOver(reinterpret_cast<const uint8_t*>(broken.data()), broken.size(),
                                              reinterpret_cast<const uint8_t*>(second.data()), second.size(),
                                              out.data(), room, seed);
        EXPECT_EQ(mutator.LastChange(), Change::BYTES_CROSSED);
        EXPECT_LE(size, room);
        EXPECT_EQ(out[0], 2);
    }
    // Behind another prefix the second is another kind of file: the first changes on its own.
    const std::string other = std::string(1, '\x05') + second.substr(1);
    std::map<Change, int> met;
    for (unsigned int seed = 0; seed < 100; ++seed)
    {
        const size_t size = mutator.CrossOver(reinterpret_cast<const uint8_t*>(first.data()), first.size(),
                                              reinterpret_cast<const uint8_t*>(other.data()), other.size(),
                                              out.data(), out.size(), seed);
        ++met[mutator.LastChange()];
        ASSERT_GT(size, 0u);
        // The first input is mutated alone here, so its prefix may be nudged now and then; after
        // any other change it has to be kept.
        if (mutator.LastChange() != Change::PREFIX_NUDGED)
        {
            EXPECT_EQ(out[0], 2);
        }
        const std::string text(out.begin() + 1, out.begin() + static_cast<std::ptrdiff_t>(size));
        // The word occurs only in the second input, so finding it would mean that something was
        // carried over between different kinds of file.
        EXPECT_EQ(text.find("crate"), std::string::npos) << text;
    }
    EXPECT_EQ(met[Change::ELEMENTS_CROSSED] + met[Change::BYTES_CROSSED], 0);
    // Without this the test would also pass if the first input were simply copied; a number change
    // shows that it really was mutated.
    EXPECT_GT(met[Change::NUMBER_AT_BOUNDARY], 0);
}

// The fuzzer's dictionary file: its attribute values are taken, escapes undone; its names are not
// values.
TEST(XmlMutatorTest, ReadsTheValuesOfADictionaryFile)
{
    const std::string path = std::string(TEST_WORK_DIR) + "/dictionary";
    // The stream is a temporary, destroyed at the end of the statement, so the file is written out
    // and closed before ReadDictionary opens it.
    std::ofstream(path, std::ios::trunc) << "# names, then values\n"
                                            "\"<Global\"\n"
                                            "\"tile=\\\"\"\n"
                                            "\n"
                                            "\"=\\\"Data\\\\Sprites\\\\crate.dds\\\"\"\n"
                                            "  kw=\"=\\\"\\x41B\\\"\"\n"
                                            "\"=\\\"\\\"\"\n"
                                            "\"=\\\"Data\\\\Sprites\\\\crate.dds\\\"\"\n";
    XmlMutator mutator(0, FlipByte);
    ASSERT_TRUE(mutator.ReadDictionary(path));
    // The two names are skipped, and the path that is listed twice is kept once, at its first
    // position. In the entry with a keyword, \x41 becomes A and the B behind it stays a letter of
    // its own, giving "AB". The empty value counts as a value.
    EXPECT_EQ(mutator.DictionaryValues(), (std::vector<std::string>{"Data\\Sprites\\crate.dds", "AB", ""}));
    EXPECT_FALSE(mutator.ReadDictionary(path + ".missing"));
}
} // namespace
