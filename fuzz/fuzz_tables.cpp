// Feeds arbitrary bytes to the reader of every table, as if each table file held them. Any
// crash, hang, leak or oversized allocation is a fault of the readers.

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/Log.h"
#include "data/StaticData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink([](LogLevel, std::string_view) {});  // damaged input logs a lot; keep it quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const StaticData::Table& table : StaticData::Tables()) {
        FileStreamEx fs;
        fs.SetName(std::string(table.fileName));
        if (fs.Open(std::span<const uint8_t>(data, size))) table.mgr->Load(fs);
    }
    // Walk what the lookups hand out, so a row left half-built shows up here.
    for (const GuideInfo* quest : StaticData::GuideMgr().GetAllGuide()) (void)quest->Title.size();
    for (const auto& [id, card] : StaticData::CardMgr().CardMap()) (void)card.GetSelfConsumeList();
    (void)StaticData::TimeSearchMgr().GetTimeSearchInfo(TimeSearchType::TimeSearch);
    (void)StaticData::BluePrintMgr().GetDefaultList();
    StaticData::OnDestroy();
    return 0;
}
