/*
 * Replaces separators and control bytes before stripping the start, so "../a" becomes ".._a" and
 * then "_a".
 */
#include "core/CleanForFilename.h"

std::string CleanForFilename(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
    {
        // Where char is signed, UTF-8 bytes would otherwise compare below 0x20.
        const auto byte = static_cast<unsigned char>(ch);
        const bool unsafe = ch == '/' || ch == '\\' || byte < 0x20 || byte == 0x7F;
        out += unsafe ? '_' : ch;
    }
    const size_t start = out.find_first_not_of(". ");
    out.erase(0, start == std::string::npos ? out.size() : start);
    return out.empty() ? "_" : out;
}
