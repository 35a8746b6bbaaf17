/*
 * Converts between bytes and Base64 text through libsodium, sizing each buffer for the worst case
 * first and trimming it to the real length afterwards.
 */
#include "platform/afxbase/Base64.h"

#include <sodium.h>

std::string EncodeBase64(const void* data, size_t size)
{
    // The encoded length counts the terminating zero that libsodium writes.
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), static_cast<const unsigned char*>(data), size,
                      sodium_base64_VARIANT_ORIGINAL);
    // Callers get only the characters: three bytes give four, not five.
    text.pop_back();
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text, const char* skipped)
{
    // The division drops an incomplete group, so three bytes are added: 7 characters get 6.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), skipped, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}
