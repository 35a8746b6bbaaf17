/*
 * Shows the desktop's open and save pickers and settles which folder a save starts in. DoModal()
 * proposes a folder, hands the dialog to the active test script or to showPicker(), and after a
 * confirmed save keeps the folder in one string shared by the whole process, which the next save
 * dialog reads. The name helpers cut m_path at its last slash and dot, so they describe the name
 * passed in until a picker or a script puts the chosen one there.
 */
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/filedlg.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace
{
std::string& lastSaveFolder()
{
    // Created on the first call, so it does not depend on the order in which other statics are set
    // up.
    static std::string folder;
    return folder;
}

bool isFolder(const std::string& path)
{
    // stat() follows links, so a link to a folder counts as a folder.
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string environment(const char* name)
{
    // An unset variable comes back as an empty string, since a std::string must not be built from
    // null. Callers cannot tell unset from empty.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The documents entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Dokumente" or an absolute
// path; the file is shell syntax, but only these two forms are written by the desktop.
std::string userDirsDocuments(const std::string& home)
{
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);)
    {
        // The key has to stand at the very start of the line, so a line beginning with "#" is
        // passed over. The first match decides.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", the value "$HOME/Dokumente" has lost its quotes by now; dropping
        // the five characters of "$HOME" and putting home in front gives "/home/u/Dokumente".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        return value;
    }
    return "";
}
} // namespace

std::string DocumentsFolder()
{
    const std::string home = environment("HOME");
    // The whole list is built before the first test, and its order is the order of preference.
    // Without the checks for an empty home, "/Dokumente" at the root of the file system would
    // become a candidate.
    for (const std::string& folder : {environment("XDG_DOCUMENTS_DIR"), userDirsDocuments(home),
                                      home.empty() ? std::string() : home + "/Dokumente",
                                      home.empty() ? std::string() : home + "/Documents", home})
        if (isFolder(folder))
            return folder;
    return "";
}

std::string SaveFolder()
{
    // Checked on each call, because the remembered folder may have been deleted or unmounted
    // since.
    return isFolder(lastSaveFolder()) ? lastSaveFolder() : DocumentsFolder();
}

void RememberSaveFolder(const std::string& folder)
{
    lastSaveFolder() = folder;
}

CFileDialog::CFileDialog(BOOL open, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_flags(flags), m_open(open), m_defaultExt(defaultExt), m_filter(filter), m_path(fileName),
      m_parent(parent)
{
}

CString CFileDialog::GetFileName() const
{
    // "/a/b.txt" has its last slash at 2, so Mid(3) gives "b.txt"; a path without a slash is all
    // name.
    int slash = m_path.ReverseFind('/');
    return slash < 0 ? m_path : m_path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // Searched in the name alone, so the dot in "/a.d/brief" is not taken for the start of an
    // extension.
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    int slash = m_path.ReverseFind('/');
    return slash < 0 ? CString() : m_path.Left(slash);
}

INT_PTR CFileDialog::DoModal()
{
    // The program's working folder is no place for the user's files.
    if (!m_open && m_strInitialDir.IsEmpty() && GetFolderPath().IsEmpty())
        m_strInitialDir = SaveFolder().c_str();
    const INT_PTR result = kvafx::TestScript::Active() ? kvafx::TestScript::RunFileDialog(*this) : showPicker();
    // A cancelled dialog changes nothing, and an empty folder is kept out because remembering it
    // would forget the earlier one.
    if (result == IDOK && !m_open && !GetFolderPath().IsEmpty())
        RememberSaveFolder(GetFolderPath().str());
    return result;
}

INT_PTR CFileDialog::showPicker(const std::function<void(wxWindow&)>& shown)
{
    // Windows' filter pairs ("Name|*.ext|...||") are what the toolkit reads, less the end mark.
    CString wildcard = m_filter;
    // "Text|*.txt||" becomes "Text|*.txt"; a filter made of bars alone ends up empty and gets the
    // default below.
    while (wildcard.GetLength() && wildcard.Right(1) == "|")
        wildcard = wildcard.Left(wildcard.GetLength() - 1);
    if (wildcard.IsEmpty())
        wildcard = "Alle Dateien (*.*)|*";
    // As a plain pattern "*.*" would leave out names without a dot. The labels change along with
    // the patterns.
    wildcard.Replace("*.*", "*");
    // Each flag is passed on only in the mode it has a meaning for; the constructor's default
    // overwrite prompt therefore has no effect on an open dialog.
    long style = m_open ? wxFD_OPEN : wxFD_SAVE;
    if (m_open && (m_flags & OFN_FILEMUSTEXIST))
        style |= wxFD_FILE_MUST_EXIST;
    if (!m_open && (m_flags & OFN_OVERWRITEPROMPT))
        style |= wxFD_OVERWRITE_PROMPT;
    if (m_open && (m_flags & OFN_ALLOWMULTISELECT))
        style |= wxFD_MULTIPLE;
    CString dir = m_strInitialDir.IsEmpty() ? GetFolderPath() : m_strInitialDir;
    wxFileDialog dlg(
        m_parent ? m_parent->GetWx() : nullptr,
        kvafx::ToWx(m_strTitle.IsEmpty() ? CString(m_open ? "Öffnen" : "Speichern unter") : m_strTitle),
        kvafx::ToWx(dir), kvafx::ToWx(GetFileName()), kvafx::ToWx(wildcard), style);
    if (shown)
        // Queued now, run by the picker's own loop once it is up.
        dlg.CallAfter([&dlg, shown] { shown(dlg); });
    // Leaving here keeps the path, the path list and the filter index as they were before the
    // call.
    if (dlg.ShowModal() != wxID_OK)
        return IDCANCEL;
    m_nFilterIndex = dlg.GetFilterIndex() + 1;
    // GetPathNames() prefers this list to m_path, so an earlier run's files must not stay in it.
    m_paths.clear();
    if (style & wxFD_MULTIPLE)
    {
        // A picker that lets several files be chosen knows no single path: the first chosen
        // file stands for it.
        wxArrayString paths;
        dlg.GetPaths(paths);
        for (const wxString& p : paths)
            m_paths.push_back(kvafx::FromWx(p).str());
        m_path = m_paths.empty() ? CString() : CString(m_paths.front().c_str());
    }
    else
        m_path = kvafx::FromWx(dlg.GetPath());
    // With default extension "txt", "brief" becomes "brief.txt" while "brief.doc" stays as typed.
    if (!m_open && !m_defaultExt.IsEmpty() && GetFileExt().IsEmpty())
        m_path += "." + m_defaultExt;
    return IDOK;
}

std::vector<std::string> CFileDialog::GetPathNames() const
{
    if (!m_paths.empty())
        return m_paths;
    if (m_path.IsEmpty())
        return {};
    return {m_path.str()};
}
