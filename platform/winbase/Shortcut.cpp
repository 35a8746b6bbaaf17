/*
 * Creates, finds, deletes and reads back program links kept as small text files. FolderPath turns
 * a folder number into a path and linkFile adds the checked link name; an empty result from either
 * stops the operation. CreateShortCut quotes each word for the command line and then escapes the
 * whole value for the file, and ResolveShortCut undoes the two layers in the opposite order. The
 * arguments come from m_strArguments, so SetCmdArguments has to be called before CreateShortCut,
 * and they stay set for later links.
 */
#include "platform/winbase/Shortcut.h"
#include "platform/afxbase/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback)
{
    const char* v = getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home()
{
    return envOr("HOME", "/");
}

// The desktop folder as the user's XDG folder list names it.
std::string desktopFolder()
{
    std::string config = envOr("XDG_CONFIG_HOME", home() + "/.config");
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line))
    {
        const std::string key = "XDG_DESKTOP_DIR=\"";
        // The compare fails on an empty line, so back() is reached only when the line has text.
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"')
            continue;
        // Cuts off the key and the closing quote. If the line ends right after the opening quote,
        // the length wraps to npos, the value comes out empty and the search goes on.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The list writes the home folder as a variable that no shell expands here:
        // "$HOME/Schreibtisch" with a home of /home/u becomes /home/u/Schreibtisch.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home() + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return home() + "/Desktop";
}

// Characters that force an Exec argument into double quotes.
bool needsQuotes(const std::string& arg)
{
    return arg.empty() || arg.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

// Without an icon of its own a link shows its program's icon, as on Windows, where the program
// file carries it; here it lies among the resources beside the program.
std::string programIcon(const std::string& program)
{
    const std::filesystem::path path(program);
    // For /opt/kv/desk.bin this looks for /opt/kv/resources/icons/desk.png.
    const std::filesystem::path icon = path.parent_path() / "resources/icons" / (path.stem().string() + ".png");
    std::error_code ec;
    return std::filesystem::is_regular_file(icon, ec) ? icon.string() : std::string();
}

// Percent signs are doubled whether or not quotes follow, because a single one starts a field code
// in Exec. Inside quotes four characters also need a backslash: the argument 50% $x becomes "50%%
// \$x". An empty argument becomes a pair of quotes, so it still counts as a word.
std::string quoteArgument(const std::string& arg)
{
    std::string out;
    for (char c : arg)
    {
        if (c == '%')
            out += "%%";
        else
            out += c;
    }
    if (!needsQuotes(arg))
        return out;
    std::string quoted = "\"";
    for (char c : out)
    {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Value escapes of the key file format.
std::string escapeValue(const std::string& value)
{
    std::string out;
    for (char c : value)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The reverse of escapeValue, which also reads \s as a space. An unknown escape loses its
// backslash, and a lone backslash at the end is kept.
std::string unescapeValue(const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] != '\\' || i + 1 == value.size())
        {
            out += value[i];
            continue;
        }
        char c = value[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
    }
    return out;
}

// A Windows-style argument text split into words; double quotes group.
std::vector<std::string> splitArguments(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // any records that a word has begun even if it has no characters yet. So a "b c" "" gives
    // three words, the last one empty, while a run of blanks gives none.
    bool quoted = false, any = false;
    for (char c : text)
    {
        if (c == '"')
        {
            quoted = !quoted;
            any = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        }
        else
        {
            word += c;
            any = true;
        }
    }
    // The last word has no blank after it to end it; an unclosed quote simply runs to the end of
    // the text.
    if (any)
        words.push_back(word);
    return words;
}

// The words of an Exec value (after the key file's own escapes).
std::vector<std::string> splitExec(const std::string& exec)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (size_t i = 0; i < exec.size(); ++i)
    {
        char c = exec[i];
        // A backslash escapes only within quotes. any is already true here, as the opening quote
        // set it.
        if (quoted && c == '\\' && i + 1 < exec.size())
        {
            word += exec[++i];
            continue;
        }
        // Undoes the doubling by quoteArgument, inside and outside quotes. A single percent sign
        // is kept together with the letter after it.
        if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%')
        {
            word += '%';
            ++i;
            any = true;
            continue;
        }
        if (c == '"')
        {
            quoted = !quoted;
            any = true;
        }
        else if (c == ' ' && !quoted)
        {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        }
        else
        {
            word += c;
            any = true;
        }
    }
    if (any)
        words.push_back(word);
    return words;
}

// The name becomes part of a path: a slash would lead out of the folder, and a null character
// would cut the path short in the system calls.
bool validLinkName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The kernel's link to the running program file; empty when it cannot be read, which makes
// CreateShortCut fail.
std::string ownProgram()
{
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
} // namespace

// Rebuilds the path one component at a time, so "/usr//bin/" becomes "/usr/bin". Symbolic links
// keep their own names, and "." and ".." stay in the result.
CString CShortcut::LongPathName(const CString& path)
{
    const std::string p = path.str();
    struct stat st;
    // The root stands where a drive and its backslash would.
    if (p.empty() || p[0] != '/' || lstat(p.c_str(), &st) != 0)
        return CString();
    std::string built;
    size_t start = 1;
    while (start <= p.size())
    {
        size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // One past the end stops the loop after the last component.
        start = slash == std::string::npos ? p.size() + 1 : slash + 1;
        if (part.empty())
            continue;
        std::string next = built + "/" + part;
        if (lstat(next.c_str(), &st) != 0)
            return CString();
        built = next;
    }
    // Nothing was added when the path consisted of slashes alone, which is the root.
    return built.empty() ? CString("/") : CString(built.c_str());
}

CString CShortcut::FolderPath(int folder)
{
    switch (folder)
    {
    case 0:
        return desktopFolder() + "/";
    case 2:
        return envOr("XDG_DATA_HOME", home() + "/.local/share") + "/applications/";
    case 7:
        return envOr("XDG_CONFIG_HOME", home() + "/.config") + "/autostart/";
    default:
        return CString();
    }
}

// Empty for an unknown folder as well as for a bad name; callers test for that before they touch
// the file system.
CString CShortcut::linkFile(const CString& linkName, int folder)
{
    CString path = FolderPath(folder);
    if (path.IsEmpty() || !validLinkName(linkName.str()))
        return CString();
    return path + linkName + ".desktop";
}

// The unnamed last parameter, the icon index, has no effect. The result tells whether the file was
// written.
bool CShortcut::CreateShortCut(const CString& target, const CString& linkName, const CString& workFolder,
                               int folder, const CString& description, const CString& iconFile, int)
{
    CString file = linkFile(linkName, folder);
    if (file.IsEmpty())
        return false;
    std::string program = target == "_this" ? ownProgram() : target.str();
    if (program.empty())
        return false;
    std::error_code ec;
    // An error here is not examined, since the write at the end decides the outcome.
    std::filesystem::create_directories(FolderPath(folder).str(), ec);

    std::string exec = quoteArgument(program);
    // The arguments arrive as one text with Windows quoting, so they are split first and each word
    // is quoted anew by the Exec rules.
    for (const auto& word : splitArguments(m_strArguments.str()))
        exec += " " + quoteArgument(word);
    std::ostringstream entry;
    // Exec is escaped a second time as a file value: the \$ from quoteArgument stands in the file
    // as \\$. Escaping line breaks also keeps a name or description from starting a line of its
    // own.
    entry << "[Desktop Entry]\nType=Application\nName=" << escapeValue(linkName.str())
          << "\nExec=" << escapeValue(exec) << "\n";
    if (!workFolder.IsEmpty())
        entry << "Path=" << escapeValue(workFolder.str()) << "\n";
    if (!description.IsEmpty())
        entry << "Comment=" << escapeValue(description.str()) << "\n";
    // An icon passed in is written unchecked, while the program's own is used only if the file
    // exists.
    const std::string icon = iconFile.IsEmpty() ? programIcon(program) : iconFile.str();
    if (!icon.empty())
        entry << "Icon=" << escapeValue(icon) << "\n";
    entry << "Terminal=false\n";
    // Desktops start a launcher from the desktop folder only when it is executable.
    return WriteFileAtomically(file.str(), entry.str(), 0755).empty();
}

bool CShortcut::DeleteShortCut(const CString& linkName, int folder)
{
    CString file = linkFile(linkName, folder);
    // unlink takes away the entry itself, so a symbolic link goes and its target stays.
    return !file.IsEmpty() && unlink(file) == 0;
}

bool CShortcut::IsLinkExisting(const CString& linkName, int folder)
{
    CString file = linkFile(linkName, folder);
    struct stat st;
    // lstat counts a symbolic link as existing even if its target is gone, though ResolveShortCut
    // will not open one.
    return !file.IsEmpty() && lstat(file, &st) == 0;
}

// The output parameters are set only when 0 is returned; on any other result they keep their old
// contents.
int CShortcut::ResolveShortCut(const CString& linkName, int folder, HWND, CString& target, CString& arguments,
                               CString& description, CString* workFolder)
{
    // Tested separately because linkFile gives the same empty result for an unknown folder and a
    // bad name, and only the folder is to yield 1.
    if (FolderPath(folder).IsEmpty())
        return 1;
    CString file = linkFile(linkName, folder);
    int fd = file.IsEmpty() ? -1 : open(file, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::string content;
    char buffer[4096];
    ssize_t n;
    // Reading stops once 65536 bytes are in, so an oversized file cannot fill memory; the last
    // block may go past that by up to 4095.
    while (content.size() < (1 << 16) && (n = read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, size_t(n));
    close(fd);

    std::istringstream lines(content);
    std::string line, exec, comment, path;
    bool inEntry = false;
    while (std::getline(lines, line))
    {
        // Only keys under the main heading count, as other groups may carry an Exec of their own.
        // If a key is repeated there, the last one wins.
        if (!line.empty() && line[0] == '[')
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.compare(0, 5, "Exec=") == 0)
            exec = unescapeValue(line.substr(5));
        else if (inEntry && line.compare(0, 8, "Comment=") == 0)
            comment = unescapeValue(line.substr(8));
        else if (inEntry && line.compare(0, 5, "Path=") == 0)
            path = unescapeValue(line.substr(5));
    }
    std::vector<std::string> words = splitExec(exec);
    // Without a command there is nothing to resolve, which is told apart from the -1 of a file
    // that cannot be opened.
    if (words.empty())
        return -2;
    target = words[0];
    CString longTarget = LongPathName(target);
    if (longTarget.GetLength() > target.GetLength())
        target = longTarget;
    std::string rest;
    for (size_t i = 1; i < words.size(); ++i)
    {
        if (i > 1)
            rest += ' ';
        // Words containing a blank get their quotes back, so splitArguments would again see them
        // as one.
        rest += words[i].find_first_of(" \t") != std::string::npos ? "\"" + words[i] + "\"" : words[i];
    }
    arguments = rest;
    description = comment;
    // The folder is optional for the caller and comes back empty when the link has no Path line.
    if (workFolder)
        *workFolder = path;
    return 0;
}
