/*
 * Fills the dialog's edits from the application profile and writes them back, decrypting the
 * password on the way in and encrypting it on the way out. OnInitDialog reads the four values,
 * save writes them, and both button handlers go through save. m_sizeLast carries the last reported
 * size from one OnSize call to the next, so the controls follow the window by differences.
 */
#include "shell/SqlScriptDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/Secret.h"
#include "platform/win/WinApp.h"
#include "shell/ToolsRes.h"

namespace
{
const char* const kSection = "SQL-Script";
} // namespace

BEGIN_MESSAGE_MAP(CSqlScriptDlg, CBkDialog)
ON_BN_CLICKED(IDC_SQLSCRIPT_AUSFUEHREN, OnAusfuehren)
ON_BN_CLICKED(IDC_SQLSCRIPT_SPEICHERN, OnSpeichern)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSqlScriptDlg::CSqlScriptDlg(CWnd* parent) : CBkDialog(IDD_SQLSCRIPT, parent) {}

CSqlScriptDlg::~CSqlScriptDlg() = default;

void CSqlScriptDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SQLSCRIPT_TITEL, m_editTitle);
    DDX_Control(dx, IDC_SQLSCRIPT_HOST_LABEL, m_labelHost);
    DDX_Control(dx, IDC_SQLSCRIPT_USER_LABEL, m_labelUser);
    DDX_Control(dx, IDC_SQLSCRIPT_PASSWORD_LABEL, m_labelPassword);
    DDX_Control(dx, IDC_SQLSCRIPT_HOST, m_editHost);
    DDX_Control(dx, IDC_SQLSCRIPT_USER, m_editUser);
    DDX_Control(dx, IDC_SQLSCRIPT_PASSWORD, m_editPassword);
    DDX_Control(dx, IDC_SQLSCRIPT_SCRIPT, m_editScript);
    DDX_Control(dx, IDC_SQLSCRIPT_AUSFUEHREN, m_linkAusfuehren);
    DDX_Control(dx, IDC_SQLSCRIPT_SPEICHERN, m_linkSpeichern);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
}

// The edits are filled only after the base call: as in MFC, that call runs DoDataExchange, which
// attaches the members to their controls.
BOOL CSqlScriptDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_editTitle, "Arial bold", m_nFontSize + 8, 700, RGB(255, 255, 255));
    m_editTitle.SetText("SQL-Script ausführen");
    for (CXEdit* edit : {&m_editHost, &m_editUser, &m_editPassword, &m_editScript})
        edit->SetFont("Courier", 12, 400);

    CWinApp* app = AfxGetApp();
    if (!app)
        return TRUE;
    m_editHost.SetText(app->GetProfileString(kSection, "Host", "").str());
    m_editUser.SetText(app->GetProfileString(kSection, "User", "").str());
    m_editScript.SetText(app->GetProfileString(kSection, "Script", "").str());
    const std::string sealed = app->GetProfileString(kSection, "Password", "").str();
    bool ok = true;
    // Decrypt reports failure through ok, so its result reaches the field only when ok is still
    // true.
    const std::string password = Decrypt(sealed, &ok);
    m_editPassword.SetText(ok ? password : std::string());
    if (!ok)
        AfxMessageBox(
            "Das gespeicherte Kennwort kann nicht mehr gelesen werden. Bitte geben Sie das Kennwort "
            "erneut ein.",
            MB_OK | MB_ICONWARNING);
    return TRUE;
}

// Host, user and script are stored even when encryption fails; the password entry then keeps
// whatever it held before.
void CSqlScriptDlg::save()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->WriteProfileString(kSection, "Host", m_editHost.Str().c_str());
    app->WriteProfileString(kSection, "User", m_editUser.Str().c_str());
    bool ok = true;
    const std::string sealed = Encrypt(m_editPassword.Str(), &ok);
    // Without a key the password is not stored at all rather than in the clear.
    if (ok)
        app->WriteProfileString(kSection, "Password", sealed.c_str());
    else
        AfxMessageBox("Das Kennwort kann nicht sicher gespeichert werden.", MB_OK | MB_ICONWARNING);
    app->WriteProfileString(kSection, "Script", m_editScript.Str().c_str());
}

void CSqlScriptDlg::OnAusfuehren()
{
    save();
}

void CSqlScriptDlg::OnSpeichern()
{
    save();
    // DoModal returns 1 (IDOK) from here and 2 (IDCANCEL) from OnCancel, which saves nothing.
    EndDialog(1);
}

// Unlike the base, Escape and "Abbrechen" close whatever has the focus.
void CSqlScriptDlg::OnCancel()
{
    EndDialog(2);
}

void CSqlScriptDlg::OnSize(UINT, int cx, int cy)
{
    // The first size only becomes the reference, because a difference from 0 x 0 would shift the
    // controls by the whole window size. Later, growing from 600 x 400 to 650 x 420 gives dx 50
    // and dy 20: the login edits move by 50 sideways, the script edit stretches by both, and the
    // links move by both.
    if (m_sizeLast.cx != 0 || m_sizeLast.cy != 0)
    {
        const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
        for (int id : {IDC_SQLSCRIPT_HOST, IDC_SQLSCRIPT_USER, IDC_SQLSCRIPT_PASSWORD})
            MoveCtrl(id, dx, 0);
        StrechCtrl(IDC_SQLSCRIPT_SCRIPT, dx, dy);
        for (int id : {IDC_SQLSCRIPT_SPEICHERN, IDC_SQLSCRIPT_AUSFUEHREN, int(IDCANCEL)})
            MoveCtrl(id, dx, dy);
    }
    m_sizeLast = CSize(cx, cy);
}
