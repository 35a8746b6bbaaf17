/*
 * Stores named text and number values in small text files, one file per key. KeyFile maps a key to
 * its path, and reads and writes alike start from it. A read goes from Values to readFile without
 * taking a lock, while SetString, SetDword and DeleteValue hand a change to update, which locks
 * the key, reads its whole file, applies the change and writes everything back. Nothing is cached
 * between calls, so a read shows the file as it stands.
 */
#include "platform/winbase/Registry.h"
#include "platform/afxbase/File.h"
#include "platform/afxbase/MessageBox.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kvwin
{
namespace
{
// Both separators split and empty parts are dropped, so "\A\\B/" gives A and B; KeyFile can rely
// on every part having text.
std::vector<std::string> splitKey(const CString& key)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : key.str())
    {
        if (c == '\\' || c == '/')
        {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        }
        else
            cur += c;
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

// A key name is any text; as a file name it must not climb out of the folder, nor start with
// the dot of the root key's own file (".values.reg").
std::string safeComponent(const std::string& part)
{
    // The percent sign is escaped too, so that two keys cannot meet in one name: ".a" becomes
    // "%2Ea", while a part already spelt "%2Ea" becomes "%252Ea".
    std::string out;
    for (char c : part)
        out += c == '%' ? std::string("%25") : std::string(1, c);
    if (!out.empty() && out[0] == '.')
        out = "%2E" + out.substr(1);
    return out;
}

// The longest suffix a key's file name gets: the temporary file of a write (".reg.XXXXXX").
constexpr size_t kLongestSuffix = 11;

// Works from the top down, /a before /a/b, since mkdir needs the parent. A folder that exists
// already is no error, so two writers may create the same path at once.
bool makeDirs(const std::string& path)
{
    std::string cur;
    size_t start = 0;
    while (start < path.size())
    {
        size_t slash = path.find('/', start + 1);
        cur = path.substr(0, slash);
        if (!cur.empty() && mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash;
    }
    return true;
}

// readFile takes the file line by line, so a line break in a value must not be written as one;
// unquote turns these escapes back.
std::string escape(const CString& s)
{
    std::string out;
    for (char c : s.str())
    {
        if (c == '\\' || c == '"')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reads a quoted text at pos; false on a malformed line.
bool unquote(const std::string& line, size_t& pos, CString& out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    std::string s;
    for (++pos; pos < line.size(); ++pos)
    {
        char c = line[pos];
        if (c == '"')
        {
            // Leaves pos just past the closing quote, where readFile looks for the equals sign
            // after a name.
            ++pos;
            out = CString(s);
            return true;
        }
        if (c == '\\' && pos + 1 < line.size())
        {
            char e = line[++pos];
            // Any escaped character but n and r stands for itself, which covers the backslash and
            // the quote.
            s += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        }
        else
            s += c;
    }
    return false;
}

// A file that cannot be opened gives an empty map, just like a key without values. Lines that do
// not parse, the heading among them, are passed over; when a name occurs twice the later line
// wins.
std::map<CString, RegistryValue> readFile(const std::string& file)
{
    std::map<CString, RegistryValue> values;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        size_t pos = 0;
        CString name;
        if (!unquote(line, pos, name) || pos >= line.size() || line[pos] != '=')
            continue;
        ++pos;
        RegistryValue v;
        if (line.compare(pos, 6, "dword:") == 0)
        {
            v.isDword = true;
            v.dword = DWORD(std::strtoul(line.c_str() + pos + 6, nullptr, 16));
        }
        else if (!unquote(line, pos, v.text))
            continue;
        values[name] = v;
    }
    return values;
}

// Writes the complete set, so values the caller leaves out of the map are gone from the key.
bool writeFile(const std::string& file, const std::map<CString, RegistryValue>& values)
{
    size_t slash = file.rfind('/');
    if (!makeDirs(file.substr(0, slash)))
        return false;
    std::ostringstream out;
    out << "Windows Registry Editor Version 5.00\n";
    for (const auto& [key, v] : values)
    {
        out << '"' << escape(key) << "\"=";
        if (v.isDword)
        {
            char buf[16];
            // Prefix and eight digits make 14 characters plus the terminator, which fits buf; 255
            // is written as "dword:000000ff".
            std::snprintf(buf, sizeof buf, "dword:%08x", v.dword);
            out << buf << '\n';
        }
        else
            out << '"' << escape(v.text) << "\"\n";
    }
    // The settings are the user's alone.
    return WriteFileAtomically(file, out.str(), 0600).empty();
}

// Holds an exclusive lock on "<file>.lock" while it lives. The lock file is never replaced or
// removed, so every writer of the key locks the same file; the data file beside it is
// replaced by rename, which readers see as a whole.
class KeyLock
{
  public:
    explicit KeyLock(const std::string& file)
    {
        size_t slash = file.rfind('/');
        if (!makeDirs(file.substr(0, slash)))
            return;
        std::string lock = file + ".lock";
        // An flock belongs to the opened file, and each KeyLock opens its own, so threads of one
        // process shut each other out as well. O_CLOEXEC keeps a program started meanwhile from
        // inheriting the descriptor and holding the lock on.
        m_fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0)
        {
            // An interrupted wait is taken up again; any other error gives up, and the caller
            // learns of it through Held.
            if (errno != EINTR)
            {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~KeyLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor, dropping the lock while the other object still
    // counts on it.
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;
    bool Held() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

bool keyFitsFileSystem(const CString& key)
{
    // KeyFile returns an empty path for two reasons. A key without parts passes here in silence
    // and is turned away by the caller's own test, so the message appears for length alone.
    if (!Registry::KeyFile(key).empty() || splitKey(key).empty())
        return true;
    AfxMessageBox(CString("Der Registrierungsschlüssel ist für das Dateisystem zu lang:\n") + key, MB_ICONERROR);
    return false;
}

// Read, change and write back under the key's lock: concurrent writers of one key, in this
// or another process, each see the values the one before them wrote.
bool update(const CString& key, const std::function<void(std::map<CString, RegistryValue>&)>& change)
{
    if (!keyFitsFileSystem(key))
        return false;
    std::string file = Registry::KeyFile(key);
    if (file.empty())
        return false;
    // The lock comes before the read, or a value stored by another writer in between would be
    // overwritten. For the same reason change must not write this key itself: the inner lock would
    // wait for the outer one forever.
    KeyLock lock(file);
    if (!lock.Held())
        return false;
    auto values = readFile(file);
    change(values);
    return writeFile(file, values);
}
} // namespace

std::string Registry::Root()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored, as the folder would otherwise move with the working
    // directory.
    if (xdg && *xdg == '/')
        base = xdg;
    else
    {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return base + "/Quillmark";
}

std::string Registry::KeyFile(const CString& key)
{
    std::vector<std::string> parts = splitKey(key);
    if (parts.empty())
        return std::string();
    std::string path = Root();
    size_t first = 0;
    // These two names match in any letter case and drop out of the path, while later parts are
    // used as spelt. A key such as "Other\X" fails the test and becomes HKCU/Other/X.reg.
    if (parts.size() >= 2 && strcasecmp(parts[0].c_str(), "Software") == 0 &&
        strcasecmp(parts[1].c_str(), "Quillmark") == 0)
        first = 2;
    else
        path += "/HKCU";
    // Reached only by the key Software\Quillmark itself. No named part can produce this file name,
    // since safeComponent rewrites a leading dot.
    if (first >= parts.size())
        return path + "/.values.reg";
    for (size_t i = first; i < parts.size(); ++i)
    {
        std::string name = safeComponent(parts[i]);
        // The last part must leave room for the suffix: with a NAME_MAX of 255 it may take 244
        // bytes, a folder 255. The length counts after escaping, which can make a name longer.
        size_t room = i + 1 == parts.size() ? NAME_MAX - kLongestSuffix : NAME_MAX;
        if (name.size() > room)
            return std::string();
        path += "/" + name;
    }
    // PATH_MAX includes the terminating null, so a total equal to it is already too long.
    if (path.size() + kLongestSuffix >= PATH_MAX)
        return std::string();
    return path + ".reg";
}

std::optional<RegistryValue> Registry::Get(const CString& key, const CString& name)
{
    // Each call reads the whole file, so a caller that wants several values of one key does better
    // with a single call to Values.
    auto values = Values(key);
    auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

std::map<CString, RegistryValue> Registry::Values(const CString& key)
{
    std::string file = KeyFile(key);
    return file.empty() ? std::map<CString, RegistryValue>() : readFile(file);
}

bool Registry::SetString(const CString& key, const CString& name, const CString& value)
{
    return update(key, [&](auto& values) {
        // A fresh value replaces the old one entirely, so a number stored under this name turns
        // into text.
        RegistryValue v;
        v.text = value;
        values[name] = v;
    });
}

bool Registry::SetDword(const CString& key, const CString& name, DWORD value)
{
    return update(key, [&](auto& values) {
        RegistryValue v;
        v.isDword = true;
        v.dword = value;
        values[name] = v;
    });
}

bool Registry::DeleteValue(const CString& key, const CString& name)
{
    bool found = false;
    bool ok = update(key, [&](auto& values) { found = values.erase(name) > 0; });
    // True only when the value was there and the file without it was written.
    return ok && found;
}

// Removes this key's values only. Subkeys lie in a folder beside the file, A/B/C.reg next to
// A/B.reg, and stay. Holding the lock keeps the removal from falling between another writer's read
// and write.
bool Registry::DeleteKey(const CString& key)
{
    if (!keyFitsFileSystem(key))
        return false;
    std::string file = KeyFile(key);
    if (file.empty())
        return false;
    KeyLock lock(file);
    return lock.Held() && std::remove(file.c_str()) == 0;
}
} // namespace kvwin
