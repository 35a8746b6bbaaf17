#pragma once
// CAboutDlg: the program's About box: the version line, the maker's web site and support
// address as clickable texts, and a closing text, light on a near-black background.

#include "controls/KVCtrlActiveText.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Dialog.h"

class CAboutDlg : public CDialog
{
  public:
    CAboutDlg();
    ~CAboutDlg() override;

    // The maker's web site and support mail address the two links open.
    static const char* const WebSite;
    static const char* const SupportMail;

    CString m_strVersion;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSchliessen();
    void OnWeb();
    void OnEmail();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    CKVCtrlActiveText m_Schliessen;
    CKVCtrlActiveText m_Web;
    CKVCtrlActiveText m_Email;
    CBrush m_brBackground;

    DECLARE_MESSAGE_MAP()
};

// Runs the About box modally (the main menu's "Info über korvane desk").
void RunAboutBox(CWnd* parent);
