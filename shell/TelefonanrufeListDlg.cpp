/*
 * Shows the recorded calls in a list and makes a PDF for the address behind the selected one. The
 * selection is the only state that matters: selectedAdresse reads it afresh for both the enabling
 * of "Drucken" and the printing itself.
 */
#include "shell/TelefonanrufeListDlg.h"

#include "shell/KvDialogsRes.h"

BEGIN_MESSAGE_MAP(CTelefonanrufeListDlg, CBkDialog)
ON_BN_CLICKED(IDC_TELEFONANRUFE_DRUCKEN, OnDrucken)
ON_BN_CLICKED(IDC_TELEFONANRUFE_SCHLIESSEN, OnSchliessen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TELEFONANRUFE_LISTE, OnItemchangedListe)
END_MESSAGE_MAP()

CTelefonanrufeListDlg::CTelefonanrufeListDlg(CWnd* parent) : CBkDialog(IDD_TELEFONANRUFE, parent) {}

CTelefonanrufeListDlg::~CTelefonanrufeListDlg() = default;

void CTelefonanrufeListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TELEFONANRUFE_LISTE, m_Liste);
    DDX_Control(dx, IDC_TELEFONANRUFE_DRUCKEN, m_ctrlDrucken);
    DDX_Control(dx, IDC_TELEFONANRUFE_SCHLIESSEN, m_ctrlSchliessen);
}

BOOL CTelefonanrufeListDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The list needs its table and columns before LoadQuery fills it with rows.
    m_Liste.SetTabelle(m_Anruf);
    m_Liste.AddColumn("Datum", 80, "Datum", 0, 2);
    m_Liste.AddColumn("Tag", 80, "Tag");
    m_Liste.AddColumn("Zeit", 60, "Zeit", 0, 3);
    m_Liste.AddColumn("Telefon", 110, "Telefon");
    m_Liste.AddColumn("Adresse", 130, "Suchbegriff");
    m_Liste.AddColumn("Person", 130, "Person");
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_Liste.LoadQuery(m_Anruf.ListQuery(-1));
    // Printing starts disabled; OnItemchangedListe enables it once a selected call has an address.
    m_ctrlDrucken.EnableWindow(FALSE);
    return TRUE;
}

// Loads the selected row into m_Anruf, overwriting the record held there. No selection, no row or
// a failed read gives 0, the same answer as a call without an address.
int CTelefonanrufeListDlg::selectedAdresse()
{
    const int item = m_Liste.GetFirstSelectedItem();
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Anruf.GetData(row))
        return 0;
    return m_Anruf.IDAdr;
}

void CTelefonanrufeListDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_ctrlDrucken.EnableWindow(selectedAdresse() != 0);
}

void CTelefonanrufeListDlg::OnDrucken()
{
    // Asked again here instead of relying on the button's state, so a PDF is never made for
    // address 0.
    const int idAdr = selectedAdresse();
    if (!idAdr)
        return;
    CTelefonanrufePDF pdf;
    pdf.IDAdr = idAdr;
    pdf.MakePdfFile("Telefonanrufe", true);
}

void CTelefonanrufeListDlg::OnSchliessen()
{
    EndDialog(IDCANCEL);
}
