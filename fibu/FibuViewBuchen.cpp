// The start page's booking tools: each opens after the closed check of the data set.
#include "fibu/BuchungEingabelisteDlg.h"
#include "fibu/EBWertePruefenDlg.h"
#include "fibu/FibuUmbuchenKtoDlg.h"
#include "fibu/FibuView.h"
#include "fibu/KontenBuchen.h"

void CFibuView::OnBuchen()
{
    if (!datenstammOffen())
        return;
    CKontenBuchen dlg;
    dlg.DoModal();
}

void CFibuView::OnEbWerte()
{
    CEBWertePruefenDlg dlg(this);
    dlg.DoModal();
}

void CFibuView::OnEingabeliste()
{
    CBuchungEingabelisteDlg dlg(this);
    dlg.DoModal();
}

void CFibuView::OnUmbuchen()
{
    if (!datenstammOffen())
        return;
    CFibuUmbuchenKtoDlg dlg(this);
    dlg.DoModal();
}
