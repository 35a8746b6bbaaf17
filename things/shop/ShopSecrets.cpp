/*
 * Makes random hexadecimal texts and hashes and checks shop passwords with libsodium. The
 * functions that need the library start it themselves through a static flag, so callers have no
 * order to keep; on failure they return an empty text or false. The hash text carries its own salt
 * and cost settings, so checking needs only that text and the password.
 */
#include "things/shop/ShopSecrets.h"

#include <sodium.h>

#include <cstdio>
#include <vector>

std::string RandomHex(size_t bytes)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        return {};
    if (bytes == 0)
        return {};
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string out;
    // Two digits and the terminator; 4 bytes thus give a text of 8 digits.
    char digits[3];
    for (unsigned char c : raw)
    {
        std::snprintf(digits, sizeof digits, "%02X", c);
        out += digits;
    }
    return out;
}

std::string HashShopPassword(const std::string& plain)
{
    static const bool ready = sodium_init() >= 0;
    char out[crypto_pwhash_STRBYTES];
    if (!ready ||
        crypto_pwhash_str_alg(out, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool IsShopPasswordHash(const std::string& stored)
{
    return stored.rfind("$argon2", 0) == 0;
}

bool CheckShopPassword(const std::string& stored, const std::string& given)
{
    static const bool ready = sodium_init() >= 0;
    // A hash text with its terminator fits into crypto_pwhash_STRBYTES, so a longer one cannot
    // match.
    if (!ready || stored.empty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    if (!IsShopPasswordHash(stored))
        // An account from before the hashes: its clear text, compared in constant time.
        return stored.size() == given.size() && sodium_memcmp(stored.data(), given.data(), given.size()) == 0;
    return crypto_pwhash_str_verify(stored.c_str(), given.data(), given.size()) == 0;
}
