#pragma once
// Text crosses to peers (files, sockets, PDF core fonts) in the Windows code page 1252; inside
// the program it is UTF-8. These two functions are the one place that converts.

#include <cstddef>
#include <string>
#include <string_view>

// Characters without a place in code page 1252 become `replacement`; broken UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');
// Decodes the UTF-8 sequence at text[i] into cp; returns its length, or 0 when it is broken
// (cut, overlong, a surrogate or beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp);
// Every byte has a meaning except 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which become U+FFFD.
std::string Cp1252ToUtf8(std::string_view cp1252);
