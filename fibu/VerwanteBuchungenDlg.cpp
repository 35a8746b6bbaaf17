/*
 * Shows the postings around m_nIDBuchung and deletes selected ones, while m_Liste.m_Buchung keeps
 * what is needed to undo this. OK drops that undo list, Cancel plays it back, so one of the two
 * must run before the dialog closes.
 */
#include "fibu/VerwanteBuchungenDlg.h"

#include "fibu/BuchenRes.h"
#include "fibu/DialogFokus.h"

BEGIN_MESSAGE_MAP(CVerwanteBuchungenDlg, CBkDialog)
ON_BN_CLICKED(IDC_VERWANTE_LOESCHEN, OnLoeschen)
END_MESSAGE_MAP()

CVerwanteBuchungenDlg::CVerwanteBuchungenDlg(CWnd* parent) : CBkDialog(IDD_VERWANTE_BUCHUNGEN, parent) {}

CVerwanteBuchungenDlg::~CVerwanteBuchungenDlg() = default;

void CVerwanteBuchungenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VERWANTE_LISTE, m_Liste);
}

BOOL CVerwanteBuchungenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData(m_nIDBuchung);
    m_Liste.SelectRowByID(unsigned(m_nIDBuchung));
    return TRUE;
}

void CVerwanteBuchungenDlg::OnLoeschen()
{
    // The list is reloaded only when something was really deleted.
    if (m_Liste.DeleteSelected(true) > 0)
        m_Liste.LoadData(m_nIDBuchung);
}

void CVerwanteBuchungenDlg::OnOK()
{
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    // Reached only with the focus on OK; Enter elsewhere moves on and keeps the deletions
    // revocable.
    m_Liste.m_Buchung.ClearUndoList();
    CDialog::OnOK();
}

void CVerwanteBuchungenDlg::OnCancel()
{
    // Escape and the close box revert as the button does.
    m_Liste.m_Buchung.UndoChanges(false);
    CDialog::OnCancel();
}
