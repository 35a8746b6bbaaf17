/*
 * Turns a manifest into an installer. Each line is either a header setting or a file line, whose
 * source is expanded to one or more files that are read whole into memory. Entries and file
 * contents are appended in pairs, since WritePackage expects the contents in table order. The
 * first bad line ends the run with an error naming the manifest and line number, before
 * WritePackage is called.
 */
#include "installer/Packer.h"

#include "installer/InstallPackage.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{
bool readFile(const fs::path& file, std::string& content)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    // An empty file inserts nothing and sets the fail bit of `all`, but str() is still empty, so
    // it counts as read.
    all << in.rdbuf();
    content = all.str();
    return true;
}

std::time_t modificationTime(const fs::path& file)
{
    struct stat st;
    // A file that cannot be queried gets the current time.
    return stat(file.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
}

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline reports no empty last field, so it is added here: "a;\b;;" gives four parts, the
    // last two empty, and passes the field count below.
    if (!line.empty() && line.back() == separator)
        parts.emplace_back();
    return parts;
}
} // namespace

bool PackFromManifest(const std::string& instwizProgram, const std::string& manifest, const std::string& output,
                      std::string& error)
{
    std::ifstream in(manifest);
    if (!in)
    {
        error = "cannot read " + manifest;
        return false;
    }
    const fs::path base = fs::path(manifest).parent_path();
    CInstallPackage package;
    // Strings the manifest does not set stay a single blank. Index 4 takes the output path, and no
    // key can change it.
    for (int i = 0; i < 7; ++i)
        package.m_strHeader[i] = " ";
    package.m_strHeader[4] = output;
    std::vector<std::string> contents;
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        // A manifest with CR LF line ends would otherwise carry the CR into the last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = manifest + ":" + std::to_string(number) + ": ";
        // A semicolon anywhere makes this a file line, so header values cannot contain one.
        if (line.find(';') == std::string::npos)
        {
            size_t eq = line.find('=');
            const std::string key = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
            // The place in this array is the header index: "title" is at 5 and fills
            // m_strHeader[5]. The empty names only hold places 3 and 4, and the key.empty() test
            // keeps a line such as "=x" from matching them.
            const char* const keys[] = {"product", "folder", "version", "", "", "title"};
            auto at = std::find(std::begin(keys), std::end(keys), key);
            if (eq == std::string::npos || key.empty() || at == std::end(keys))
            {
                error = where + "unknown line";
                return false;
            }
            package.m_strHeader[at - std::begin(keys)] = value.empty() ? " " : value;
            continue;
        }
        std::vector<std::string> field = split(line, ';');
        if (field.size() != 4 || field[1].empty() || field[1][0] != '\\')
        {
            error = where + "expected source;\\target;service;flags";
            return false;
        }
        fs::path source = fs::path(field[0]).is_absolute() ? fs::path(field[0]) : base / field[0];
        std::vector<std::pair<fs::path, std::string>> files;
        std::error_code ec;
        // A missing source is no folder either, so it takes the single-file branch and is reported
        // when reading fails.
        if (fs::is_directory(source, ec))
        {
            for (const auto& item : fs::recursive_directory_iterator(source, ec))
            {
                if (!item.is_regular_file())
                    continue;
                // With the target "\docs", the file a/b.txt below the source becomes
                // "\docs\a\b.txt".
                std::string rel = fs::relative(item.path(), source).generic_string();
                std::replace(rel.begin(), rel.end(), '/', '\\');
                files.emplace_back(item.path(), field[1] + "\\" + rel);
            }
            // Directory iteration has no defined order; sorting by target gives the same table for
            // the same tree.
            std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        }
        else
            files.emplace_back(source, field[1]);
        for (const auto& [file, target] : files)
        {
            std::string content;
            if (!readFile(file, content))
            {
                error = where + "cannot read " + file.string();
                return false;
            }
            CPackageEntry entry;
            entry.m_strSource = file.string();
            entry.m_strTarget = target;
            entry.m_strService = CString(field[2]).Trim();
            entry.m_time = modificationTime(file);
            entry.m_nFlags = std::atoi(field[3].c_str());
            // The "/" folder serves only the test: an empty result means the target is refused,
            // for instance for a ".." component.
            if (TargetInFolder("/", entry.m_strTarget).IsEmpty())
            {
                error = where + "target is not a relative path: " + target;
                return false;
            }
            package.AddEntry(entry);
            contents.push_back(std::move(content));
        }
    }
    return CInstallPackage::WritePackage(instwizProgram, package, contents, output, error);
}
