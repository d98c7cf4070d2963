// The save file: records, JSON, cipher, crash-safe writing, and refusing what is not a save.

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "flow/FlowFixture.h"
#include "logic/datarecord/RecordJson.h"

using namespace flow;
using nlohmann::json;

// Takes a played world through the save path and back: the live game is gathered into a record,
// written as JSON, enciphered, put in a file, then read, checked and applied to the game again.
// Records are compared by the JSON text they write, so equality covers whatever the save holds.
// SavePalyerData has to fill the held record before SaveGamingRecord can write it, and a loaded
// record reaches the live game through ApplyRecord. The held record, the key and the write fault
// hook are static state, so tests that change the key or the hook put them back before they end.
class SaveFileTest : public FlowTest {
protected:
    // A game with something in every branch of the save.
    void RichWorld() {
        NewGame();
        // Fixing the seed makes the random draws from here on repeatable, so a failure can be
        // reproduced with the same world.
        GameRandom::SetSeed(7);
        SceneLogic::AddCard(Campfire, 1);
        // Relies on the campfire just added being last in the scene list; its function id leads to
        // its cooking entry.
        auto range = Scene().GetCooking(Scene().SceneList().back()->CurFuncId());
        range->AddFuelling(40);
        // The lit fire is what gives the first cooking entry a fire card, which
        // ARichWorldComesBackEqual looks for as a nonzero m_FireCard id.
        range->IgniteFire(Fire);
        range->AddCard(NewCard(Meat));
        SceneLogic::AddCard(Crate, 1);
        auto crate = SceneData::GetCard(Scene().GroundList(), Crate)->GetDefaultCardBase();
        auto store = Scene().GetStore(crate->CurFuncId());
        // A failed ASSERT returns from this helper alone, and the macro needs a function returning
        // void, so RichWorld reports through the test framework and not through a result.
        ASSERT_NE(store, nullptr);
        store->InputCard(TempData(Stone, 2));
        auto satchel = NewCard(Satchel);
        // The store and the hand slot are both built from this one satchel, so the bag in the hand
        // and the contents filed for it belong together in the save.
        auto carried = std::make_shared<StoreData>(satchel);
        carried->InputCard(NewCard(Torch));
        StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(satchel));
        StoreLogic::AddStore(carried);
        // Slot 3 must hold a card: the refusal case for an unknown card instance edits the first
        // card of exactly this slot.
        StoreLogic::OnBagAddCard(3, std::make_shared<CardData>(Bottle, 2));  // slots 1, 2, 4, 5 stay empty
        Scene().AddCard(TempData(Berry, 3), TagType::Ground);
        SceneLogic::AddSearch(Bush)->OnExploreEvent(false);
        SceneLogic::AddCard(Plank);
        // Blueprint 2 is the one expected to be under study after the round trip.
        BluePrintLogic::StartBluePrint(BluePrintLogic::GetBluePrint(2));
        GuideLogic::EnterNewScene(1);
        GuideLogic::CheckFinishGuide(Berry);
        // AnInterruptedWriteLeavesTheLastGoodSave later sets this count to 1, so its second save
        // differs from the first.
        AirdropLogic::SetDoubleDaily(2);
        GameLogic::OnSpendTime(75, false);
        // Visiting scene 2 gives the save a second scene entry, which several refusal cases edit
        // as m_sceneList[1]. The switch back leaves scene 1 current, and scene 3 stays unvisited
        // for the case that names it as current.
        SceneLogic::SwitchScene(2);
        GameLogic::OnSpendTime(30, false);
        SceneLogic::SwitchScene(1);
    }

    // Gathers the live game into a local record and not into the one DataRecordLogic holds, so a
    // comparison shows what the game itself contains and leaves the held record as it was.
    static std::string Snapshot() {
        GameDataRecord record;
        record.SavePalyerData();
        return RecordJson::Write(record);
    }

    // Writes a save whose JSON is `text`, enciphered with the key in use.
    void WriteSaveText(const std::string& path, const std::string& text) {
        // The text is not checked here, so a test can encipher malformed JSON. The key is the one
        // set at this moment: to write with a foreign key, set it before the call and restore it
        // before loading.
        auto cipher = CryptConvert::Encrypt(text);
        ASSERT_TRUE(cipher);
        WriteAll(path, "\xEF\xBB\xBF" + *cipher);
    }

    // The path that saving and loading use when none is given; the day save has to be named
    // explicitly.
    std::string ManualPath() const { return DataRecordLogic::GAMING_DATA_CACHA(); }
    std::string DayPath() const { return DataRecordLogic::GAMING_DATA_DAYCACHA(); }

    static std::string Hex(const std::string& bytes) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        // The high half of the byte comes first: 'k' is 0x6b, giving digits[6] and digits[11],
        // "6b". Reading the bytes as unsigned keeps values from 0x80 up from becoming negative
        // indexes.
        for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
        return out;
    }
};

// Compares two snapshots of the live game, one from before the save and one after the world was
// destroyed and rebuilt from the file.
TEST_F(SaveFileTest, ARichWorldComesBackEqual) {
    RichWorld();
    const std::string before = Snapshot();
    const DailySignType light = GameLogic::CurLightType();
    // The weight has to be compared separately, because the save writes it as zero and the
    // snapshots would agree even if it came back wrong.
    const float weight = PlayerLogic::CurWeight();
    DataRecordLogic::SavePalyerData();
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());

    GameLogic::DestroyGame();
    // With no record held, ContinueGameData can succeed only by reading the file.
    DataRecordLogic::SetGameDataRecord(nullptr);
    GameLogic::OnInit();  // another clock in between
    ASSERT_TRUE(DataRecordLogic::ContinueGameData());
    DataRecordLogic::ApplyRecord();
    // ApplyRecord has rebuilt the live world, so this snapshot is gathered afresh and also reveals
    // state that was read correctly but not applied.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(GameLogic::CurLightType(), light);
    EXPECT_EQ(PlayerLogic::CurWeight(), weight);
    ASSERT_NE(BluePrintLogic::CurStudyingBluePrint(), nullptr);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint()->NID(), 2);

    // The shape: members in field order, every record present, ids exact, empty slots as stacks.
    const auto tree = nlohmann::ordered_json::parse(before);
    // The tree is an ordered_json because the plain json type sorts its keys and would hide the
    // order in which the members were written.
    std::vector<std::string> members;
    for (const auto& item : tree.items()) members.push_back(item.key());
    EXPECT_EQ(members, (std::vector<std::string>{"m_PlayerData", "m_CurTime", "m_SceneManagerData",
                                                 "m_StoveManagerData", "m_BluePrintManagerData",
                                                 "m_GuideManagerData", "m_AdDataRecord", "m_RunData"}));
    const auto& slots = tree["m_StoveManagerData"]["m_CardArray"];
    // Stops the test before the indexing below, which on a const array must stay within its size.
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[1].dump(), R"({"m_ItemId":0,"m_CardList":[]})");
    EXPECT_EQ(before.find(' '), std::string::npos);
    EXPECT_EQ(before.find('\n'), std::string::npos);
    const int64_t key = tree["m_StoveManagerData"]["m_StoveList"][0]["m_nKeyId"].get<int64_t>();
    // Past 2^53 (9007199254740992) a double cannot hold each integer: 2^53 + 1 rounds back to
    // 2^53. A key outside that range shows that ids do not pass through floating point on their
    // way to the text.
    EXPECT_TRUE(key > (int64_t{1} << 53) || key < -(int64_t{1} << 53)) << key;
    // The plain decimal digits must appear in the text, which rules out an exponent form.
    EXPECT_NE(before.find(std::to_string(key)), std::string::npos);
    EXPECT_NE(tree["m_SceneManagerData"]["m_sceneList"][0]["m_CookingList"][0]["m_FireCard"]["m_ItemId"], 0);
}

TEST_F(SaveFileTest, FloatsComeBackBitForBit) {
    GameDataRecord record;
    record.m_PlayerData = std::make_shared<PlayerDataRecord>();
    // The edge cases include the largest float, the smallest normal one, a value that rounds to
    // the smallest subnormal, and negative zero.
    std::vector<float> values{0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -0.0f, 123456.789f};
    GameRandom::SetSeed(3);
    // Dividing by 997 gives values between about -1003 and 1003 whose binary fractions mostly do
    // not end, so they need their full digits to survive the text.
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<float>(GameRandom::Range(-1000000, 1000000)) / 997.0f);
    for (float v : values)
        record.m_PlayerData->m_List.push_back(
            std::make_shared<AttributeDataRecord>(AttributeDataRecord{1, v}));
    std::string error;
    const std::string text = RecordJson::Write(record);
    // Attribute 1 occurs 2007 times here and Read accepts it, while a load refuses an attribute
    // saved twice. Read thus checks the form of a save, and the rules about the player are applied
    // later in the load.
    auto back = RecordJson::Read(text, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ((*back)->m_PlayerData->m_List.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const float got = (*back)->m_PlayerData->m_List[i]->m_nValue;
        // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&got, &values[i], sizeof got), 0) << values[i];
    }
}

// Checks both directions against the openssl command line: the tool must recover the exact JSON
// from our file, and we must load a file the tool made from that JSON.
TEST_F(SaveFileTest, TheFileIsTripleDesUnderTheKeyAndAnOutsideToolCanReadAndWriteIt) {
    RichWorld();
    DataRecordLogic::SavePalyerData();
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());
    const std::string content = ReadAll(ManualPath());
    ASSERT_EQ(content.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(content.back(), '\n');
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());

    const auto dir = saveDir / "openssl";
    std::filesystem::create_directories(dir);
    // The three bytes of the byte-order mark are cut off, since openssl expects nothing but
    // Base64.
    WriteAll(dir / "body.b64", content.substr(3));
    // The -K option takes the key in hexadecimal, so 16 bytes become 32 digits. ECB mode has no
    // initialisation vector, hence none is passed.
    const std::string keyHex = Hex(std::string(CryptConvert::DEFAULT_KEY));
    const std::string decrypt = "openssl base64 -d -A -in " + (dir / "body.b64").string() +
                                " | openssl enc -d -des-ede-ecb -K " + keyHex + " -out " +
                                (dir / "plain.json").string();
    ASSERT_EQ(std::system(decrypt.c_str()), 0);
    // The shell reports the status of the last command in a pipe, so a failure of the first one
    // may show up only in this comparison.
    EXPECT_EQ(ReadAll(dir / "plain.json"), json);

    WriteAll(dir / "mine.json", json);
    const std::string encrypt = "openssl enc -des-ede-ecb -K " + keyHex + " -in " +
                                (dir / "mine.json").string() + " | openssl base64 -A -out " +
                                (dir / "mine.b64").string();
    ASSERT_EQ(std::system(encrypt.c_str()), 0);
    WriteAll(ManualPath(), ReadAll(dir / "mine.b64"));  // no byte-order mark: still a save
    // Without this the comparison below could pass on the record still held from the save.
    DataRecordLogic::SetGameDataRecord(nullptr);
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    EXPECT_EQ(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()), json);

    // The tool's usual Base64 output breaks its lines every 64 characters: still a save.
    const std::string wrapped = "openssl enc -des-ede-ecb -K " + keyHex + " -in " +
                                (dir / "mine.json").string() + " | openssl base64 -out " +
                                (dir / "wrapped.b64").string();
    ASSERT_EQ(std::system(wrapped.c_str()), 0);
    // Makes sure the output really was wrapped: in a single line the first newline would also be
    // the last character, at size() - 1.
    ASSERT_NE(ReadAll(dir / "wrapped.b64").find('\n'), ReadAll(dir / "wrapped.b64").size() - 1);
    WriteAll(ManualPath(), ReadAll(dir / "wrapped.b64"));
    DataRecordLogic::SetGameDataRecord(nullptr);
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    EXPECT_EQ(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()), json);
}

TEST_F(SaveFileTest, Base64BrokenIntoLinesOfAnyLengthIsStillASave) {
    RichWorld();
    const std::string json = Snapshot();
    const std::string cipher = *CryptConvert::Encrypt(json);
    // Every line length, with either line end: the breaks carry nothing, whether or not the
    // wrapped text happens to be a multiple of four characters long.
    for (const char* end : {"\n", "\r\n"}) {
        // Widths up to 80 include ones that split a group of four Base64 characters and ones that
        // do not, as well as the common 64 and 76.
        for (size_t width = 1; width <= 80; ++width) {
            SCOPED_TRACE(std::to_string(width) + (end[0] == '\r' ? " CRLF" : " LF"));
            std::string wrapped;
            // substr shortens the last piece, and that piece gets a line end too: 12 characters at
            // width 5 become lines of 5, 5 and 2.
            for (size_t at = 0; at < cipher.size(); at += width) wrapped += cipher.substr(at, width) + end;
            WriteAll(ManualPath(), "\xEF\xBB\xBF" + wrapped);
            std::string error;
            // ReadFile returns the record it read, so the rounds need not clear a held record in
            // between.
            auto record = DataRecordLogic::ReadFile(ManualPath(), error);
            ASSERT_TRUE(record) << error;
            EXPECT_EQ(RecordJson::Write(**record), json);
        }
    }
}

TEST_F(SaveFileTest, KnownCipherText) {
    // "test" under the default key, as `openssl enc -des-ede-ecb` writes it.
    auto cipher = CryptConvert::Encrypt("test");
    ASSERT_TRUE(cipher);
    // Four bytes are padded to one 8-byte block, which Base64 writes as 12 characters ending in a
    // single '='.
    EXPECT_EQ(*cipher, "scbqoyrHK9I=");
    EXPECT_EQ(CryptConvert::Decrypt("scbqoyrHK9I="), std::optional<std::string>("test"));
    // Lengths 0 to 4 run through the endings Base64 can have: one byte leaves two '=', two bytes
    // leave one, three leave none. The last text adds bytes above 0x7f.
    for (std::string_view text : {"", "a", "ab", "abc", "abcd", "ümlaut ☃ 雪"})
        EXPECT_EQ(CryptConvert::FromBase64(CryptConvert::ToBase64(text)), std::optional<std::string>(text));
    // In order: a length that is no multiple of four, data after padding, a single character (6
    // bits, less than a byte), a character outside the alphabet, and padding at the start.
    for (std::string_view bad : {"abc", "ab=c", "a===", "abc!", "=abc"})
        EXPECT_FALSE(CryptConvert::FromBase64(bad)) << bad;
}

TEST_F(SaveFileTest, ALargeSaveIsEncipheredInPiecesWithTheSameBytes) {
    // Large saves are enciphered in pieces side by side: the result must be the one-pass cipher.
    std::string text;
    // The text grows by one character at a time, so it ends at exactly 3 * 2^20 + 5 = 3145733
    // bytes. That is 5 past a multiple of the 8-byte block, so the last block takes 3 bytes of
    // padding.
    GameRandom::SetSeed(5);
    while (text.size() < (size_t{3} << 20) + 5) text += static_cast<char>('a' + GameRandom::Range(0, 26));
    auto cipher = CryptConvert::Encrypt(text);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(CryptConvert::Decrypt(*cipher), std::optional<std::string>(text));
    const auto dir = saveDir / "pieces";
    WriteAll(dir / "plain.txt", text);
    const std::string command = "openssl enc -des-ede-ecb -K " + Hex(std::string(CryptConvert::DEFAULT_KEY)) +
                                " -in " + (dir / "plain.txt").string() + " | openssl base64 -A -out " +
                                (dir / "cipher.b64").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A plain truth check keeps a failure from printing two strings of over four million
    // characters.
    EXPECT_TRUE(ReadAll(dir / "cipher.b64") == *cipher);
    std::string damaged = *CryptConvert::FromBase64(*cipher);
    // ECB deciphers each block by itself, so damage here garbles the last block alone and leaves
    // the text before it intact. The refusal therefore has to come from the padding check.
    damaged[damaged.size() - 3] ^= 0x55;  // the padding block
    EXPECT_FALSE(CryptConvert::Decrypt(CryptConvert::ToBase64(damaged)));
}

TEST_F(SaveFileTest, SurroundingWhiteSpaceIsTolerated) {
    RichWorld();
    const std::string json = Snapshot();
    // The white space goes inside the cipher, around the JSON; space in the Base64 text is a
    // different matter, tested above.
    WriteSaveText(ManualPath(), "\n  " + json + " \r\n");
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    EXPECT_EQ(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()), json);
    // Missing members take their defaults and unknown ones are ignored.
    WriteSaveText(
        ManualPath(),
        R"({"m_PlayerData":{"m_List":[{"m_AttributeId":1,"m_nValue":50}]},)"
        R"("m_CurTime":{"m_Days":2,"m_Hours":5},"m_SceneManagerData":{"m_CurSceneId":1,)"
        R"("m_sceneList":[{"m_MainCardId":1,"m_SearchData":{"m_nSearchId":1},"m_Extra":[1,{"x":2}]}]},)"
        R"("m_Future":true})");
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    const auto& loaded = DataRecordLogic::CurGameDataRecord();
    EXPECT_EQ(loaded->m_CurTime->m_Minutes, 0);
    // The stove record is missing altogether here, yet index 5 has to exist: a default record
    // brings its six empty slots with it.
    EXPECT_EQ(loaded->m_StoveManagerData->m_CardArray[5]->m_ItemId, 0);
    EXPECT_TRUE(loaded->m_GuideManagerData->m_FinishList.empty());
}

// Each bad file is loaded while a good record is held. The load must fail, leave that very record
// in place and log one error.
TEST_F(SaveFileTest, WhatIsNotASaveIsRefusedAndChangesNothing) {
    RichWorld();
    DataRecordLogic::SavePalyerData();
    // The shared pointer is kept so the checks can compare identity: a load that replaced the
    // record with an equal copy would fail them too.
    const GameDataRecordPtr held = DataRecordLogic::CurGameDataRecord();
    const std::string good = RecordJson::Write(*held);
    // Parses the good save anew for each case, so one change does not leak into the next and a
    // refusal is owed to that change. The dump has its keys sorted, not in field order.
    const auto edit = [&good](const std::function<void(json&)>& change) {
        json tree = json::parse(good);
        change(tree);
        return tree.dump();
    };
    // A reader that recursed once per bracket without a limit would run out of stack on 100000
    // levels.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    // Because an empty `raw` selects the enciphered route, the empty file case has to give at
    // least the byte-order mark as its content.
    struct Case {
        const char* name;
        std::string json;      // enciphered as a save when `raw` is empty
        std::string raw = {};  // the file's content as it stands
    };
    const std::string goodFile = *DataRecordLogic::EncodeFile(*held);
    // The first five cases break the file itself, the next three are whole texts that are no save,
    // and the rest change one thing in a good save.
    std::vector<Case> cases = {
        {"empty file", "", "\xEF\xBB\xBF"},
        {"not Base64", "", "\xEF\xBB\xBFnot a save!"},
        {"truncated", "", goodFile.substr(0, goodFile.size() / 2 + 1)},
        {"one block short", "", goodFile.substr(0, goodFile.size() - 12) + "===="},
        {"a damaged byte", "",
         [&] {
             std::string s = goodFile;
             // One letter is swapped for another, so the Base64 stays valid and the damage has to
             // be noticed after decoding. The test for 'A' makes sure the character really
             // changes.
             s[s.size() / 2] = s[s.size() / 2] == 'A' ? 'B' : 'A';
             return s;
         }()},
        {"not JSON", "this is not json"},
        {"an array", "[1,2,3]"},
        {"deep nesting", deep},
        {"a deep object", edit([](json& t) {
             json nested = json::object();
             // Forty wrappers around the starting object make 41 levels, below the two of the save
             // itself. Unknown members are otherwise ignored, so this shows that the depth limit
             // reaches into them as well.
             for (int i = 0; i < 40; ++i) nested = json{{"m", nested}};
             t["m_GuideManagerData"]["m_Extra"] = nested;
         })},
        {"a day as text", edit([](json& t) { t["m_CurTime"]["m_Days"] = "3"; })},
        {"a day with a fraction", edit([](json& t) { t["m_CurTime"]["m_Days"] = 3.5; })},
        {"a day beyond 32 bits", edit([](json& t) { t["m_CurTime"]["m_Days"] = 99999999999LL; })},
        {"a negative day", edit([](json& t) { t["m_CurTime"]["m_Days"] = -4; })},
        {"an absurd hour", edit([](json& t) { t["m_CurTime"]["m_Hours"] = 2000000; })},
        {"a list as an object",
         edit([](json& t) { t["m_GuideManagerData"]["m_FinishList"] = json::object(); })},
        {"a record as a number", edit([](json& t) { t["m_PlayerData"] = 5; })},
        {"a flag as a number", edit([](json& t) { t["m_GuideManagerData"]["m_IsGuideTips"] = 1; })},
        {"a float out of range", edit([](json& t) { t["m_PlayerData"]["m_List"][0]["m_nValue"] = 1e300; })},
        {"an unknown card", edit([](json& t) {
             t["m_SceneManagerData"]["m_sceneList"][0]["m_GroundList"][0]["m_ItemId"] = 987654;
         })},
        {"an unknown card instance", edit([](json& t) {
             t["m_StoveManagerData"]["m_CardArray"][3]["m_CardList"][0]["m_ItemId"] = 987654;
         })},
        {"an unknown scene", edit([](json& t) {
             t["m_SceneManagerData"]["m_sceneList"][1]["m_SearchData"]["m_nSearchId"] = 77;
         })},
        {"an unknown place card",
         edit([](json& t) { t["m_SceneManagerData"]["m_sceneList"][1]["m_MainCardId"] = 77; })},
        {"a current scene never saved", edit([](json& t) { t["m_SceneManagerData"]["m_CurSceneId"] = 3; })},
        {"seven hand slots", edit([](json& t) {
             // Adds a copy of slot 0 to the six slots present, leaving the other slots valid so
             // that the count alone is at fault.
             t["m_StoveManagerData"]["m_CardArray"].push_back(t["m_StoveManagerData"]["m_CardArray"][0]);
         })},
        {"an unknown blueprint",
         edit([](json& t) { t["m_BluePrintManagerData"]["m_BlueList"][0]["m_nId"] = 555; })},
        {"an unknown blueprint state",
         edit([](json& t) { t["m_BluePrintManagerData"]["m_BlueList"][0]["m_eState"] = 9; })},
        {"two studies", edit([](json& t) {
             for (auto& bp : t["m_BluePrintManagerData"]["m_BlueList"]) bp["m_eState"] = 2;
         })},
        {"an unknown attribute", edit([](json& t) { t["m_PlayerData"]["m_List"][0]["m_AttributeId"] = 42; })},
        {"a negative doubling count", edit([](json& t) { t["m_AdDataRecord"]["m_DoubleDaily"] = -1; })},
    };
    for (const Case& c : cases) {
        if (c.raw.empty()) {
            WriteSaveText(ManualPath(), c.json);
        } else {
            WriteAll(ManualPath(), c.raw);
        }
        // A new capture for each case, opened after the file is written, so the error counted
        // below comes from this load.
        LogCapture log;
        EXPECT_FALSE(DataRecordLogic::TryLoadGamingData()) << c.name;
        EXPECT_EQ(DataRecordLogic::CurGameDataRecord(), held) << c.name;
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].rfind("DataRecordLogic TryLoadGamingData refused", 0), 0u) << errors[0];
        EXPECT_EQ(errors[0].find(CryptConvert::DEFAULT_KEY), std::string::npos);
    }
    // A file with another key; an enormous file.
    CryptConvert::SetKey("0123456789abcdef");
    // The file must be written before the default key returns, since WriteSaveText enciphers with
    // the key in use.
    WriteSaveText(ManualPath(), good);
    CryptConvert::SetKey(std::string(CryptConvert::DEFAULT_KEY));
    EXPECT_FALSE(DataRecordLogic::TryLoadGamingData());
    {
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before it is resized.
        std::ofstream(ManualPath(), std::ios::binary | std::ios::trunc) << "A";
        // Growing the file to one byte past the limit avoids writing that much data; the message
        // checked below shows that its size is what was refused.
        std::filesystem::resize_file(ManualPath(), DataRecordLogic::kMaxFileBytes + 1);
        LogCapture log;
        EXPECT_FALSE(DataRecordLogic::TryLoadGamingData());
        EXPECT_TRUE(log.Texts(LogLevel::Error).at(0).find("more than a save can have") != std::string::npos);
    }
    {
        // A named pipe where the save should be is not a save: refused at once, never waited on
        // until something writes into it. (Should the reader wait, the test writes after 3 s.)
        std::filesystem::remove(ManualPath());
        ASSERT_EQ(::mkfifo(ManualPath().c_str(), 0644), 0);
        std::mutex lock;
        std::condition_variable changed;
        bool finished = false, waited = false;
        // A blocking open of a pipe for reading waits for a writer. This thread turns such a hang
        // into a failed check: after three seconds it opens the writing end to release the reader.
        std::thread watchdog([&] {
            std::unique_lock hold(lock);
            // The predicate covers a spurious wake-up and also a load that finished before this
            // wait began; both would mislead a bare wait.
            if (changed.wait_for(hold, std::chrono::seconds(3), [&] { return finished; })) return;
            waited = true;
            // With O_NONBLOCK the open fails at once when nobody is reading, so the watchdog
            // cannot get stuck itself. Closing the end straight away gives a waiting reader its
            // end of file.
            const int fd = ::open(ManualPath().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
        LogCapture log;
        EXPECT_FALSE(DataRecordLogic::TryLoadGamingData());
        {
            // Setting the flag under the mutex keeps the change from slipping between the
            // watchdog's check and its sleep, which would lose the notification.
            std::lock_guard hold(lock);
            finished = true;
        }
        changed.notify_all();
        watchdog.join();
        // `waited` is read after the join, so the other thread can no longer be writing it.
        EXPECT_FALSE(waited) << "the reader waited for a writer";
        std::filesystem::remove(ManualPath());
    }
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord(), held);
    EXPECT_FALSE(DataRecordLogic::TryLoadGamingData(ManualPath() + ".missing"));
}

// Separates what a load refuses from what it mends: a missing player, missing health or a
// duplicate is refused, while a value out of range or another missing attribute is corrected with
// a warning.
TEST_F(SaveFileTest, TheSavedPlayerIsCheckedBeforeItIsPlayed) {
    RichWorld();
    DataRecordLogic::SavePalyerData();
    const std::string good = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    // Takes a double so the JSON can hold numbers far outside an attribute's range, such as 2^40.
    const auto attr = [](int32_t id, double value) {
        return json{{"m_AttributeId", id}, {"m_nValue", value}};
    };
    using List = std::vector<json>;
    // The fixture's table: attributes 1 to 5 (Blood, Food, Water, Energy, Strength), each of
    // maximum and start value 100.
    struct Case {
        const char* name;
        std::optional<List> list;  // none: no player record at all
        std::string refused;       // empty: it loads
        // The complete list expected after loading, in order. A missing attribute is added at the
        // end, so in the last case Food (2) follows 5 with its start value 100.
        std::vector<std::pair<int32_t, float>> values = {};
        std::vector<std::string> logged = {};
    };
    const Case cases[] = {
        {"no player record", std::nullopt, "the save holds no player"},
        {"no attributes", List{}, "the save holds no player"},
        {"no health", List{attr(2, 50), attr(3, 50)}, "the save has no "},
        {"health twice", List{attr(1, 50), attr(1, 60), attr(2, 5), attr(3, 5)}, "is saved twice"},
        {"health 2^40, hunger -50",
         List{attr(1, 1099511627776.0), attr(2, -50), attr(3, 7), attr(4, 8), attr(5, 9)},
         "",
         {{1, 100.0f}, {2, 0.0f}, {3, 7.0f}, {4, 8.0f}, {5, 9.0f}},
         {"the player's Blood (attribute 1) 1099511627776 is above its maximum 100; it is set to 100",
          "the player's Food (attribute 2) -50 is below 0; it is set to 0"}},
        {"an attribute of an older game's save is missing",
         List{attr(1, 40), attr(3, 9), attr(4, 1), attr(5, 1)},
         "",
         {{1, 40.0f}, {3, 9.0f}, {4, 1.0f}, {5, 1.0f}, {2, 100.0f}},
         {"the save has no Food (attribute 2) for the player; it starts at 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json tree = json::parse(good);
        // An empty optional removes the player record, while an empty list keeps a record without
        // attributes; both must be refused with the same words.
        if (c.list)
            tree["m_PlayerData"]["m_List"] = *c.list;
        else
            tree.erase("m_PlayerData");
        WriteSaveText(ManualPath(), tree.dump());
        DataRecordLogic::SetGameDataRecord(nullptr);
        LogCapture log;
        const bool loaded = DataRecordLogic::TryLoadGamingData();
        // The message prints the log, which holds the reason when a case goes the wrong way.
        ASSERT_EQ(loaded, c.refused.empty()) << ::testing::PrintToString(log.Texts());
        if (!loaded) {
            ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
            EXPECT_NE(log.Texts(LogLevel::Error)[0].find(c.refused), std::string::npos) << log.Texts()[0];
            continue;
        }
        const auto& list = DataRecordLogic::CurGameDataRecord()->m_PlayerData->m_List;
        ASSERT_EQ(list.size(), c.values.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->m_AttributeId, c.values[i].first);
            EXPECT_EQ(list[i]->m_nValue, c.values[i].second);
        }
        const auto warnings = log.Texts(LogLevel::Warning);
        // The count has to match as well as the texts, so a correction nobody expected fails the
        // case.
        ASSERT_EQ(warnings.size(), c.logged.size()) << ::testing::PrintToString(warnings);
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.logged[i]), std::string::npos) << warnings[i];
        // The mended player is the one played, and saved.
        GameLogic::DestroyGame();
        DataRecordLogic::ApplyRecord();
        EXPECT_LE(PlayerLogic::GetAttributeData(AttributeType::Blood)->CurValue(), 100.0f);
        // In the last case the file has no Food at all, so finding it in the live player shows
        // that the mended record was applied and not the list as saved.
        EXPECT_NE(PlayerLogic::GetAttributeData(AttributeType::Food), nullptr);
    }
}

TEST_F(SaveFileTest, MissingMembersTakeTheirDefaultsAndStillLoad) {
    // A search limit of no kind and a card value of no kind are what a content row without
    // them gives, and what a member left out reads as: the game must load its own saves.
    RichWorld();
    DataRecordLogic::SavePalyerData();
    json tree = json::parse(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()));
    int limits = 0, values = 0;
    // Walks the whole tree and removes the kind of each search limit and of each card value. It is
    // a std::function so that it can call itself by name; `inCard` tells whether the node lies
    // inside a card.
    std::function<void(json&, bool)> strip = [&](json& node, bool inCard) {
        if (node.is_array()) {
            for (auto& item : node) strip(item, inCard);
            return;
        }
        if (!node.is_object()) return;
        // Erasing by name returns 0 or 1. It is done before the loop over the members, because
        // erasing during that loop would invalidate its iterator.
        if (node.erase("m_eSearchType")) ++limits;
        for (auto& [name, value] : node.items()) {
            if (inCard && name == "m_AttributeList") {
                for (auto& entry : value) values += static_cast<int>(entry.erase("m_AttributeId"));
            } else if (name != "m_PlayerData") {
                // Once true, `inCard` stays true for everything below, so cards nested in cards
                // are reached too.
                strip(value, name == "m_CardList" || name == "m_CardBase" || name == "m_FireCard" ||
                                 name == "m_DefaultCard" || inCard);
            }
        }
    };
    strip(tree, false);
    // The fixture's searches have no limits: give one of their items a limit without its kind.
    for (auto& search : tree["m_SceneManagerData"]["m_searchList"]) {
        if (search["m_SearchItemList"].empty()) continue;
        // An item with a total of 3 and a current count of 1 but no kind, which has to be read
        // with the default kind.
        search["m_SearchItemList"][0]["m_LimitList"].push_back(json{{"m_nTotalNum", 3}, {"m_nCurNum", 1}});
        ++limits;
        break;
    }
    // Guards against a test that passes because nothing was taken out of the save.
    ASSERT_GT(limits, 0);
    ASSERT_GT(values, 0);
    WriteSaveText(ManualPath(), tree.dump());
    LogCapture log;
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData())
        << (log.Texts(LogLevel::Error).empty() ? "" : log.Texts(LogLevel::Error)[0]);
    GameLogic::DestroyGame();
    DataRecordLogic::ApplyRecord();
    // Lets time run in the restored world, so the defaulted kinds are met in play and not just
    // while loading.
    GameLogic::OnSpendTime(15, true);
    // The capture has been open since before the load, so this covers loading, applying and the
    // time step.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SaveFileTest, ANullRecordReadsAsOneWithItsDefaultsDownToTheLastLevel) {
    std::string error;
    const auto empty = RecordJson::Read("{}", error);
    ASSERT_TRUE(empty) << error;
    const auto nulls = RecordJson::Read(
        R"({"m_PlayerData":null,"m_CurTime":null,"m_SceneManagerData":null,"m_StoveManagerData":null,)"
        R"("m_BluePrintManagerData":null,"m_GuideManagerData":null,"m_AdDataRecord":null})",
        error);
    ASSERT_TRUE(nulls) << error;
    // Comparing the written text shows that a null record and an absent one end up the same,
    // nested members included.
    EXPECT_EQ(RecordJson::Write(**nulls), RecordJson::Write(**empty));

    const auto partial = RecordJson::Read(
        R"({"m_StoveManagerData":{"m_CardArray":[null,{"m_ItemId":5}]},"m_SceneManagerData":{"m_sceneList":[null]}})",
        error);
    ASSERT_TRUE(partial) << error;
    const auto& hand = (*partial)->m_StoveManagerData->m_CardArray;
    // The JSON names two slots; the loop also checks the ones it left out, which must be records
    // and not null pointers.
    for (const auto& slot : hand) EXPECT_NE(slot, nullptr);
    EXPECT_EQ(hand[0]->m_ItemId, 0);
    EXPECT_EQ(hand[1]->m_ItemId, 5);
    const auto& scenes = (*partial)->m_SceneManagerData->m_sceneList;
    ASSERT_EQ(scenes.size(), 1u);
    ASSERT_NE(scenes[0], nullptr);
    // The scene itself was null in the text, so this checks that a default record has its own
    // nested records built as well.
    EXPECT_NE(scenes[0]->m_SearchData, nullptr);
    EXPECT_NE((*partial)->m_CurTime, nullptr);
}

TEST_F(SaveFileTest, TheSavedWeightIsNotReadAndAlwaysWrittenAsZero) {
    NewGame();
    DataRecordLogic::SavePalyerData();
    json tree = json::parse(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()));
    // A value other than zero is needed here, or a load that did read the weight would go
    // unnoticed.
    tree["m_PlayerData"]["m_nWeight"] = 7;
    WriteSaveText(ManualPath(), tree.dump());
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord()->m_PlayerData->m_nWeight, 0);
    GameLogic::DestroyGame();
    DataRecordLogic::ApplyRecord();
    DataRecordLogic::SavePalyerData();
    // Goes through the live game once more: the weight in the file must still be zero after the
    // world was applied and gathered again.
    const auto again = json::parse(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()));
    EXPECT_EQ(again["m_PlayerData"]["m_nWeight"], 0);
}

TEST_F(SaveFileTest, ASaveOfMoreRecordsThanAnyGameHasIsRefusedBeforeItIsBuilt) {
    // Each "{}" of a few bytes becomes a record of hundreds: a file within the size limit must
    // not be able to ask for gigabytes. The 50-scene world holds a few ten thousand records.
    const auto many = [](const std::string& head, const std::string& item, size_t n,
                         const std::string& tail) {
        std::string text = head;
        // One extra byte per item leaves room for its comma, so a text of this length is built
        // without reallocating along the way.
        text.reserve(head.size() + n * (item.size() + 1) + tail.size());
        for (size_t i = 0; i < n; ++i) (text += i ? "," : "") += item;
        return text + tail;
    };
    // One more than allowed, so the first count that must be refused is tried.
    const size_t n = RecordJson::kMaxEntries + 1;
    // A null in a list of records is such a record too, with every field at its default.
    for (const std::string& text : {many(R"({"m_SceneManagerData":{"m_sceneList":[)", "{}", n, "]}}"),
                                    many(R"({"m_SceneManagerData":{"m_sceneList":[)", "null", n, "]}}"),
                                    many(R"({"m_GuideManagerData":{"m_FinishList":[)", "1", n, "]}}")}) {
        std::string error;
        // Prints just the first 40 characters, which tell the three texts' lists apart without the
        // whole input.
        EXPECT_FALSE(RecordJson::Read(text, error)) << text.substr(0, 40);
        EXPECT_NE(error.find("entries"), std::string::npos) << error;
    }
    std::string error;
    // A shorter list of the same repeated number is accepted, so the refusal above is due to the
    // count and not to the repetition.
    EXPECT_TRUE(RecordJson::Read(many(R"({"m_GuideManagerData":{"m_FinishList":[)", "1", 1000, "]}}"), error))
        << error;
}

TEST_F(SaveFileTest, AnInterruptedWriteLeavesTheLastGoodSave) {
    RichWorld();
    DataRecordLogic::SavePalyerData();
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());
    const std::string good = ReadAll(ManualPath());
    AirdropLogic::SetDoubleDaily(1);
    DataRecordLogic::SavePalyerData();
    const size_t total = DataRecordLogic::EncodeFile(*DataRecordLogic::CurGameDataRecord())->size();
    ASSERT_GT(total, 4096u);  // more than one chunk
    // Stops the write before the first byte, after one, at a chunk's end, midway, one byte short
    // and after the last byte.
    std::vector<size_t> cuts{0, 1, 4096, total / 2, total - 1, total};
    for (size_t cut : cuts) {
        // The hook returns true to let writing go on. For the cut at `total` it must still be
        // asked once everything is written, before the new file takes the old one's place;
        // otherwise that save would succeed.
        DataRecordLogic::s_WriteFault = [cut](size_t written, size_t) { return written < cut; };
        LogCapture log;
        EXPECT_FALSE(DataRecordLogic::SaveGamingRecord()) << cut;
        EXPECT_TRUE(ReadAll(ManualPath()) == good) << cut;
        EXPECT_FALSE(std::filesystem::exists(ManualPath() + ".tmp-" + std::to_string(::getpid()))) << cut;
    }
    // The hook is static and would make later saves fail, in this test and in others.
    DataRecordLogic::s_WriteFault = nullptr;
    // A crash leaves a half-written temporary file behind: the old save still loads, the next
    // save replaces both.
    WriteAll(ManualPath() + ".tmp-" + std::to_string(::getpid()), good.substr(0, good.size() / 3));
    // The load below replaces the held record with the older one on disk, so the newer one is kept
    // here and put back to be written next.
    const GameDataRecordPtr held = DataRecordLogic::CurGameDataRecord();
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    std::string error;
    // The loaded record must match the old file's JSON, which shows that the leftover temporary
    // file was not taken for the save.
    EXPECT_EQ(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()),
              *DataRecordLogic::DecodeFileText(good, error));
    DataRecordLogic::SetGameDataRecord(held);
    EXPECT_TRUE(DataRecordLogic::SaveGamingRecord());
    EXPECT_FALSE(std::filesystem::exists(ManualPath() + ".tmp-" + std::to_string(::getpid())));
    EXPECT_FALSE(ReadAll(ManualPath()) == good);
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
}

TEST_F(SaveFileTest, WhichFileIsLoadedAndWhichGoes) {
    RichWorld();
    DataRecordLogic::SavePalyerData();
    // The day save is written an hour of game time before the manual one, so the clock of a loaded
    // record tells which file it came from.
    DataRecordLogic::SaveGamingRecord(DayPath());
    GameLogic::OnSpendTime(60, false);
    DataRecordLogic::SavePalyerData();
    const int32_t manualMinutes = DataRecordLogic::CurGameDataRecord()->m_CurTime->m_Minutes +
                                  60 * DataRecordLogic::CurGameDataRecord()->m_CurTime->m_Hours;
    DataRecordLogic::SaveGamingRecord();
    ASSERT_TRUE(DataRecordLogic::ContinueGameData());  // both: the manual save
    const auto& t = DataRecordLogic::CurGameDataRecord()->m_CurTime;
    EXPECT_EQ(t->m_Hours * 60 + t->m_Minutes, manualMinutes);

    DataRecordLogic::SaveTodayRecord();  // the day save replaces the manual one
    EXPECT_TRUE(std::filesystem::exists(DayPath()));
    // The manual save is removed as part of saving the day, so the next load has just the day save
    // to find.
    EXPECT_FALSE(std::filesystem::exists(ManualPath()));
    EXPECT_TRUE(DataRecordLogic::ContinueGameData());

    WriteAll(ManualPath(),
             "\xEF\xBB\xBF"
             "garbage");  // a broken manual save: the day save is loaded instead
    LogCapture log;
    // Clearing the held record makes the non-null check below prove that the day save was really
    // read.
    DataRecordLogic::SetGameDataRecord(nullptr);
    EXPECT_TRUE(DataRecordLogic::ContinueGameData());
    EXPECT_NE(DataRecordLogic::CurGameDataRecord(), nullptr);

    // A day save that cannot be written keeps the manual save.
    WriteAll(ManualPath(), *DataRecordLogic::EncodeFile(*DataRecordLogic::CurGameDataRecord()));
    // Refuses from the first call, so the day save fails. The manual save may be deleted only
    // after the day save is written, or a failure would leave the player without the newer of the
    // two.
    DataRecordLogic::s_WriteFault = [](size_t, size_t) { return false; };
    DataRecordLogic::SaveTodayRecord();
    DataRecordLogic::s_WriteFault = nullptr;
    EXPECT_TRUE(std::filesystem::exists(ManualPath()));

    DataRecordLogic::DelectContinueFile();
    EXPECT_FALSE(std::filesystem::exists(ManualPath()));
    EXPECT_FALSE(std::filesystem::exists(DayPath()));
    // Deleting the files also lets go of the held record, which is why the save attempted below
    // has nothing to write.
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord(), nullptr);
    EXPECT_FALSE(DataRecordLogic::ContinueGameData());
    LogCapture quiet;
    EXPECT_FALSE(DataRecordLogic::SaveGamingRecord());  // nothing held: nothing written
    EXPECT_FALSE(std::filesystem::exists(ManualPath()));
}

// Follows the order in which a key is found: the environment variable, then save.cfg, then the
// default.
TEST_F(SaveFileTest, TheKeyIsASettingAndNeverLogged) {
    RichWorld();
    DataRecordLogic::SavePalyerData();
    const auto settings = std::filesystem::path(GameFunc::GetWritableDir()) / "save.cfg";
    // The comment line and the spaces around '=' must be skipped when the key is read.
    WriteAll(settings, "# the save key\nkey = abcdefgh12345678\n");
    CryptConvert::SetKey("");
    EXPECT_EQ(CryptConvert::Key(), "abcdefgh12345678");
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());
    // Switches the reader to a different key from the one the file was just written with.
    CryptConvert::SetKey(std::string(CryptConvert::DEFAULT_KEY));
    EXPECT_FALSE(DataRecordLogic::TryLoadGamingData());  // written with another key

    ::setenv("EMBERWILD_SAVE_KEY", "ABCDEFGH12345678", 1);
    CryptConvert::SetKey("");
    EXPECT_EQ(CryptConvert::Key(), "ABCDEFGH12345678");  // the environment wins over the file
    ::unsetenv("EMBERWILD_SAVE_KEY");

    // SetKey takes a key of the wrong length without complaint; the failure appears when something
    // is enciphered, and the save then returns false.
    CryptConvert::SetKey("short-key");
    LogCapture log;
    EXPECT_FALSE(DataRecordLogic::SaveGamingRecord());
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("short-key"), std::string::npos) << line;
    EXPECT_TRUE(log.Contains("CryptConvert Encrypt failed: the save key given is 9 bytes long, not 16"));

    // An unusable key is named by where it came from, never by what it is.
    const struct {
        const char* env;
        const char* file;
        const char* said;
    } sources[] = {
        {"sekrit", nullptr,
         "the save key in the environment variable EMBERWILD_SAVE_KEY is 6 bytes long, not 16"},
        {nullptr, "key = sekrit-but-too-long-for-it\n", "the save key in save.cfg"},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.said);
        if (source.env) ::setenv("EMBERWILD_SAVE_KEY", source.env, 1);
        if (source.file) WriteAll(settings, source.file);
        // Makes the next use look the key up again, so it has to follow the changes to the
        // environment and the file.
        CryptConvert::SetKey("");
        LogCapture named;
        EXPECT_FALSE(DataRecordLogic::SaveGamingRecord());
        EXPECT_FALSE(named.Texts(LogLevel::Error).empty());
        bool said = false;
        for (const auto& line : named.Texts()) {
            // Both unusable keys contain this word, so one search finds either of them leaking
            // into a log line.
            EXPECT_EQ(line.find("sekrit"), std::string::npos) << line;
            said = said || line.find(source.said) != std::string::npos;
        }
        EXPECT_TRUE(said) << ::testing::PrintToString(named.Texts());
        ::unsetenv("EMBERWILD_SAVE_KEY");
    }
    // The variable is unset by now, so with the file gone too the lookup falls through to the
    // default key, which is also the state later tests start from.
    std::filesystem::remove(settings);
    CryptConvert::SetKey("");
    EXPECT_EQ(CryptConvert::Key(), CryptConvert::DEFAULT_KEY);
}
