#pragma once
// Base64 in the standard alphabet with padding (RFC 4648), as mail parts, data addresses and
// sealed secrets carry it; libsodium does the work.

#include <optional>
#include <string>
#include <string_view>

std::string EncodeBase64(const void* data, size_t size);
inline std::string EncodeBase64(std::string_view bytes)
{
    return EncodeBase64(bytes.data(), bytes.size());
}

// The bytes, or nothing when the text is not base64. Characters listed in `skipped` may stand
// anywhere and are left out (mail breaks its lines with "\r\n").
std::optional<std::string> DecodeBase64(std::string_view text, const char* skipped = nullptr);
