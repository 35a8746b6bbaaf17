/*
 * Registers the application object and maps its profile calls to registry keys. The constructor
 * makes the object both the current application and the command target. Each profile call builds
 * its key anew from company, application name and section, so a changed company sends later reads
 * and writes to another key.
 */
#include "platform/win/WinApp.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/Registry.h"

namespace
{
CWinApp*& current()
{
    static CWinApp* app = nullptr;
    return app;
}
} // namespace

CWinApp::CWinApp(LPCTSTR appName)
    : m_strAppName(appName ? appName : g_szAppTitle), m_strRegistryKey("Quillmark")
{
    current() = this;
    kvafx::SetApplicationTarget(this);
}

CWinApp::~CWinApp()
{
    // A newer object may have taken either place, so each is cleared only while it still points
    // here.
    if (current() == this)
        current() = nullptr;
    if (kvafx::ApplicationTarget() == this)
        kvafx::SetApplicationTarget(nullptr);
}

CWinApp* AfxGetApp()
{
    return current();
}

void AfxSetMessageText(const std::string& text)
{
    if (CWinApp* app = AfxGetApp())
        if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd))
            frame->SetMessageText(text.c_str());
}

void CWinApp::SetRegistryKey(LPCTSTR company)
{
    m_strRegistryKey = company ? company : "";
}

CString CWinApp::GetProfileKey(LPCTSTR section) const
{
    return "Software\\" + m_strRegistryKey + "\\" + m_strAppName + "\\" + CString(section);
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    auto v = kvwin::Registry::Get(GetProfileKey(section), entry);
    // A number stored under this entry counts as missing; GetProfileInt treats a text the same
    // way.
    if (!v || v->isDword)
        return defaultValue ? defaultValue : "";
    return v->text;
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    auto v = kvwin::Registry::Get(GetProfileKey(section), entry);
    if (!v || !v->isDword)
        return UINT(defaultValue);
    // Negative numbers come back unsigned: -12 arrives as 4294967284 until the caller casts it to
    // int.
    return v->dword;
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    // Tested before the value, since removing a section passes null for both.
    if (!entry)
        return kvwin::Registry::DeleteKey(GetProfileKey(section));
    if (!value)
        return kvwin::Registry::DeleteValue(GetProfileKey(section), entry);
    return kvwin::Registry::SetString(GetProfileKey(section), entry, value);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return kvwin::Registry::SetDword(GetProfileKey(section), entry, DWORD(value));
}
