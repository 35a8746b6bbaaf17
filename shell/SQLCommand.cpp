/*
 * Runs typed SQL statements and shows their rows, with a history to step through. Running,
 * choosing a database and deleting from the history first pass darfNoch, which checks the rights
 * again; stepping through the history does not. A run clears the old result, normalizes the text,
 * executes it through m_Tabelle, reports and logs the outcome, and then fills the list if rows
 * came back. m_strStatement holds the statement last shown or run, while text typed since then is
 * only in the control until UpdateData reads it.
 */
#include "shell/SQLCommand.h"

#include "core/Escape.h"
#include "core/SqlNormalize.h"
#include "core/SqlSecretScope.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afxbase/MessageBox.h"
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
    // The newest statement of the history is offered first; the base OnInitDialog puts it into the
    // field.
    m_strStatement = m_History.Last().c_str();
    CActivityLog log("Fenster SQL Befehl eingeben geöffnet");
    log.Write();
}

CSQLCommand::~CSQLCommand()
{
    // A database chosen here was selected on the shared connection; the program's own
    // statements, the log line among them, must find the main database again.
    m_Konsole.HauptdatenbankWaehlen();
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
    // Without the rights the database list stays empty, so there is nothing to choose in it.
    if (!m_bMaxRights)
    {
        nurLesen();
        return TRUE;
    }
    m_Datenbanken.ResetContent();
    for (const std::string& name : m_Konsole.Datenbanken())
        m_Datenbanken.AddString(name.c_str());
    Invalidate();
    return TRUE;
}

void CSQLCommand::nurLesen()
{
    m_Statement.SetReadOnly(TRUE);
    m_Ausfuehren.EnableWindow(FALSE);
    if (CWnd* loeschen = GetDlgItem(IDC_SQL_LOESCHEN))
        loeschen->EnableWindow(FALSE);
}

// Once the rights are found missing, m_bMaxRights stays false for the life of the dialog: the
// message appears once, and later calls return false silently, even if the rights come back.
bool CSQLCommand::darfNoch()
{
    if (!m_bMaxRights)
        return false;
    // Read again for every statement: rights lowered on another desk count at once.
    if (CKvApp::CurrentUserHasMaxRights())
        return true;
    m_bMaxRights = false;
    nurLesen();
    AfxMessageBox("Ihre Rechte wurden inzwischen geändert: Sie dürfen keine SQL-Befehle mehr ausführen.",
                  MB_ICONEXCLAMATION);
    return false;
}

void CSQLCommand::OnSelchangeDatenbanken()
{
    if (!darfNoch())
        return;
    const int sel = m_Datenbanken.GetCurSel();
    CString name;
    if (sel >= 0)
        m_Datenbanken.GetLBText(sel, name);
    const std::optional<std::vector<std::string>> tabellen = m_Konsole.Tabellen(name.str());
    // No value means the look-up failed, and the tables listed before stay. An empty list is a
    // valid answer and clears them.
    if (!tabellen)
        return;
    m_Tabellen.ResetContent();
    for (const std::string& tabelle : *tabellen)
        m_Tabellen.AddString(tabelle.c_str());
    Invalidate();
}

void CSQLCommand::OnAusfuehren()
{
    if (!darfNoch())
        return;
    CWaitCursor wait;
    // The old rows and columns go before m_Tabelle runs the next statement, since the list frees
    // its rows through that table.
    m_Liste.DeleteAllColumns();
    m_Liste.LoadData(CErgebnis());
    UpdateData(TRUE);

    const std::string statement = NormalizeSqlStatement(m_strStatement.str());
    // The normalized text goes back into the field, so the user sees exactly what was run.
    m_strStatement = statement.c_str();
    const CSqlKonsole::Ergebnis ergebnis = CSqlKonsole::Ausfuehren(m_Tabelle, statement);
    if (ergebnis.ausgefuehrt)
    {
        m_strMeldung.Format("Befehl - %s - wurde ausgeführt!", statement.c_str());
        m_strZeilen.Format("Anzahl der Ergebniszeilen:\t%u", ergebnis.zeilen);
        m_strBetroffen.Format("Anzahl der betroffenen Zeilen:\t%u", ergebnis.betroffen);
    }
    else
    {
        m_strMeldung.Format("Konnte Befehl - %s - nicht ausführen!", statement.c_str());
        m_strZeilen = m_strBetroffen = "";
    }

    // A password typed into a statement goes to the server only: it stays out of the
    // profile, the history and the log.
    if (carriesSecret(statement))
        m_strLastLog = ergebnis.ausgefuehrt ? "Befehl mit Kennwort wurde ausgeführt!"
                                             : "Konnte Befehl mit Kennwort nicht ausführen!";
    else
    {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Main", "Last SQL_Command", statement.c_str());
        m_History.Add(statement);
        // The log line equals the message on screen only here; in the branch above the screen
        // still names the statement and the log does not.
        m_strLastLog = m_strMeldung;
    }
    CActivityLog log(m_strLastLog);
    log.Write();
    UpdateData(FALSE);

    // A statement that yields no rows to show, such as an UPDATE, or one that failed ends here
    // with its message.
    if (!ergebnis.satz)
        return;
    m_Liste.SetTabelle(m_Tabelle);
    // The columns come from the result itself and must exist before LoadData fills the rows.
    for (const std::string& spalte : ergebnis.spalten)
        m_Liste.AddColumn(spalte.c_str(), 80, spalte.c_str(), 0, 0, -1);
    m_Liste.LoadData(CErgebnis(ergebnis.satz));
}

// Sets the one control directly; UpdateData(FALSE) would rewrite the message and count fields as
// well.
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
    if (!darfNoch())
        return;
    // Deletes only when the statement last shown or run is the history's current record. Otherwise
    // nothing is deleted, and the console just steps back to the previous one.
    if (m_History.ID && m_strStatement.str() == m_History.Statement)
        m_History.Delete("");
    showStatement(m_History.Previous());
}
