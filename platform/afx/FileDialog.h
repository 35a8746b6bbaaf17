#pragma once
// The file picker of the desktop, and the folder a save dialog proposes.

#include "platform/afx/Wnd.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum : DWORD
{
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_NOCHANGEDIR = 0x8,
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_EXPLORER = 0x80000,
    CC_RGBINIT = 0x1,
    CC_FULLOPEN = 0x2,
    CC_ANYCOLOR = 0x100,
};

// The folder a save dialog proposes when its caller names none: the folder of the last file
// chosen in a save dialog, else the user's documents folder.
std::string SaveFolder();
// Remembers the folder of a file chosen in a save dialog; empty forgets it.
void RememberSaveFolder(const std::string& folder);
// The user's documents folder: XDG_DOCUMENTS_DIR (the environment, then user-dirs.dirs), else
// ~/Dokumente or ~/Documents, else the home folder; only a folder that exists.
std::string DocumentsFolder();

namespace kvafx
{
class TestScript;
}

class CFileDialog
{
    // A test may show the desktop's own picker and drive it through the screen.
    friend class kvafx::TestScript;

  public:
    // The filter is Windows': "Text (*.txt)|*.txt|Alle Dateien (*.*)|*.*||".
    // A save dialog whose file name names no folder starts in SaveFolder().
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;
    virtual INT_PTR DoModal();

    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // A test's script fills in the user's choice here.
    void SetPathName(const CString& path) { m_path = path; }
    // With OFN_ALLOWMULTISELECT: every chosen file, in the order the picker gives them (the
    // single path name when only that was set).
    std::vector<std::string> GetPathNames() const;
    void SetPathNames(std::vector<std::string> paths) { m_paths = std::move(paths); }

    BOOL IsOpen() const { return m_open; }
    CString GetDefaultExt() const { return m_defaultExt; }
    CString GetFilter() const { return m_filter; }
    CString m_strInitialDir;
    CString m_strTitle;
    DWORD m_flags;
    // The filter line chosen, counted from 1 as Windows does.
    int m_nFilterIndex = 1;

  private:
    // The desktop's picker; `shown` runs inside its loop once it is up (a test drives it).
    INT_PTR showPicker(const std::function<void(wxWindow&)>& shown = nullptr);

    BOOL m_open;
    CString m_defaultExt;
    CString m_filter;
    CString m_path;
    std::vector<std::string> m_paths;
    CWnd* m_parent;
};
