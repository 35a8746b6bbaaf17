// The start page's data-set commands: a new data set, the invoices posted to the debtors and
// the entertainment receipts, the exchange with a second database.
#include "fibu/BewirtungsbelegeDlg.h"
#include "fibu/DatenstammAnlegenDlg.h"
#include "fibu/DebitorenBuchen.h"
#include "fibu/FibuView.h"

namespace
{
std::function<void(int, CWnd*)>& austausch()
{
    static std::function<void(int, CWnd*)> f;
    return f;
}
} // namespace

void CFibuView::SetDatenaustausch(std::function<void(int, CWnd*)> f)
{
    austausch() = std::move(f);
}

void CFibuView::OnHinzufuegen()
{
    CDatenstammAnlegenDlg dlg;
    if (dlg.DoModal() == IDOK)
        m_ctrlDatenstamm.Fill();
}

void CFibuView::OnDebitorenBuchen()
{
    if (!datenstammOffen())
        return;
    DebitorenBuchen();
}

void CFibuView::OnDebitorenLoeschen()
{
    if (!datenstammOffen())
        return;
    DebitorenbuchungenLoeschen();
}

void CFibuView::OnBewirtung()
{
    if (!datenstammOffen())
        return;
    CBewirtungsbelegeDlg dlg;
    dlg.DoModal();
}

void CFibuView::OnExportieren()
{
    if (austausch())
        austausch()(4, this);
}

void CFibuView::OnImportieren()
{
    if (austausch())
        austausch()(5, this);
}
