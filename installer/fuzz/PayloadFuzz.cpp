#include "installer/fuzz/PayloadFuzz.h"

#include "testsupport/FuzzSupport.h"
#include "installer/InstallPackage.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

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
    std::string hex;
    CryptoPP::SHA256 hash;
    CryptoPP::StringSource(payload, true,
                           new CryptoPP::HashFilter(hash, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), false)));
    const std::string program = "\x7f" "ELF";
    std::string trailer = "INSTWIZPAYLOAD01" + std::to_string(program.size()) + "\r" + hex;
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
