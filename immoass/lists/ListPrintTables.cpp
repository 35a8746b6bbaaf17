#include "immoass/lists/ListPrintTables.h"

#include "immoass/lists/DruckSymbole.h"

// Our own handlers only: those of the firm's list control would act on these rows too.
BEGIN_MESSAGE_MAP(CListPrintTables, CListCtrl)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetdispinfo)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomdraw)
END_MESSAGE_MAP()

void CListPrintTables::Init()
{
    if (GetSafeHwnd())
    {
        LoadDruckSymbole(m_ImageList, 4);
        SetImageList(&m_ImageList, LVSIL_SMALL);
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
    }
}

void CListPrintTables::OnCustomdraw(NMHDR* hdr, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    if (result)
        *result = draw && draw->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
}
