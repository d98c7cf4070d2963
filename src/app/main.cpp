/*
 * Turns the command line into an exit code: a parse error gives 2 and help gives 0, both before
 * any table is loaded; otherwise the table summary or the game decides.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/TableSummary.h"
#include "common/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = ParseGameOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "emberwild: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.showHelp) {
        std::cout << GameUsage("emberwild");
        return 0;
    }
    if (parsed.options.verbose) Log::SetVerbose(true);
    // The summary replaces the game run.
    if (parsed.options.tables) return RunTableSummary(parsed.options, std::cout, std::cerr);
    return RunGame(parsed.options, std::cout, std::cerr);
}
