#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/Routine.h"

#include "data/act/ActDataMgr.h"
#include "data/attribute/AttributeDataMgr.h"
#include "data/blueprint/BluePrintDataMgr.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CookingDataMgr.h"
#include "data/common/CommonDataMgr.h"
#include "data/guide/GuideDataMgr.h"
#include "data/rest/RestDataMgr.h"
#include "data/scene/SceneDataMgr.h"
#include "data/search/SearchDataMgr.h"
#include "data/timesearch/TimeSearchDataMgr.h"

// The registry of the table managers. Each manager is made on first use and lives until the
// process ends.
class StaticData {
public:
    static SceneDataMgr& SceneMgr();
    static SearchDataMgr& SearchMgr();
    static CardDataMgr& CardMgr();
    static RestDataMgr& RestMgr();
    static CommonDataMgr& CommonMgr();
    static AttributeDataMgr& AttributeMgr();
    static ActDataMgr& ActMgr();
    static BluePrintDataMgr& BluePrintMgr();
    static CookingDataMgr& CookingMgr();
    static TimeSearchDataMgr& TimeSearchMgr();
    static GuideDataMgr& GuideMgr();

    struct Table {
        std::string_view fileName;
        StaticDataMgrBase* mgr;
    };
    static constexpr size_t kTableCount = 11;
    // Every manager with its file name, in load order: scenes and searches first, quests last.
    static std::array<Table, kTableCount> Tables();

    // Loads every table file at once, in load order. A missing file is logged and loading goes
    // on with the next table.
    static void LoadStaticData();
    // The same as one step routine: each table is read over frames and parsed before the next
    // one starts.
    static Routine LoadStaticDataSync();

    // Drops the rows of every table, in load order.
    static void OnDestroy();

    // What keeps a game from starting on the loaded tables: any table that is damaged (cut
    // inside a row, bytes after its last row, a checksum that does not match), and the card,
    // scene and action tables each need rows, or there is no world at all.
    struct TableProblem {
        std::string file;    // "card.bytes"
        std::string path;    // where it was looked for
        std::string reason;  // "is empty"
    };
    static std::vector<TableProblem> WhyNoWorld();
};
