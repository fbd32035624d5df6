#pragma once
// Changes an XML input the way a designer's slip changes a data file, so that most of what the
// fuzzer tries gets past the parser to the loaders: a number nudged or pushed to a boundary, a
// value taken from elsewhere in the file or from a list of ids and paths, or changed by the
// fuzzer's byte mutation (which brings the words the game compares values with), an element
// removed, duplicated, moved or renamed in letter case, an attribute dropped. A share of inputs,
// and every input that does not parse, goes to the fuzzer's own byte mutation instead, so bytes
// outside the grammar are still tried. Cross-over moves whole elements from one input into
// another.
//
// An input may start with a fixed number of bytes that are not XML (the byte that picks the file
// of a harness that feeds several): they are kept, and only rarely nudged so other files are tried.
//
// The readers take an integer by stream extraction, which stops at the first character that is
// not a digit ("1e8" reads as 1): a value that was an integer gets its boundaries in digits.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace fuzzsupport
{
class XmlMutator
{
public:
    // What the last call did.
    enum class Change
    {
        BYTES,
        NUMBER_NUDGED,
        NUMBER_AT_BOUNDARY,
        VALUE_FROM_FILE,
        VALUE_FROM_DICTIONARY,
        VALUE_BYTES_MUTATED,
        ELEMENT_REMOVED,
        ELEMENT_DUPLICATED,
        ELEMENT_MOVED,
        ELEMENT_CASE_CHANGED,
        ATTRIBUTE_DROPPED,
        PREFIX_NUDGED,
        ELEMENTS_CROSSED,
        BYTES_CROSSED,
        NOTHING
    };

    // The fuzzer's own mutation: changes aData in place and returns the new size, at most aMaxSize.
    using ByteMutation = size_t (*)(uint8_t* aData, size_t aSize, size_t aMaxSize);

    XmlMutator(size_t aPrefixSize, ByteMutation aByteMutation);

    // A value the replacements may use besides those of the built-in list and of the input.
    void AddDictionaryValue(const std::string& aValue);
    // The attribute values ('="value"' entries) of a dictionary file in the fuzzer's format; the
    // other entries (names) are no values. False when the file does not open.
    bool ReadDictionary(const std::string& aPath);
    const std::vector<std::string>& DictionaryValues() const { return myDictionary; }

    // Changes the input in place; returns its new size, never more than aMaxSize.
    size_t Mutate(uint8_t* aData, size_t aSize, size_t aMaxSize, unsigned int aSeed);
    // Writes into aOut (room for aMaxOutSize) the first input with an element of the second in it;
    // inputs that do not parse are spliced as bytes, and the first behind another prefix than the
    // second's is mutated alone. Returns the size written.
    size_t CrossOver(const uint8_t* aFirst, size_t aFirstSize, const uint8_t* aSecond, size_t aSecondSize,
                     uint8_t* aOut, size_t aMaxOutSize, unsigned int aSeed);

    Change LastChange() const { return myLastChange; }

private:
    size_t Pick(size_t aCount);
    size_t MutateBytes(uint8_t* aData, size_t aSize, size_t aMaxSize);
    bool Parse(const uint8_t* aData, size_t aSize, TiXmlDocument& aDocument) const;
    bool ChangeDocument(TiXmlDocument& aDocument, Change aChange);
    bool ChangeNumber(TiXmlDocument& aDocument, bool aToBoundary);
    bool TakeValue(TiXmlDocument& aDocument, bool aFromDictionary);
    bool MutateValueBytes(TiXmlDocument& aDocument);
    bool RemoveElement(TiXmlDocument& aDocument);
    bool DuplicateElement(TiXmlDocument& aDocument);
    bool MoveElement(TiXmlDocument& aDocument);
    bool ChangeCase(TiXmlDocument& aDocument);
    bool DropAttribute(TiXmlDocument& aDocument);
    void InsertElement(TiXmlDocument& aDocument, const TiXmlElement& aElement,
                       const std::string& aParentName);
    // The prefix and the printed document into aOut when they fit; the size written, else 0.
    size_t Write(const uint8_t* aPrefix, const TiXmlDocument& aDocument, uint8_t* aOut,
                 size_t aMaxSize) const;

    size_t myPrefixSize;
    ByteMutation myByteMutation;
    std::vector<std::string> myDictionary;
    std::mt19937 myRandom;
    Change myLastChange = Change::NOTHING;
};
} // namespace fuzzsupport
