/*
 * Collects the registered resource scripts, parses them on demand into one shared ResourceSet and
 * answers lookups by id or name from it. It also locates picture and other files on disk.
 * Registration only stores a script; the parsing happens inside Resources(), which the lookups
 * call first, so a script registered later is picked up by the next lookup. One mutex guards both
 * the list and the parsing.
 */
#include "platform/afxbase/Resource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvafx
{
namespace
{
// A function-local static is built on first use, so scripts may register from static initialisers
// in whatever order those run.
std::vector<EmbeddedScript>& registered()
{
    static std::vector<EmbeddedScript> scripts;
    return scripts;
}
std::mutex& resourceMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

// A second script with the same file name is ignored. Only the pointers are stored, so the name,
// text and header table must stay valid for the whole run.
void RegisterResourceScript(const EmbeddedScript& script)
{
    std::lock_guard<std::mutex> lock(resourceMutex());
    for (const auto& s : registered())
        if (std::string(s.fileName) == script.fileName)
            return;
    registered().push_back(script);
}

const ResourceSet& Resources()
{
    static ResourceSet all;
    static size_t parsed = 0;
    std::lock_guard<std::mutex> lock(resourceMutex());
    // Scripts of libraries loaded later register later; parse what is new.
    for (; parsed < registered().size(); ++parsed)
    {
        const EmbeddedScript& s = registered()[parsed];
        IncludeReader include = [&s](const std::string& name) -> std::optional<std::string> {
            // The table holds name and text in pairs, hence the step of two; a null name ends it.
            for (const char* const* h = s.headers; h && *h; h += 2)
                if (strcasecmp(h[0], name.c_str()) == 0)
                    return std::string(h[1]);
            return std::nullopt;
        };
        ResourceSet one;
        ParseError error;
        // Picture files were checked by the build; a missing one at run time shows as an empty picture.
        if (!ParseResourceScript(s.text, s.fileName, include, nullptr, one, error))
        {
            std::fprintf(stderr, "%s\n", error.text().c_str());
            std::abort();
        }
        // merge moves over only keys not yet present, so on a duplicate id the script registered
        // first wins. Map nodes do not move, so pointers handed out by the Find functions stay
        // valid when later scripts are merged.
        all.dialogs.merge(one.dialogs);
        all.namedDialogs.merge(one.namedDialogs);
        all.menus.merge(one.menus);
        all.strings.merge(one.strings);
        all.accelerators.merge(one.accelerators);
        all.toolbars.merge(one.toolbars);
        all.icons.merge(one.icons);
        all.bitmaps.merge(one.bitmaps);
        all.namedFiles.merge(one.namedFiles);
        all.symbols.merge(one.symbols);
    }
    return all;
}

const DialogTemplate* FindDialogTemplate(int id)
{
    const auto& d = Resources().dialogs;
    auto it = d.find(id);
    return it == d.end() ? nullptr : &it->second;
}

const DialogTemplate* FindDialogTemplate(const CString& name)
{
    const auto& d = Resources().namedDialogs;
    auto it = d.find(name);
    return it == d.end() ? nullptr : &it->second;
}

const MenuTemplate* FindMenu(int id)
{
    const auto& m = Resources().menus;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

const ToolbarTemplate* FindToolbar(int id)
{
    const auto& m = Resources().toolbars;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

const std::vector<Accelerator>* FindAccelerators(int id)
{
    const auto& m = Resources().accelerators;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

std::string NormalizeResourcePath(const std::string& path)
{
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    while (p.rfind("./", 0) == 0)
        p.erase(0, 2);
    // The prefix goes only when something follows it: ".\res\a.bmp" becomes "a.bmp", while a bare
    // "res/" stays.
    if (p.size() > 4 && strncasecmp(p.c_str(), "res/", 4) == 0)
        p.erase(0, 4);
    return p;
}

std::string ResourceFolder()
{
    if (const char* env = std::getenv("KV_RESOURCES"); env && *env)
        return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        // Climbs from the program's folder towards the root and takes the first "resources"
        // folder. A CMakeCache.txt marks the top of a build tree and ends the climb, but only
        // after that folder has itself been tested for "resources".
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        {
            if (std::filesystem::is_directory(dir / "resources", ec))
                return (dir / "resources").string();
            if (std::filesystem::exists(dir / "CMakeCache.txt", ec))
                break;
        }
    }
#ifdef KV_SOURCE_RESOURCES
    return KV_SOURCE_RESOURCES;
#else
    return "resources";
#endif
}

// Resolves the path one part at a time, since the file system may be case-sensitive: for
// "Icons\Main.ICO" it lists the resources folder for a match to "Icons", then that folder for
// "Main.ICO". The result carries the spelling found on disk.
std::optional<std::string> FindResourceFile(const std::string& relativePath)
{
    std::string rel = NormalizeResourcePath(relativePath);
    std::string dir = ResourceFolder();
    size_t start = 0;
    while (start <= rel.size())
    {
        size_t slash = rel.find('/', start);
        std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Stepping past the end after the last part stops the loop. Empty parts, as in "a//b", are
        // skipped.
        start = slash == std::string::npos ? rel.size() + 1 : slash + 1;
        if (part.empty())
            continue;
        std::string found;
        if (DIR* d = opendir(dir.c_str()))
        {
            while (dirent* e = readdir(d))
                if (strcasecmp(e->d_name, part.c_str()) == 0)
                {
                    found = e->d_name;
                    break;
                }
            closedir(d);
        }
        if (found.empty())
            return std::nullopt;
        dir += "/" + found;
    }
    struct stat st;
    // A path that resolves to a folder, as an empty relative path does, is not a file and gives
    // nullopt.
    if (stat(dir.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return dir;
}
} // namespace kvafx

BOOL AfxLoadString(UINT id, CString& text)
{
    const auto& strings = kvafx::Resources().strings;
    auto it = strings.find(int(id));
    if (it == strings.end())
    {
        // The caller's old text is cleared, so a missing id cannot leave a previous string on
        // display.
        text.Empty();
        return FALSE;
    }
    text = it->second;
    return TRUE;
}

BOOL CString::LoadString(UINT id)
{
    return AfxLoadString(id, *this);
}
