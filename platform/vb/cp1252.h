#pragma once
// The game's texts are Windows-1252 bytes. These convert them to and from Unicode; the range
// 0x80-0x9F holds typographic characters there, not the C1 controls of Latin-1.
#include <string>
#include <string_view>

namespace vb {

char32_t cp1252ToUnicode(unsigned char c);
// The Windows-1252 byte of a code point, or '?' when it has none.
char unicodeToCp1252(char32_t u);
std::string cp1252ToUtf8(std::string_view s);
std::string utf8ToCp1252(std::string_view s);

}  // namespace vb
