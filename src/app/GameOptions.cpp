/*
 * Turns the command line into a GameOptions or a single error message, and holds the help text.
 * ParseGameOptions takes the flags one by one, each branch checking its value before storing it,
 * and the first problem ends the parse. Rules about flags that exclude or need each other wait
 * until all have been read, so the order on the command line does not matter to them. GameUsage is
 * written by hand beside it: a new flag needs a field, a branch and a line of help.
 */
#include "app/GameOptions.h"

#include <algorithm>

#include "app/CommandLineFlags.h"
#include "app/MainScreenPreview.h"

// A flag given twice keeps its last value, except --tap and --mod, which collect theirs. On
// failure the options read so far are still in the result, so callers must look at error first.
ParsedOptions ParseGameOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    GameOptions& o = parsed.options;
    // Returns a copy of parsed with the message set, so that a branch can report and leave in one
    // statement.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    FlagReader flags(args);
    while (flags.Next()) {
        const std::string& name = flags.Name();
        // A flag that is only there or not takes no value: "--tables=no" would mean the opposite.
        if (flags.HasJoinedValue() &&
            (name == "--help" || name == "--headless" || name == "--tables" || name == "--verbose" ||
             name == "--new-game" || name == "--no-sound" || name == "--watch" || name == "--paths"))
            return fail(name + " takes no value: write " + name + " alone, or leave it out");
        // Help does not end the parse: a wrong flag after it still gives an error.
        if (name == "--help" || name == "-h") {
            o.showHelp = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--screenshot") {
            auto v = flags.Value();
            // An empty name counts as missing, here and for the other files and folders, so later
            // code can take a set option to hold some text.
            if (!v || v->empty()) return fail("--screenshot needs a file name, e.g. --screenshot shot.png");
            o.screenshotFile = *v;
        } else if (name == "--frames") {
            auto v = flags.Value();
            // The range is tested only after the number has parsed, as || stops at the first
            // failure. Both ends are allowed: 1 and 1000000 pass, 0 and 1000001 do not.
            int32_t frames = 0;
            if (!v || !ParseFlagNumber(*v, frames) || frames < 1 || frames > 1000000)
                return fail("--frames needs a whole number of frames from 1 to 1000000");
            o.frames = frames;
        } else if (name == "--seed") {
            auto v = flags.Value();
            // Parsed as unsigned 64 bits. Because the option is an optional, --seed 0 is a fixed
            // seed and differs from giving no seed.
            uint64_t seed = 0;
            if (!v || !ParseFlagNumber(*v, seed)) return fail("--seed needs a whole number, e.g. --seed 42");
            o.seed = seed;
        } else if (name == "--assets") {
            auto v = flags.Value();
            if (!v || v->empty()) return fail("--assets needs a folder, e.g. --assets build/assets");
            o.assetsDir = *v;
        } else if (name == "--tables") {
            o.tables = true;
        } else if (name == "--verbose") {
            o.verbose = true;
        } else if (name == "--no-sound") {
            o.noSound = true;
        } else if (name == "--speak") {
            // Three outcomes matter: on, off, and not given, which leaves the choice to the
            // settings. Only the exact words pass, so "yes" or "ON" is refused rather than read as
            // off.
            auto v = flags.Value();
            if (!v || (*v != "on" && *v != "off")) return fail("--speak needs on or off, e.g. --speak on");
            o.speak = *v == "on";
        } else if (name == "--speak-log") {
            auto v = flags.Value();
            if (!v || v->empty()) return fail("--speak-log needs a file name, e.g. --speak-log spoken.txt");
            o.speakLog = *v;
        } else if (name == "--assists") {
            auto v = flags.Value();
            if (!v || (*v != "on" && *v != "off"))
                return fail("--assists needs on or off, e.g. --assists on");
            // Reached only with "on" or "off", so whatever is not "on" here is a real "off".
            o.assists = *v == "on";
        } else if (name == "--tap") {
            auto v = flags.Value();
            if (!v || v->empty())
                return fail("--tap needs the path of an object, e.g. --tap LoginWindow/startBtn");
            // Checked before adding: with 63 held the 64th goes in, and the 65th is refused. The
            // order given is kept, since the objects are tapped in turn.
            if (o.taps.size() >= 64) return fail("--tap can be given at most 64 times");
            o.taps.push_back(*v);
        } else if (name == "--script") {
            auto v = flags.Value();
            if (!v || v->empty())
                return fail("--script needs a script file, e.g. --script tests/scenarios/boot.script");
            o.scriptFile = *v;
        } else if (name == "--show-message") {
            auto v = flags.Value();
            // Only a missing value is refused; unlike a file name, an empty text is accepted.
            if (!v) return fail("--show-message needs a text");
            o.showMessage = *v;
        } else if (name == "--show-tip") {
            auto v = flags.Value();
            if (!v) return fail("--show-tip needs a text");
            o.showTip = *v;
        } else if (name == "--preview") {
            auto v = flags.Value();
            // The names come from the preview code itself, so both the check and the list in the
            // error follow when a preview is added there.
            const auto& names = MainScreenPreview::Names();
            if (!v || std::find(names.begin(), names.end(), *v) == names.end()) {
                std::string known;
                for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
                return fail("--preview needs one of: " + known);
            }
            o.preview = *v;
        } else if (name == "--save-dir") {
            auto v = flags.Value();
            if (!v || v->empty()) return fail("--save-dir needs a folder");
            o.saveDir = *v;
        } else if (name == "--lang") {
            auto v = flags.Value();
            // Only emptiness is checked; a language the game does not have passes this point.
            if (!v || v->empty()) return fail("--lang needs a language, e.g. --lang en or --lang zh");
            o.language = *v;
        } else if (name == "--mod") {
            auto v = flags.Value();
            if (!v || v->empty()) return fail("--mod needs a mod's folder, e.g. --mod mymods/waterfall");
            if (o.mods.size() >= 64) return fail("--mod can be given at most 64 times");
            // The order is kept because it matters: GameMods::Discover appends extra folders as
            // given, and Build checks each mod against the world the earlier ones have changed.
            o.mods.push_back(*v);
        } else if (name == "--watch") {
            o.watch = true;
        } else if (name == "--gallery") {
            auto v = flags.Value();
            // Pages count from 1. How many the world fills depends on the tables, which are not
            // read here, so 1000 is only an outer limit.
            int32_t page = 0;
            if (!v || !ParseFlagNumber(*v, page) || page < 1 || page > 1000)
                return fail("--gallery needs a page from 1, e.g. --gallery 1 --screenshot cards.png");
            o.galleryPage = page;
        } else if (name == "--paths") {
            o.paths = true;
        } else if (name == "--replay") {
            auto v = flags.Value();
            if (!v || v->empty()) return fail("--replay needs a replay file, e.g. --replay replay.script");
            o.replayFile = *v;
        } else if (name == "--speed") {
            auto v = flags.Value();
            // Starts at 0, which the range refuses, but the option itself defaults to 1: one frame
            // per frame drawn.
            int32_t speed = 0;
            if (!v || !ParseFlagNumber(*v, speed) || speed < 1 || speed > 64)
                return fail("--speed needs a whole number from 1 to 64, e.g. --speed 4");
            o.speed = speed;
        } else if (name == "--new-game") {
            o.newGame = true;
        } else if (name == "--scene") {
            auto v = flags.Value();
            // Any whole number that fits is taken, as the scenes are not known yet. That
            // --new-game goes with it is checked after the loop, so either flag may come first.
            int32_t scene = 0;
            if (!v || !ParseFlagNumber(*v, scene))
                return fail("--scene needs the SceneId of a scene, e.g. --new-game --scene 2");
            o.startScene = scene;
        } else {
            // Names must match exactly; a shortened flag ends here too. The message quotes the
            // argument rather than the name alone, so players can recognise what they typed.
            return fail("unknown option '" + flags.Arg() + "' (try --help)");
        }
    }
    // From here on the flags are judged together. The first rule broken is the one reported: a
    // script given with both taps and a screenshot names only the taps.
    if (o.scriptFile && !o.taps.empty())
        return fail("--tap and --script do not go together: put the taps in the script");
    if (o.scriptFile && o.screenshotFile)
        return fail("--screenshot and --script do not go together: end the script with a shot step");
    // A replay is judged by the state it ends in, so no other source of input may act on the same
    // game.
    if (o.replayFile && (o.scriptFile || !o.taps.empty() || o.newGame))
        return fail("--replay plays a game of its own: it goes with neither --script, --tap nor --new-game");
    // Tests that a scene was given, not its number, so --scene 0 alone is refused as well. The
    // message repeats the player's number: --scene 2 suggests --new-game --scene 2.
    if (o.startScene && !o.newGame)
        return fail("--scene says where a new game starts: give --new-game too, e.g. --new-game --scene " +
                    std::to_string(*o.startScene));
    // Here error is still empty, which is how the caller knows that the command line was
    // understood.
    return parsed;
}

// The pieces are adjacent literals that the compiler joins into one, so each line needs its own
// \n. Descriptions start after 22 characters: two spaces, the flag with its value padded to 19,
// and one space; "--show-message TEXT" fills that exactly. The names under --preview are typed out
// here, so a preview added to MainScreenPreview must be added by hand as well.
std::string GameUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless          run without a window (SDL's dummy video driver)\n"
           "  --screenshot FILE   write what the screen shows to FILE (PNG) and exit\n"
           "  --frames N          frames to run before the screenshot (default 1)\n"
           "  --seed N            fix the random source\n"
           "  --assets DIR        read the game's assets from DIR instead of beside the program\n"
           "  --save-dir DIR      keep the save files in DIR\n"
           "  --tables            load the tables, print one line per table and exit (1 when\n"
           "                      they are damaged or hold no world)\n"
           "  --lang CODE         speak this language for the run (en, zh); the settings keep theirs\n"
           "  --mod DIR           apply the mod in DIR besides those of the save folder's mods/\n"
           "  --watch             rebuild the mods when their files change (a new game then uses them)\n"
           "  --gallery N         show page N of every card of the world (with --screenshot: a sheet)\n"
           "  --paths             print the object paths of what is on the screen when the run ends\n"
           "  --tap PATH          tap the object at PATH once it can be touched (repeatable)\n"
           "  --script FILE       play the steps of FILE (see README), then exit; 1 when a step fails\n"
           "  --show-message TEXT show a message window once the game has booted\n"
           "  --show-tip TEXT     show a fading tip once the game has booted\n"
           "  --preview NAME      lay out a moment of play on the main screen once a game shows it:\n"
           "                      day, night, cave, drag, backpack, cooking (for screenshots)\n"
           "  --speak on|off      read the screen aloud (the desktop's speech service)\n"
           "  --speak-log FILE    write every phrase read aloud to FILE, one a line\n"
           "  --verbose           also print the developer lines of the log\n"
           "  --no-sound          play without sound this time (headless and scripted runs\n"
           "                      are always silent)\n"
           "  --assists on|off    this run with the assists on or off (rewards that spare a cost:\n"
           "                      getting up where you fell, finishing a pot now, ...); the\n"
           "                      choice on the settings page stays as it is\n"
           "  --new-game          start a new game at once, with its saves apart (for authors)\n"
           "  --scene N           with --new-game: start it in scene N\n"
           "  --replay FILE       play a game's recorded inputs (replay.script beside its save)\n"
           "                      from its new game, then exit; 1 when it ends elsewhere\n"
           "  --speed N           with --replay in a window: N frames go by per frame drawn\n"
           "  --help              show this text\n"
           "A value may follow its flag (--seed 42) or be joined to it (--seed=42); a --tap that\n"
           "is never tapped fails the run. In the window, F11 toggles fullscreen (kept for the next\n"
           "start), Escape closes the top window (or opens the pause page), R rests and I opens\n"
           "the ideas.\n";
}
