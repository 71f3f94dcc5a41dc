/// \file Reading property lists through libplist, and the errors for what is none.
#include "foundation/PropertyList.h"
#include "foundation/tests/BinaryPlist.h"

#include <gtest/gtest.h>

#include <functional>

using namespace foundation;

TEST(PropertyList, ReadsAnXmlDictionaryOfEveryKind)
{
    auto result = parsePropertyList(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>name</key><string>Vin: ?</string>
  <key>tag</key><integer>-3</integer>
  <key>frame</key><array><real>0.5</real><integer>20</integer></array>
  <key>hidden</key><true/>
</dict></plist>)");
    // An ASSERT leaves the test here, before the next line would dereference an empty value.
    ASSERT_TRUE(result.value) << result.error;
    const PropertyList& root = *result.value;
    ASSERT_EQ(root.type, PropertyList::Type::Dictionary);
    EXPECT_EQ(root.find("name")->string, "Vin: ?");
    EXPECT_EQ(root.find("tag")->integer, -3);
    ASSERT_EQ(root.find("frame")->array.size(), 2u);
    EXPECT_EQ(root.find("frame")->array[0].number(), 0.5);
    // number() gives a double for an integer element as well as for a real one, so a frame may mix
    // the two.
    EXPECT_EQ(root.find("frame")->array[1].number(), 20.0);
    EXPECT_TRUE(root.find("hidden")->boolean);
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(PropertyList, RejectsWhatIsNoPropertyList)
{
    // In turn: no bytes at all, plain text, XML that breaks off, and a binary signature with no
    // usable trailer behind it.
    for (const char* bytes : {"", "hello", "<plist><dict><key>a</key>", "bplist00garbage"}) {
        SCOPED_TRACE(bytes);
        auto result = parsePropertyList(bytes);
        EXPECT_FALSE(result.value);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(PropertyList, NamesAMissingFile)
{
    auto result = readPropertyList("no/such/file.plist");
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.error, "cannot open the file");
}

TEST(PropertyList, RefusesU0000InAStringOrAKeyNamingTheEntry)
{
    using namespace std::string_literals;
    struct Case { const char* what; std::string bytes; std::string error; };
    // {"view": {"text": "x\0y"}}, {"view": ["a", "x\0y"]}, {"view": {"a\0b": "a"}}
    auto nested = [](bool inArray, bool inKey) {
        // References follow the order of the adds: 0 is the root, 1 "view", 2 the inner container,
        // 3 and 4 what it holds. In the array those are its two items; in the dictionary, 3 is the
        // key and 4 its value.
        BinaryPlist plist;
        plist.dictionary({1}, {2}); // the root, filled in by the references below
        plist.string(u"view");
        if (inArray) {
            plist.array({3, 4});
            plist.string(u"a");
            plist.string(u"x\0y"s);
        } else {
            plist.dictionary({3}, {4});
            // The s suffix keeps the literal's full length; without it the string would end before
            // the U+0000 and the case would test nothing.
            plist.string(inKey ? u"a\0b"s : u"text"s);
            plist.string(inKey ? u"a"s : u"x\0y"s);
        }
        return plist.bytes();
    };
    // The path joins dictionary keys with a dot and gives array positions from 0 in brackets. For
    // a bad key it stops at the dictionary that holds the key.
    const Case cases[] = {
        {"string in a dictionary", nested(false, false), "entry view.text: a string holds the character U+0000"},
        {"string in an array", nested(true, false), "entry view[1]: a string holds the character U+0000"},
        {"key", nested(false, true), "entry view: a key holds the character U+0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = parsePropertyList(c.bytes);
        EXPECT_FALSE(result.value);
        EXPECT_EQ(result.error, c.error);
    }
    // The counterpart without U+0000: the builder's file is accepted, and a bare string may be the
    // root.
    BinaryPlist plain;
    plain.string(u"text: x");
    auto result = parsePropertyList(plain.bytes());
    ASSERT_TRUE(result.value) << result.error;
    EXPECT_EQ(result.value->string, "text: x");
}

TEST(PropertyList, RefusesNestingDeeperThanSixtyFourLevels)
{
    auto xmlArrays = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<array>";
            close += "</array>";
        }
        return "<plist version=\"1.0\">" + open + close + "</plist>";
    };
    auto binaryArrays = [](int depth) {
        BinaryPlist plist;
        // Object i holds only a reference to object i + 1, and the last array is empty. Depth 3
        // gives 0 holding 1 holding 2, with the outermost array as root.
        for (int i = 0; i < depth - 1; ++i)
            plist.array({uint32_t(i + 1)});
        plist.array({});
        return plist.bytes();
    };
    // The error names the first container past the limit, which sits behind 64 steps of "[0]"
    // however much deeper the file goes, so one text serves both depths below.
    std::string deepest = "entry ";
    for (int i = 0; i < maxPropertyListNesting; ++i)
        deepest += "[0]";
    // The two lambdas have different types; std::function gives them a common one to loop over.
    for (const auto& make : {std::function<std::string(int)>(xmlArrays), std::function<std::string(int)>(binaryArrays)}) {
        EXPECT_TRUE(parsePropertyList(make(maxPropertyListNesting)).value);
        // 65 is the first depth refused. At 30000 the XML takes about 450000 bytes, still below
        // the size limit of 524288, so nesting is what gets it refused.
        for (int depth : {maxPropertyListNesting + 1, 30000}) {
            SCOPED_TRACE(depth);
            auto result = parsePropertyList(make(depth));
            EXPECT_FALSE(result.value);
            EXPECT_EQ(result.error, deepest + ": arrays and dictionaries nest deeper than 64 levels");
        }
    }
}

// libplist reads a shared object at every reference and frees its tree recursively: a tiny
// binary file could stand for 2^40 values, a large one nest too deep for libplist's own stack.
TEST(PropertyList, RefusesWhatLibplistWouldExhaustItselfOn)
{
    auto doubling = [](int levels) { // an array holding the next one twice, `levels` deep
        BinaryPlist plist;
        // Each level doubles the arrays of the one above: 3 levels stand for 1 + 2 + 4 = 7 values,
        // though the file holds 3 objects.
        for (int i = 0; i < levels - 1; ++i)
            plist.array({uint32_t(i + 1), uint32_t(i + 1)});
        plist.array({});
        return plist.bytes();
    };
    EXPECT_TRUE(parsePropertyList(doubling(16)).value); // 2^16 - 1 values
    // 40 levels stay within the nesting limit of 64 and the file has only 552 bytes, so the count
    // of values alone can refuse it.
    auto result = parsePropertyList(doubling(40));
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.error, "the file stands for more than 100000 values (a shared one counted at each reference to it)");

    std::string open, close;
    // 200000 pairs of 15 bytes make 3000000 bytes. The text is also nested too deep, but the size
    // is what the error reports.
    for (int i = 0; i < 200000; ++i) {
        open += "<array>";
        close += "</array>";
    }
    result = parsePropertyList("<plist version=\"1.0\">" + open + close + "</plist>");
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.error, "the file is larger than 524288 bytes");
}
