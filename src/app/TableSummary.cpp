/*
 * Checks the asset folder and its StaticData directory before loading anything, then loads tips
 * and tables under a temporary log sink that counts errors. Row counts go to out, messages to err.
 * The counted errors and the world check together decide the exit code.
 */
#include "app/TableSummary.h"

#include <filesystem>
#include <ostream>

#include "common/GameFunc.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"

int RunTableSummary(const GameOptions& options, std::ostream& out, std::ostream& err) {
    if (options.assetsDir) GameFunc::SetAppDir(*options.assetsDir);
    if (!GameFunc::AppDirFound()) {
        err << GameFunc::AssetsNotFoundMessage("emberwild");
        return 1;
    }
    const std::string staticDataDir = GameFunc::GetBundleResPath() + "StaticData/";
    std::error_code ec;
    if (!std::filesystem::is_directory(staticDataDir, ec)) {
        err << "Emberwild cannot find its tables in " << staticDataDir
            << "\n(build the game with scripts/play, or point --assets at a folder holding Res_Android/)\n";
        return 1;
    }

    // Count error lines while loading, so a broken table makes the summary fail loudly.
    int errors = 0;
    // The lambda holds errors and err by reference, so it must be taken out before this function
    // returns. Dev lines are neither counted nor printed.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) ++errors;
        if (level != LogLevel::Dev) err << text << '\n';
    });
    TextLoader::InitTextLoader(staticDataDir);
    SystemTips::LoadTips();
    StaticData::LoadStaticData();
    Log::SetSink(nullptr);

    out << "Emberwild tables from " << staticDataDir << '\n';
    for (const auto& table : StaticData::Tables())
        out << "  " << table.fileName << ": " << table.mgr->RowCount() << " rows\n";
    out << "  systemtips: " << SystemTips::SysTipDic().size() << " tips\n";
    // Tables that load without an error can still hold no world.
    const auto problems = StaticData::WhyNoWorld();
    for (const auto& problem : problems)
        err << "emberwild: " << problem.path << " " << problem.reason
            << ": the game cannot start a game from these tables\n";
    // Both checks must pass: zero logged errors but one entry in problems still returns 1, after
    // the row counts have been printed.
    return errors == 0 && problems.empty() ? 0 : 1;
}
