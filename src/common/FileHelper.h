#pragma once

#include <string>
#include <system_error>

class FileHelper {
public:
    // Creates every folder on the way to `fileName` ("a/b/c.byte" makes a/ and a/b/; a name
    // ending in "/" is all folders). "\" counts as "/". Logs and returns false on failure, with
    // the system's reason in `failure` when given (a file where a folder should be: not_a_directory).
    static bool CreateFolderDepth(const std::string& fileName, std::error_code* failure = nullptr);
};
