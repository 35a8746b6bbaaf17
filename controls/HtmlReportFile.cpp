/*
 * Makes uniquely named report files and judges by prefix and suffix, ignoring case, which targets
 * the desktop may open.
 */
#include "controls/HtmlReportFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <strings.h>
#include <vector>

namespace
{
bool endsWithNoCase(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           strcasecmp(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

bool startsWithNoCase(const std::string& text, const std::string& head)
{
    return strncasecmp(text.c_str(), head.c_str(), head.size()) == 0;
}
} // namespace

int createUniqueReportFile(const std::string& dir, const std::string& prefix, const std::string& suffix,
                           std::string& path)
{
    if (dir.empty())
        return -1;
    std::string pattern = dir + "/" + prefix + "XXXXXX" + suffix;
    // mkostemps overwrites the six X in place, so it needs a writable, terminated copy; the final
    // path is read back from it.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkostemps creates with O_EXCL and mode 0600.
    int fd = mkostemps(buffer.data(), int(suffix.size()), O_CLOEXEC);
    if (fd >= 0)
        path = buffer.data();
    return fd;
}

bool desktopMayOpen(const std::string& target)
{
    // Tested before the prefixes, so a line break rules out web addresses too.
    if (target.find_first_of("\r\n") != std::string::npos)
        return false;
    if (startsWithNoCase(target, "http://") || startsWithNoCase(target, "https://"))
        return true;
    // "/tmp/a.HTML" passes; "a.html" fails, as a relative path is not local here.
    bool local = target.starts_with('/') || startsWithNoCase(target, "file:///");
    return local && (endsWithNoCase(target, ".htm") || endsWithNoCase(target, ".html"));
}
