#pragma once
// Program links in the user's special folders, written as freedesktop ".desktop" files: the
// desktop (folder 0), the applications menu (folder 2, the start menu's programs) and the
// programs started at login (folder 7, the old Startup folder).

#include "platform/afxbase/String.h"
#include "platform/afxbase/WinTypes.h"

class CShortcut
{
  public:
    CShortcut() = default;
    virtual ~CShortcut() = default;

    void SetCmdArguments(const CString& arguments) { m_strArguments = arguments; }
    // target "_this" is the running program itself.
    bool CreateShortCut(const CString& target, const CString& linkName, const CString& workFolder, int folder,
                        const CString& description, const CString& iconFile, int iconIndex);
    bool DeleteShortCut(const CString& linkName, int folder);
    bool IsLinkExisting(const CString& linkName, int folder);
    // 1 for an unknown folder, 0 when read, negative when the link cannot be read.
    int ResolveShortCut(const CString& linkName, int folder, HWND owner, CString& target, CString& arguments,
                        CString& description, CString* workFolder = nullptr);

    // The path with every component as the file system names it, joined by single slashes;
    // empty for an empty or relative path or when a component cannot be found.
    static CString LongPathName(const CString& path);

    // The folder of a special-folder number with a trailing "/", empty when unknown.
    static CString FolderPath(int folder);

  private:
    static CString linkFile(const CString& linkName, int folder);

    CString m_strArguments;
};
