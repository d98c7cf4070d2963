// sim: a seeded player that plays the real game headless for days. Every game runs in a process
// of its own (so no state leaks from one game into the next, and a crash is one failed game);
// the games report back through a file, and the run ends with a report and a chart.

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Chart.h"
#include "Report.h"
#include "SimGame.h"
#include "SimOptions.h"
#include "common/GameFunc.h"

namespace fs = std::filesystem;

namespace {

// One game to play, queued by main and handed to a child process. Both files lie in the run's
// temporary folder: the child writes them, and the parent reads them once the child has ended. The
// pid is filled in by the parent after the fork; the child's copy keeps -1.
struct Job {
    uint64_t seed;
    PolicyKind policy;
    bool featured;  // the game whose attributes the chart draws
    fs::path result;
    fs::path liveTrace;
    pid_t pid = -1;
};

// Beside the program in the build (<build>/tools/sim/sim), the game's assets are <build>/assets.
std::string DefaultAssets() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The folder beside the program is tried first, then the one two levels up. A folder
        // counts only when it contains Res_Android, and the path is returned with a trailing
        // slash.
        for (const fs::path& candidate :
             {exe.parent_path() / "assets", exe.parent_path() / ".." / ".." / "assets"})
            if (fs::is_directory(candidate / "Res_Android", ec))
                return fs::weakly_canonical(candidate, ec).string() + "/";
    }
    return {};
}

// The child: one game, its result written as JSON into the job's file.
[[noreturn]] void PlayGame(const SimOptions& options, const Job& job) {
    // SDL picks its drivers when it starts, so the dummy ones must be set before SDL_Init; the 1
    // overrides values from the user's environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    GameFunc::SetAppDir(*options.assetsDir);
    int code = 0;
    {
        // The inner block destroys the game before SDL_Quit and closes the result file before
        // _exit, which runs no destructors of locals.
        SimGame game(options, job.seed, job.policy);
        game.SetLiveTrace(job.liveTrace);
        SeedResult result = game.Play();
        std::ofstream out(job.result);
        out << ToJson(result, job.featured).dump() << '\n';
        // This tells only whether the result could be written. A game with a failed check still
        // exits with 0 and carries the failure in its result.
        code = out.good() ? 0 : 3;
    }
    SDL_Quit();
    // _exit does not flush the stdio buffers, so it is done by hand.
    std::fflush(nullptr);
    _exit(code);
}

// A game whose process ended without a result: it crashed. Its live trace becomes the trace.
SeedResult Crashed(const SimOptions& options, const Job& job, int status) {
    SeedResult r;
    r.seed = job.seed;
    r.policy = PolicyName(job.policy);
    r.end = "crashed";
    // A child ended by signal 11 gives "killed by signal 11"; one that could not write its result
    // gives "exited with 3 and no result".
    r.cause = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                  : "exited with " + std::to_string(WEXITSTATUS(status)) + " and no result";
    std::error_code ec;
    fs::create_directories(options.failDir, ec);
    const fs::path trace =
        fs::path(options.failDir) / ("sim-seed" + std::to_string(job.seed) + "-" + r.policy + ".script");
    // The live trace lies in the temporary folder, so it has to be copied out before main removes
    // that folder.
    std::ifstream in(job.liveTrace);
    std::ofstream out(trace);
    out << "# A game of the simulator that crashed (" << r.cause << "): seed " << job.seed << ", policy "
        << r.policy << ".\n# Replay: emberwild --headless --seed " << job.seed
        << " --save-dir \"$(mktemp -d)\" --script THIS_FILE\n"
        << in.rdbuf();
    if (out.good()) r.trace = trace.string();
    return r;
}

// A result counts only when the child exited with 0 and its file holds JSON that parses. Anything
// else, a half-written file included, is handled as a crash.
SeedResult Collect(const SimOptions& options, const Job& job, int status) {
    std::ifstream in(job.result);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty()) {
        // The false turns exceptions off: text that does not parse gives a discarded value
        // instead.
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_discarded()) return SeedResultFromJson(json);
    }
    return Crashed(options, job, status);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedSimOptions parsed = ParseSimOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "sim: " << parsed.error << '\n';
        return 2;
    }
    SimOptions options = parsed.options;
    if (options.showHelp) {
        std::cout << SimUsage("sim");
        return 0;
    }
    if (!options.assetsDir) {
        const std::string found = DefaultAssets();
        if (found.empty()) {
            std::cerr << "sim: the game's assets are not beside the program; name them with --assets DIR\n";
            return 2;
        }
        options.assetsDir = found;
    }
    std::error_code ec;
    if (!fs::is_directory(fs::path(*options.assetsDir) / "Res_Android", ec)) {
        std::cerr << "sim: --assets " << *options.assetsDir
                  << ": no game assets there (no Res_Android folder)\n";
        return 2;
    }
    // Done before the first fork, so that every child gets the folder with its trailing slash.
    if (options.assetsDir->back() != '/') *options.assetsDir += '/';

    // Where the games hand back their results.
    std::string pattern = (fs::temp_directory_path(ec) / "emberwild-sim-run-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name only after this
    // call.
    if (!mkdtemp(pattern.data())) {
        std::cerr << "sim: cannot make a temporary folder for the games' results\n";
        return 1;
    }
    const fs::path runDir = pattern;

    std::deque<Job> waiting;
    for (PolicyKind policy : options.policies)
        for (uint64_t seed = options.firstSeed;; ++seed) {
            const std::string name = std::string(PolicyName(policy)) + "-" + std::to_string(seed);
            // The queue is empty only for the first job, so exactly one game is featured: the
            // first seed under the first policy.
            waiting.push_back(
                {seed, policy, waiting.empty(), runDir / (name + ".json"), runDir / (name + ".script")});
            // Leaving on equality instead of testing seed <= lastSeed lets the loop end even when
            // lastSeed is the largest 64-bit value, where ++seed would wrap to 0.
            if (seed == options.lastSeed) break;
        }

    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<SeedResult> results;
    std::map<pid_t, Job> running;
    // A fork copies unflushed output, and the child would print it again when it flushes at its
    // end. The std::endl after each game's line keeps the buffer empty for later forks.
    std::fflush(nullptr);
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && static_cast<int>(running.size()) < options.jobs) {
            Job job = waiting.front();
            waiting.pop_front();
            const pid_t pid = fork();
            if (pid < 0) {
                std::cerr << "sim: cannot start a game: " << std::strerror(errno) << '\n';
                // The job goes back to the front, so it is the next to be tried once a running
                // game has ended and made room.
                waiting.push_front(job);
                break;
            }
            // PlayGame does not return, so a child never reaches the parent's loop below.
            if (pid == 0) PlayGame(options, job);
            job.pid = pid;
            running.emplace(pid, job);
        }
        int status = 0;
        // Sleeps until any child ends, which frees a place for the next waiting game.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        SeedResult result = Collect(options, it->second, status);
        if (!options.quiet) std::cout << SeedLine(result) << std::endl;
        results.push_back(std::move(result));
        running.erase(it);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Safe to remove only here, after Collect has read the result or the live trace of each game
    // that ended.
    fs::remove_all(runDir, ec);

    // The games in the order they were asked for, whatever order they ended in.
    const auto order = [&](const std::string& policy) {
        // A result carries its policy as a name, so its place in the list is found by name. With
        // both policies the careless games come first, each group sorted by seed.
        for (size_t i = 0; i < options.policies.size(); ++i)
            if (policy == PolicyName(options.policies[i])) return i;
        return options.policies.size();
    };
    std::stable_sort(results.begin(), results.end(), [&](const SeedResult& a, const SeedResult& b) {
        return a.policy != b.policy ? order(a.policy) < order(b.policy) : a.seed < b.seed;
    });
    std::cout << SummaryText(results, wall);

    int exitCode = 0;
    // A player who dies is a normal end; only a failed check or a crash turns the exit status to
    // 1.
    for (const auto& r : results)
        if (r.end == "check failed" || r.end == "crashed") exitCode = 1;
    // The folders of the report and the chart are made when they are missing.
    for (const auto* file : {&options.reportFile, &options.chartFile})
        if (*file && !fs::path(**file).parent_path().empty())
            fs::create_directories(fs::path(**file).parent_path(), ec);
    if (options.reportFile) {
        std::ofstream out(*options.reportFile);
        out << RunReport(results, options.days, wall).dump(2) << '\n';
        if (!out.good()) {
            std::cerr << "sim: cannot write the report " << *options.reportFile << '\n';
            exitCode = 1;
        }
    }
    if (options.chartFile && !results.empty()) {
        // A game that carries samples is preferred for the curves; when none does, for instance
        // because the featured one crashed, the first result stands in.
        const SeedResult* featured = &results.front();
        for (const auto& r : results)
            if (!r.samples.empty()) featured = &r;
        std::ofstream out(*options.chartFile);
        out << ChartSvg(*featured, results, options.days);
        if (!out.good()) {
            std::cerr << "sim: cannot write the chart " << *options.chartFile << '\n';
            exitCode = 1;
        }
    }
    return exitCode;
}
