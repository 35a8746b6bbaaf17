/*
 * Shows the pages of a print layout and lets the user reorder them and switch their printing. Init
 * binds the page record, adds the columns and prepares the layout's pages; the rows come with
 * LoadData. Selecting a row copies it into m_ImmoPages, and the moves act on that record, so a
 * page has to be selected first. Changes made here are followed by a reload, because the symbols
 * and the order come from the query.
 */
#include "immoass/lists/ListPages.h"

#include "immoass/lists/DruckSymbole.h"
#include "immoass/property/LayoutAbfragen.h"
#include "family/kvdata/windows/KvApp.h"

// Our own handlers only: those of the firm's list control would act on these rows too.
BEGIN_MESSAGE_MAP(CListPages, CListCtrl)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetdispinfo)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomdraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemchanged)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kMoveUp = 30079;
constexpr UINT kMoveDown = 30011;
// Text of a page that the chosen output form lacks.
constexpr COLORREF kGrey = 0xBEBEBE;
} // namespace

CListPages::CListPages()
{
    // The user is read once, when the list is constructed.
    m_ImmoPages.SetOwnerID(CKvApp::GetCurrentUserID());
}

CListPages::~CListPages()
{
    ReleaseResult();
}

void CListPages::Init(int idLayout, CWnd* owner)
{
    m_nLayout = idLayout;
    m_pOwner = owner;
    if (GetSafeHwnd())
    {
        LoadDruckSymbole(m_ImageList, 4);
        SetImageList(&m_ImageList, LVSIL_SMALL);
        // Created once, however often Init runs, and not without an owner window; that is why
        // OnItemchanged asks IsCreated before it sets the tip.
        if (!m_Hinweis.IsCreated() && owner && m_Hinweis.Create(owner))
            m_Hinweis.AddTool(this, "");
    }
    SetTabelle(m_ImmoPages);
    AddPicColumn("PrintSymbol");
    AddColumn("Seite", 210, "Title", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_ImmoPages.Init(unsigned(idLayout));
}

void CListPages::LoadData(int idLayout)
{
    m_nLayout = idLayout;
    SetTabelle(m_ImmoPages);
    LoadQuery(immolayout::SeitenListe(m_ImmoPages, idLayout, m_nPDF != 0));
}

// Finds the page again by its id, since its row number may differ after the reload. The old marks
// are cleared first so that only this page ends up selected.
void CListPages::reselect(unsigned id)
{
    LoadData(m_nLayout);
    UnselectAll();
    SelectRowByID(id);
}

void CListPages::MoveUp()
{
    reselect(m_ImmoPages.MoveUp(unsigned(m_nLayout)));
}

void CListPages::MoveDown()
{
    reselect(m_ImmoPages.MoveDown(unsigned(m_nLayout)));
}

void CListPages::PrintAll()
{
    // Copied before the switch and the reload, because OnItemchanged can overwrite m_ImmoPages
    // while the list changes.
    const unsigned id = m_ImmoPages.ID;
    m_ImmoPages.SelectAll(unsigned(m_nLayout));
    reselect(id);
}

void CListPages::PrintNone()
{
    const unsigned id = m_ImmoPages.ID;
    m_ImmoPages.SelectNone(unsigned(m_nLayout));
    reselect(id);
}

void CListPages::AfterDelete(const std::vector<int>&)
{
    LoadData(m_nLayout);
}

void CListPages::OnCustomdraw(NMHDR* hdr, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    if (result)
        *result = CDRF_DODEFAULT;
    if (!draw)
        return;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
    {
        // Windows sends the per-row stage handled below only if this first stage asks for it.
        if (result)
            *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    MYSQL_ROW row = GetRow(int(draw->nmcd.dwItemSpec));
    // A row with symbol 2 or 3 is grey even when its page is switched on; one with 0 or 1 is grey
    // only if its title has no template.
    if (row && (GetTabelle()->GetIntField(row, "PrintSymbol") > 1 ||
                !CImmoPages::HatVorlage(GetTabelle()->GetField(row, "Title"))))
        draw->clrText = kGrey;
}

void CListPages::OnItemchanged(NMHDR* hdr, LRESULT* result)
{
    const int item = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    const bool selected = GetSelectedCount() > 0;
    if (m_pOwner)
    {
        if (CWnd* up = m_pOwner->GetDlgItem(kMoveUp))
            up->EnableWindow(selected && item > 0);
        // With three rows, item 0 enables only down (1 < 3) and item 2 only up (3 < 3 fails).
        if (CWnd* down = m_pOwner->GetDlgItem(kMoveDown))
            down->EnableWindow(selected && item + 1 < GetCount());
    }
    if (result)
        *result = 0;
    if (selected && item >= 0)
        m_ImmoPages.GetData(GetRow(item));
    if (m_Hinweis.IsCreated())
        m_Hinweis.UpdateTipText(
            selected && !CImmoPages::HatVorlage(m_ImmoPages.Title) ? CImmoPages::kKeineVorlage : "", this);
}

void CListPages::OnClick(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    MYSQL_ROW row = DruckSymbolGeklickt(*this, hdr);
    if (!row)
        return;
    m_ImmoPages.GetData(row);
    // The stored flag is flipped rather than PrintSymbol, which can also be 2 or 3.
    m_ImmoPages.Drucken = m_ImmoPages.Drucken ? 0 : 1;
    // Only the switch is written, over the row as the list read it.
    m_ImmoPages.UpdateChanged();
    LoadData(m_nLayout);
}

void CListPages::OnDblclk(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
}
