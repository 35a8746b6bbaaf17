#include "things/shop/ShopSecrets.h"

#include <sodium.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <vector>

std::string RandomHex(size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    size_t got = 0;
    while (got < bytes)
    {
        const ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return {};
        }
        got += size_t(n);
    }
    std::string out;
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

bool CheckShopPassword(const std::string& stored, const std::string& given)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready || stored.empty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(stored.c_str(), given.data(), given.size()) == 0;
}
