#pragma once

#include <string>
#include <string_view>
#include <system_error>

class FileHelper {
public:
    // Creates every folder on the way to `fileName` ("a/b/c.byte" makes a/ and a/b/; a name
    // ending in "/" is all folders). "\" counts as "/". Logs and returns false on failure, with
    // the system's reason in `failure` when given (a file where a folder should be: not_a_directory).
    static bool CreateFolderDepth(const std::string& fileName, std::error_code* failure = nullptr);

    // Writes `bytes` as the whole of `path`, through a link or into a device as a shell would,
    // and checks that every byte went: false with the system's reason ("No space left on
    // device") otherwise, and a plain file left half-written is removed. For what the player or
    // a tool asked to have written (pictures, states); saves go through a temporary file.
    static bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
};
