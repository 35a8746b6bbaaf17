/*
 * Decides whether a package needs a database server program and whether this machine has one, and
 * words the message for when it is missing. One check walks the package's entries, the other
 * probes folders for an executable file; neither uses the other's answer. The folders come from
 * PATH and the sbin folders, unless a list set by the caller has taken their place.
 */
#include "installer/DatabaseServerCheck.h"

#include <unistd.h>

#include <cstdlib>

namespace DatabaseServerCheck
{
namespace
{
std::optional<std::vector<std::string>>& searchFolders()
{
    static std::optional<std::vector<std::string>> folders;
    return folders;
}

std::vector<std::string> usualFolders()
{
    std::vector<std::string> folders;
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    size_t start = 0;
    // Empty parts are dropped: "/usr/bin::/bin" gives /usr/bin and /bin. The last part sets start
    // past the end of the text, which ends the loop.
    while (start <= rest.size())
    {
        size_t end = rest.find(':', start);
        if (end == std::string::npos)
            end = rest.size();
        if (end > start)
            folders.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    // The server lies in sbin, which a user's PATH often leaves out.
    for (const char* sbin : {"/usr/sbin", "/usr/local/sbin", "/sbin"})
        folders.push_back(sbin);
    return folders;
}
} // namespace

bool PackageNeedsServer(CInstallPackage& package)
{
    bool needs = false;
    // The walk goes on after a hit because the package keeps the cursor; leaving early would make
    // the next walk start in the middle.
    while (CPackageEntry* entry = package.NextEntry())
        needs = needs || entry->m_strTarget.Right(13) == "\\db-server.sh";
    return needs;
}

bool ServerInstalled()
{
    const std::vector<std::string> folders = searchFolders() ? *searchFolders() : usualFolders();
    for (const std::string& folder : folders)
        for (const char* program : {"mariadbd", "mysqld"})
            if (access((folder + "/" + program).c_str(), X_OK) == 0)
                return true;
    return false;
}

void SetSearchFolders(std::optional<std::vector<std::string>> folders)
{
    searchFolders() = std::move(folders);
}

CString MissingServerText(const CString& product)
{
    CString text;
    text.Format("Der Datenbankserver MariaDB ist auf diesem Rechner nicht installiert; %s braucht ihn für seine "
                "Daten.\n\nBitte installieren Sie ihn als Administrator, zum Beispiel im Terminal mit:\n\n"
                "sudo apt install mariadb-server\n\nBeim ersten Start richtet %s dann seine eigene Datenbank ein.",
                product.GetString(), product.GetString());
    return text;
}
} // namespace DatabaseServerCheck
