/*
 * Makes the folders leading to a file and writes a whole file through direct system calls, so that
 * a failure comes back with the system's own reason. The two functions share no state and neither
 * calls the other, so a caller wanting a file in a new folder makes the folders first.
 */
#include "common/FileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/Log.h"

bool FileHelper::CreateFolderDepth(const std::string& fileName, std::error_code* failure) {
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    size_t last = path.rfind('/');
    if (last == std::string::npos) return true;  // a bare file name needs no folder
    std::string folders = path.substr(0, last + 1);

    // Each slash ends one prefix, shortest first, because a folder can only be made inside one
    // that exists: "/x/y/z" gives "/", "/x/" and "/x/y/", and the root is skipped as already
    // there.
    for (size_t end = folders.find('/'); end != std::string::npos; end = folders.find('/', end + 1)) {
        std::string prefix = folders.substr(0, end + 1);
        std::error_code ec;
        if (std::filesystem::is_directory(prefix, ec)) continue;
        std::filesystem::create_directory(prefix, ec);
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

bool FileHelper::WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int failed = 0;
    // A write may take fewer bytes than offered, so the loop resumes at `written`; an interrupted
    // call is repeated, and a count of zero becomes EIO instead of looping forever.
    for (size_t written = 0; written < bytes.size() && !failed;) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            failed = n < 0 ? errno : EIO;
        else
            written += static_cast<size_t>(n);
    }
    // A plain file's last blocks may only fail on their way to the disk.
    if (!failed && plain && ::fsync(fd) != 0) failed = errno;
    // Closing can report a late write error too, but the first failure is the one kept.
    if (::close(fd) != 0 && !failed) failed = errno;
    if (!failed) return true;
    error = std::strerror(failed);
    if (plain) ::unlink(path.c_str());
    return false;
}
