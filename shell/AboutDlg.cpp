/*
 * Runs a modal box with the version text and three clickable texts. DoModal leads to OnInitDialog,
 * which creates the brush, lets the base class attach the controls through DoDataExchange and then
 * fills in the version. Clicks arrive through the message map and either open a link or end the
 * dialog. OnCtlColor hands out the brush member, so that member has to outlive the window.
 */
#include "shell/AboutDlg.h"
#include "platform/winbase/ProductVersion.h"
#include "shell/resource.h"

namespace
{
constexpr COLORREF kBackground = RGB(3, 3, 3);
constexpr COLORREF kWhite = RGB(255, 255, 255);
} // namespace

const char* const CAboutDlg::WebSite = "https://www.quillmark.de";
const char* const CAboutDlg::SupportMail = "mailto:support@quillmark.de";

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_STN_CLICKED(IDC_ABOUT_SCHLIESSEN, OnSchliessen)
ON_STN_CLICKED(IDC_ABOUT_WEB, OnWeb)
ON_STN_CLICKED(IDC_ABOUT_EMAIL, OnEmail)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ABOUT_SCHLIESSEN, m_Schliessen);
    DDX_Control(dx, IDC_ABOUT_WEB, m_Web);
    DDX_Control(dx, IDC_ABOUT_EMAIL, m_Email);
    DDX_Text(dx, IDC_ABOUT_VERSION, m_strVersion);
}

BOOL CAboutDlg::OnInitDialog()
{
    // Comes before the base call, so a colour request during the rest of the start-up already
    // finds the brush.
    m_brBackground.CreateSolidBrush(kBackground);
    CDialog::OnInitDialog();
    m_strVersion.Format("korvane - Version %s", VersionForDisplay(GetProductVersion()));
    // The base call has already exchanged the data once, with the version still empty; this second
    // pass brings the finished text into its control.
    UpdateData(FALSE);
    for (CKVCtrlActiveText* link : {&m_Web, &m_Email, &m_Schliessen})
    {
        link->SetFont("Arial", link == &m_Schliessen ? 7 : 8, FW_BOLD);
        link->SetBkColour(kBackground);
        link->SetShadowColour(RGB(90, 90, 90));
        link->SetColours(kWhite, kWhite, kWhite);
    }
    return TRUE;
}

void CAboutDlg::OnSchliessen()
{
    CDialog::OnOK();
}

void CAboutDlg::OnWeb()
{
    CKVCtrlActiveText::OpenLink(WebSite);
}

void CAboutDlg::OnEmail()
{
    CKVCtrlActiveText::OpenLink(SupportMail);
}

// The box is light on near-black, whatever the desktop's dialog colours are.
HBRUSH CAboutDlg::OnCtlColor(CDC* dc, CWnd*, UINT)
{
    dc->SetTextColor(kWhite);
    return m_brBackground;
}

void RunAboutBox(CWnd*)
{
    CAboutDlg dlg;
    dlg.DoModal();
}
