/// \file Reading property lists through libplist, and the errors for what is none.
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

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
    ASSERT_TRUE(result.value) << result.error;
    const PropertyList& root = *result.value;
    ASSERT_EQ(root.type, PropertyList::Type::Dictionary);
    EXPECT_EQ(root.find("name")->string, "Vin: ?");
    EXPECT_EQ(root.find("tag")->integer, -3);
    ASSERT_EQ(root.find("frame")->array.size(), 2u);
    EXPECT_EQ(root.find("frame")->array[0].number(), 0.5);
    EXPECT_EQ(root.find("frame")->array[1].number(), 20.0);
    EXPECT_TRUE(root.find("hidden")->boolean);
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(PropertyList, RejectsWhatIsNoPropertyList)
{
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
