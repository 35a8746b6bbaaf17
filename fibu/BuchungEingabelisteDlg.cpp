/*
 * Lists the entered booking lines and deletes chosen ones revocably. Both delete handlers go
 * through LoescheZeilen, which records the deletions in m_Buchung and m_Buchungszeile. These two
 * members carry the undo lists until OnOK drops them or OnCancel plays them back, so they have to
 * live as long as the dialog.
 */
#include "fibu/BuchungEingabelisteDlg.h"

#include "core/Escape.h"
#include "fibu/BuchenRes.h"
#include "fibu/DialogFokus.h"
#include "fibu/records/ZeileBuchen.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldControls.h"

BEGIN_MESSAGE_MAP(CBuchungEingabelisteDlg, CBkDialog)
ON_NOTIFY(NM_DBLCLK, IDC_EINGABELISTE_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_EINGABELISTE_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_EINGABELISTE_SORTIEREN, OnSortieren)
END_MESSAGE_MAP()

CBuchungEingabelisteDlg::CBuchungEingabelisteDlg(CWnd* parent) : CBkDialog(IDD_BUCHUNG_EINGABELISTE, parent) {}

CBuchungEingabelisteDlg::~CBuchungEingabelisteDlg() = default;

void CBuchungEingabelisteDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EINGABELISTE_LISTE, m_Liste);
}

BOOL CBuchungEingabelisteDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData();
    return TRUE;
}

bool CBuchungEingabelisteDlg::LoescheZeilen(const std::vector<unsigned>& ids)
{
    return ZeilenLoeschen(m_Buchung, m_Buchungszeile, ids);
}

// Once lines are deleted there is something to keep or to take back, so OK turns into "Speichern"
// and "Abbrechen" becomes available.
void CBuchungEingabelisteDlg::bearbeitet()
{
    if (CWnd* save = GetDlgItem(IDOK))
        save->SetWindowText("S&peichern");
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
}

void CBuchungEingabelisteDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 1;
    if (CBuchungszeile().IsClosed())
    {
        AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A double-click beside the lines gives -1 and ends without a question.
    const int row = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    const unsigned id = row >= 0 ? m_Liste.GetRowID(row) : 0;
    if (!id)
        return;
    if (AfxMessageBox("Sollen die markierte Zeile wirklich gelöscht werden?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    bearbeitet();
    LoescheZeilen({id});
    m_Liste.LoadData();
}

void CBuchungEingabelisteDlg::OnLoeschen()
{
    if (m_Liste.GetFirstSelectedItem() < 0)
        return;
    if (AfxMessageBox("Sollen die markierten Zeilen wirklich gelöscht werden?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The IDs are gathered first so that all chosen lines go into one call and are deleted
    // together or not at all.
    std::vector<unsigned> ids;
    while (unsigned id = m_Liste.GetNextSelectedID())
        ids.push_back(id);
    if (LoescheZeilen(ids))
        bearbeitet();
    m_Liste.LoadData();
}

void CBuchungEingabelisteDlg::OnSortieren()
{
    m_Liste.SortByID();
}

void CBuchungEingabelisteDlg::OnOK()
{
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    // Dropping both undo lists makes the deletions final; nothing could bring them back
    // afterwards.
    m_Buchungszeile.ClearUndoList();
    m_Buchung.ClearUndoList();
    CDialog::OnOK();
}

void CBuchungEingabelisteDlg::OnCancel()
{
    if (!FokusAuf(*this, IDCANCEL))
        return;
    // Both tables go into one call, so that lines and postings return together.
    CTabelle::UndoChanges({&m_Buchungszeile, &m_Buchung});
    CDialog::OnCancel();
}
