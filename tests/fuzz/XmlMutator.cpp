/*
 * Turns one XML input into another for a fuzzer: the text is parsed with TinyXML, one element or
 * attribute is altered, and the document is printed back. Mutate sends a share of the inputs, and
 * whatever does not parse, to the byte mutation it was given; for the rest it draws weighted kinds
 * of change until ChangeDocument manages one. CrossOver carries an element of one input into
 * another and splices raw bytes when that fails. Both keep the first myPrefixSize bytes out of the
 * parsed text and note in myLastChange what was done. Each call reseeds the generator that Pick
 * draws from, so choices made here follow from the seed.
 */
#include "XmlMutator.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace fuzzsupport
{
namespace
{
// One in this many inputs goes to the byte mutation whatever it holds.
constexpr size_t BYTES_SHARE = 5;
// One in this many inputs of a prefixed harness gets its prefix nudged and nothing else.
constexpr size_t PREFIX_SHARE = 32;

// Boundaries of a value that was an integer: in digits, since the readers stop at an exponent.
const char* const INTEGER_BOUNDARIES[] = {
    "0", "-1", "1", "100000000", "2147483647", "-2147483648", "1000000000000000000000000000000", ""};
// For numbers that are not plain integers, where an exponent may be read. Once nan, inf or the
// empty text is written, IsReal refuses the value, so later number changes pass it by.
const char* const REAL_BOUNDARIES[] = {"0",   "-1",  "1",    "1e8", "2147483647", "-2147483648", "1e30",
                                       "nan", "inf", "-inf", ""};
// Ids and paths a designer may leave in a value: none, a blank, a folder, a file that is not there.
const char* const BUILT_IN_VALUES[] = {"",
                                       " ",
                                       "0",
                                       "true",
                                       "false",
                                       "none",
                                       "Data\\",
                                       "Data\\Scenes\\",
                                       "Data\\missing.xml",
                                       "Data\\Sprites\\missing.dds",
                                       "..\\",
                                       "\\"};

// How often each kind of change is tried; the numbers weigh most, since every reader's range
// is met through them.
struct Weighted
{
    XmlMutator::Change myChange;
    size_t myWeight;
};
// The weights add up to 20, so the two number changes take 7 draws in 20. Mutate sums them itself,
// so an entry can be added or reweighted here alone, as long as ChangeDocument has a case for it.
const Weighted CHANGES[] = {
    {XmlMutator::Change::NUMBER_NUDGED, 3},        {XmlMutator::Change::NUMBER_AT_BOUNDARY, 4},
    {XmlMutator::Change::VALUE_FROM_FILE, 2},      {XmlMutator::Change::VALUE_FROM_DICTIONARY, 1},
    {XmlMutator::Change::VALUE_BYTES_MUTATED, 2},  {XmlMutator::Change::ELEMENT_REMOVED, 2},
    {XmlMutator::Change::ELEMENT_DUPLICATED, 2},   {XmlMutator::Change::ELEMENT_MOVED, 1},
    {XmlMutator::Change::ELEMENT_CASE_CHANGED, 1}, {XmlMutator::Change::ATTRIBUTE_DROPPED, 2}};

// An attribute with the element that holds it, since TinyXML removes an attribute through its
// element. Both pointers belong to the document and last only until that part of it is removed.
struct Slot
{
    TiXmlElement* myElement;
    TiXmlAttribute* myAttribute;
};

// Appends each element before its children and its children before its next sibling. Text and
// comment nodes are passed over, and a null aFirst adds nothing, which ends the recursion at a
// leaf.
void CollectElements(TiXmlElement* aFirst, std::vector<TiXmlElement*>& aOut)
{
    for (TiXmlElement* element = aFirst; element != nullptr; element = element->NextSiblingElement())
    {
        aOut.push_back(element);
        CollectElements(element->FirstChildElement(), aOut);
    }
}

// Every element in document order.
std::vector<TiXmlElement*> Elements(const TiXmlNode& aTop)
{
    std::vector<TiXmlElement*> elements;
    // The cast gives changeable elements even from a const node, so the caller must own a document
    // it may edit. aTop itself is not in the list.
    CollectElements(const_cast<TiXmlNode&>(aTop).FirstChildElement(), elements);
    return elements;
}

// The elements below the root: those a change may take away or add again.
std::vector<TiXmlElement*> InnerElements(TiXmlDocument& aDocument)
{
    std::vector<TiXmlElement*> inner;
    for (TiXmlElement* element : Elements(aDocument))
    {
        // A top-level element has the document as its parent. Leaving it out means that removing
        // or moving an element can't empty the document.
        if (element->Parent() != &aDocument)
        {
            inner.push_back(element);
        }
    }
    return inner;
}

std::vector<Slot> Attributes(TiXmlDocument& aDocument)
{
    std::vector<Slot> slots;
    for (TiXmlElement* element : Elements(aDocument))
    {
        for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            slots.push_back({element, attribute});
        }
    }
    return slots;
}

// Accepts an optional sign and then at least one digit: "-12" passes, while "-" and "1.0" do not.
bool IsInteger(const std::string& aText)
{
    const size_t start = !aText.empty() && (aText[0] == '-' || aText[0] == '+') ? 1 : 0;
    return aText.size() > start &&
           std::all_of(aText.begin() + static_cast<std::ptrdiff_t>(start), aText.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsReal(const std::string& aText)
{
    // This filter comes first because strtod alone would also take leading blanks, hexadecimal,
    // "nan" and "inf". What passes must then be consumed whole: "1e5" is, but "1-2" stops after
    // the 1 and is refused. Integers pass too, so ChangeNumber asks IsInteger afterwards.
    if (aText.empty() || aText.find_first_not_of("0123456789+-.eE") != std::string::npos ||
        aText.find_first_of("0123456789") == std::string::npos)
    {
        return false;
    }
    char* end = nullptr;
    std::strtod(aText.c_str(), &end);
    return end == aText.c_str() + aText.size();
}

// Writes a 128-bit integer in decimal, as the standard library's to_string has no overload for it.
std::string Digits(__int128 aValue)
{
    if (aValue == 0)
    {
        return "0";
    }
    const bool negative = aValue < 0;
    // The magnitude is taken as unsigned, so that even the lowest value can be negated without
    // overflow.
    unsigned __int128 rest =
        negative ? -static_cast<unsigned __int128>(aValue) : static_cast<unsigned __int128>(aValue);
    std::string text;
    for (; rest != 0; rest /= 10)
    {
        // Digits come out lowest first, and the sign goes last, before the whole text is reversed:
        // -37 builds "73", then "73-", then "-37".
        text += static_cast<char>('0' + static_cast<int>(rest % 10));
    }
    if (negative)
    {
        text += '-';
    }
    std::reverse(text.begin(), text.end());
    return text;
}

std::string Lower(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return aText;
}

std::string Upper(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return aText;
}

// A byte that is not a letter comes back as it was, so the result may equal the input; ChangeCase
// filters such names out.
char ToggleCase(char aLetter)
{
    const unsigned char c = static_cast<unsigned char>(aLetter);
    return static_cast<char>(std::isupper(c) != 0 ? std::tolower(c) : std::toupper(c));
}

// A dictionary entry's text between its quotes, with the format's escapes undone.
bool Unquote(const std::string& aLine, std::string& aText)
{
    const size_t open = aLine.find('"');
    const size_t close = aLine.rfind('"');
    // A line with no quote or a single one is refused. Two quotes with nothing between them are
    // accepted and give an empty text.
    if (open == std::string::npos || close <= open)
    {
        return false;
    }
    aText.clear();
    for (size_t i = open + 1; i < close; ++i)
    {
        if (aLine[i] != '\\' || i + 1 >= close)
        {
            aText += aLine[i];
            continue;
        }
        const char escaped = aLine[++i];
        // "\x41" becomes "A" only when both hex digits stand before the closing quote. Any other
        // escaped character is kept without its backslash, which covers the escaped quote and the
        // escaped backslash.
        if (escaped == 'x' && i + 2 < close && std::isxdigit(static_cast<unsigned char>(aLine[i + 1])) != 0 &&
            std::isxdigit(static_cast<unsigned char>(aLine[i + 2])) != 0)
        {
            aText += static_cast<char>(std::strtol(aLine.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        }
        else
        {
            aText += escaped;
        }
    }
    return true;
}
} // namespace

// The byte mutation works in place: it takes a buffer, the size in use and the capacity, and
// returns the new size.
XmlMutator::XmlMutator(size_t aPrefixSize, ByteMutation aByteMutation)
    : myPrefixSize(aPrefixSize), myByteMutation(aByteMutation)
{
}

void XmlMutator::AddDictionaryValue(const std::string& aValue)
{
    // Keeping each value once gives all entries the same chance in TakeValue.
    if (std::find(myDictionary.begin(), myDictionary.end(), aValue) == myDictionary.end())
    {
        myDictionary.push_back(aValue);
    }
}

bool XmlMutator::ReadDictionary(const std::string& aPath)
{
    std::ifstream file(aPath, std::ios::binary);
    if (!file)
    {
        return false;
    }
    // Starts from what the dictionary holds, so repeats are found without searching the list for
    // every line, while the list keeps its order.
    std::set<std::string> known(myDictionary.begin(), myDictionary.end());
    std::string line;
    std::string text;
    while (std::getline(file, line))
    {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#' || !Unquote(line, text))
        {
            continue;
        }
        // Only entries that are an attribute's value with its equals sign and quotes are taken:
        // ="5" has four characters and yields substr(2, 1), the 5. The length test keeps out a
        // bare =", whose one quote would match as both the opening and the closing one.
        if (text.size() >= 3 && text.compare(0, 2, "=\"") == 0 && text.back() == '"')
        {
            const std::string value = text.substr(2, text.size() - 3);
            if (known.insert(value).second)
            {
                myDictionary.push_back(value);
            }
        }
    }
    return true;
}

// Draws an index from 0 to aCount - 1. aCount must be at least 1, as zero would wrap round to the
// largest size_t, so callers test their lists for emptiness or know that they hold something.
size_t XmlMutator::Pick(size_t aCount)
{
    return std::uniform_int_distribution<size_t>(0, aCount - 1)(myRandom);
}

size_t XmlMutator::MutateBytes(uint8_t* aData, size_t aSize, size_t aMaxSize)
{
    myLastChange = Change::BYTES;
    // With no room behind the prefix, or an input too short to hold it, the whole buffer is
    // mutated. Otherwise the mutation sees only what follows: with a prefix of 1, a size of 10 and
    // a maximum of 100, it gets 9 bytes and room for 99.
    if (aSize < myPrefixSize || aMaxSize <= myPrefixSize)
    {
        return myByteMutation(aData, aSize, aMaxSize);
    }
    return myPrefixSize + myByteMutation(aData + myPrefixSize, aSize - myPrefixSize, aMaxSize - myPrefixSize);
}

bool XmlMutator::Parse(const uint8_t* aData, size_t aSize, TiXmlDocument& aDocument) const
{
    // The copy supplies the ending zero that TinyXML reads up to; a zero byte inside the input
    // ends the text there.
    const std::string text(reinterpret_cast<const char*>(aData), aSize);
    aDocument.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    // Requiring an element as well as no error is what lets ChangeCase, InsertElement and
    // CrossOver pick from Elements without testing for an empty list.
    return !aDocument.Error() && aDocument.FirstChildElement() != nullptr;
}

size_t XmlMutator::Write(const uint8_t* aPrefix, const TiXmlDocument& aDocument, uint8_t* aOut,
                         size_t aMaxSize) const
{
    // One element a line keeps the line numbers of an error worth reading; packed, when that
    // does not fit.
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("\n");
    aDocument.Accept(&printer);
    if (myPrefixSize + printer.Size() > aMaxSize)
    {
        // A fresh printer is needed because the old one still holds the text that was too long.
        printer = TiXmlPrinter();
        printer.SetStreamPrinting();
        aDocument.Accept(&printer);
        if (myPrefixSize + printer.Size() > aMaxSize)
        {
            // Zero means that it does not fit even packed. Nothing has been written to aOut yet,
            // so callers can still fall back on the original bytes.
            return 0;
        }
    }
    // Mutate passes the same buffer as prefix and output, which memmove allows and memcpy does
    // not. The document holds its own copies of its text, so overwriting the input is no harm to
    // the printed result.
    std::memmove(aOut, aPrefix, myPrefixSize);
    std::memcpy(aOut + myPrefixSize, printer.CStr(), printer.Size());
    return myPrefixSize + printer.Size();
}

size_t XmlMutator::Mutate(uint8_t* aData, size_t aSize, size_t aMaxSize, unsigned int aSeed)
{
    myRandom.seed(aSeed);
    // An input shorter than the prefix goes to the bytes before anything is drawn; the test also
    // keeps the subtractions below from wrapping.
    if (aSize < myPrefixSize || Pick(BYTES_SHARE) == 0)
    {
        return MutateBytes(aData, aSize, aMaxSize);
    }
    if (myPrefixSize > 0 && Pick(PREFIX_SHARE) == 0)
    {
        // Adding 1 to 255 to a byte, modulo 256, always changes it: 250 plus 10 gives 4.
        aData[Pick(myPrefixSize)] += static_cast<uint8_t>(1 + Pick(255));
        myLastChange = Change::PREFIX_NUDGED;
        return aSize;
    }
    TiXmlDocument document;
    if (!Parse(aData + myPrefixSize, aSize - myPrefixSize, document))
    {
        return MutateBytes(aData, aSize, aMaxSize);
    }
    size_t total = 0;
    for (const Weighted& weighted : CHANGES)
    {
        total += weighted.myWeight;
    }
    // A kind the document has nothing for (no number, a single element) gives way to another.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        // A ticket from 0 to 19 is walked down the table: 8 loses 3, then 4, and the 1 left is
        // below the weight 2 of VALUE_FROM_FILE. It starts below the total, so the walk stops
        // before the table's end.
        size_t ticket = Pick(total);
        const Weighted* chosen = std::begin(CHANGES);
        for (; ticket >= chosen->myWeight; ++chosen)
        {
            ticket -= chosen->myWeight;
        }
        // A change that returns false has left the document as it was, so the next attempt starts
        // from the same state.
        if (ChangeDocument(document, chosen->myChange))
        {
            const size_t written = Write(aData, document, aData, aMaxSize);
            if (written == 0)
            {
                break;
            }
            myLastChange = chosen->myChange;
            return written;
        }
    }
    return MutateBytes(aData, aSize, aMaxSize);
}

bool XmlMutator::ChangeDocument(TiXmlDocument& aDocument, Change aChange)
{
    switch (aChange)
    {
    case Change::NUMBER_NUDGED:
        return ChangeNumber(aDocument, false);
    case Change::NUMBER_AT_BOUNDARY:
        return ChangeNumber(aDocument, true);
    case Change::VALUE_FROM_FILE:
        return TakeValue(aDocument, false);
    case Change::VALUE_FROM_DICTIONARY:
        return TakeValue(aDocument, true);
    case Change::VALUE_BYTES_MUTATED:
        return MutateValueBytes(aDocument);
    case Change::ELEMENT_REMOVED:
        return RemoveElement(aDocument);
    case Change::ELEMENT_DUPLICATED:
        return DuplicateElement(aDocument);
    case Change::ELEMENT_MOVED:
        return MoveElement(aDocument);
    case Change::ELEMENT_CASE_CHANGED:
        return ChangeCase(aDocument);
    case Change::ATTRIBUTE_DROPPED:
        return DropAttribute(aDocument);
    // The remaining kinds only describe what was done to the bytes or the prefix, or a crossing;
    // they are no edit of a document.
    default:
        return false;
    }
}

// Picks one attribute whose whole text is a number and replaces it with a boundary or a value near
// it. False means that the document has no such attribute.
bool XmlMutator::ChangeNumber(TiXmlDocument& aDocument, bool aToBoundary)
{
    std::vector<TiXmlAttribute*> numbers;
    for (const Slot& slot : Attributes(aDocument))
    {
        if (IsReal(slot.myAttribute->ValueStr()))
        {
            numbers.push_back(slot.myAttribute);
        }
    }
    if (numbers.empty())
    {
        return false;
    }
    TiXmlAttribute& attribute = *numbers[Pick(numbers.size())];
    const std::string old = attribute.ValueStr();
    const bool integer = IsInteger(old);
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // make a small number look too large.
    errno = 0;
    const long long whole = integer ? std::strtoll(old.c_str(), nullptr, 10) : 0;
    std::vector<std::string> values;
    // An integer past what the reader's type holds has only its boundaries left to try.
    if (aToBoundary || (integer && errno == ERANGE))
    {
        if (integer)
        {
            values.assign(std::begin(INTEGER_BOUNDARIES), std::end(INTEGER_BOUNDARIES));
        }
        else
        {
            values.assign(std::begin(REAL_BOUNDARIES), std::end(REAL_BOUNDARIES));
        }
    }
    else if (integer)
    {
        // In 128 bits, ten times the largest long long and the negation of the smallest both fit,
        // so the nudges can step past the 64-bit range.
        const __int128 value = whole;
        // The step runs from 2 to 100, as 1 is already tried. With a step of 5, the value 7 gives
        // 8, 6, -7, 14, 3, 70, 0, 12 and 2.
        const __int128 step = 2 + static_cast<__int128>(Pick(99));
        for (__int128 nudged : {value + 1, value - 1, -value, value * 2, value / 2, value * 10, value / 10,
                                value + step, value - step})
        {
            values.push_back(Digits(nudged));
        }
    }
    else
    {
        const double value = std::strtod(old.c_str(), nullptr);
        for (double nudged : {value + 1, value - 1, -value, value * 2, value / 2, value * 10, value / 10,
                              value + 0.5, value - 0.5})
        {
            char text[64];
            std::snprintf(text, sizeof(text), "%.9g", nudged);
            values.push_back(text);
        }
    }
    // A zero doubled is no change.
    values.erase(std::remove(values.begin(), values.end(), old), values.end());
    // The list is not empty here: both boundary tables hold several texts, and the nudges of a
    // number give more than one.
    attribute.SetValue(values[Pick(values.size())]);
    return true;
}

bool XmlMutator::TakeValue(TiXmlDocument& aDocument, bool aFromDictionary)
{
    const std::vector<Slot> slots = Attributes(aDocument);
    if (slots.empty())
    {
        return false;
    }
    TiXmlAttribute& attribute = *slots[Pick(slots.size())].myAttribute;
    std::vector<std::string> values;
    if (aFromDictionary)
    {
        values.assign(std::begin(BUILT_IN_VALUES), std::end(BUILT_IN_VALUES));
        values.insert(values.end(), myDictionary.begin(), myDictionary.end());
    }
    else
    {
        for (const Slot& slot : slots)
        {
            // Repeats are kept, so a value that is common in the file is drawn more often.
            values.push_back(slot.myAttribute->ValueStr());
        }
    }
    values.erase(std::remove(values.begin(), values.end(), attribute.ValueStr()), values.end());
    // Happens with values from the file when there is a single attribute, or when all of them hold
    // the same text.
    if (values.empty())
    {
        return false;
    }
    attribute.SetValue(values[Pick(values.size())]);
    return true;
}

bool XmlMutator::MutateValueBytes(TiXmlDocument& aDocument)
{
    const std::vector<Slot> slots = Attributes(aDocument);
    if (slots.empty())
    {
        return false;
    }
    TiXmlAttribute& attribute = *slots[Pick(slots.size())].myAttribute;
    const std::string& old = attribute.ValueStr();
    std::vector<uint8_t> bytes(old.begin(), old.end());
    // The 32 extra bytes are room for the mutation to grow the value, even an empty one; the
    // second resize cuts the buffer to the size it returned.
    bytes.resize(old.size() + 32);
    bytes.resize(myByteMutation(bytes.data(), old.size(), bytes.size()));
    // A zero byte would end the file where the parser reads it.
    std::string value(bytes.begin(), bytes.end());
    value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
    // Compared after the zeros are gone, since a mutation that only added zeros has changed
    // nothing. old refers to the attribute's own text, so this must come before SetValue.
    if (value == old)
    {
        return false;
    }
    attribute.SetValue(value);
    return true;
}

bool XmlMutator::RemoveElement(TiXmlDocument& aDocument)
{
    const std::vector<TiXmlElement*> inner = InnerElements(aDocument);
    if (inner.empty())
    {
        return false;
    }
    TiXmlElement* element = inner[Pick(inner.size())];
    // RemoveChild deletes the element with everything below it, so no pointer into that subtree
    // may be used afterwards.
    return element->Parent()->RemoveChild(element);
}

bool XmlMutator::DuplicateElement(TiXmlDocument& aDocument)
{
    const std::vector<TiXmlElement*> inner = InnerElements(aDocument);
    if (inner.empty())
    {
        return false;
    }
    TiXmlElement* element = inner[Pick(inner.size())];
    // InsertAfterChild puts in a clone, children included, so the element can serve as both the
    // place and the pattern.
    return element->Parent()->InsertAfterChild(element, *element) != nullptr;
}

bool XmlMutator::MoveElement(TiXmlDocument& aDocument)
{
    const std::vector<TiXmlElement*> inner = InnerElements(aDocument);
    if (inner.empty())
    {
        return false;
    }
    TiXmlElement* element = inner[Pick(inner.size())];
    TiXmlNode* oldParent = element->Parent();
    // Anywhere but inside itself: a parent outside its own subtree, before any of that parent's
    // other elements or after the last, but not where it stands.
    std::vector<TiXmlElement*> within;
    within.push_back(element);
    CollectElements(element->FirstChildElement(), within);
    std::vector<TiXmlElement*> parents;
    for (TiXmlElement* candidate : Elements(aDocument))
    {
        if (std::find(within.begin(), within.end(), candidate) == within.end())
        {
            parents.push_back(candidate);
        }
    }
    // There is at least one candidate: an inner element's own parent is an element outside its
    // subtree.
    TiXmlElement* parent = parents[Pick(parents.size())];
    std::vector<TiXmlElement*> siblings;
    size_t place = 0;
    for (TiXmlElement* child = parent->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (child == element)
        {
            // The number of siblings before the element, which is also the insertion index that
            // would put it back where it stands.
            place = siblings.size();
        }
        else
        {
            siblings.push_back(child);
        }
    }
    size_t target = Pick(siblings.size() + 1);
    if (parent == oldParent)
    {
        if (siblings.empty())
        {
            return false;
        }
        target = Pick(siblings.size());
        // Skips the element's present place. Standing second among three others, it has place 1:
        // draws 0, 1 and 2 become 0, 2 and 3, where 3 means after the last.
        target += target >= place ? 1 : 0;
    }
    // The copy must be made first, because RemoveChild deletes the original. The sibling pointers
    // stay valid, as the element was left out of that list.
    const TiXmlElement moved(*element);
    oldParent->RemoveChild(element);
    if (target < siblings.size())
    {
        parent->InsertBeforeChild(siblings[target], moved);
    }
    else
    {
        parent->InsertEndChild(moved);
    }
    return true;
}

bool XmlMutator::ChangeCase(TiXmlDocument& aDocument)
{
    // The root is included here, unlike in the changes that remove or move elements, since
    // renaming keeps the document whole.
    const std::vector<TiXmlElement*> elements = Elements(aDocument);
    TiXmlElement* element = elements[Pick(elements.size())];
    const std::string name = element->ValueStr();
    std::vector<std::string> names = {Lower(name), Upper(name)};
    if (!name.empty())
    {
        // The first letter, as a sentence starts, or any one.
        std::string first = name;
        first[0] = ToggleCase(first[0]);
        names.push_back(first);
        std::string any = name;
        const size_t at = Pick(name.size());
        any[at] = ToggleCase(any[at]);
        names.push_back(any);
    }
    // Drops the variants that equal the present name. "Size" can become "size", "SIZE" or, toggled
    // at index 2, "SiZe"; a name without letters has no variant, and the change fails.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    if (names.empty())
    {
        return false;
    }
    element->SetValue(names[Pick(names.size())]);
    return true;
}

bool XmlMutator::DropAttribute(TiXmlDocument& aDocument)
{
    const std::vector<Slot> slots = Attributes(aDocument);
    if (slots.empty())
    {
        return false;
    }
    const Slot& slot = slots[Pick(slots.size())];
    // The name is copied because RemoveAttribute deletes the attribute that owns the text.
    const std::string name = slot.myAttribute->Name();
    slot.myElement->RemoveAttribute(name.c_str());
    return true;
}

void XmlMutator::InsertElement(TiXmlDocument& aDocument, const TiXmlElement& aElement,
                               const std::string& aParentName)
{
    // Under an element named as its parent was, where the loaders look for it, else anywhere.
    std::vector<TiXmlElement*> parents = Elements(aDocument);
    std::vector<TiXmlElement*> named;
    std::copy_if(parents.begin(), parents.end(), std::back_inserter(named),
                 [&](const TiXmlElement* aCandidate) { return aCandidate->ValueStr() == aParentName; });
    if (!named.empty())
    {
        parents = named;
    }
    TiXmlElement* parent = parents[Pick(parents.size())];
    std::vector<TiXmlElement*> children;
    for (TiXmlElement* child = parent->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        children.push_back(child);
    }
    // One more place than there are children: the last index means after them all, and a childless
    // parent has just that one.
    const size_t target = Pick(children.size() + 1);
    if (target < children.size())
    {
        parent->InsertBeforeChild(children[target], aElement);
    }
    else
    {
        parent->InsertEndChild(aElement);
    }
}

size_t XmlMutator::CrossOver(const uint8_t* aFirst, size_t aFirstSize, const uint8_t* aSecond,
                             size_t aSecondSize, uint8_t* aOut, size_t aMaxOutSize, unsigned int aSeed)
{
    myRandom.seed(aSeed);
    // Stays in force when zero is returned, so a caller can tell that no output was made.
    myLastChange = Change::NOTHING;
    if (aFirstSize < myPrefixSize || aSecondSize < myPrefixSize || aMaxOutSize < myPrefixSize)
    {
        return 0;
    }
    // Inputs behind different prefixes are mostly different kinds of file, whose elements mean
    // nothing to each other: the first is changed on its own instead.
    if (std::memcmp(aFirst, aSecond, myPrefixSize) != 0)
    {
        if (aFirstSize > aMaxOutSize)
        {
            return 0;
        }
        std::memcpy(aOut, aFirst, aFirstSize);
        // The first input is copied because Mutate works in place; it seeds the generator again
        // with the same seed.
        return Mutate(aOut, aFirstSize, aMaxOutSize, aSeed);
    }
    TiXmlDocument first;
    TiXmlDocument second;
    if (Parse(aFirst + myPrefixSize, aFirstSize - myPrefixSize, first) &&
        Parse(aSecond + myPrefixSize, aSecondSize - myPrefixSize, second))
    {
        // An inner element mostly: the second's root is a whole file pasted in.
        std::vector<TiXmlElement*> pieces = InnerElements(second);
        // The whole list, roots included, is used one time in eight, or when the second input has
        // nothing below its root.
        if (pieces.empty() || Pick(8) == 0)
        {
            pieces = Elements(second);
        }
        const TiXmlElement& piece = *pieces[Pick(pieces.size())];
        // Null for a top-level piece, whose parent is the document. The name is then empty,
        // matches no parent, and InsertElement may choose any.
        const TiXmlElement* pieceParent = piece.Parent()->ToElement();
        const std::string parentName = pieceParent != nullptr ? pieceParent->ValueStr() : "";
        std::vector<TiXmlElement*> same;
        for (TiXmlElement* element : InnerElements(first))
        {
            if (element->ValueStr() == piece.ValueStr())
            {
                same.push_back(element);
            }
        }
        // In place of an element of the same name, or beside them.
        if (!same.empty() && Pick(2) == 0)
        {
            TiXmlElement* replaced = same[Pick(same.size())];
            // ReplaceChild clones the piece and deletes the element it replaces, so the second
            // document stays intact.
            replaced->Parent()->ReplaceChild(replaced, piece);
        }
        else
        {
            InsertElement(first, piece, parentName);
        }
        const size_t written = Write(aFirst, first, aOut, aMaxOutSize);
        // A result too large for the output falls through to the splice below, which works on the
        // raw inputs and not on the changed document.
        if (written > 0)
        {
            myLastChange = Change::ELEMENTS_CROSSED;
            return written;
        }
    }
    // The head of the first and the tail of the second, the first's prefix kept.
    const size_t head = std::min(myPrefixSize + Pick(aFirstSize - myPrefixSize + 1), aMaxOutSize);
    // Starting past the second's prefix keeps that prefix out of the result. With a prefix of 1
    // and sizes 10 and 20, a head of 4 and a start of 12 leave a tail of 8, so 12 bytes come out
    // if they fit. The head is already capped at the output's size, so the room left for the tail
    // can't go below zero.
    const size_t from = myPrefixSize + Pick(aSecondSize - myPrefixSize + 1);
    const size_t tail = std::min(aSecondSize - from, aMaxOutSize - head);
    std::memcpy(aOut, aFirst, head);
    std::memcpy(aOut + head, aSecond + from, tail);
    myLastChange = Change::BYTES_CROSSED;
    return head + tail;
}
} // namespace fuzzsupport
