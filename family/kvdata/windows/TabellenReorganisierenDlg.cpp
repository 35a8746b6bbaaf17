/*
 * Runs the reorganisation of the tables from a dialog and turns the reorganizer's callbacks into
 * list lines and bar positions. OnOK resets the display, runs all tables and closes the dialog
 * only when none failed. ReorganizeTable uses the same callbacks for a single table and leaves the
 * buttons alone.
 */
#include "family/kvdata/windows/TabellenReorganisierenDlg.h"
#include "core/KVTabellen.h"
#include "core/TableReorganizer.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/TabellenReorganisierenDlgRes.h"

CTabellenReorganisierenDlg::CTabellenReorganisierenDlg(CWnd* parent)
    : CDialog(IDD_TABELLEN_REORGANISIEREN, parent)
{
}

void CTabellenReorganisierenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_REORG_ZEILEN, m_Zeilen);
    DDX_Control(dx, IDC_REORG_LESEN, m_Lesen);
    DDX_Control(dx, IDC_REORG_SCHREIBEN, m_Schreiben);
}

// Each table keeps one line with its latest step. The run holds the event loop, so the list
// is drawn at once.
void CTabellenReorganisierenDlg::showLine(const std::string& name, const std::string& line)
{
    // A further step of the same table replaces its line; a new name leaves the previous table's
    // last line standing.
    if (name == m_strCurrentTable && m_nCurrentLine >= 0)
        m_Zeilen.DeleteString(UINT(m_nCurrentLine));
    m_strCurrentTable = name;
    m_nCurrentLine = m_Zeilen.AddString(line.c_str());
    m_Zeilen.RedrawWindow();
}

TableReorganizer CTabellenReorganisierenDlg::reorganizer()
{
    TableReorganizer reorganizer;
    // The callbacks hold this dialog's pointer, so the returned object must not outlive the
    // dialog.
    reorganizer.onLine = [this](const std::string& n, const std::string& line) { showLine(n, line); };
    reorganizer.onReadRange = [this](unsigned range) {
        m_Lesen.SetRange32(0, int(range));
        m_Lesen.SetPos(0);
    };
    reorganizer.onCopyRange = [this](unsigned range) {
        m_Schreiben.SetRange32(0, int(range));
        m_Schreiben.SetPos(0);
    };
    reorganizer.onReadPos = [this](unsigned pos) { m_Lesen.SetPos(int(pos)); };
    reorganizer.onCopyPos = [this](unsigned pos) {
        m_Schreiben.SetPos(int(pos));
        m_Zeilen.RedrawWindow();
    };
    return reorganizer;
}

int CTabellenReorganisierenDlg::ReorganizeTable(const std::string& name, CTabelle* table)
{
    return reorganizer().ReorganizeTable(name, table);
}

void CTabellenReorganisierenDlg::OnOK()
{
    CWaitCursor wait;
    int errors = 0;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    m_Zeilen.ResetContent();
    // Without this reset, a retry that starts with the table shown last would delete a line by an
    // index from before the list was emptied.
    m_strCurrentTable.clear();
    m_nCurrentLine = -1;
    SetDlgItemText(IDC_REORG_FEHLER, "");

    CKVTabellen tables;
    TableReorganizer run = reorganizer();
    errors = run.ReorganizeAll(tables);
    const std::string& lostTable = run.lostTable;

    GetDlgItem(IDOK)->EnableWindow(TRUE);
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    // A lost connection is tested first, so its message with the table's name wins over the
    // general one. Either way the dialog stays open, and the next click runs OnOK from the start.
    if (!lostTable.empty())
    {
        SetDlgItemText(
            IDC_REORG_FEHLER,
            ("Die Verbindung zum Datenbankserver ist unterbrochen (Tabelle " + lostTable + ").").c_str());
        SetDlgItemText(IDOK, "Wiederholen");
    }
    else if (errors)
    {
        SetDlgItemText(IDC_REORG_FEHLER, "Es sind Fehler aufgetreten!");
        SetDlgItemText(IDOK, "Wiederholen");
    }
    else
        EndDialog(IDOK);
}
