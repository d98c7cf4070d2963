/*
 * Builds a file's folder path one level at a time from the front, since each folder needs its
 * parent to exist first.
 */
#include "common/FileHelper.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Log.h"

bool FileHelper::CreateFolderDepth(const std::string& fileName, std::error_code* failure) {
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    size_t last = path.rfind('/');
    if (last == std::string::npos) return true;  // a bare file name needs no folder
    std::string folders = path.substr(0, last + 1);

    // For "a/b/c.byte" the prefixes are "a/" then "a/b/"; a leading "/" gives the root first,
    // which already exists and is skipped.
    for (size_t end = folders.find('/'); end != std::string::npos; end = folders.find('/', end + 1)) {
        std::string prefix = folders.substr(0, end + 1);
        std::error_code ec;
        if (std::filesystem::is_directory(prefix, ec)) continue;
        std::filesystem::create_directory(prefix, ec);
        // An error counts only if the folder is still absent, so one created meanwhile by another
        // process passes.
        if (ec && !std::filesystem::is_directory(prefix)) {
            // Something that is not a folder stands in the way.
            if (ec == std::errc::file_exists) ec = std::make_error_code(std::errc::not_a_directory);
            Log::Error("FileHelper CreateFolderDepth failed : " + prefix + " : " + ec.message());
            if (failure) *failure = ec;
            return false;
        }
    }
    return true;
}
