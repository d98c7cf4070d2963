/*
 * Holds an exclusive flock() on a file in the save folder through one descriptor kept for the
 * process. Take() makes the folder, opens the file and stores the descriptor only once it is
 * locked; Release() closes it, which drops the lock.
 */
#include "common/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/FileHelper.h"

namespace {

int s_Fd = -1;
std::string s_Folder;

}  // namespace

SaveFolderLock::Result SaveFolderLock::Take(const std::string& folder, std::string* error) {
    // Asking again for the held folder must not reach Release(), or another process could take the
    // lock in between.
    if (s_Fd >= 0 && s_Folder == folder) return Result::Held;
    Release();
    std::error_code made;
    if (!FileHelper::CreateFolderDepth(folder, &made)) {
        if (error) *error = made.message();
        return Result::NoFolder;
    }
    const std::string path = folder + std::string(kFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return Result::NoFolder;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, because close() may change errno.
        const int code = errno;
        ::close(fd);
        if (error) *error = std::strerror(code);
        return code == EWOULDBLOCK ? Result::Busy : Result::NoFolder;
    }
    s_Fd = fd;
    s_Folder = folder;
    return Result::Held;
}

void SaveFolderLock::Release() {
    if (s_Fd >= 0) ::close(s_Fd);
    s_Fd = -1;
    s_Folder.clear();
}
