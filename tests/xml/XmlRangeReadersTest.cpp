// The range readers every loader reads its counts, sizes and casts through: a value inside its
// range reads as the plain reader reads it, a quiet reader leaves a missing value alone, and a
// value outside the range (or not a number) stops the program naming the value as written, the
// attribute, the element, the cursor element, the file, the range and the line.
#include "XmlRangeReaders.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
const char* const FILE_NAME = "ranges.xml";

class XmlRangeReadersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::ofstream(FILE_NAME, std::ios::trunc) << "<Global>\n"
                                                     "  <limits>\n"
                                                     "    <count value=\"12\"/>\n"
                                                     "    <size width=\"1e30\" height=\"-3.5\"/>\n"
                                                     "    <wrap value=\"2147483647\"/>\n"
                                                     "    <word value=\"many\"/>\n"
                                                     "  </limits>\n"
                                                     "</Global>\n";
        myDocument = std::make_unique<XmlDocument>(FILE_NAME);
        myDocument->GoToElement("limits");
    }

    std::unique_ptr<XmlDocument> myDocument;
};

TEST_F(XmlRangeReadersTest, ValuesInsideTheirRangeReadAsThePlainReadersReadThem)
{
    EXPECT_EQ(ReadIntInRange(*myDocument, "count", "", 0, 12), 12);
    EXPECT_FLOAT_EQ(ReadFloatInRange(*myDocument, "size", "height", -4.0f, 0.0f), -3.5f);
    int count = -1;
    EXPECT_TRUE(TryReadIntInRange(*myDocument, "count", count, "value", 1, 100));
    EXPECT_EQ(count, 12);
    float missing = 7.0f;
    EXPECT_FALSE(TryReadFloatInRange(*myDocument, "depth", missing, "", 0.0f, 1.0f));
    EXPECT_FALSE(TryReadFloatInRange(*myDocument, "size", missing, "depth", 0.0f, 1.0f));
    EXPECT_EQ(missing, 7.0f) << "a missing value keeps its default";
    EXPECT_EQ(ChildLocation(*myDocument, "wrap"), "At [ranges.xml], line 5");
    EXPECT_EQ(ChildLocation(*myDocument, "none"), "At [ranges.xml], line 2") << "the cursor's own line";
}

TEST_F(XmlRangeReadersTest, AValueOutsideItsRangeStopsNamingWhereItIsAndWhatItMayBe)
{
    EXPECT_DEATH(ReadIntInRange(*myDocument, "count", "", 0, 11),
                 "Bad value \\[12\\] of \\[count\\] in \\[limits\\] in \\[ranges.xml\\]: it must be a number "
                 "from 0 to "
                 "11\nAt \\[ranges.xml\\], line 3");
    EXPECT_DEATH(
        ReadFloatInRange(*myDocument, "size", "width", -100000.0f, 100000.0f),
        "Bad value \\[1e30\\] of attribute \\[width\\] of \\[size\\] in \\[limits\\] in \\[ranges.xml\\]: it "
        "must be a number from -100000 to 100000\nAt \\[ranges.xml\\], line 4");
    int quiet = 0;
    EXPECT_DEATH(TryReadIntInRange(*myDocument, "wrap", quiet, "", 0, 1000),
                 "Bad value \\[2147483647\\] of \\[wrap\\].*from 0 to 1000\nAt \\[ranges.xml\\], line 5");
    float quietFloat = 0.0f;
    EXPECT_DEATH(TryReadFloatInRange(*myDocument, "size", quietFloat, "height", 0.0f, 0.5f),
                 "Bad value \\[-3.5\\] of attribute \\[height\\].*from 0 to 0.5");
    EXPECT_DEATH(ReadIntInRange(*myDocument, "word", "", 0, 1), "Could not convert \\[many\\]");
}
} // namespace
