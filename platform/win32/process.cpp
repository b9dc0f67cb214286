/*
 * Starts programs with posix_spawn and makes sure their exit status is collected. Both public
 * functions go through start, which checks the file and builds the arguments and environment. A
 * started pid is either reaped by waitFor or put in the shared started list, which the next start
 * sweeps. The list has no lock.
 */
#include "platform/win32/process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/vb/files.h"
#include "platform/win32/registry.h"

extern char** environ;

namespace win32 {

namespace {

// WinExec callers treat results above 32 as success and smaller ones as error codes.
constexpr Long kStarted = 33;
constexpr Long kFileNotFound = 2;
constexpr Long kCannotStart = 11;

// Programs started without waiting, reaped when they are seen to have ended.
std::vector<pid_t>& started() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapEnded() {
    auto& pids = started();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        // Zero means still running. The pid (now reaped) and -1 (no longer our child) both end the
        // need to track it. Asking pid by pid leaves other children's statuses alone.
        if (::waitpid(*it, &status, WNOHANG) != 0) it = pids.erase(it);
        else ++it;
    }
}

// Monotonic, so changing the system clock neither shortens nor stretches a wait.
long long nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// True when the process ended within the time (and was reaped).
bool waitFor(pid_t pid, int waitMs) {
    int status = 0;
    // Called by number, so no library wrapper is needed; a kernel without it returns -1 and the
    // polling loop below takes over.
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        long long deadline = nowMs() + waitMs;
        int r;
        do {
            // Recomputed after each interrupted poll, so signals can't extend the wait.
            long long left = deadline - nowMs();
            r = ::poll(&p, 1, static_cast<int>(left > 0 ? left : 0));
        } while (r < 0 && errno == EINTR);
        ::close(fd);
        // The descriptor becomes readable when the process ends, so this waitpid doesn't block.
        if (r > 0) return ::waitpid(pid, &status, 0) == pid;
        return false;
    }
    // Without process descriptors: look every few milliseconds.
    long long deadline = nowMs() + waitMs;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return false;
        if (nowMs() >= deadline) return false;
        timespec step{0, 5 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
}

// Starts the program with its arguments and the game's registry store; the pid of a started one.
Long start(const std::string& gamePath, const std::vector<std::string>& args, pid_t& pid) {
    reapEnded();
    const std::string program = vb::hostPath(gamePath);
    struct stat st;
    if (::stat(program.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return kFileNotFound;
    if (::access(program.c_str(), X_OK) != 0) return kCannotStart;

    std::vector<std::string> argText;
    argText.push_back(program);
    for (const std::string& a : args) argText.push_back(a);
    std::vector<char*> argv;
    // Pointers are taken only once argText is complete, as growing it would move the strings they
    // point into.
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string storeVar = "KELDAR_REGISTRY_DIR=";
    std::vector<std::string> envText;
    // The name is compared with its "=", so only that exact variable is replaced.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, storeVar.c_str(), storeVar.size()) != 0) envText.emplace_back(*e);
    envText.push_back(storeVar + registry::storeFolder());
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int r = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (r != 0) return r == ENOENT ? kFileNotFound : kCannotStart;
    return kStarted;
}

}  // namespace

Long WinExec(const std::string& program, const std::vector<std::string>& arguments, Integer) {
    pid_t pid = 0;
    Long result = start(program, arguments, pid);
    if (result == kStarted) started().push_back(pid);
    return result;
}

Long WinExecAndWait(const std::string& program, const std::vector<std::string>& args, Integer, Long waitMs) {
    pid_t pid = 0;
    Long result = start(program, args, pid);
    // A wait that is skipped, times out or fails still returns 33, and the pid is kept for later
    // reaping.
    if (result == kStarted && (waitMs <= 0 || !waitFor(pid, waitMs))) started().push_back(pid);
    return result;
}

}  // namespace win32
