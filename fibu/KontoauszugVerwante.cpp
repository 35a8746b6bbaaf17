/*
 * Opens a dialog on the booking under a right double click and reloads the statement only when
 * that dialog ends with OK.
 */
#include "fibu/Kontoauszug.h"
#include "fibu/VerwanteBuchungenDlg.h"

void CKontoauszug::OnRdblclkListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 1;
    const int item = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    const unsigned id = item >= 0 ? m_Liste.GetRowID(item) : 0;
    if (!id)
        return;
    CVerwanteBuchungenDlg dlg(this);
    dlg.m_nIDBuchung = int(id);
    if (dlg.DoModal() == IDOK)
        LoadData();
}
