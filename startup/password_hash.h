#pragma once
// Character passwords are never stored as typed: the 10-character Password field holds a salted
// hash in printable characters, and a blank field still means no password.
//
// Stored form: "$", two salt characters, seven hash characters, all from the 64 characters
// "./0-9A-Za-z". A stored value that does not have this form is a password kept as typed by an
// older file; it is compared as it stands and replaced by its hash when the character loads.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/types.h"

namespace keldar {

// SHA-256 of a byte string.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The stored form of a typed password; the empty text stays empty (no password). The salt is drawn
// with Rnd.
std::string kelHashPassword(const std::string& typed);
// The stored form with a given salt (two characters of the alphabet).
std::string kelHashPassword(const std::string& typed, std::string_view salt);
// True when the stored field (trailing blanks ignored) is in the hashed form.
bool kelIsHashedPassword(const vb::FixedString<10>& stored);
// True when the typed answer opens the stored field: a blank field only with an empty answer.
bool kelPasswordMatches(const vb::FixedString<10>& stored, const std::string& typed);

}  // namespace keldar
