/*
 * Runs a set of pages as the tabs of one modal dialog. AddPage must come before DoModal, since
 * OnInitDialog makes the page windows from m_pages. On a change of tab the old page may refuse
 * through OnKillActive; otherwise activate marks the new page as shown and calls its OnSetActive.
 * That mark decides who takes part at the end: OK and apply call OnApply, and cancel calls
 * OnCancel, for shown pages only. The page objects stay their owners'.
 */
#include "platform/afx/PropertySheet.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>

#include <algorithm>

// CPropertyPage

CPropertyPage::CPropertyPage(UINT templateId, UINT) : CDialog(templateId)
{
    // Enter and Escape inside a page belong to the sheet around it.
    m_bKeysToParent = true;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

// Goes through the virtual OnOK, so a page that saves its data there is served by both the sheet's
// OK and its apply button.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

// Empty on purpose of the sheet's design: CDialog's version doesn't run for a page, as ending the
// dialog is up to the sheet.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

CString CPropertyPage::GetCaption() const
{
    const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(int(GetTemplateId()));
    return t ? t->caption : CString();
}

// CPropertySheet

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CDialog(UINT(0), parent), m_strCaption(caption ? caption : ""), m_nStartPage(selectPage)
{
}

CPropertySheet::~CPropertySheet()
{
    // The notebook goes with the sheet's window; the pages' objects are their owners'.
    if (m_pWnd)
    {
        wxWindow* w = m_pWnd;
        Detach();
        w->Destroy();
    }
}

INT_PTR CPropertySheet::DoModal()
{
    INT_PTR result = CDialog::DoModal();
    // The sheet's window takes the pages' windows with it; the pages must not destroy them
    // again when their objects go.
    for (CPropertyPage* page : m_pages)
        if (page->GetWx())
            page->Detach();
    if (m_tabs.GetWx())
        m_tabs.Detach();
    return result;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page)
        return;
    page->m_pSheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

// Before the notebook exists this is the start page, held to the last one: start 5 with 3 pages
// gives 2. Without pages it is -1, which GetPage turns into null.
int CPropertySheet::GetActiveIndex() const
{
    auto* book = dynamic_cast<wxNotebook*>(m_tabs.GetWx());
    if (!book)
        return std::min<int>(int(m_nStartPage), GetPageCount() - 1);
    return book->GetSelection();
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    auto* book = dynamic_cast<wxNotebook*>(m_tabs.GetWx());
    if (!GetPage(index))
        return FALSE;
    if (!book)
    {
        m_nStartPage = UINT(index);
        return TRUE;
    }
    int current = book->GetSelection();
    if (current == index)
        return TRUE;
    if (CPropertyPage* old = GetPage(current); old && !old->OnKillActive())
        return FALSE;
    // ChangeSelection, unlike SetSelection, sends no page events. The old page was therefore asked
    // by hand above, and activate has to be called here.
    book->ChangeSelection(size_t(index));
    activate(index);
    return TRUE;
}

bool CPropertySheet::OkHasFocus() const
{
    CWnd* focus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    return focus && ok && focus->GetWx() == ok->GetWx();
}

void CPropertySheet::activate(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    page->m_bShown = true;
    page->OnSetActive();
}

BOOL CPropertySheet::OnInitDialog()
{
    SetWindowText(m_strCaption);
    // Clears the marks of an earlier run, so pages not visited this time are left out of apply and
    // cancel.
    for (CPropertyPage* page : m_pages)
        page->m_bShown = false;
    auto* book = new wxNotebook(m_pWnd, wxID_ANY);
    m_tabs.Attach(book);
    for (CPropertyPage* page : m_pages)
    {
        if (!page->Create(page->GetTemplateId(), &m_tabs) || !page->GetWx())
            continue;
        book->AddPage(page->GetWx(), kvafx::ToWx(page->GetCaption()));
    }

    // The sheet has no template of its own, so its buttons are described in one built here and
    // created the way a dialog's controls are.
    kvafx::DialogTemplate buttons;
    auto button = [&buttons](int id, const char* text, bool isDefault) {
        kvafx::ControlTemplate c;
        c.kind = kvafx::ControlKind::PushButton;
        c.text = text;
        c.id = id;
        c.cx = 50;
        c.cy = 14;
        c.style = WS_VISIBLE | WS_TABSTOP;
        c.defaultButton = isDefault;
        buttons.controls.push_back(c);
    };
    button(IDOK, "OK", true);
    button(IDCANCEL, "Abbrechen", false);
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        button(ID_APPLY_NOW, "Übernehmen", false);
    double unitX = 1.5, unitY = 1.625;
    kvafx::ApplyTemplateFont(m_pWnd, buttons, unitX, unitY);
    kvafx::CreateTemplateControls(m_pWnd, buttons, unitX, unitY);
    layout();

    int start = std::min<int>(int(m_nStartPage), GetPageCount() - 1);
    if (start >= 0 && size_t(start) < book->GetPageCount())
    {
        book->ChangeSelection(size_t(start));
        activate(start);
    }
    // A veto keeps the old tab in front when its page refuses to be left. With no old page the
    // index is -1, GetPage gives null and the change goes ahead.
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
        CPropertyPage* old = GetPage(e.GetOldSelection());
        if (old && !old->OnKillActive())
            e.Veto();
    });
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) { activate(e.GetSelection()); });

    // The keyboard starts in the page, as in the window it stands for.
    if (CPropertyPage* page = GetActivePage())
        if (CWnd* first = page->GetNextDlgTabItem(nullptr))
        {
            first->SetFocus();
            // FALSE tells the dialog that the focus is already set and must stay there.
            return FALSE;
        }
    return TRUE;
}

void CPropertySheet::layout()
{
    auto* book = static_cast<wxNotebook*>(m_tabs.GetWx());
    wxSize page(0, 0);
    for (CPropertyPage* p : m_pages)
        if (p->GetWx())
            page.IncTo(p->GetWx()->GetSize());
    const int margin = 7;
    wxSize bookSize = book->CalcSizeFromPage(page);
    book->SetSize(margin, margin, bookSize.x, bookSize.y);
    int y = margin + bookSize.y + margin;
    int right = margin + bookSize.x;
    int height = 0;
    // Placed from the right edge inwards, so OK ends up leftmost. With a notebook 400 wide, right
    // starts at 407; buttons 80 wide then land at 327, 241 and 155. A sheet without the apply
    // button skips it, and "Abbrechen" takes the corner.
    const int ids[] = {ID_APPLY_NOW, int(IDCANCEL), int(IDOK)};
    for (int id : ids)
    {
        wxWindow* b = m_pWnd->FindWindow(id);
        if (!b)
            continue;
        wxSize s = b->GetSize();
        right -= s.x;
        b->Move(right, y);
        right -= 6;
        height = std::max(height, s.y);
    }
    // The tab order: pages first, then OK, "Abbrechen", "Übernehmen".
    wxWindow* previous = book;
    for (int id : {int(IDOK), int(IDCANCEL), ID_APPLY_NOW})
        if (wxWindow* b = m_pWnd->FindWindow(id))
        {
            b->MoveAfterInTabOrder(previous);
            previous = b;
        }
    m_pWnd->SetClientSize(margin + bookSize.x + margin, y + height + margin);
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd))
        top->GetParent() ? top->CentreOnParent() : top->CentreOnScreen();
}

// The active page is checked first, because it hasn't been left and so hasn't passed OnKillActive.
// The first refusal ends the loop; pages before it have been applied by then.
bool CPropertySheet::applyShownPages()
{
    if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive())
        return false;
    for (CPropertyPage* page : m_pages)
        if (page->WasShown() && !page->OnApply())
            return false;
    return true;
}

void CPropertySheet::OnOK()
{
    if (applyShownPages())
        EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow()
{
    applyShownPages();
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->WasShown())
            page->OnCancel();
    EndDialog(IDCANCEL);
}
