#pragma once
// Decodes base64 as mail parts carry it; characters outside the alphabet are skipped.

#include <string>

namespace kvtest
{
inline std::string decode64(const std::string& text)
{
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text)
    {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        if (v < 0)
            continue;
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return out;
}
} // namespace kvtest
