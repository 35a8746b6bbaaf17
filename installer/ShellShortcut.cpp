/*
 * Connects package entries to the desktop, autostart and programs menu links. One table of places
 * drives both passes: the check asks the user about links that lead to another folder, and the
 * creation writes the links. A link is looked up by product name and place, and its target's
 * folder decides whether it belongs to the same installation.
 */
#include "installer/ShellShortcut.h"

#include "installer/InstallPackage.h"

#include "platform/afxbase/MessageBox.h"

#include <filesystem>

namespace
{
// Ties an entry's flag bit to the folder code the link functions take and to the words that open
// the question in CheckShortcut.
struct Place
{
    int flag;
    int folderCode;
    const char* text;
};
const Place kPlaces[] = {
    {PE_DESKTOP_SHORTCUT, 0, "Auf dem Desktop"},
    {PE_AUTOSTART_SHORTCUT, 7, "Im Ordner Autostart"},
    {PE_PROGRAMS_SHORTCUT, 2, "Im Menü Programme"},
};

const char* placeText(int folderCode)
{
    for (const Place& place : kPlaces)
    {
        if (place.folderCode == folderCode)
            return place.text;
    }
    // An unlisted code gives an empty text rather than null, as the result goes into a "%s".
    return "";
}

} // namespace

bool CShellShortcut::GetSpecialFolderPath(int folderCode, CString& path)
{
    path = CShortcut::FolderPath(folderCode);
    return !path.IsEmpty();
}

bool CShellShortcut::LinkExists(const CString& name, int folderCode)
{
    return m_link.IsLinkExisting(name, folderCode);
}

int CShellShortcut::ReadLink(const CString& name, int folderCode, CString& target, CString& arguments,
                             CString& description)
{
    CString t, a, d;
    const int result = m_link.ResolveShortCut(name, folderCode, nullptr, t, a, d);
    // A failed read clears all three outputs, so callers that ignore the result never work with
    // old values.
    if (result == 0)
        target = t, arguments = a, description = d;
    else
        target.Empty(), arguments.Empty(), description.Empty();
    return result;
}

bool CShellShortcut::CreateLink(const CString& target, const CString& name, const CString& workFolder,
                                int folderCode, const CString& description, const CString& iconPath, int iconIndex)
{
    return m_link.CreateShortCut(target, name, workFolder, folderCode, description, iconPath, iconIndex);
}

int CShellShortcut::ExpandLongPath(const CString& path, CString& longPath)
{
    // Returns the length of the resolved path, or 0 for an empty, missing or unresolvable one,
    // leaving longPath untouched. "/usr/../etc" gives "/etc" and 4 if no symbolic link is
    // involved.
    std::error_code ec;
    if (path.IsEmpty() || !std::filesystem::exists(path.str(), ec))
        return 0;
    auto canonical = std::filesystem::canonical(path.str(), ec);
    if (ec)
        return 0;
    longPath = canonical.string();
    return longPath.GetLength();
}

bool SameFolder(const CString& a, const CString& b)
{
    std::error_code ea, eb;
    // The weak form also accepts folders that do not exist yet, such as a new install folder. An
    // error on either side counts as different folders.
    auto ca = std::filesystem::weakly_canonical(a.str(), ea);
    auto cb = std::filesystem::weakly_canonical(b.str(), eb);
    return !ea && !eb && ca.lexically_normal() == cb.lexically_normal();
}

bool CPackageEntry::CheckShortcuts(const CString& product, const CString& installFolder) const
{
    for (const Place& place : kPlaces)
    {
        // The first "No" ends the check, and later places are not asked about.
        if (HasFlag(place.flag) && !CheckShortcut(product, installFolder, place.folderCode))
            return false;
    }
    return true;
}

bool CPackageEntry::CheckShortcut(const CString& product, const CString& installFolder, int folderCode) const
{
    // This is the folder of the file, not the install folder itself: "\bin\app" in /opt/x gives
    // /opt/x/bin.
    const CString newFolder = FolderOfPath(TargetInFolder(installFolder, m_strTarget));
    CShellShortcut link;
    if (!link.LinkExists(product, folderCode))
        return true;
    CString target, arguments, description;
    link.ReadLink(product, folderCode, target, arguments, description);
    const CString oldFolder = FolderOfPath(target);
    // Installing again into the same folder needs no question.
    if (SameFolder(oldFolder, newFolder))
        return true;
    CString question;
    question.Format("%s existiert bereits eine Verknüpfung für %s\n\nDie bisherige Installation liegt im "
                    "Ordner:\n\n%s\n\nDie neue Installation liegt im Ordner:\n\n%s\n\nSoll der Kopiervorgang "
                    "fortgesetzt werden?",
                    placeText(folderCode), product.GetString(), oldFolder.GetString(), newFolder.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CPackageEntry::CreateShortcuts(const CString& product, const CString& installFolder) const
{
    // Unlike the check, this goes on after a failure, so the other places still get their links.
    bool ok = true;
    for (const Place& place : kPlaces)
    {
        if (HasFlag(place.flag) && !CreateShortcut(product, installFolder, place.folderCode))
            ok = false;
    }
    return ok;
}

bool CPackageEntry::CreateShortcut(const CString& product, const CString& installFolder, int folderCode) const
{
    // The recorded path comes first, since a file need not lie in the install folder: settings
    // files go to the configuration folder.
    const CString path =
        m_strInstalledPath.IsEmpty() ? TargetInFolder(installFolder, m_strTarget) : m_strInstalledPath;
    const CString workFolder = FolderOfPath(path);
    CShellShortcut link;
    if (link.LinkExists(product, folderCode))
    {
        CString target, arguments, description;
        link.ReadLink(product, folderCode, target, arguments, description);
        // Only the folders are compared. A link into this folder is left as it is, with its
        // arguments.
        if (SameFolder(FolderOfPath(target), workFolder))
            return true;
        if (!arguments.IsEmpty())
        {
            CString question;
            question.Format("Bisher wurde %s mit folgenden Paremetern aufgerufen:\n\n%s\n\nSollen diese Paremetern "
                            "beibehalten werden werden?",
                            product.GetString(), arguments.GetString());
            // CreateLink has no parameter for arguments, so they are handed to the same link
            // object before the call.
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
                link.SetLinkArguments(arguments);
        }
    }
    return link.CreateLink(path, product, workFolder, folderCode, CString(), CString(), 1);
}
