#include "platform/vb/program.h"

#include <fcntl.h>
#include <sys/file.h>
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
    // Opening never changes the file, so a refused copy leaves the folder as it was.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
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

}  // namespace App

}  // namespace vb
