#include "installer/fuzz/PayloadFuzz.h"

#include "testsupport/FuzzSupport.h"
#include "installer/InstallPackage.h"

#include <sodium.h>

#include <sstream>
#include <string>

namespace
{
// Every entry that was taken stays inside the install folder.
void checkEntries(CInstallPackage& package)
{
    while (CPackageEntry* entry = package.NextEntry())
        kvfuzz::Check(!TargetInFolder("/opt/x", entry->m_strTarget).IsEmpty(), "an entry's target stays inside");
}

std::string programWith(const std::string& payload)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    const std::string program = "\x7f" "ELF";
    std::string trailer = "INSTWIZPAYLOAD01" + std::to_string(program.size()) + "\r" + std::string(hex);
    trailer.resize(128, ' ');
    return program + payload + trailer;
}
} // namespace

namespace kvfuzz
{
void RunInstallPayload(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        CInstallPackage list;
        std::istringstream is(input);
        if (list.ReadHeader(is))
        {
            checkEntries(list);
            // The header writes and reads back the same.
            std::ostringstream os;
            list.WriteHeader(os);
            std::istringstream back(os.str());
            CInstallPackage again;
            kvfuzz::Check(again.ReadHeader(back) && again.GetEntryCount() == list.GetEntryCount(), "header reads back");
            // An empty string is written as a blank; a byte the code page leaves undefined was
            // read as U+FFFD, which the code page cannot write.
            for (int i = 0; i < 7; ++i)
                kvfuzz::Check(again.m_strHeader[i] == list.m_strHeader[i] || list.m_strHeader[i].IsEmpty() ||
                          list.m_strHeader[i].str().find("\xEF\xBF\xBD") != std::string::npos,
                      "header string reads back");
        }
    }
    {
        CInstallPackage program;
        if (program.Open(CString(InputFile(input).c_str())))
            checkEntries(program);
    }
    {
        CInstallPackage program;
        if (program.Open(CString(InputFile(programWith(input)).c_str())))
            checkEntries(program);
    }
}
} // namespace kvfuzz
