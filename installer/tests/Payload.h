#pragma once
// Installer files for tests: payloads written byte by byte, packed from a manifest, and a home of
// their own (HOME and the XDG folders inside one temporary folder).

#include "installer/Gzip.h"
#include "installer/InstallPackage.h"
#include "installer/Packer.h"
#include "testsupport/TempPath.h"

#include "platform/afxbase/MessageBox.h"

#include <sodium.h>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace instwiztest
{
namespace fs = std::filesystem;

inline std::string gzip(const std::string& content)
{
    return GzipMember(content);
}

inline std::string sha256(const std::string& bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// A program file: some program bytes, the payload as given and its trailer.
inline std::string programWith(const std::string& payload, const std::string& program = "PROGRAM-IMAGE")
{
    std::string trailer = "INSTWIZPAYLOAD01" + std::to_string(program.size()) + "\r" + sha256(payload);
    trailer.resize(128, ' ');
    return program + payload + trailer;
}

inline void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// One table entry as the payload writes it.
inline std::string entryBytes(const std::string& target, int flags = 0, const std::string& time = "2024;4;2;11;46;40",
                              const std::string& service = " ", const std::string& source = "C:\\build\\x")
{
    return "\x16" + source + "\r" + target + "\r" + service + "\r" + time + "\r" + std::to_string(flags) + "\r";
}

// A payload: the table, the seven header strings and one member per content.
inline std::string payloadBytes(const std::string& table, const std::vector<std::string>& contents,
                                const std::vector<std::string>& headers = {"korvane", "korvane", "5.0.8.3", " ",
                                                                           "C:\\build\\setup.exe",
                                                                           "Quillmark - Installer - korvane Update",
                                                                           " "})
{
    std::string p = "\x04\x02\x04" "1002\r" + table + "\x03";
    for (const std::string& h : headers)
        p += h + "\r";
    p += "0\r\x02\x04\x02";
    for (const std::string& c : contents)
    {
        std::string member = gzip(c);
        p += std::to_string(member.size()) + "\r" + member;
    }
    return p;
}

// HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, the runtime folder and the desktop inside one folder, so
// an installation touches nothing of the machine's; no session bus, so no user service manager.
class TempHome
{
  public:
    TempHome()
    {
        root = kvtest::uniqueTempDir("instwiz");
        set("HOME", root / "home");
        set("XDG_CONFIG_HOME", root / "home/.config");
        set("XDG_DATA_HOME", root / "home/.local/share");
        set("XDG_RUNTIME_DIR", root / "run");
        fs::create_directories(root / "run");
        fs::permissions(root / "run", fs::perms::owner_all);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        InstallPlaces::SetSystemWide(false);
        writeFile(root / "home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    }
    ~TempHome()
    {
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    fs::path desktop() const { return root / "home/Schreibtisch"; }
    fs::path applications() const { return root / "home/.local/share/applications"; }
    fs::path autostart() const { return root / "home/.config/autostart"; }
    fs::path config() const { return root / "home/.config/Quillmark"; }
    fs::path units() const { return root / "home/.config/systemd/user"; }

    fs::path root;

  private:
    static void set(const char* name, const fs::path& value)
    {
        fs::create_directories(value);
        setenv(name, value.c_str(), 1);
    }
};

// Message boxes answered from a list; each text is kept.
class ScriptedBoxes
{
  public:
    ScriptedBoxes()
    {
        m_previous = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            texts.push_back(text.str());
            if (answers.empty())
            {
                unexpected.push_back(text.str());
                return int(IDCANCEL);
            }
            int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~ScriptedBoxes() { SetMessageBoxHandler(m_previous); }

    std::deque<int> answers;
    std::vector<std::string> texts;
    std::vector<std::string> unexpected;

  private:
    MessageBoxHandler m_previous;
};
} // namespace instwiztest
