#pragma once

#include <string>

class FileHelper {
public:
    // Creates every folder on the way to `fileName` ("a/b/c.byte" makes a/ and a/b/; a name
    // ending in "/" is all folders). "\" counts as "/". Logs and returns false on failure.
    static bool CreateFolderDepth(const std::string& fileName);
};
