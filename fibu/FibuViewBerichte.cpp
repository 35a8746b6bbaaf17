// The report commands of the bookkeeping start page.
#include "fibu/FibuView.h"
#include "fibu/GewinnVerlustDlg.h"
#include "fibu/SummenSaldenListeDlg.h"
#include "fibu/UmastzsteuervoranmeldungDlg.h"
#include "fibu/ZinsberechnungDlg.h"

// The dialog lives on the stack: DoModal returns only once it is closed, and its state is then
// gone, so each call starts afresh. The other report commands work alike.
void CFibuView::OnSummenSalden()
{
    CSummenSaldenListeDlg dlg(this);
    dlg.DoModal();
}

void CFibuView::OnUmsatzsteuer()
{
    CUmastzsteuervoranmeldungDlg dlg(this);
    dlg.DoModal();
}

void CFibuView::OnGewinnVerlust()
{
    CGewinnVerlustDlg dlg(this);
    dlg.DoModal();
}

void CFibuView::OnZinsberechnung()
{
    CZinsberechnungDlg dlg(this);
    dlg.DoModal();
}
