#pragma once

#include <string>
#include <vector>

// The screen read aloud: short phrases handed to the desktop's speech service, when the player
// turned it on. The service's library is looked for when speech is first wanted; where it is
// missing the game plays on silently. A log file can take every phrase as well, one a line, so
// that a test hears what a player would.
class Speech {
public:
    static void SetOn(bool on);
    static bool On();
    // Every phrase goes to this file too, from now on (empty: no file); false when it cannot be
    // written.
    static bool SetLogFile(const std::string& path);
    // Says the phrase at once, cutting off what was still being said.
    static void Say(const std::string& phrase);
    static void Shutdown();
    // The text as it is read out: without its pictures, its spaces folded.
    static std::string Readable(const std::string& text);
    // Every phrase said this run, in order (a script checks the narration with them).
    static const std::vector<std::string>& Said();
};
