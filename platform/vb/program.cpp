#include "platform/vb/program.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/vb/files.h"

namespace vb {

namespace {

std::string& commandLine() {
    static std::string c;
    return c;
}

struct HeldLock {
    std::string path;
    int fd = -1;
    std::string failure;  // why the lock file could not be used, "" when it could
};

HeldLock& held() {
    static HeldLock h;
    return h;
}

}  // namespace

std::string Command() { return commandLine(); }

void setCommand(std::string line) { commandLine() = std::move(line); }

void setCommand(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    commandLine() = std::move(line);
}

namespace App {

bool PrevInstance() {
    const std::string path = Path() + "/" + kInstanceLockName;
    HeldLock& h = held();
    if (h.fd >= 0 && h.path == path) return false;
    h.failure.clear();
    // Opening never changes the file, so a refused copy leaves the folder as it was. A lock file
    // that cannot be opened as a plain file (a folder, a link, a read-only folder) tells nothing
    // about another copy: the caller is told why instead.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EISDIR;
    }
    if (fd < 0) {
        const int e = errno;
        h.failure = e == EROFS                  ? "Read-only file system"
                    : e == EACCES || e == EPERM ? "Permission denied"
                    : e == ENOSPC               ? "Disk full"
                                                : "it is not a plain file";
        h.failure += ": " + path;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken;
    }
    if (h.fd >= 0) ::close(h.fd);
    h.path = path;
    h.fd = fd;
    return false;
}

std::string InstanceLockFailure() { return held().failure; }

namespace {
std::string& title() {
    static std::string t = "Keldar II";
    return t;
}
std::string& helpFile() {
    static std::string h;
    return h;
}
}  // namespace
std::string Title() { return title(); }
void setTitle(std::string t) { title() = std::move(t); }
std::string HelpFile() { return helpFile(); }
void setHelpFile(std::string path) { helpFile() = std::move(path); }

}  // namespace App

}  // namespace vb
