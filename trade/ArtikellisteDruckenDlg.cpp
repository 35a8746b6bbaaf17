#include "trade/ArtikellisteDruckenDlg.h"
#include "family/kvhandel/records/ArtikellistePdf.h"
#include "trade/ArtikellisteDruckenRes.h"

CArtikellisteDruckenDlg::CArtikellisteDruckenDlg(CWnd* parent) : CDialog(IDD_ARTIKELLISTE_DRUCKEN, parent) {}

void CArtikellisteDruckenDlg::OnOK()
{
    CArtikellistePdf liste;
    // The kit has already said why nothing was written; the user may try again or cancel.
    if (!liste.MakePdfFile("Artikelliste", true))
        return;
    CDialog::OnOK();
}
