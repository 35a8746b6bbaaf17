/*
 * Seals texts with libsodium's secretbox and opens them again with one key kept in a file under
 * the registry root. Encrypt and Decrypt load the key through loadKey on each call, and only
 * Encrypt lets it create the file. A sealed text is the prefix followed by the Base64 form of
 * nonce, authentication tag and ciphertext, in that order. A failure returns an empty string, so
 * ok is what tells it from an empty input.
 */
#include "family/kvdata/windows/Secret.h"
#include "platform/afxbase/Base64.h"
#include "platform/winbase/Registry.h"

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kPrefix = "kv1:";

struct Key
{
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    // sodium_memzero is not optimised away, as a plain memset on a dying object may be, so each
    // return path wipes the key.
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

bool readKey(int fd, Key& key)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != off_t(sizeof key.bytes))
        return false;
    return read(fd, key.bytes, sizeof key.bytes) == ssize_t(sizeof key.bytes);
}

// A new key is made only where none exists; a key that is there but unreadable is never
// replaced, since every secret sealed with it would be lost.
bool loadKey(Key& key, bool create)
{
    if (sodium_init() < 0)
        return false;
    std::string path = SecretKeyFile();
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create)
    {
        std::error_code ec;
        std::filesystem::create_directories(kvwin::Registry::Root(), ec);
        crypto_secretbox_keygen(key.bytes);
        int out = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out >= 0)
        {
            bool written = write(out, key.bytes, sizeof key.bytes) == ssize_t(sizeof key.bytes);
            // fsync stands first so that it runs even after a short write; the key counts as
            // written only when both succeed.
            written = fsync(out) == 0 && written;
            close(out);
            if (written)
                return true;
            // A partial file left behind would fail the size check in readKey on each later call
            // and would never be replaced.
            unlink(path.c_str());
            return false;
        }
        if (errno != EEXIST)
            return false;
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); // made by someone else meanwhile
    }
    if (fd < 0)
        return false;
    bool ok = readKey(fd, key);
    close(fd);
    return ok;
}

std::string fail(bool* ok)
{
    if (ok)
        *ok = false;
    return {};
}
} // namespace

std::string SecretKeyFile()
{
    return kvwin::Registry::Root() + "/secret.key";
}

std::string Encrypt(const std::string& plain, bool* ok)
{
    if (ok)
        *ok = true;
    if (plain.empty())
        return {};
    Key key;
    if (!loadKey(key, true))
        return fail(ok);
    // Room for nonce, tag and text: 24 + 16 + 5 = 45 bytes for a five-byte text.
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce per call is required, since secretbox loses its protection when a nonce
    // repeats under one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key.bytes);
    return kPrefix + EncodeBase64(box);
}

std::string Decrypt(const std::string& sealed, bool* ok)
{
    if (ok)
        *ok = true;
    if (sealed.empty())
        return {};
    if (sealed.rfind(kPrefix, 0) != 0 || sodium_init() < 0)
        return fail(ok);
    const std::optional<std::string> box =
        DecodeBase64(std::string_view(sealed).substr(std::char_traits<char>::length(kPrefix)));
    // Anything shorter would make the unsigned subtraction for the plain text's length wrap
    // around.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return fail(ok);
    const size_t length = box->size();
    Key key;
    if (!loadKey(key, false))
        return fail(ok);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box->data());
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, length - crypto_secretbox_NONCEBYTES,
                                   nonce, key.bytes) != 0)
        return fail(ok);
    return plain;
}
