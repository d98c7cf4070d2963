// Each table's source must produce exactly the bytes its layout prescribes: the expected bytes
// are written by hand with the game's own stream writer, field by field.
#include <gtest/gtest.h>

#include "TablecTestUtil.h"

using namespace tablec_test;

namespace {

// One source text for one table. The expected bytes are held as a function that writes to a
// stream, so a case reads as the layout itself, one call per stored value.
struct EncodeCase {
    const char* table;
    const char* source;
    std::function<void(FileStreamEx&)> expected;
};

// Runs the compiler's own path: schema lookup, parsing, encoding. It returns a value, so it can
// only use EXPECT checks; gtest's fatal ASSERT checks need a function returning void.
std::vector<uint8_t> Compile(const char* tableName, const std::string& source,
                             std::string* diagText = nullptr) {
    const auto* schema = tablec::FindTable(tableName);
    EXPECT_NE(schema, nullptr);
    tablec::Diagnostics diags;
    auto table = tablec::ParseSource(*schema, source, std::string(tableName) + ".toml", diags);
    // Copied before the error check, so a caller that asks for the text gets it whether or not
    // parsing succeeded.
    if (diagText) *diagText = diags.Text();
    EXPECT_FALSE(diags.HasErrors()) << diags.Text();
    // The empty vector matches no valid table, since a table without rows still encodes its int32
    // row count, so the caller's byte comparison fails as well.
    if (!table) return {};
    return tablec::Encode(*table);
}

// The sources mix enumeration names with plain numbers, and items written as tables with items
// written as arrays, because both spellings must end in the same bytes.
const EncodeCase kCases[] = {
    {"card",
     R"([[card]]
Id = 7
Name = "Ab"
Icon = "i"
IconType = "Item"
Describe = "d"
ExtraDescribe = "e{#1}"
Type = 263
IsDouble = true
ShowTypeList = ["Freshness", 6]
IsPile = true
Duration = 9
DurationConsume = [[1, 2]]
Weight = 3
DefaultTagId = "Ground"
TagList = ["Hand", 260]
NoDel = true
AttributeList = [{ Id = "FuelValue", Value = 30 }]
ProductList = [{ Id = 7, Value = 2 }]
SpecifyProductList = [[7, 1]]
)",
     [](FileStreamEx& fs) {
         // A section opens with its row count, here one card; the fields of the row follow without
         // names or tags, so their order alone tells them apart.
         fs.WriteInt(1);
         fs.WriteInt(7);
         fs.WriteString("Ab");
         fs.WriteString("i");
         fs.WriteByte(2);  // IconType is one byte
         fs.WriteString("d");
         fs.WriteString("e{#1}");
         fs.WriteInt(263);  // a number is stored as it stands
         fs.WriteBool(true);
         fs.WriteInt(2);  // ShowTypeList: int32 count, one byte each
         fs.WriteByte(1);
         fs.WriteByte(6);
         fs.WriteBool(true);
         fs.WriteInt(9);
         // An item list is a count followed by two int32 values per item. The array form [1, 2]
         // gives Id first and Value second.
         fs.WriteInt(1);  // DurationConsume
         fs.WriteInt(1);
         fs.WriteInt(2);
         fs.WriteInt(3);
         fs.WriteInt(2);  // DefaultTagId as int32
         fs.WriteInt(2);  // TagList: one int32 each
         fs.WriteInt(3);
         fs.WriteInt(260);
         fs.WriteBool(true);
         // "FuelValue" is replaced by its number, 101, and 30 is its Value.
         fs.WriteInt(1);
         fs.WriteInt(101);
         fs.WriteInt(30);
         // ProductList is written as a table and SpecifyProductList as an array, yet both come out
         // as count, Id, Value: 1, 7, 2 and then 1, 7, 1.
         fs.WriteInt(1);
         fs.WriteInt(7);
         fs.WriteInt(2);
         fs.WriteInt(1);
         fs.WriteInt(7);
         fs.WriteInt(1);
     }},
    {"card", "[[card]]\nId = 5\n",  // every key left out: zeros, empty texts and lists
     [](FileStreamEx& fs) {
         // A key left out still takes its place in the row. Dropping it would shift all later
         // fields, as the reader has no names to go by.
         fs.WriteInt(1);
         fs.WriteInt(5);
         fs.WriteString("");
         fs.WriteString("");
         fs.WriteByte(0);
         fs.WriteString("");
         fs.WriteString("");
         fs.WriteInt(0);
         fs.WriteBool(false);
         fs.WriteInt(0);
         fs.WriteBool(false);
         fs.WriteInt(0);
         // These four equal zeros differ in meaning: the DurationConsume count, Weight,
         // DefaultTagId and the TagList count.
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteBool(false);
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
     }},
    {"scene",
     "[[scene]]\nSceneId = 2\nSceneType = \"SubScene\"\nMainId = 40\nDefaultList = [41, 42]\nIsSun = true\n",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         fs.WriteInt(2);
         // "SubScene" is stored as 2, the same number as the SceneId before it and the DefaultList
         // count after MainId.
         fs.WriteInt(2);
         fs.WriteInt(40);
         fs.WriteInt(2);
         fs.WriteInt(41);
         fs.WriteInt(42);
         fs.WriteBool(true);
     }},
    {"search",
     R"([[search]]
SearchId = 3
EachProgress = 10
SearchParam = [60, 40]
IsLimit = true

[[search.SearchItemList]]
SearchId = 3
ItemId = 8
IncreaseParam = [1, 3]
Weight = 20
LimitSearch = [ { SearchType = "EachDay", MaxNum = 5 } ]
Search = 50
Scene = 2

[[search.SearchItemList]]
ItemId = 9
)",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         fs.WriteInt(3);
         fs.WriteInt(10);
         fs.WriteInt(2);
         fs.WriteInt(60);
         fs.WriteInt(40);
         fs.WriteBool(true);
         // Nested rows are stored inside the parent row, after its IsLimit: a count, then the
         // complete fields of one item after another.
         fs.WriteInt(2);  // two items
         fs.WriteInt(3);
         fs.WriteInt(8);
         fs.WriteInt(2);
         fs.WriteInt(1);
         fs.WriteInt(3);
         fs.WriteInt(20);
         fs.WriteInt(1);  // one limit: SearchType first, then MaxNum
         fs.WriteInt(2);
         fs.WriteInt(5);
         fs.WriteInt(50);
         fs.WriteInt(2);
         // The second item leaves SearchId out and gets 0; it does not inherit the 3 of the row
         // that encloses it.
         fs.WriteInt(0);  // second item
         fs.WriteInt(9);
         fs.WriteInt(0);  // no count range
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
     }},
    {"timesearch",
     "[[timesearch]]\nRefreshList = [ { Id = \"TimeSearch\", Value = 8 } ]\nProbability = 30\nQuantity = "
     "2\nItemId = 12\n",
     [](FileStreamEx& fs) {
         // Three ones in a row: the row count, the RefreshList count, and the number for
         // "TimeSearch".
         fs.WriteInt(1);
         fs.WriteInt(1);
         fs.WriteInt(1);
         fs.WriteInt(8);
         fs.WriteInt(30);
         fs.WriteInt(2);
         fs.WriteInt(12);
     }},
    {"attribute",
     R"([[attribute]]
Id = "Food"
Name = "Food"
IconName = "food"
IsSpecify = true
Default = 80
MaxValue = 100
IsBeyond = true
WarningValue = 20
Describe = "d"
BaseChange = [ { Id = 60, Value = -1 } ]
PunishList = [ { ID = "Blood", Param = 60, Value = 2 } ]
)",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         // The same word is treated by field: "Food" as Id becomes the number 2, while "Food" as
         // Name stays text.
         fs.WriteInt(2);
         fs.WriteString("Food");
         fs.WriteString("food");
         fs.WriteBool(true);
         fs.WriteInt(80);
         fs.WriteInt(100);
         fs.WriteBool(true);
         fs.WriteInt(20);
         fs.WriteString("d");
         fs.WriteInt(1);
         fs.WriteInt(60);
         // Values are signed, so -1 has to survive the trip unchanged.
         fs.WriteInt(-1);
         fs.WriteInt(1);
         fs.WriteInt(1);
         fs.WriteInt(60);
         fs.WriteInt(2);
     }},
    {"common", "[[common]]\nID = \"DefaultScene\"\nNValue = 1\n[[common]]\nID = 259\nNValue = 0.1\n",
     [](FileStreamEx& fs) {
         fs.WriteInt(2);
         fs.WriteInt(26);
         // The source says 1 without a decimal point; a float field must accept it and still store
         // a float, not an int32.
         fs.WriteFloat(1.0f);
         fs.WriteInt(259);
         fs.WriteFloat(0.1f);
     }},
    {"rest",
     "[[rest]]\nID = 3\nName = \"Sleep\"\nIsDefalt = true\nDuration = 60\nParam = 4\nAttributeList = "
     "[[\"Energy\", 2]]\n",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         fs.WriteInt(3);
         fs.WriteString("Sleep");
         fs.WriteBool(true);
         fs.WriteInt(60);
         fs.WriteInt(4);
         fs.WriteInt(1);
         fs.WriteInt(4);
         fs.WriteInt(2);
     }},
    {"act",
     R"([[action]]
CardId = 10
StrName = "Go"
ActItemInfo = { ID = "Goto", Param = 2, Value = 0 }
Brightness = ["Daily", "HoleByFire"]
NegativeList = [ { Id = "SpendTime", Value = 30 } ]
PostiveList = [ ["Food", 5] ]

[[interaction]]
StartId = 20
TargetId = 21
StrName = "Fill"
ActInfo = ["Load_liquid", 22, 1]
Brightness = [0]
NegativeList = []
)",
     [](FileStreamEx& fs) {
         // This table has two sections, stored one after the other, each with a row count of its
         // own.
         fs.WriteInt(1);  // actions
         fs.WriteInt(10);
         fs.WriteString("Go");
         // ActItemInfo is a single entry, so its three values (1 for "Goto", then 2 and 0) stand
         // without a count.
         fs.WriteInt(1);
         fs.WriteInt(2);
         fs.WriteInt(0);
         // Brightness holds names like ShowTypeList does, but its elements take an int32 each:
         // count 2, "Daily" as 0, "HoleByFire" as 4.
         fs.WriteInt(2);
         fs.WriteInt(0);
         fs.WriteInt(4);
         fs.WriteInt(1);
         fs.WriteInt(999);
         fs.WriteInt(30);
         fs.WriteInt(1);
         fs.WriteInt(2);
         fs.WriteInt(5);
         fs.WriteInt(1);  // interactions
         fs.WriteInt(20);
         fs.WriteInt(21);
         fs.WriteString("Fill");
         fs.WriteInt(1001);
         fs.WriteInt(22);
         fs.WriteInt(1);
         fs.WriteInt(1);
         fs.WriteInt(0);
         // NegativeList is given as an empty list and PostiveList is left out; both become a zero
         // count.
         fs.WriteInt(0);
         fs.WriteInt(0);
     }},
    {"act",
     "[[interaction]]\nStartId = 1\nTargetId = 2\nActInfo = { ID = \"Change\" }\n",  // no actions at all
     [](FileStreamEx& fs) {
         // A section without rows still writes its count. Without this zero the reader would take
         // the interaction count for the number of actions.
         fs.WriteInt(0);
         fs.WriteInt(1);
         fs.WriteInt(1);
         fs.WriteInt(2);
         fs.WriteString("");
         fs.WriteInt(1006);
         // ActInfo names only its ID, so Param and Value are filled with 0; the three zeros after
         // them are the counts of the empty lists.
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
         fs.WriteInt(0);
     }},
    {"blueprint",
     R"([[blueprint]]
CurId = 4
CardId = 350
Name = "Torch"
CurType = "Tool"
Describe = "d"
StudyDescribe = "s"
UnlockInfo = { Id = 2, Value = 351 }
NStudyTime = 60
NMakeTime = 15
ProductNum = 2
MaterialList = [ { CurType = "Material", NNum = 2, CardList = [201, 202] }, { CurType = 3, NNum = 1 } ]
)",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         fs.WriteInt(4);
         fs.WriteInt(350);
         fs.WriteString("Torch");
         fs.WriteInt(3);
         fs.WriteString("d");
         fs.WriteString("s");
         fs.WriteInt(2);  // UnlockInfo: 8 bytes, no count
         fs.WriteInt(351);
         fs.WriteInt(60);
         fs.WriteInt(15);
         // Five twos in a row, in this order: ProductNum, the MaterialList count, CurType for
         // "Material", NNum, and the CardList count.
         fs.WriteInt(2);
         fs.WriteInt(2);
         fs.WriteInt(2);
         fs.WriteInt(2);
         fs.WriteInt(2);
         fs.WriteInt(201);
         fs.WriteInt(202);
         fs.WriteInt(3);
         fs.WriteInt(1);
         fs.WriteInt(0);
     }},
    {"stove",
     "[[stove]]\nCardId = 366\nTemperature = 100\nSpendTime = 30\nEffectInfo = { OriId = 40, TargetId = 41, "
     "ExtraList = [42] }\n",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         fs.WriteInt(366);
         fs.WriteInt(100);
         fs.WriteInt(30);
         // EffectInfo is one nested row and has no count in front; its OriId and TargetId follow
         // SpendTime directly.
         fs.WriteInt(40);
         fs.WriteInt(41);
         fs.WriteInt(1);  // the products list is built by the game, not stored
         fs.WriteInt(42);
     }},
    {"quest",
     "[[quest]]\nId = 1\nSceneId = 3\nIsForceTips = true\nOrigialList = [350]\nTargetId = 366\nParam = "
     "366\nTitle = \"T\"\n"
     "Description = \"D\"\nFinishTips = \"F\"\n",
     [](FileStreamEx& fs) {
         fs.WriteInt(1);
         fs.WriteInt(1);
         fs.WriteInt(3);
         fs.WriteBool(true);
         fs.WriteInt(1);
         fs.WriteInt(350);
         fs.WriteInt(366);
         fs.WriteInt(366);
         fs.WriteString("T");
         fs.WriteString("D");
         fs.WriteString("F");
     }},
};

}  // namespace

TEST(TablecEncode, EveryLayoutMatchesBytesWrittenByHand) {
    for (const auto& c : kCases) {
        // All cases share one assertion, so the trace adds the table name and source that tell
        // which case failed.
        SCOPED_TRACE(std::string(c.table) + ":\n" + c.source);
        // Whole byte vectors are compared, so a missing or surplus byte at the end fails just as a
        // wrong value does.
        EXPECT_EQ(Compile(c.table, c.source), Written(c.expected));
    }
}

TEST(TablecEncode, RowsKeepFileOrderAndAnEmptySourceIsAnEmptyTable) {
    EXPECT_EQ(Compile("rest", "# nothing yet\n"), Written([](FileStreamEx& fs) { fs.WriteInt(0); }));
    // Even an empty text gives two zeros here, one count for actions and one for interactions.
    EXPECT_EQ(Compile("act", ""), Written([](FileStreamEx& fs) {
                  fs.WriteInt(0);
                  fs.WriteInt(0);
              }));
    // The larger SceneId comes first on purpose: sorting by key would put 1 ahead of 9.
    auto bytes = Compile("scene", "[[scene]]\nSceneId = 9\n[[scene]]\nSceneId = 1\n");
    FileStreamEx fs;
    // A fatal check, because the reads below mean nothing unless the stream opened.
    ASSERT_TRUE(fs.Open(&bytes));
    EXPECT_EQ(fs.ReadInt(), 2);
    EXPECT_EQ(fs.ReadInt(), 9);
}
