/*
 * Moves persons between two lists, those in the selection and those outside it. A double click
 * goes through Hinzufuegen or Entfernen, which change the selection in the database and then
 * reload both lists. Changes take effect at once, and m_Auswahl keeps the undo list that OnOK
 * drops and OnCancel plays back.
 */
#include "fibu/AuswahlPersonenEditDlg.h"

#include "fibu/BewirtungRes.h"
#include "fibu/records/Bewirtung.h"

BEGIN_MESSAGE_MAP(CAuswahlPersonenEditDlg, CBkDialog)
ON_NOTIFY(NM_DBLCLK, IDC_AUSWAHL_DRIN, OnDblclkDrin)
ON_NOTIFY(NM_DBLCLK, IDC_AUSWAHL_DRAUSSEN, OnDblclkDraussen)
END_MESSAGE_MAP()

CAuswahlPersonenEditDlg::CAuswahlPersonenEditDlg(CWnd* parent) : CBkDialog(IDD_AUSWAHL_PERSONEN, parent) {}

CAuswahlPersonenEditDlg::~CAuswahlPersonenEditDlg() = default;

void CAuswahlPersonenEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AUSWAHL_DRIN, m_ListeDrin);
    DDX_Control(dx, IDC_AUSWAHL_DRAUSSEN, m_ListeDraussen);
}

BOOL CAuswahlPersonenEditDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Auswahl.Exists(1);
    m_ListeDraussen.Init(2);
    m_ListeDrin.Init(1);
    laden();
    return TRUE;
}

void CAuswahlPersonenEditDlg::laden()
{
    m_ListeDrin.LoadData();
    m_ListeDraussen.LoadData();
}

void CAuswahlPersonenEditDlg::Hinzufuegen(int row)
{
    // A double click beside the entries arrives as row -1, and a row without data gives null; both
    // end here without a change.
    MYSQL_ROW r = row >= 0 ? m_ListeDraussen.GetRow(row) : nullptr;
    if (!r)
        return;
    // The ID is copied out of the row before laden() loads the lists anew.
    const int idPerson = m_ListeDraussen.m_Person.GetIntField(r, "IDPerson");
    if (!AuswahlPersonHinzufuegen(m_Auswahl, idPerson))
        return;
    laden();
}

void CAuswahlPersonenEditDlg::Entfernen(int row)
{
    MYSQL_ROW r = row >= 0 ? m_ListeDrin.GetRow(row) : nullptr;
    if (!r)
        return;
    const int idPerson = m_ListeDrin.m_Person.GetIntField(r, "IDPerson");
    if (!AuswahlPersonEntfernen(m_Auswahl, idPerson))
        return;
    laden();
}

void CAuswahlPersonenEditDlg::OnDblclkDrin(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    Entfernen(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
}

void CAuswahlPersonenEditDlg::OnDblclkDraussen(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    Hinzufuegen(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
}

void CAuswahlPersonenEditDlg::OnOK()
{
    // Dropping the undo list is what makes the changes final; nothing is left to save at this
    // point.
    m_Auswahl.ClearUndoList();
    EndDialog(IDOK);
}

void CAuswahlPersonenEditDlg::OnCancel()
{
    // The changes are already stored, so they have to be undone before the dialog closes.
    m_Auswahl.UndoChanges(false);
    EndDialog(IDCANCEL);
}
