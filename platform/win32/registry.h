#pragma once
// The registry functions of Windows over a file-backed store: one human-readable
// INI-like file per hive in the user's configuration folder ("~/.config/Harrowgate/Keldar II/"),
// or in the folder named by KELDAR_REGISTRY_DIR (tests always set it). Keys and value names are
// matched ignoring letter case, as Windows does. Every change rewrites the hive's file
// atomically; a corrupt file is reported through the warning sink and read as empty.
#include <cstdint>
#include <functional>
#include <string>

namespace win32 {

using HKEY = std::intptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = static_cast<HKEY>(0x80000000u);
constexpr HKEY HKEY_CURRENT_USER = static_cast<HKEY>(0x80000001u);
constexpr HKEY HKEY_LOCAL_MACHINE = static_cast<HKEY>(0x80000002u);

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_CANTWRITE = 1013;

constexpr int REG_NONE = 0;
constexpr int REG_SZ = 1;
constexpr int REG_BINARY = 3;
constexpr int REG_DWORD = 4;

constexpr int KEY_QUERY_VALUE = 0x0001;
constexpr int KEY_SET_VALUE = 0x0002;
constexpr int KEY_ALL_ACCESS = 0xF003F;
constexpr int KEY_READ = 0x20019;
constexpr int KEY_WRITE = 0x20006;

// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
long RegOpenKeyEx(HKEY root, const std::string& subKey, int options, int samDesired, HKEY* result);
// Opens a key, creating it and its parents when missing.
long RegCreateKeyEx(HKEY root, const std::string& subKey, HKEY* result);
long RegCloseKey(HKEY key);
// The longest value data of a key, in bytes.
long RegQueryInfoKey(HKEY key, long* maxValueLen);
// Reads a value's type and raw data bytes (a DWORD is 4 little-endian bytes).
long RegQueryValueEx(HKEY key, const std::string& valueName, int* type, std::string* data);
long RegSetValueEx(HKEY key, const std::string& valueName, int type, const std::string& data);
long RegDeleteValue(HKEY key, const std::string& valueName);
long RegDeleteKey(HKEY root, const std::string& subKey);

namespace registry {
// The folder holding the hive files, and the file of one hive.
std::string storeFolder();
std::string storeFile(HKEY root);
// Points the store at another folder (tests); empty returns to the environment's choice.
void setStoreFolder(const std::string& folder);
// Where reports about the store go (the game connects its error reporter).
void setWarningSink(std::function<void(const std::string&)> sink);
// Forgets what was read, so the next access reads the files again.
void reload();
// Why the last save of a hive failed ("The settings store ... could not be written: cause"), ""
// when the last save succeeded.
std::string lastWriteFailure();
}  // namespace registry

}  // namespace win32
