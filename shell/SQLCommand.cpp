#include "shell/SQLCommand.h"

#include "core/Escape.h"
#include "core/SqlNormalize.h"
#include "core/SqlSecretScope.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/ActivityLog.h"
#include "shell/ToolsRes.h"

BEGIN_MESSAGE_MAP(CSQLCommand, CDialog)
ON_BN_CLICKED(IDC_SQL_AUSFUEHREN, OnAusfuehren)
ON_CBN_SELCHANGE(IDC_SQL_DATENBANKEN, OnSelchangeDatenbanken)
ON_BN_CLICKED(IDC_SQL_ZURUECK, OnZurueck)
ON_BN_CLICKED(IDC_SQL_NAECHSTER, OnNaechster)
ON_BN_CLICKED(IDC_SQL_LETZTER, OnLetzter)
ON_BN_CLICKED(IDC_SQL_LOESCHEN, OnLoeschen)
END_MESSAGE_MAP()

CSQLCommand::CSQLCommand(CWnd* parent) : CDialog(IDD_SQLCOMMAND, parent)
{
    m_bMaxRights = CKvApp::CurrentUserHasMaxRights() != 0;
    m_strStatement = m_History.Last().c_str();
    m_pDatenbank = std::make_unique<CDatenbank>();
    if (CDatenbank* main = GetDefaultDatabase())
        m_pDatenbank->OpenDatabase(main->GetMySQL());
    CActivityLog log("Fenster SQL Befehl eingeben geöffnet");
    log.Write();
}

CSQLCommand::~CSQLCommand()
{
    // A database chosen here was selected on the shared connection; the program's own
    // statements must find the main database again.
    CDatenbank* main = GetDefaultDatabase();
    if (main && main->GetMySQL() && !main->GetName().empty())
        main->OpenDatabase(main->GetMySQL());
    CActivityLog log("Fenster SQL Befehl eingeben geschlossen");
    log.Write();
}

void CSQLCommand::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SQL_LISTE, m_Liste);
    DDX_Control(dx, IDC_SQL_DATENBANKEN, m_Datenbanken);
    DDX_Control(dx, IDC_SQL_TABELLEN, m_Tabellen);
    DDX_Control(dx, IDC_SQL_AUSFUEHREN, m_Ausfuehren);
    DDX_Control(dx, IDC_SQL_STATEMENT, m_Statement);
    DDX_Text(dx, IDC_SQL_STATEMENT, m_strStatement);
    DDX_Text(dx, IDC_SQL_MELDUNG, m_strMeldung);
    DDX_Text(dx, IDC_SQL_ZEILEN, m_strZeilen);
    DDX_Text(dx, IDC_SQL_BETROFFEN, m_strBetroffen);
}

BOOL CSQLCommand::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_strMeldung = m_strZeilen = m_strBetroffen = "";
    UpdateData(FALSE);
    if (!m_bMaxRights)
    {
        m_Statement.SetReadOnly(TRUE);
        m_Ausfuehren.EnableWindow(FALSE);
        if (CWnd* loeschen = GetDlgItem(IDC_SQL_LOESCHEN))
            loeschen->EnableWindow(FALSE);
        return TRUE;
    }
    m_Datenbanken.ResetContent();
    if (CDatenbank* main = GetDefaultDatabase())
    {
        MYSQL_RES* res = main->ListDatabases();
        while (MYSQL_ROW row = main->FetchRow(res))
            m_Datenbanken.AddString(row[0] ? row[0] : "");
        main->FreeResult(res);
    }
    Invalidate();
    return TRUE;
}

void CSQLCommand::OnSelchangeDatenbanken()
{
    const int sel = m_Datenbanken.GetCurSel();
    CString name;
    if (sel >= 0)
        m_Datenbanken.GetLBText(sel, name);
    m_pDatenbank->m_strName = name.str();
    CDatenbank* main = GetDefaultDatabase();
    if (m_pDatenbank->m_strName.empty() || !main || m_pDatenbank->OpenDatabase(main->GetMySQL()) != 1)
        return;
    m_Tabellen.ResetContent();
    MYSQL_RES* res = m_pDatenbank->ListTables();
    while (MYSQL_ROW row = m_pDatenbank->FetchRow(res))
        m_Tabellen.AddString(row[0] ? row[0] : "");
    m_pDatenbank->FreeResult(res);
    Invalidate();
}

void CSQLCommand::OnAusfuehren()
{
    if (!m_bMaxRights)
        return;
    CWaitCursor wait;
    m_Liste.DeleteAllColumns();
    m_Liste.LoadData(nullptr);
    UpdateData(TRUE);

    const std::string statement = NormalizeSqlStatement(m_strStatement.str());
    m_strStatement = statement.c_str();
    MYSQL_RES* res = m_Tabelle.Query(statement.c_str());
    if (m_Tabelle.GetStatus())
    {
        m_strMeldung.Format("Befehl - %s - wurde ausgeführt!", statement.c_str());
        m_strZeilen.Format("Anzahl der Ergebniszeilen:\t%u", m_Tabelle.GetRowCount(res));
        CDatenbank* db = m_Tabelle.GetDatabase();
        m_strBetroffen.Format("Anzahl der betroffenen Zeilen:\t%u", db ? db->GetAffectedRows() : 0u);
    }
    else
    {
        m_strMeldung.Format("Konnte Befehl - %s - nicht ausführen!", statement.c_str());
        m_strZeilen = m_strBetroffen = "";
    }

    // A password typed into a statement goes to the server only: it stays out of the
    // profile, the history and the log.
    if (carriesSecret(statement))
        m_strLastLog = m_Tabelle.GetStatus() ? "Befehl mit Kennwort wurde ausgeführt!"
                                             : "Konnte Befehl mit Kennwort nicht ausführen!";
    else
    {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Main", "Last SQL_Command", statement.c_str());
        m_History.Add(statement);
        m_strLastLog = m_strMeldung;
    }
    CActivityLog log(m_strLastLog);
    log.Write();
    UpdateData(FALSE);

    if (!res)
        return;
    m_Liste.SetTabelle(m_Tabelle);
    while (MYSQL_FIELD* field = m_Tabelle.FetchField(res))
        m_Liste.AddColumn(field->name, 80, field->name, 0, 0, -1);
    m_Liste.LoadData(res);
}

void CSQLCommand::showStatement(const std::string& statement)
{
    m_strStatement = statement.c_str();
    SetDlgItemText(IDC_SQL_STATEMENT, m_strStatement);
}

void CSQLCommand::OnZurueck()
{
    showStatement(m_History.Previous());
}

void CSQLCommand::OnNaechster()
{
    showStatement(m_History.Next());
}

void CSQLCommand::OnLetzter()
{
    showStatement(m_History.Last());
}

void CSQLCommand::OnLoeschen()
{
    if (!m_bMaxRights)
        return;
    if (m_History.ID && m_strStatement.str() == m_History.Statement)
        m_History.Delete("");
    showStatement(m_History.Previous());
}
