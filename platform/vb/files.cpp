/*
 * Carries out numbered file access and the file and folder statements with POSIX calls. Open
 * stores a descriptor, mode and byte position under the file number, and later calls look them up
 * there. detail::readAt and writeAt take an explicit offset and leave it to their caller to move
 * the position. Files changed in place are remembered by path until syncWrittenFiles flushes them,
 * while writeFileAtomically replaces a whole file through a temporary one. The open files, the
 * remembered paths and the Dir listing are plain statics without a lock, so calls belong on one
 * thread.
 */
#include "platform/vb/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/vb/strings.h"

namespace vb {

namespace {

// Has no destructor that closes fd, so Close and Reset must close it before they drop the entry.
struct OpenFile {
    int fd = -1;
    Mode mode = Mode::Binary;
    // Seek divides by this in Random mode; Open turns 0 into 128 there, so it cannot be zero.
    int recLen = 0;
    std::int64_t pos = 0;  // 0-based byte offset of the next read or write
    // Matters to Eof in Random and Binary mode; detail::setPastEnd sets it and Seek clears it.
    bool pastEnd = false;
    // Opened for reading only because writing was denied: a write is "Permission denied".
    bool writeDenied = false;
    std::string path;
};

std::map<int, OpenFile>& files() {
    static std::map<int, OpenFile> f;
    return f;
}

// The reference points into the map and stays valid until this number is closed.
OpenFile& fileOf(int fileNo) {
    auto it = files().find(fileNo);
    if (it == files().end()) raise(errBadFileNameOrNumber);
    return it->second;
}

// A refusal of the file system names its cause and the file, so a message built from the
// description says what the player can mend; the number stays the language's.
[[noreturn]] void raiseErrno(int e, const std::string& hp = {}) {
    // With a path the text reads like "Disk full: /a/b"; without one it is the bare cause.
    auto withFile = [&](const char* cause) { return hp.empty() ? std::string(cause) : std::string(cause) + ": " + hp; };
    switch (e) {
    case ENOENT: raise(errFileNotFound);
    case ENOTDIR: raise(errPathNotFound);
    case EACCES:
    case EPERM: raise(errPermissionDenied, withFile("Permission denied"));
    case EROFS: raise(errPermissionDenied, withFile("Read-only file system"));
    case EWOULDBLOCK: raise(errPermissionDenied);
    case EISDIR: raise(errPathFileAccess);
    case EEXIST: raise(errFileExists);
    case ENOSPC:
    case EDQUOT: raise(errDiskFull, withFile("Disk full"));
    case EMFILE:
    case ENFILE: raise(errTooManyFiles);
    case ENAMETOOLONG: raise(errBadFileName);
    default: raise(errDeviceIO);
    }
}

// The files written in place since the last syncWrittenFiles.
std::set<std::string>& writtenFiles() {
    // Being a set, it makes a file written many times cost one flush.
    static std::set<std::string> s;
    return s;
}

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// The error of a call on a host path: a missing name in a folder that is there is "File not
// found", a folder on the way that is missing is "Path not found", as the language tells them.
[[noreturn]] void raiseErrnoFor(int e, const std::string& hp) {
    if (e == ENOENT) {
        std::size_t slash = hp.rfind('/');
        // "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x".
        std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hp.substr(0, slash);
        if (!exists(folder)) raise(errPathNotFound);
    }
    raiseErrno(e, hp);
}

std::string lowerAscii(std::string s) {
    // Changes A to Z alone; other bytes, such as those of accented letters in UTF-8, must match
    // exactly.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

std::string appPath;

}  // namespace

// Returns the path with forward slashes, spelled as on disk where a match is found. A component
// without a match stays as given, so the path of a file about to be created still works. With a
// folder "data" on disk, "DATA\\new.txt" becomes "data/new.txt".
std::string hostPath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    // Collapse doubled separators that "folder\" + "\name" joins leave.
    std::string q;
    for (char c : p)
        if (!(c == '/' && !q.empty() && q.back() == '/')) q.push_back(c);
    if (q.empty() || exists(q)) return q;
    // Find each component, ignoring letter case where the exact name is missing.
    std::string out = q[0] == '/' ? "/" : "";
    std::size_t i = q[0] == '/' ? 1 : 0;
    while (i <= q.size()) {
        std::size_t j = q.find('/', i);
        if (j == std::string::npos) j = q.size();
        std::string comp = q.substr(i, j - i);
        if (!comp.empty()) {
            std::string candidate = out + comp;
            // An exact name wins over one that differs in case, and the folder is scanned just
            // when the exact name is missing.
            if (!exists(candidate)) {
                std::string dirPath = out.empty() ? "." : out;
                if (DIR* d = ::opendir(dirPath.c_str())) {
                    std::string want = lowerAscii(comp);
                    // Takes the first match in directory order, so if two names differ in case
                    // alone, the file system decides which is found.
                    while (dirent* e = ::readdir(d)) {
                        if (lowerAscii(e->d_name) == want) {
                            candidate = out + e->d_name;
                            break;
                        }
                    }
                    ::closedir(d);
                }
            }
            out = candidate;
            // Adds a slash just where the input had one, so a trailing slash survives.
            if (j < q.size()) out += "/";
        } else if (j < q.size() && !out.empty() && out.back() != '/') {
            out += "/";
        }
        i = j + 1;
    }
    return out;
}

// Gives the lowest unused number but does not reserve it: two calls without an Open between them
// return the same number.
int FreeFile() {
    for (int n = 1; n <= 511; ++n)
        if (!files().count(n)) return n;
    raise(errTooManyFiles);
}

// The arguments are checked before the file is touched, so a bad number or record length neither
// creates nor truncates anything. The table entry is made last, so a failed Open leaves the number
// free.
void Open(std::string_view path, Mode mode, int fileNo, int recLen, Access access, Lock lock) {
    if (fileNo < 1 || fileNo > 511) raise(errBadFileNameOrNumber);
    if (files().count(fileNo)) raise(errFileAlreadyOpen);
    if (path.empty()) raise(errBadFileName);
    if (mode == Mode::Random && recLen == 0) recLen = 128;
    if (recLen < 0 || recLen > 32767) raise(errBadRecordLength);
    std::string hp = hostPath(path);
    int flags = 0;
    switch (mode) {
    case Mode::Input: flags = O_RDONLY; break;
    case Mode::Output: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case Mode::Append: flags = O_WRONLY | O_CREAT | O_APPEND; break;
    case Mode::Random:
    case Mode::Binary:
        if (access == Access::Read) flags = O_RDONLY;
        else if (access == Access::Write) flags = O_WRONLY | O_CREAT;
        else flags = O_RDWR | O_CREAT;
        break;
    }
    struct stat st;
    // POSIX lets a folder be opened for reading, so it has to be refused here.
    if (::stat(hp.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) raise(errPathFileAccess);
    int fd = ::open(hp.c_str(), flags | O_CLOEXEC, 0644);
    bool writeDenied = false;
    // O_RDWR is set just for Random and Binary, so the other modes never fall back to reading. A
    // caller who asked for a particular access gets the refusal.
    if (fd < 0 && (errno == EACCES || errno == EROFS) && (flags & O_RDWR) && access == Access::Default) {
        // The second open overwrites errno, so the first cause is kept here.
        const int refusal = errno;
        // A read-only file opened without an access clause is still readable; a file that could
        // not be created in a read-only folder is still a refusal, not a missing file.
        fd = ::open(hp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) errno = refusal;
        writeDenied = fd >= 0;
    }
    if (fd < 0) raiseErrnoFor(errno, hp);
    int lockOp = 0;
    switch (lock) {
    case Lock::Shared: lockOp = 0; break;
    // These locks are shared, so several such opens of one file can coexist, but they conflict
    // with LockReadWrite. flock ties a lock to the open, so this holds between two file numbers of
    // this program as well.
    case Lock::Default:
    case Lock::LockWrite:
    case Lock::LockRead: lockOp = LOCK_SH; break;
    case Lock::LockReadWrite: lockOp = LOCK_EX; break;
    }
    // LOCK_NB makes a conflict fail at once instead of waiting for the other holder.
    if (lockOp && ::flock(fd, lockOp | LOCK_NB) != 0) {
        ::close(fd);
        raise(errPermissionDenied);
    }
    OpenFile f;
    f.fd = fd;
    f.mode = mode;
    f.recLen = recLen;
    f.writeDenied = writeDenied;
    f.path = hp;
    // Starts at the end, so Seek on a 10-byte file reports 11.
    if (mode == Mode::Append) f.pos = ::lseek(fd, 0, SEEK_END);
    files()[fileNo] = f;
}

void Close(int fileNo) {
    auto it = files().find(fileNo);
    if (it == files().end()) return;  // closing a file that is not open does nothing
    ::close(it->second.fd);
    files().erase(it);
}

// Leaves writtenFiles alone, so syncWrittenFiles can still flush these files after they are
// closed.
void Reset() {
    for (auto& [n, f] : files()) ::close(f.fd);
    files().clear();
}

bool IsOpen(int fileNo) { return files().count(fileNo) != 0; }

long LOF(int fileNo) {
    struct stat st;
    if (::fstat(fileOf(fileNo).fd, &st) != 0) raiseErrno(errno);
    return static_cast<long>(st.st_size);
}

// The sequential modes compare the position with the current size. Random and Binary report the
// stored flag instead, so standing exactly at the end is not yet end of file there.
bool Eof(int fileNo) {
    OpenFile& f = fileOf(fileNo);
    if (f.mode == Mode::Random || f.mode == Mode::Binary) return f.pastEnd;
    return f.pos >= LOF(fileNo);
}

// Counts from 1, in records for Random and in bytes otherwise: offset 256 is record 3 with a
// record length of 128, but byte 257 in Binary.
long Seek(int fileNo) {
    OpenFile& f = fileOf(fileNo);
    if (f.mode == Mode::Random) return static_cast<long>(f.pos / f.recLen + 1);
    return static_cast<long>(f.pos + 1);
}

// The reverse of the other Seek: record 3 of length 128 gives offset 256. A position past the end
// is accepted, and the file itself does not change.
void Seek(int fileNo, long position) {
    OpenFile& f = fileOf(fileNo);
    if (position < 1) raise(errBadRecordNumber);
    if (f.mode == Mode::Random) f.pos = static_cast<std::int64_t>(position - 1) * f.recLen;
    else f.pos = position - 1;
    f.pastEnd = false;
}

namespace detail {

FileInfo info(int fileNo) {
    OpenFile& f = fileOf(fileNo);
    return FileInfo{f.mode, f.recLen};
}

// Fills the whole of dst: what the file cannot supply becomes zeros, and the result says how many
// bytes were real. Reading 8 bytes at offset 6 of a 10-byte file returns 4 and zeroes the other 4.
// The stored position does not move.
std::size_t readAt(int fileNo, std::int64_t offset, std::uint8_t* dst, std::size_t n) {
    OpenFile& f = fileOf(fileNo);
    if (f.mode == Mode::Output || f.mode == Mode::Append) raise(errBadFileMode);
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(f.fd, dst + got, n - got, offset + static_cast<std::int64_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            // pread reports EBADF on a descriptor opened for writing alone, which here means the
            // wrong mode.
            if (errno == EBADF) raise(errBadFileMode);
            raiseErrno(errno);
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    if (got < n) std::memset(dst + got, 0, n - got);
    return got;
}

// Repeats after a short write until n bytes are out. In Append mode the offset is ignored, because
// O_APPEND puts the bytes at the end.
void writeAt(int fileNo, std::int64_t offset, const std::uint8_t* src, std::size_t n) {
    OpenFile& f = fileOf(fileNo);
    if (f.mode == Mode::Input) raise(errBadFileMode);
    // Must come before the write: the descriptor is read-only, so the write would fail with EBADF
    // and be reported as a bad file mode.
    if (f.writeDenied) raise(errPermissionDenied, "Permission denied: " + f.path);
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = (f.mode == Mode::Append)
                        ? ::write(f.fd, src + done, n - done)
                        : ::pwrite(f.fd, src + done, n - done, offset + static_cast<std::int64_t>(done));
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EBADF) raise(errBadFileMode);
            raiseErrno(errno, f.path);
        }
        done += static_cast<std::size_t>(w);
    }
    // Keeps the path, not the descriptor, so the flush can happen after the file is closed.
    writtenFiles().insert(f.path);
}

void setPosition(int fileNo, std::int64_t offset) { fileOf(fileNo).pos = offset; }
std::int64_t position(int fileNo) { return fileOf(fileNo).pos; }
void setPastEnd(int fileNo, bool pastEnd) { fileOf(fileNo).pastEnd = pastEnd; }
std::int64_t size(int fileNo) { return LOF(fileNo); }

// Grows the file and never shrinks it; ftruncate would cut a longer file, hence the size test.
void extendTo(int fileNo, std::int64_t newSize) {
    OpenFile& f = fileOf(fileNo);
    if (LOF(fileNo) < newSize && f.writeDenied) raise(errPermissionDenied, "Permission denied: " + f.path);
    if (LOF(fileNo) < newSize && ::ftruncate(f.fd, newSize) != 0) raiseErrno(errno, f.path);
    writtenFiles().insert(f.path);
}

}  // namespace detail

// CR, LF and CR LF each end a line, and the last line needs no ending. From "ab\r\ncd" the first
// call gives "ab" and moves to offset 4, the second gives "cd", and a third raises error 62.
void LineInput(int fileNo, std::string& line) {
    OpenFile& f = fileOf(fileNo);
    if (f.mode != Mode::Input) raise(errBadFileMode);
    std::int64_t size = LOF(fileNo);
    if (f.pos >= size) raise(errInputPastEnd);
    line.clear();
    char buf[4096];
    while (f.pos < size) {
        ssize_t r = ::pread(f.fd, buf, sizeof buf, f.pos);
        if (r <= 0) break;
        for (ssize_t i = 0; i < r; ++i) {
            char c = buf[i];
            if (c == '\r' || c == '\n') {
                // f.pos is still the offset of buf[0], so adding i + 1 lands just past the line
                // end.
                f.pos += i + 1;
                if (c == '\r') {
                    char next;
                    // Read from the file and not from buf, since the CR may be the last byte of a
                    // block with its LF in the next.
                    if (::pread(f.fd, &next, 1, f.pos) == 1 && next == '\n') ++f.pos;
                }
                return;
            }
            line.push_back(c);
        }
        f.pos += r;
    }
}

// Gives exactly n bytes or raises; when too few are left, the position stays where it was.
std::string InputChars(long n, int fileNo) {
    OpenFile& f = fileOf(fileNo);
    if (n < 0) raise(errInvalidCall);
    std::string out(static_cast<std::size_t>(n), '\0');
    std::int64_t size = LOF(fileNo);
    if (f.pos + n > size) raise(errInputPastEnd);
    detail::readAt(fileNo, f.pos, reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    f.pos += n;
    return out;
}

void PrintPart(int fileNo, std::string_view text) {
    OpenFile& f = fileOf(fileNo);
    if (f.mode != Mode::Output && f.mode != Mode::Append) raise(errBadFileMode);
    detail::writeAt(fileNo, f.pos, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // Reached when the write succeeded, so a failed one leaves the position unchanged.
    f.pos += static_cast<std::int64_t>(text.size());
}

void Print(int fileNo, std::string_view text) {
    std::string line(text);
    line += "\r\n";
    PrintPart(fileNo, line);
}

namespace {

// Resolves the folder on disk but keeps the name raw, so its wildcards survive: "saves\\*.dat"
// splits into "saves/" and "*.dat". Without a folder it uses ".".
void splitPattern(std::string_view pattern, std::string& dir, std::string& name) {
    std::string hp(pattern);
    for (char& c : hp)
        if (c == '\\') c = '/';
    std::size_t slash = hp.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
        name = hp;
    } else {
        dir = hostPath(hp.substr(0, slash + 1));
        if (dir.empty()) dir = "/";
        name = hp.substr(slash + 1);
    }
}

// Windows wildcards: * and ?, ignoring letter case; "*.*" matches every name.
bool wildMatch(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    std::string n = lowerAscii(name), p = lowerAscii(pattern);
    // dp[i][j] tells whether the first i pattern characters match the first j of the name. For
    // "*.sav" and "a.sav" the star covers "a" at dp[1][1], then the equal letters carry true along
    // the diagonal to dp[5][5].
    std::vector<std::vector<bool>> dp(p.size() + 1, std::vector<bool>(n.size() + 1, false));
    dp[0][0] = true;
    for (std::size_t i = 1; i <= p.size(); ++i) {
        // Nothing but leading stars can match an empty name.
        if (p[i - 1] == '*') dp[i][0] = dp[i - 1][0];
        for (std::size_t j = 1; j <= n.size(); ++j) {
            // A star matches nothing (the row above) or one character more (the cell to the left).
            if (p[i - 1] == '*') dp[i][j] = dp[i - 1][j] || dp[i][j - 1];
            else if (p[i - 1] == '?' || p[i - 1] == n[j - 1]) dp[i][j] = dp[i - 1][j - 1];
        }
    }
    return dp[p.size()][n.size()];
}

std::vector<std::string> listMatches(std::string_view pattern, int attributes) {
    std::string dir, name;
    splitPattern(pattern, dir, name);
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    // A folder that cannot be opened counts as having no matches, not as an error.
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string full = dir + (dir.back() == '/' ? "" : "/") + n;
        bool isDir = pathIsDirectory(full);
        // vbDirectory adds folders to the files; it does not leave the files out.
        if (isDir && !(attributes & vbDirectory)) continue;
        if (wildMatch(n, name)) out.push_back(n);
    }
    ::closedir(d);
    // readdir promises no order, so sorting makes the sequence repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// One listing serves the whole program: starting a new Dir search inside a loop over another ends
// the outer one. The names are a snapshot, so one deleted meanwhile is still returned.
struct DirState {
    std::vector<std::string> names;
    std::size_t next = 0;
};
DirState& dirState() {
    static DirState s;
    return s;
}

}  // namespace

bool pathIsDirectory(std::string_view path) {
    struct stat st;
    return ::stat(hostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Dir(std::string_view pattern, int attributes) {
    DirState& s = dirState();
    s.names = listMatches(pattern, attributes);
    s.next = 0;
    return Dir();
}

std::string Dir() {
    DirState& s = dirState();
    // An empty result marks the end, and further calls keep returning it.
    if (s.next >= s.names.size()) return {};
    return s.names[s.next++];
}

void Kill(std::string_view pattern) {
    std::string dir, name;
    splitPattern(pattern, dir, name);
    // A plain name goes through hostPath and may differ in case from the file on disk; a pattern
    // is matched against the folder's listing.
    if (name.find_first_of("*?") == std::string::npos) {
        std::string hp = hostPath(pattern);
        if (pathIsDirectory(hp)) raise(errFileNotFound);
        if (::unlink(hp.c_str()) != 0) raiseErrnoFor(errno, hp);
        return;
    }
    std::vector<std::string> names = listMatches(pattern, vbNormal);
    if (names.empty()) raise(errFileNotFound);
    for (const std::string& n : names) {
        std::string full = dir + (dir.back() == '/' ? "" : "/") + n;
        // Stops at the first failure; files removed before it stay removed.
        if (::unlink(full.c_str()) != 0) raiseErrno(errno);
    }
}

// Reads until read returns 0 and does not rely on a size taken beforehand.
std::string readWholeFile(std::string_view path) {
    std::string hp = hostPath(path);
    int fd = ::open(hp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raiseErrnoFor(errno, hp);
    std::string data;
    char buf[65536];
    while (true) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so it is saved first; the descriptor must be closed
            // before raiseErrno throws.
            int e = errno;
            ::close(fd);
            raiseErrno(e);
        }
        if (r == 0) break;
        data.append(buf, static_cast<std::size_t>(r));
    }
    ::close(fd);
    return data;
}

namespace {

// Flushes a folder, so a file renamed into it stays there after a power loss.
void syncFolderOf(const std::string& hp) {
    std::size_t slash = hp.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hp.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Writes everything to a temporary file, flushes it and renames it over the target, so the target
// holds either its old content or the complete new one. The temporary file sits in the same folder
// because rename cannot cross file systems.
void writeFileAtomically(std::string_view path, const std::string& bytes) {
    std::string hp = hostPath(path);
    std::string tmp = hp + ".tmp";
    // A temporary file a killed run left is removed; a link or anything else by that name is
    // never written through.
    struct stat st;
    if (::lstat(tmp.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) raise(errPermissionDenied, "Permission denied: " + tmp + " is not a plain file");
        if (::unlink(tmp.c_str()) != 0) raiseErrnoFor(errno, hp);
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST || errno == ELOOP)
            raise(errPermissionDenied, "Permission denied: " + tmp + " is not a plain file");
        raiseErrnoFor(errno, hp);
    }
    // Does not return, since raiseErrno throws. Callers close fd themselves beforehand and pass a
    // saved errno.
    auto fail = [&](int e) {
        ::unlink(tmp.c_str());
        raiseErrno(e, hp);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            fail(e);
        }
        done += static_cast<std::size_t>(w);
    }
    // Has to precede the rename, or a power loss could leave the final name on incomplete data.
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        fail(e);
    }
    if (::close(fd) != 0) fail(errno);
    if (::rename(tmp.c_str(), hp.c_str()) != 0) fail(errno);
    syncFolderOf(hp);
    // The new content is already flushed, so an earlier in-place write to this path needs no
    // further sync.
    writtenFiles().erase(hp);
}

void syncWrittenFiles() {
    for (const std::string& hp : writtenFiles()) {
        // fsync covers data written through other descriptors too, so opening for reading is
        // enough.
        int fd = ::open(hp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;  // gone since: nothing of it to keep
        ::fsync(fd);
        ::close(fd);
    }
    writtenFiles().clear();
}

void FileCopy(std::string_view source, std::string_view destination) {
    std::string hs = hostPath(source);
    if (pathIsDirectory(hs)) raise(errPathFileAccess);
    // The source is read completely before the destination is touched, so an unreadable source
    // leaves the destination as it was.
    writeFileAtomically(destination, readWholeFile(hs));
}

void MkDir(std::string_view path) {
    std::string hp = hostPath(path);
    while (hp.size() > 1 && hp.back() == '/') hp.pop_back();
    if (::mkdir(hp.c_str(), 0755) != 0) {
        // An existing name is error 75 here, where raiseErrno would give 58.
        if (errno == EEXIST) raise(errPathFileAccess);
        if (errno == ENOENT) raise(errPathNotFound);
        raiseErrno(errno);
    }
}

void RmDir(std::string_view path) {
    std::string hp = hostPath(path);
    if (::rmdir(hp.c_str()) != 0) {
        if (errno == ENOENT) raise(errPathNotFound);
        // Covers the other refusals, such as a folder that is not empty.
        raise(errPathFileAccess);
    }
}

void Name(std::string_view oldPath, std::string_view newPath) {
    std::string ho = hostPath(oldPath), hn = hostPath(newPath);
    if (!exists(ho)) raise(errFileNotFound);
    // rename would silently replace an existing file, so the target is tested first.
    if (exists(hn)) raise(errFileExists);
    if (::rename(ho.c_str(), hn.c_str()) != 0) raiseErrnoFor(errno, hn);
}

long FileLen(std::string_view path) {
    struct stat st;
    std::string hp = hostPath(path);
    if (::stat(hp.c_str(), &st) != 0) raiseErrnoFor(errno, hp);
    return static_cast<long>(st.st_size);
}

namespace App {

// A path given to setPath wins; otherwise it is the folder of the running program, or "." if that
// cannot be read.
std::string Path() {
    if (!appPath.empty()) return appPath;
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink does not end its result with a zero byte, so the length must come from n.
    std::string exe(buf, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// Drops trailing separators, so "/game/" is kept as "/game", but a lone "/" stays. An empty path
// brings back the program's own folder.
void setPath(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    appPath = std::move(path);
}

std::string EXEName() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "keldar2";
    std::string exe(buf, static_cast<std::size_t>(n));
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole name.
    return exe.substr(exe.rfind('/') + 1);
}

}  // namespace App

}  // namespace vb
