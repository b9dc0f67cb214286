#pragma once
// The game's settings: named values under one registry key, every value passed as text.
#include <string>

#include "platform/vb/types.h"
#include "platform/win32/registry.h"

namespace keldar {

constexpr int REG_SZ = win32::REG_SZ;
constexpr int REG_DWORD = win32::REG_DWORD;

// Reads the option flags, volumes and MIDI kind, and sets gsBasePath.
void kelReadRegistry();

// The value as text ("" when the key or value is missing); a 32-bit number comes back as its
// upper-case hexadecimal digits. The expected type is not used: the stored type decides.
std::string regGetValue(win32::HKEY root, const std::string& keyPath, const std::string& valueName, vb::Integer type);
// Stores text (type 1) or a 32-bit number read from hexadecimal digits (type 4). Creates the key
// when it is missing. True when the value was written.
bool regSetValue(win32::HKEY root, const std::string& keyPath, const std::string& valueName, vb::Integer type,
                 const std::string& value);

}  // namespace keldar
