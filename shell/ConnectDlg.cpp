/*
 * Asks for the server settings and closes with IDOK only after a connection with them has
 * succeeded. The fields work on m_Profile directly; only the port goes through m_strPort, so that
 * an empty field can stand for 0. OnOK validates through UpdateData, connects, keeps the open
 * connection in m_Verbindung and then saves the profile. After a failed attempt the dialog stays
 * open with the error shown and the focus on the server field.
 */
#include "shell/ConnectDlg.h"

#include "core/Datenbank.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/win/WinApp.h"
#include "shell/KvDialogsRes.h"

#include <cstdlib>

CConnectDlg::CConnectDlg(const KvServerProfile& profile, const CString& error, CWnd* parent)
    : CBkDialog(IDD_KV_CONNECT, parent), m_Profile(profile), m_strError(error)
{
    if (m_Profile.port)
        m_strPort.Format("%u", m_Profile.port);
}

CConnectDlg::~CConnectDlg() = default;

BOOL CConnectDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    if (m_Profile.kind == KvServerKind::Foreign)
    {
        SetWindowText("Verbindung zum zweiten Datenbankserver");
        // The second server's database is named by the export or import that asks for it.
        GetDlgItem(IDC_KV_DATABASE)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_KV_DATABASE_LABEL)->ShowWindow(SW_HIDE);
    }
    CString info = m_Profile.kind == KvServerKind::Main
                       ? "Server, Port und Socket leer: der eigene Datenbankserver von korvane auf diesem Rechner."
                       : "Leere Felder: lokaler Server und Ihr Anmeldename.";
    if (!m_strError.IsEmpty())
        info = "Die Verbindung zum Datenbankserver ist fehlgeschlagen: " + m_strError;
    SetDlgItemText(IDC_KV_CONNECT_INFO, info);
    UpdateData(FALSE);
    return TRUE;
}

void CConnectDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_KV_SERVER, m_Profile.host);
    DDX_Text(dx, IDC_KV_PORT, m_strPort);
    DDX_Text(dx, IDC_KV_SOCKET, m_Profile.socket);
    DDX_Text(dx, IDC_KV_USER, m_Profile.user);
    DDX_Text(dx, IDC_KV_PASSWORD, m_Profile.password);
    // For other kinds the database field takes no part in the exchange, and m_Profile.database
    // keeps the name it came with.
    if (m_Profile.kind == KvServerKind::Main)
        DDX_Text(dx, IDC_KV_DATABASE, m_Profile.database);
    DDX_Text(dx, IDC_KV_SSLCA, m_Profile.sslCa);
    if (!dx->m_bSaveAndValidate)
        return;
    m_strPort.Trim();
    m_Profile.host.Trim();
    m_Profile.database.Trim();
    char* end = nullptr;
    unsigned long port = m_strPort.IsEmpty() ? 0 : std::strtoul(m_strPort, &end, 10);
    // `end` stops at the first character that is no digit: "3306x" leaves it on the x and is
    // refused, as are "0" and "70000". An empty field skips the check and gives port 0.
    if (!m_strPort.IsEmpty() && (*end || port == 0 || port > 65535))
    {
        AfxMessageBox("Bitte geben Sie als Port eine Zahl von 1 bis 65535 ein oder lassen Sie das Feld leer.",
                      MB_ICONEXCLAMATION);
        dx->PrepareCtrl(IDC_KV_PORT);
        // Fail leaves the exchange by an exception, so m_Profile.port keeps its old value and
        // UpdateData returns FALSE to OnOK.
        dx->Fail();
    }
    m_Profile.port = UINT(port);
    if (m_Profile.kind == KvServerKind::Main && !IsValidSqlName(m_Profile.database.str()))
    {
        AfxMessageBox(InvalidSqlNameMessage(m_Profile.database.str()).c_str(), MB_ICONEXCLAMATION);
        dx->PrepareCtrl(IDC_KV_DATABASE);
        dx->Fail();
    }
}

void CConnectDlg::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE))
        return;
    std::string error;
    m_Verbindung.Schliessen();
    m_Verbindung = ConnectWithProfile(m_Profile, &error);
    if (!m_Verbindung)
    {
        SetDlgItemText(IDC_KV_CONNECT_INFO,
                       CString("Die Verbindung zum Datenbankserver ist fehlgeschlagen: ") + error.c_str());
        AfxMessageBox(CString("Der Datenbankserver ist mit diesen Angaben nicht erreichbar.\n\n") +
                          error.c_str(),
                      MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_KV_SERVER));
        return;
    }
    CWinApp* app = AfxGetApp();
    // A failed save does not undo the connection: the user is told, and the dialog still ends with
    // IDOK.
    if (app && !SaveServerProfile(*app, m_Profile))
        AfxMessageBox(
            "Das Kennwort des Datenbankservers konnte nicht gespeichert werden; es wird beim nächsten "
            "Start wieder erfragt.",
            MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}
