/*
 * Keeps registry hives in memory and mirrors each one to a text file. A public call turns its root
 * or handle into a hive and a full key path, gets the hive through hive(), which rereads the file
 * if its stamp has changed, and searches it by normalised path. Changes are made in memory and
 * then written by save, which rewrites the whole hive. One Store, shared without a lock, holds the
 * hives, open handles and settings. Key pointers and references must not be kept across another
 * hive() call, since a reread replaces the keys.
 */
#include "platform/win32/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

#include "platform/vb/cp1252.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

namespace win32 {

namespace {

// For REG_SZ the data is Windows-1252 text without a terminator, and for REG_DWORD four bytes,
// lowest first. Other types are kept as raw bytes.
struct Value {
    std::string name;
    int type = REG_SZ;
    std::string data;
};

// Keys form a flat list, not a tree: each holds its full path below the hive, and parents are
// separate entries. Anything acting on a subtree must therefore match path prefixes.
struct Key {
    std::string path;
    std::vector<Value> values;
};

struct Hive {
    bool loaded = false;
    // The stamp from fileTime at the last read or save; -1 stands for no file.
    long long mtime = -1;
    std::vector<Key> keys;
};

// Names a key by hive and path and holds no pointer to it, so a handle survives a reread of the
// hive and even the deletion of its key.
struct Handle {
    HKEY root;
    std::string path;
};

struct Store {
    std::string folderOverride;
    std::function<void(const std::string&)> sink;
    std::map<HKEY, Hive> hives;
    std::map<HKEY, Handle> handles;
    // Counts upwards and numbers are not reused after closing, so a stale handle does not come to
    // name another key. It starts far below the hive constants at 0x80000000.
    HKEY nextHandle = 0x1000;
};

Store& store() {
    static Store s;
    return s;
}

std::string& writeFailure() {
    static std::string failure;
    return failure;
}

void warn(const std::string& text) {
    if (store().sink) store().sink(text);
    else std::cerr << "keldar2: " << text << "\n";
}

// Key paths compare without letter case and without surrounding separators.
std::string normal(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.front() == '\\') p.erase(p.begin());
    while (!p.empty() && p.back() == '\\') p.pop_back();
    return vb::UCase(p);
}

// The null result is also how resolve and storeFile recognise a root that is no hive.
const char* hiveName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    default: return nullptr;
    }
}

// Needs a valid hive root, as a null name can't be appended to a string. Callers check that first.
std::string hiveFile(HKEY root) { return registry::storeFolder() + "/" + hiveName(root) + ".ini"; }

long long fileTime(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return -1;
    // The size is added to the nanoseconds so that two writes within one clock tick still differ
    // if their lengths do. A file of 100 bytes stamped 1 s and 5 ns gives 1000000105.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec + st.st_size;
}

// Converts to UTF-8 before escaping, so accented letters stay readable in the file. Control bytes
// become hex, a line feed being written as \x0A, which keeps each value on one line as parseHive
// requires.
std::string escape(const std::string& cp1252) {
    std::string u = vb::cp1252ToUtf8(cp1252);
    std::string out;
    for (char c : u) {
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
        } else out.push_back(c);
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    std::string u;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            u.push_back(s[i]);
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is rejected, as is an
        // unknown escape letter.
        if (++i >= s.size()) return false;
        if (s[i] == '\\' || s[i] == '"') u.push_back(s[i]);
        else if (s[i] == 'x' && i + 2 < s.size()) {
            u.push_back(static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16)));
            // Moves to the second hex digit; the loop's own step then passes it.
            i += 2;
        } else return false;
    }
    out = vb::utf8ToCp1252(u);
    return true;
}

// Reads line by line and gives up at the first malformed one. The keys gathered until then stay in
// the output, so the caller passes a scratch list and discards it on failure.
bool parseHive(const std::string& text, std::vector<Key>& keys) {
    Key* current = nullptr;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t e = text.find('\n', i);
        if (e == std::string::npos) e = text.size();
        std::string line = text.substr(i, e - i);
        i = e + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') return false;
            keys.push_back(Key{line.substr(1, line.size() - 2), {}});
            // Taken again after each push_back, because growing the list may move the keys and
            // leave the old pointer dangling.
            current = &keys.back();
            continue;
        }
        // A value line must follow some key heading, or there is nothing to attach it to.
        if (!current || line[0] != '"') return false;
        // "name"=type:data
        std::size_t close = 1;
        while (close < line.size() && !(line[close] == '"' && line[close - 1] != '\\')) ++close;
        if (close >= line.size() || close + 1 >= line.size() || line[close + 1] != '=') return false;
        Value v;
        if (!unescape(line.substr(1, close - 1), v.name)) return false;
        std::string rest = line.substr(close + 2);
        // The shortest valid form is sz:"" with 5 characters. Without the size test, a lone
        // opening quote would also pass as the closing one.
        if (rest.rfind("sz:\"", 0) == 0 && rest.size() >= 5 && rest.back() == '"') {
            v.type = REG_SZ;
            if (!unescape(rest.substr(4, rest.size() - 5), v.data)) return false;
        } else if (rest.rfind("dword:", 0) == 0 && rest.size() == 14) {
            char* end = nullptr;
            unsigned long d = std::strtoul(rest.c_str() + 6, &end, 16);
            if (*end) return false;
            v.type = REG_DWORD;
            v.data.assign(4, '\0');
            // Splits the number lowest byte first: dword:0000012C, which is 300, becomes 2C 01 00
            // 00.
            for (int k = 0; k < 4; ++k) v.data[static_cast<std::size_t>(k)] = static_cast<char>((d >> (8 * k)) & 0xFF);
        } else if (rest.rfind("hex(", 0) == 0) {
            std::size_t colon = rest.find("):");
            if (colon == std::string::npos) return false;
            // The number stops at the closing bracket: hex(3):01,FF gives type 3 with the bytes 01
            // and FF.
            v.type = std::atoi(rest.c_str() + 4);
            std::string hex = rest.substr(colon + 2);
            for (std::size_t k = 0; k < hex.size();) {
                if (k + 2 > hex.size()) return false;
                v.data.push_back(static_cast<char>(std::strtol(hex.substr(k, 2).c_str(), nullptr, 16)));
                k += 2;
                if (k < hex.size() && hex[k] == ',') ++k;
            }
        } else {
            return false;
        }
        current->values.push_back(v);
    }
    return true;
}

Hive& hive(HKEY root) {
    Hive& h = store().hives[root];
    std::string file = hiveFile(root);
    long long t = fileTime(file);
    if (h.loaded && t == h.mtime) return h;
    h.keys.clear();
    h.loaded = true;
    // Stored before reading, so a file replaced meanwhile shows a different stamp and is read
    // again next time. It also means an unreadable file is reported once and not at each access
    // until it changes.
    h.mtime = t;
    if (t < 0) return h;
    std::string text;
    try {
        text = vb::readWholeFile(file);
    } catch (const vb::Error& e) {
        warn("The settings store " + file + " could not be read (" + e.Description + "); using no settings.");
        return h;
    }
    std::vector<Key> keys;
    if (!parseHive(text, keys)) {
        warn("The settings store " + file + " is damaged and was set aside as " + file +
             ".corrupt; using no settings.");
        std::rename(file.c_str(), (file + ".corrupt").c_str());
        // After the rename the file is gone and the stamp is -1, so later calls accept the empty
        // hive quietly. If the rename failed, the unchanged stamp likewise prevents a repeated
        // warning.
        h.mtime = fileTime(file);
        return h;
    }
    h.keys = std::move(keys);
    return h;
}

bool save(HKEY root) {
    // Takes the hive directly and not through hive(), which could reread the file and throw away
    // the change about to be saved.
    Hive& h = store().hives[root];
    std::string out = std::string("; Keldar II settings (") + hiveName(root) + ")\n";
    for (const Key& k : h.keys) {
        out += "[" + k.path + "]\n";
        for (const Value& v : k.values) {
            out += "\"" + escape(v.name) + "\"=";
            if (v.type == REG_SZ) {
                // A DWORD whose data isn't four bytes long doesn't fit the dword form and is
                // written as hex, which keeps its type and bytes.
                out += "sz:\"" + escape(v.data) + "\"";
            } else if (v.type == REG_DWORD && v.data.size() == 4) {
                unsigned long d = 0;
                // Rebuilds the number from the highest byte down, the reverse of parseHive: 2C 01
                // 00 00 is written as 0000012C.
                for (int b = 3; b >= 0; --b)
                    d = (d << 8) | static_cast<unsigned char>(v.data[static_cast<std::size_t>(b)]);
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08lX", d);
                out += buf;
            } else {
                out += "hex(" + std::to_string(v.type) + "):";
                for (std::size_t b = 0; b < v.data.size(); ++b) {
                    char buf[4];
                    std::snprintf(buf, sizeof buf, "%s%02X", b ? "," : "", static_cast<unsigned char>(v.data[b]));
                    out += buf;
                }
            }
            out += "\n";
        }
    }
    try {
        std::string folder = registry::storeFolder();
        std::string p;
        // Makes each level in turn: for /a/b first /a, then /a/b. The results of mkdir are ignored
        // because existing folders are the usual case; a folder that really can't be made shows up
        // as a failed write below.
        for (std::size_t i = 0; i <= folder.size(); ++i) {
            if (i == folder.size() || (folder[i] == '/' && i > 0)) {
                p = folder.substr(0, i);
                ::mkdir(p.c_str(), 0700);
            }
        }
        vb::writeFileAtomically(hiveFile(root), out);
    } catch (const vb::Error& e) {
        writeFailure() = "The settings store " + hiveFile(root) + " could not be written: " + e.Description;
        warn(writeFailure());
        // The change remains in memory although the file lacks it, and a later successful save of
        // this hive would write it too.
        return false;
    }
    writeFailure().clear();
    // Takes the stamp of the file just written, so the next access doesn't mistake our own save
    // for an outside change and reread it.
    h.mtime = fileTime(hiveFile(root));
    return true;
}

// The pointer is good only until keys are added, removed or reread.
Key* findKey(Hive& h, const std::string& path) {
    std::string n = normal(path);
    for (Key& k : h.keys)
        if (normal(k.path) == n) return &k;
    return nullptr;
}

Handle* handle(HKEY key) {
    auto it = store().handles.find(key);
    return it == store().handles.end() ? nullptr : &it->second;
}

HKEY newHandle(HKEY root, const std::string& path) {
    HKEY h = store().nextHandle++;
    store().handles[h] = Handle{root, path};
    return h;
}

// The hive and the full key path of a subkey of a root that is a hive or an open key; false when
// the root is neither.
bool resolve(HKEY& root, const std::string& subKey, std::string& path) {
    path = subKey;
    if (Handle* parent = handle(root)) {
        path = parent->path + "\\" + subKey;
        root = parent->root;
    }
    while (!path.empty() && path.front() == '\\') path.erase(path.begin());
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return hiveName(root) != nullptr;
}

}  // namespace

long RegOpenKeyEx(HKEY root, const std::string& subKey, int, int, HKEY* result) {
    if (!result) return ERROR_INVALID_HANDLE;
    std::string path;
    if (!resolve(root, subKey, path)) return ERROR_INVALID_HANDLE;
    // An empty path means the hive itself, which opens without needing an entry in the list.
    if (!path.empty() && !findKey(hive(root), path)) return ERROR_FILE_NOT_FOUND;
    *result = newHandle(root, path);
    return ERROR_SUCCESS;
}

long RegCreateKeyEx(HKEY root, const std::string& subKey, HKEY* result) {
    if (!result) return ERROR_INVALID_HANDLE;
    std::string path;
    if (!resolve(root, subKey, path)) return ERROR_INVALID_HANDLE;
    // The missing keys on the way are made too, so each of them opens afterwards.
    std::vector<std::string> wanted;
    // For A\B\C this collects A and A\B; the full path is added after the loop, so parents are
    // created before their children.
    for (std::size_t sep = path.find('\\'); sep != std::string::npos; sep = path.find('\\', sep + 1))
        wanted.push_back(path.substr(0, sep));
    wanted.push_back(path);
    Hive& h = hive(root);
    bool added = false;
    for (const std::string& key : wanted) {
        if (findKey(h, key)) continue;
        h.keys.push_back(Key{key, {}});
        added = true;
    }
    // Opening a key that already exists writes nothing. When the save fails no handle is given out
    // and the result is left untouched.
    if (added && !save(root)) return ERROR_CANTWRITE;
    *result = newHandle(root, path);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) { return store().handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

long RegQueryInfoKey(HKEY key, long* maxValueLen) {
    Handle* hd = handle(key);
    if (!hd) return ERROR_INVALID_HANDLE;
    Key* k = findKey(hive(hd->root), hd->path);
    long m = 0;
    // A handle whose key has no entry reports 0 with success, unlike the value functions, which
    // return ERROR_FILE_NOT_FOUND.
    if (k)
        for (const Value& v : k->values) m = std::max<long>(m, static_cast<long>(v.data.size()));
    if (maxValueLen) *maxValueLen = m;
    return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY key, const std::string& valueName, int* type, std::string* data) {
    Handle* hd = handle(key);
    if (!hd) return ERROR_INVALID_HANDLE;
    Key* k = findKey(hive(hd->root), hd->path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    std::string n = vb::UCase(valueName);
    for (const Value& v : k->values) {
        if (vb::UCase(v.name) == n) {
            // Either output may be null, so a caller can test for a value or ask only for its
            // type. Both stay untouched when nothing matches.
            if (type) *type = v.type;
            if (data) *data = v.data;
            return ERROR_SUCCESS;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

long RegSetValueEx(HKEY key, const std::string& valueName, int type, const std::string& data) {
    Handle* hd = handle(key);
    if (!hd) return ERROR_INVALID_HANDLE;
    Hive& h = hive(hd->root);
    Key* k = findKey(h, hd->path);
    if (!k) return ERROR_FILE_NOT_FOUND;  // deleted since it was opened
    std::string n = vb::UCase(valueName);
    bool found = false;
    for (Value& v : k->values) {
        if (vb::UCase(v.name) == n) {
            // Replaces type and data but keeps the name as it was first spelled, since names match
            // without letter case.
            v.type = type;
            v.data = data;
            found = true;
            break;
        }
    }
    if (!found) k->values.push_back(Value{valueName, type, data});
    return save(hd->root) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

long RegDeleteValue(HKEY key, const std::string& valueName) {
    Handle* hd = handle(key);
    if (!hd) return ERROR_INVALID_HANDLE;
    Hive& h = hive(hd->root);
    Key* k = findKey(h, hd->path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    std::string n = vb::UCase(valueName);
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
        if (vb::UCase(it->name) == n) {
            k->values.erase(it);
            // Returns at once because the erase invalidates the iterator.
            return save(hd->root) ? ERROR_SUCCESS : ERROR_CANTWRITE;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

long RegDeleteKey(HKEY root, const std::string& subKey) {
    std::string path;
    if (!resolve(root, subKey, path)) return ERROR_INVALID_HANDLE;
    Hive& h = hive(root);
    std::string n = normal(path);
    // Removes the key with everything below it.
    bool any = false;
    for (auto it = h.keys.begin(); it != h.keys.end();) {
        std::string kn = normal(it->path);
        // The added separator limits the match to real descendants: deleting A\B removes A\B\C but
        // leaves A\BC.
        if (kn == n || kn.rfind(n + "\\", 0) == 0) {
            it = h.keys.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    if (!any) return ERROR_FILE_NOT_FOUND;
    // Handles to the removed keys stay open; reading or setting a value through them then gives
    // ERROR_FILE_NOT_FOUND unless the key is created again.
    return save(root) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

namespace registry {

std::string storeFile(HKEY root) { return hiveName(root) ? hiveFile(root) : std::string(); }

// The override wins, then KELDAR_REGISTRY_DIR, then a folder below the user's configuration
// directory, with /tmp as the last resort. A variable set to nothing counts as unset.
std::string storeFolder() {
    if (!store().folderOverride.empty()) return store().folderOverride;
    if (const char* d = std::getenv("KELDAR_REGISTRY_DIR"); d && *d) return d;
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.config";
    else base = "/tmp";
    return base + "/Harrowgate/Keldar II";
}

void setStoreFolder(const std::string& folder) {
    store().folderOverride = folder;
    // The cached hives came from the previous folder and must not be served or saved as the new
    // folder's contents.
    reload();
}

// An empty function sends warnings back to standard error.
void setWarningSink(std::function<void(const std::string&)> sink) { store().sink = std::move(sink); }

// Open handles stay usable, as they hold paths and not keys. A change that could not be saved is
// lost here.
void reload() { store().hives.clear(); }

// One message is shared by all hives, so a successful save of one clears the failure left by
// another.
std::string lastWriteFailure() { return writeFailure(); }

}  // namespace registry

}  // namespace win32
