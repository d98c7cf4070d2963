// Loading the eleven tables from a synthetic content set about ten times the size of the shipped
// one: each table alone and all together from memory, and the whole registry from files.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "../tests/data/TableWriter.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "loader/TextLoader.h"

namespace {

// Builds one synthetic set of table files in memory and times how StaticData's tables read it.
// MakeContent fills the rows and encodes them with the tests' table writer, and Content keeps the
// result for the whole process, keyed by table file name. The memory benchmarks hand those bytes
// to the table managers through a FileStreamEx; the last one writes them to a temporary directory
// and goes through TextLoader and LoadStaticData. Each timed load is followed by an untimed
// clearing, so loads do not pile up.
constexpr int32_t kCards = 500;
constexpr int32_t kActions = 1000;
constexpr int32_t kInteractions = 500;
constexpr int32_t kScenes = 30;
constexpr int32_t kItemsPerSearch = 20;
constexpr int32_t kBluePrints = 200;
constexpr int32_t kStoveRows = 100;
constexpr int32_t kAttributes = 50;
constexpr int32_t kRests = 50;
constexpr int32_t kTimeSearches = 10;
constexpr int32_t kQuests = 100;

// Wraps an index of zero or more onto the kCards ids, so that links such as i + 1 or i * 7 still
// name a row of the card table: CardId(499) is 1499 and CardId(500) is 1000 again.
int32_t CardId(int32_t i) {
    return 1000 + i % kCards;
}

// Each key must equal the fileName of a StaticData table, because the memory benchmarks look the
// bytes up by that name and count on finding them; a new table needs an entry here too.
// std::less<> allows that lookup by a name that is not a std::string.
std::map<std::string, std::vector<uint8_t>, std::less<>> MakeContent() {
    std::map<std::string, std::vector<uint8_t>, std::less<>> files;

    std::vector<CardRow> cards;
    for (int32_t i = 0; i < kCards; ++i)
        cards.push_back({.Id = CardId(i),
                         .Name = "Card number " + std::to_string(i),
                         .Icon = "icon_" + std::to_string(i),
                         .Describe = "A card of the synthetic world, described in a sentence or two.",
                         .ExtraDescribe = "Burns for {#4}.",
                         .ShowTypeList = {1, 2},
                         .Duration = 20,
                         .DurationConsume = {{1, 1}},
                         .TagList = {2, 3, 4},
                         .AttributeList = {{6, 48}, {7, 1}, {101, 30}},
                         .ProductList = {{CardId(i + 1), 2}, {CardId(i + 2), 1}},
                         .SpecifyProductList = {{CardId(i + 3), 1}}});
    files["card"] = TableBytes(cards);

    std::vector<ActionRow> actions;
    // There are twice as many actions as cards, so the ids wrap and each card gets two: actions 3
    // and 503 both belong to card 1003.
    for (int32_t i = 0; i < kActions; ++i)
        actions.push_back({.CardId = CardId(i),
                           .StrName = "Action " + std::to_string(i),
                           .ActItemInfo = {1 + i % 19, i % kScenes, 0},
                           .Brightness = {0, 1, 2},
                           .NegativeList = {{4, 5}, {999, 30}},
                           .PostiveList = {{2, 10}}});
    std::vector<InteractionRow> interactions;
    // Since 7 and 500 share no factor, each card is the start of one row and the target of one
    // row. Row 100 goes from card 1100 to CardId(700), which is 1200.
    for (int32_t i = 0; i < kInteractions; ++i)
        interactions.push_back({.StartId = CardId(i),
                                .TargetId = CardId(i * 7),
                                .StrName = "Use " + std::to_string(i),
                                .ActInfo = {1001 + i % 15, CardId(i + 5), 1},
                                .Brightness = {0, 2},
                                .NegativeList = {{999, 15}}});
    // Actions and interactions share one file, so both lists are encoded in a single call.
    files["act"] = ActTableBytes(actions, interactions);

    std::vector<SceneRow> scenes;
    for (int32_t i = 0; i < kScenes; ++i)
        scenes.push_back(
            {.SceneId = 1 + i, .MainId = CardId(i), .DefaultList = {CardId(i + 1), CardId(i + 2)}});
    files["scene"] = TableBytes(scenes);

    std::vector<SearchRow> searches;
    // Search ids run from 1 to kScenes, the same range as the scene ids above.
    for (int32_t i = 0; i < kScenes; ++i) {
        SearchRow search{.SearchId = 1 + i, .SearchParam = {60, 30, 10}};
        // Each search takes the next 20 cards, so no card repeats within one search. The search
        // with i = 24 ends at card 1499, and the one with i = 25 starts over at 1000.
        for (int32_t k = 0; k < kItemsPerSearch; ++k)
            search.SearchItemList.push_back({.SearchId = search.SearchId,
                                             .ItemId = CardId(i * kItemsPerSearch + k),
                                             .IncreaseParam = {1, 3},
                                             .LimitSearch = {{1, 5}, {2, 2}},
                                             .Search = 10 * (k % 10)});
        searches.push_back(std::move(search));
    }
    files["search"] = TableBytes(searches);

    std::vector<BluePrintRow> blueprints;
    for (int32_t i = 0; i < kBluePrints; ++i)
        blueprints.push_back(
            {.ID = 1 + i,
             .CardId = CardId(i),
             .Name = "Blueprint " + std::to_string(i),
             .Type = 1 + i % 6,
             .Describe = "Something worth making.",
             .StudyDescribe = "Study it first.",
             .UnlockInfo = {1 + i % 2, CardId(i + 9)},
             .MaterialList = {{.Type = 2, .Num = 2, .CardList = {CardId(i + 1), CardId(i + 2)}},
                              {.Type = 3, .Num = 1, .CardList = {CardId(i + 3)}}}});
    files["blueprint"] = TableBytes(blueprints);

    std::vector<CookingRow> stoves;
    // The hundred rows are spread over ten cards, ten rows each, and OriId differs in every row.
    // Rows 3 and 13 both have card 1003, with OriId 1003 and 1013, so no pair of the two ids
    // repeats.
    for (int32_t i = 0; i < kStoveRows; ++i)
        stoves.push_back({.CardId = CardId(i % 10),
                          .OriId = CardId(i),
                          .TargetId = CardId(i + 1),
                          .ExtraList = {CardId(i + 2)}});
    files["stove"] = TableBytes(stoves);

    std::vector<AttributeRow> attributes;
    for (int32_t i = 0; i < kAttributes; ++i)
        attributes.push_back({.Id = 1 + i,
                              .Describe = "An attribute.",
                              .BaseChange = {{60, -2}},
                              .PunishList = {{1, 30, -1}}});
    files["attribute"] = TableBytes(attributes);

    std::vector<CommonRow> commons;
    // Ids start at 1 and stop short of CommonType::Max, so the number of rows follows the enum and
    // not a constant above.
    for (int32_t i = 1; i < EnumValue(CommonType::Max); ++i) commons.push_back({.ID = i, .NValue = 1.5f * i});
    files["common"] = TableBytes(commons);

    std::vector<RestRow> rests;
    for (int32_t i = 0; i < kRests; ++i) rests.push_back({.ID = 1 + i, .AttributeList = {{4, 5}, {1, 1}}});
    files["rest"] = TableBytes(rests);

    std::vector<TimeSearchRow> timed;
    for (int32_t i = 0; i < kTimeSearches; ++i)
        timed.push_back({.RefreshList = {{1, 8 + i}}, .ItemId = CardId(i)});
    files["timesearch"] = TableBytes(timed);

    std::vector<GuideRow> quests;
    for (int32_t i = 0; i < kQuests; ++i)
        quests.push_back({.Id = 1 + i,
                          .SceneId = 1 + i % kScenes,
                          .OrigialList = {CardId(i)},
                          .TargetId = CardId(i + 1),
                          .Title = "Quest " + std::to_string(i),
                          .Description = "Do the thing.",
                          .FinishTips = "Done!"});
    files["quest"] = TableBytes(quests);
    return files;
}

// The content is built on the first call and kept until the process ends. Each benchmark calls
// this before its timed loop, which keeps the cost of building out of the figures.
const std::map<std::string, std::vector<uint8_t>, std::less<>>& Content() {
    static const auto content = MakeContent();
    return content;
}

// Goes through the same stream and manager for one table or for all. The table's fileName must be
// a key of Content, and if the stream does not open, nothing is loaded.
void LoadFromMemory(const StaticData::Table& table) {
    FileStreamEx fs;
    if (fs.Open(&Content().find(table.fileName)->second)) table.mgr->Load(fs);
}

void BM_LoadOneTable(benchmark::State& state) {
    const StaticData::Table table = StaticData::Tables()[static_cast<size_t>(state.range(0))];
    // The benchmark's name shows just the index into Tables(), so the label tells which table was
    // loaded.
    state.SetLabel(std::string(table.fileName));
    const size_t bytes = Content().find(table.fileName)->second.size();
    for (auto _ : state) {
        LoadFromMemory(table);
        // Clearing is kept out of the time but has to happen on each pass, or the next load would
        // meet the rows of this one.
        state.PauseTiming();
        table.mgr->Destroy();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadOneTable)->DenseRange(0, StaticData::kTableCount - 1)->Unit(benchmark::kMicrosecond);

void BM_LoadAllTablesFromMemory(benchmark::State& state) {
    size_t bytes = 0;
    for (const auto& [name, file] : Content()) bytes += file.size();
    for (auto _ : state) {
        for (const StaticData::Table& table : StaticData::Tables()) LoadFromMemory(table);
        state.PauseTiming();
        StaticData::OnDestroy();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["rows"] = 0;
    // The timed loop leaves the tables cleared, so they are loaded once more, untimed, to have
    // rows to count. The counter is set to zero first because the counts are added to it.
    for (const StaticData::Table& table : StaticData::Tables()) LoadFromMemory(table);
    for (const StaticData::Table& table : StaticData::Tables())
        state.counters["rows"] += table.mgr->RowCount();
    StaticData::OnDestroy();
}
BENCHMARK(BM_LoadAllTablesFromMemory)->Unit(benchmark::kMillisecond);

// The whole registry from files, through the text loader, as the game boots.
void BM_LoadStaticDataFromFiles(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ew_bench_tables";
    fs::create_directories(dir);
    size_t bytes = 0;
    for (const auto& [name, file] : Content()) {
        // Binary mode keeps the bytes as they were encoded. The stream closes at the end of each
        // pass, so every file is fully written before the first load.
        std::ofstream out(dir / (name + ".bytes"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        bytes += file.size();
    }
    // The loader needs its directory before the first LoadStaticData. The path's text has no slash
    // at its end, so one is added, and the files stay in place until the loop is over.
    TextLoader::InitTextLoader(dir.string() + "/");
    for (auto _ : state) {
        StaticData::LoadStaticData();
        state.PauseTiming();
        StaticData::OnDestroy();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    TextLoader::OnDestroy();
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadStaticDataFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
