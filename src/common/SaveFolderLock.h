#pragma once

#include <string>
#include <string_view>

// One game at a time plays from a save folder: two would write over each other's saves. The
// game holds a lock on a file in the folder while it runs; the system lets go of it when the
// game ends, however it ends, so a crash never leaves the folder locked.
class SaveFolderLock {
public:
    enum class Result {
        Held,      // this process holds the folder (also when it already did)
        Busy,      // another process does
        NoFolder,  // the folder or its lock file cannot be made: nothing is locked (and the
                   // first save will say why it cannot be written)
    };
    // Takes the lock of `folder` (ending in "/"), making the folder when it is missing; a lock
    // held on another folder is let go first. The system's reason in `error` unless Held.
    static Result Take(const std::string& folder, std::string* error = nullptr);
    static void Release();

    static constexpr std::string_view kFileName = "emberwild.lock";
};
