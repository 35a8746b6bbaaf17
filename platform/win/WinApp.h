#pragma once
// CWinApp: the application object and its profile. The profile lives in the registry
// stand-in under "Software\<company>\<application>\<section>".

#include "platform/afx/String.h"

class CWnd;

class CWinApp
{
  public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // The company part of the profile key ("Quillmark" unless set).
    void SetRegistryKey(LPCTSTR company);
    // "Software\Quillmark\korvane desk\<section>"
    CString GetProfileKey(LPCTSTR section) const;

    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    // A null value removes the entry; a null entry removes the whole section.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
};

// The one application object; null before it is constructed.
CWinApp* AfxGetApp();
