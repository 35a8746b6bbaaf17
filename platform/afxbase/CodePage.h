#pragma once
// Text crosses to peers (files, sockets, PDF core fonts) in the Windows code page 1252; inside
// the program it is UTF-8. These two functions are the one place that converts.

#include <cstddef>
#include <string>
#include <string_view>

// Characters without a place in code page 1252 become `replacement`; broken UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');
// The same into `out` (replaced), whose storage serves the next text.
void Utf8ToCp1252(std::string_view utf8, std::string& out, char replacement = '?');
// The same into a buffer of at least utf8.size() chars; returns the number written.
size_t Utf8ToCp1252Into(std::string_view utf8, char* out, char replacement = '?');
// For HTML files: characters without a place in code page 1252 become numeric character
// references (the euro sign is the byte 0x80, a snowman "&#9731;"); broken bytes become '?'.
std::string Utf8ToCp1252Html(std::string_view utf8);
// Decodes the UTF-8 sequence at text[i] into cp; returns its length, or 0 when it is broken
// (cut, overlong, a surrogate or beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp);
// Every byte has a meaning except 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which become U+FFFD.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Whether the text is whole UTF-8 (no cut, overlong or surrogate sequences).
bool IsValidUtf8(std::string_view text);
// Whether every character of a UTF-8 text has a place in code page 1252.
bool FitsCp1252(std::string_view utf8);
// The offset of the first byte that is not part of a whole UTF-8 sequence; npos when none is.
size_t BrokenUtf8Offset(std::string_view text);
// Whether more of the text reads as whole multi-byte UTF-8 sequences than is broken: such a
// text is UTF-8 with faults, not code page 1252 (where a letter followed by the right signs
// only now and then looks like UTF-8).
bool MostlyUtf8(std::string_view text);
// Text from a peer that may write either encoding: UTF-8 stays, anything else is taken as
// code page 1252.
std::string PeerTextToUtf8(std::string_view text);
// The number of characters of a UTF-8 text (a broken byte counts as one).
size_t Utf8Length(std::string_view utf8);
// The first `characters` characters of a UTF-8 text, never cutting one in two.
std::string Utf8Left(std::string_view utf8, size_t characters);
