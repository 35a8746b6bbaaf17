// The two ways into the chart of accounts editor: the start page and the booking entry.
#include "fibu/FibuView.h"
#include "fibu/KontenBuchen.h"
#include "fibu/KontoEigenschaften.h"

void CFibuView::OnKontenrahmen()
{
    CKontoEigenschaften sheet("Kontenrahmen Bearbeiten", this);
    sheet.DoModal();
}

void CKontenBuchen::OnKontenrahmen()
{
    CKontoEigenschaften sheet("Kontenrahmen Bearbeiten", this);
    sheet.DoModal();
}
