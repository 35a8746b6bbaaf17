/*
 * Plays the update service in memory and gives tests a folder and settings to run a real download
 * against it. A test fills rows, and run starts a LocalServer whose handler passes requests to
 * answer, which picks the listing, the signature or a file by the start of the body. Listing and
 * signature are built anew from rows for each request, so changes show up in the next run. Make
 * them between runs, as the handler reads the rows while the server works.
 */
#pragma once
// The update service as the program sees it, on a local server: a signed listing and its
// files, and a fixture that points the online settings at it from a private working folder.

#include "platform/net/OnlineSettings.h"
#include "platform/net/UpdateDownload.h"
#include "platform/net/tests/LocalServerFixture.h"

#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvtest
{
inline std::string sha256Hex(const std::string& bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so tests check
// existence separately where that matters.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, so a file time set
    // by the caller afterwards is not overwritten by a late write.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Whole seconds, the unit of the listed times; -1 when the file cannot be examined.
inline long long mtimeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long long)st.st_mtime : -1;
}

// The update service as the program sees it: a signed listing and the files.
struct FakeUpdateService
{
    // Size and checksum in the listing come from content, so giving served another value plays a
    // damaged or exchanged file under a correctly signed listing.
    struct Row
    {
        std::string name;
        long long time;
        std::string content; // what the listing promises
        std::string served;  // what is actually sent
    };
    std::vector<Row> rows;
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    bool forgeSignature = false;
    // What the signature names besides the listing.
    std::string product = "korvane";
    std::string version = "1.0.0.1";
    // Counted in the server's handler and read by the test, hence atomic.
    std::atomic<int> fileRequests{0};

    FakeUpdateService()
    {
        // sodium_init returns 1 when the library is already set up, which is fine for the second
        // and later fixtures; only a negative value is a failure.
        if (sodium_init() < 0)
            throw std::runtime_error("sodium");
        crypto_sign_keypair(publicKey, secretKey);
    }

    std::string publicKeyHex() const
    {
        char hex[sizeof publicKey * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, publicKey, sizeof publicKey);
        return hex;
    }

    // The table text form: header, no columns, one row of four cells per file.
    std::string listing() const
    {
        std::string t = "\x04"
                        "1001\x03"
                        "0\x03\x03\x03"
                        "0\x03" +
                        std::to_string(rows.size()) + "\x03";
        // A row is two zeros, the cell count 4, then name, time, size and checksum. The content
        // "abc" gives the size 3.
        for (const auto& r : rows)
            t += "0\x03"
                 "0\x03"
                 "4\x03" +
                 r.name + "\x03" + std::to_string(r.time) + "\x03" + std::to_string(r.content.size()) +
                 "\x03" + sha256Hex(r.content) + "\x03";
        return t;
    }

    std::string answer(const std::string& request)
    {
        std::string body = request.substr(request.find("\r\n\r\n") + 4);
        if (body.compare(0, 5, "0 15 ") == 0)
            return HttpAnswer(listing());
        if (body.compare(0, 5, "0 17 ") == 0)
        {
            // Signs the same text that a listing request returns, as both come from listing() with
            // the same rows. With forgeSignature, a key pair made for this one request signs
            // instead, giving a well-formed signature that does not fit the published key.
            std::string l = CUpdateDownload::SignedListing(product, version, listing());
            unsigned char sig[crypto_sign_BYTES];
            unsigned char otherPk[crypto_sign_PUBLICKEYBYTES], otherSk[crypto_sign_SECRETKEYBYTES];
            crypto_sign_keypair(otherPk, otherSk);
            crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(l.data()), l.size(),
                                 forgeSignature ? otherSk : secretKey);
            char hex[sizeof sig * 2 + 1];
            sodium_bin2hex(hex, sizeof hex, sig, sizeof sig);
            return HttpAnswer(version + "\n" + std::string(hex) + "\n");
        }
        if (body.compare(0, 5, "0 16 ") == 0)
        {
            ++fileRequests;
            // The requested name stands between the first and second 03 byte of the body. An
            // unlisted name is counted as a request too, then falls through to the 404 below.
            size_t a = body.find('\x03');
            std::string name = body.substr(a + 1, body.find('\x03', a + 1) - a - 1);
            for (const auto& r : rows)
                if (r.name == name)
                    return HttpAnswer(r.served);
        }
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    }
};

class UpdateDownloadTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The settings are shared by the whole process, so they are saved before the first change
        // and put back in TearDown.
        saved = OnlineSettings();
        OnlineSettings().serviceHost = "127.0.0.1";
        OnlineSettings().connectTimeoutMs = 10000;
        OnlineSettings().ioTimeoutMs = 10000;
        OnlineSettings().updatePublicKey = service.publicKeyHex();
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override
    {
        // Leaves the temporary folder before the folder member is destroyed, so the process does
        // not stay in a removed directory.
        std::filesystem::current_path(oldCwd);
        OnlineSettings() = saved;
    }

    // Runs one update of `name` against the fake service.
    void run(const std::string& name)
    {
        // Three covers the listing, its signature and the one file. The port is known once the
        // server exists, so it is set for each run.
        LocalServer server([this](const std::string& r) { return service.answer(r); }, 3);
        OnlineSettings().servicePort = server.Port();
        CUpdateDownload download;
        testing::internal::CaptureStderr();
        download.Run("korvane", name.c_str());
        lastErrors = testing::internal::GetCapturedStderr();
    }

    COnlineSettings saved;
    TempFolder folder;
    std::filesystem::path oldCwd;
    FakeUpdateService service;
    std::string lastErrors;
};
} // namespace kvtest
