/*
 * Asks for name and password and closes with IDOK once the user table accepts them. ShowMode
 * chooses between normal login and creating the first administrator; its flag m_bFirstAdmin then
 * steers the data exchange, the field order for Enter and the branch OnOK takes. A refused entry
 * goes through Refuse, which leaves the dialog open for another try. InstallKvAppDialogs wraps
 * this dialog and the connection dialog in callbacks, so the application base can run them without
 * knowing their classes.
 */
#include "shell/LoginDlg.h"

#include "core/InsertFailure.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "shell/ConnectDlg.h"
#include "shell/KvDialogsRes.h"

CLoginDlg::CLoginDlg(const CString& name, CWnd* parent) : CBkDialog(IDD_KV_LOGIN, parent), m_strName(name) {}

BOOL CLoginDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // Must come before UpdateData, because DoDataExchange reads m_bFirstAdmin.
    ShowMode();
    UpdateData(FALSE);
    // A remembered name is filled in; the password is always typed.
    GotoDlgCtrl(GetDlgItem(m_strName.IsEmpty() ? IDC_KV_LOGIN_NAME : IDC_KV_LOGIN_PASSWORD));
    // FALSE tells the dialog code that the focus is already set; TRUE would move it to the first
    // control.
    return FALSE;
}

void CLoginDlg::ShowMode()
{
    m_bFirstAdmin = CUser().NeedsFirstAdministrator();
    GetDlgItem(IDC_KV_LOGIN_REPEAT)->ShowWindow(m_bFirstAdmin ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_KV_LOGIN_REPEAT_LABEL)->ShowWindow(m_bFirstAdmin ? SW_SHOW : SW_HIDE);
    if (m_bFirstAdmin)
    {
        SetWindowText("Ersten Administrator anlegen");
        SetDlgItemText(IDC_KV_LOGIN_INFO, "Es ist noch kein Benutzer angelegt. Bitte legen Sie den ersten "
                                          "Administrator mit seinem Kennwort an.");
        SetDlgItemText(IDOK, "Anlegen");
    }
    else
    {
        SetWindowText("Anmeldung");
        SetDlgItemText(IDC_KV_LOGIN_INFO, "Bitte melden Sie sich mit Ihrem Benutzernamen und Kennwort an.");
        SetDlgItemText(IDOK, "Anmelden");
    }
}

void CLoginDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_KV_LOGIN_NAME, m_strName);
    DDX_Text(dx, IDC_KV_LOGIN_PASSWORD, m_strPassword);
    if (m_bFirstAdmin)
        DDX_Text(dx, IDC_KV_LOGIN_REPEAT, m_strRepeat);
    // Trimmed just on the way from the controls to the members. The password is left as typed, so
    // blanks in it count.
    if (dx->m_bSaveAndValidate)
        m_strName.Trim();
}

void CLoginDlg::Refuse(const char* text, int focusId)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    // The typed passwords go; the name stays for the next try.
    m_strPassword.Empty();
    m_strRepeat.Empty();
    SetDlgItemText(IDC_KV_LOGIN_PASSWORD, "");
    if (m_bFirstAdmin)
        SetDlgItemText(IDC_KV_LOGIN_REPEAT, "");
    GotoDlgCtrl(GetDlgItem(focusId));
}

void CLoginDlg::OnOK()
{
    // Enter moves on from field to field; in the last field it logs in, as on the button.
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* letztes = GetDlgItem(m_bFirstAdmin ? IDC_KV_LOGIN_REPEAT : IDC_KV_LOGIN_PASSWORD);
    CWnd* focus = GetFocus();
    // With the focus in the name field Enter moves on; in first administrator mode the password
    // field does so too, because the repeat field is then the last one.
    if (!ok || (focus != ok && focus != letztes))
    {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE))
        return;
    if (!m_bFirstAdmin)
    {
        if (!CUser().CheckLogin(m_strName, m_strPassword))
            return Refuse("Benutzername oder Kennwort ist falsch.", IDC_KV_LOGIN_PASSWORD);
        // The password is not kept in the member once the login is done; GetName stays valid for
        // the caller.
        m_strPassword.Empty();
        EndDialog(IDOK);
        return;
    }
    // These checks run just for the first administrator; in a normal login empty entries go to
    // CheckLogin like others.
    if (m_strName.IsEmpty())
        return Refuse("Bitte geben Sie einen Benutzernamen ein.", IDC_KV_LOGIN_NAME);
    if (m_strPassword.IsEmpty())
        return Refuse("Bitte geben Sie ein Kennwort ein.", IDC_KV_LOGIN_PASSWORD);
    if (m_strPassword != m_strRepeat)
        return Refuse("Die beiden Kennwörter stimmen nicht überein.", IDC_KV_LOGIN_PASSWORD);
    UINT id = 0;
    {
        // The block ends the life of this object right after the insert, before a message of this
        // dialog can open.
        CInsertFailureToldByCaller toldHere;
        id = CUser().CreateFirstAdministrator(m_strName, m_strPassword);
    }
    // Cleared on success and failure alike; an id of 0 means that no user was created.
    m_strPassword.Empty();
    m_strRepeat.Empty();
    if (!id)
    {
        // Another desk may have created the first user meanwhile: a normal login follows then.
        ShowMode();
        // ShowMode has just asked the user table again, so a cleared flag means that a user exists
        // by now and the dialog already shows the normal login.
        if (!m_bFirstAdmin)
            return Refuse("Inzwischen wurde an einem anderen Arbeitsplatz der erste Administrator angelegt.\n\n"
                          "Bitte melden Sie sich mit Ihrem Benutzernamen und Kennwort an.",
                          IDC_KV_LOGIN_NAME);
        return Refuse("Der Administrator konnte nicht angelegt werden.", IDC_KV_LOGIN_NAME);
    }
    EndDialog(IDOK);
}

void InstallKvAppDialogs()
{
    KvAppDialogs dialogs;
    dialogs.connect = [](CWnd* parent, KvServerProfile& profile, const CString& error) -> CVerbindung {
        CConnectDlg dlg(profile, error, parent);
        // On cancel profile stays unchanged and an empty CVerbindung goes back.
        if (dlg.DoModal() != IDOK)
            return {};
        profile = dlg.GetProfile();
        // The connection is taken out of dlg, which is destroyed on return.
        return dlg.TakeConnection();
    };
    dialogs.login = [](CWnd* parent, CString& name) {
        CLoginDlg dlg(name, parent);
        if (dlg.DoModal() != IDOK)
            return 0;
        // name is written just after IDOK; the result 1 or 0 tells the caller whether someone
        // logged in.
        name = dlg.GetName();
        return 1;
    };
    SetKvAppDialogs(dialogs);
}
