#pragma once
// Shortcuts in the user's special folders, as the installer names them: desktop entries
// "<name>.desktop" on the desktop (folder code 0), in the applications menu (2) and among the
// programs started at login (7).

#include "platform/afxbase/String.h"
#include "platform/winbase/Shortcut.h"

class CShellShortcut
{
  public:
    // The folder with a trailing "/"; false for a folder code without a place here.
    static bool GetSpecialFolderPath(int folderCode, CString& path);
    bool LinkExists(const CString& name, int folderCode);
    // 0 when read; the outputs stay empty otherwise.
    int ReadLink(const CString& name, int folderCode, CString& target, CString& arguments, CString& description);
    void SetLinkArguments(const CString& arguments) { m_link.SetCmdArguments(arguments); }
    bool CreateLink(const CString& target, const CString& name, const CString& workFolder, int folderCode,
                    const CString& description, const CString& iconPath, int iconIndex);
    // The canonical form of an existing path and its length; 0 when it is empty or missing.
    static int ExpandLongPath(const CString& path, CString& longPath);

  private:
    CShortcut m_link;
};

// Two folders are the same when their canonical paths are; on Linux capitals differ.
bool SameFolder(const CString& a, const CString& b);
