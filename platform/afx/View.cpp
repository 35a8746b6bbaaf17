/*
 * Gives a view its toolkit window, ties it to a document and routes painting, commands and
 * scrolling. Create calls the virtual createViewWindow, so a plain, scrolling or form view
 * supplies its own panel; it then attaches the panel, joins the document and sends WM_CREATE. A
 * repaint goes from OnPaint through prepareDC and OnPrepareDC to OnDraw. The view object deletes
 * itself once its window is gone, so views must be allocated with new.
 */
#include "platform/afx/View.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <cstdio>
#include <set>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace kvafx
{
// Holds a view from its constructor to its destructor; the local static is built on first use.
std::set<const CView*>& LiveViews()
{
    static std::set<const CView*> views;
    return views;
}
} // namespace kvafx

CView::CView()
{
    kvafx::LiveViews().insert(this);
}

CView::~CView()
{
    kvafx::LiveViews().erase(this);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

wxWindow* CView::createViewWindow(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
}

BOOL CView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    wxWindow* w = createViewWindow(parent->GetWx());
    if (!w)
        return FALSE;
    // Attaching binds CWnd's own destroy handler first. wxWidgets runs later bindings first, so
    // the handler below sends WM_DESTROY before CWnd's clears m_pWnd and calls PostNcDestroy,
    // which deletes the view.
    SetWx(w, true);
    SetDlgCtrlID(int(id));
    // Views hear of their end while they still stand (OnDestroy), whoever destroys the window.
    w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
        // Destroy events of child windows propagate up to here too; only the view's own counts.
        if (e.GetEventObject() == w)
            if (CWnd* view = CWnd::FromWxAttached(w))
                view->WindowProc(WM_DESTROY, 0, 0);
        e.Skip();
    });
    // Joined before WM_CREATE, so its handler can already reach the document.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    if (WindowProc(WM_CREATE, 0, 0) == -1)
    {
        if (m_pDocument)
            m_pDocument->RemoveView(this);
        // Detach drops the window from the lookup, so its destroy event no longer finds the view:
        // the failed view is not deleted here and stays with the caller.
        wxWindow* gone = Detach();
        gone->Destroy();
        return FALSE;
    }
    return TRUE;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView*, CView*)
{
    if (activate && m_pWnd && !m_pWnd->HasFocus())
        m_pWnd->SetFocus();
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    prepareDC(dc);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::PostNcDestroy()
{
    // CWnd has already cleared m_pWnd, so its destructor does not destroy the window again.
    // Nothing may touch the view after this call.
    delete this;
}

// Scrolling views

CScrollView::CScrollView() = default;

wxWindow* CScrollView::createViewWindow(wxWindow* parent)
{
    auto* w = new wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxBORDER_NONE | wxHSCROLL | wxVSCROLL);
    w->SetScrollRate(10, 10);
    return w;
}

void CScrollView::SetScrollSizes(int, SIZE total, const SIZE&, const SIZE& line)
{
    m_totalSize = CSize(total.cx, total.cy);
    m_lineSize = CSize(line.cx > 0 ? line.cx : 10, line.cy > 0 ? line.cy : 10);
    if (auto* s = dynamic_cast<wxScrolled<wxPanel>*>(m_pWnd))
    {
        s->SetScrollRate(m_lineSize.cx, m_lineSize.cy);
        s->SetVirtualSize(total.cx, total.cy);
    }
}

CPoint CScrollView::GetScrollPosition() const
{
    auto* s = dynamic_cast<wxScrolled<wxPanel>*>(m_pWnd);
    if (!s)
        return CPoint(0, 0);
    wxPoint p = s->CalcUnscrolledPosition(wxPoint(0, 0));
    return CPoint(p.x, p.y);
}

void CScrollView::ScrollToPosition(POINT point)
{
    auto* s = dynamic_cast<wxScrolled<wxPanel>*>(m_pWnd);
    if (!s)
        return;
    int ux = 1, uy = 1;
    s->GetScrollPixelsPerUnit(&ux, &uy);
    // Scroll takes whole units, so a position falls back to the step before it: at 10 pixels per
    // unit, y = 25 gives unit 2, which is 20 pixels. The test for 0 avoids a division by zero on
    // an axis that does not scroll.
    s->Scroll(ux > 0 ? point.x / ux : 0, uy > 0 ? point.y / uy : 0);
}

void CScrollView::prepareDC(CDC& dc)
{
    if (auto* s = dynamic_cast<wxScrolled<wxPanel>*>(m_pWnd); s && dc.GetWx())
        s->DoPrepareDC(*dc.GetWx());
}

// Form views

CFormView::CFormView(UINT templateId) : m_nIDHelp(templateId) {}

CFormView::CFormView(LPCTSTR templateName) : m_lpszTemplateName(templateName ? templateName : "") {}

wxWindow* CFormView::createViewWindow(wxWindow* parent)
{
    // A non-empty name wins; otherwise the numeric id decides.
    const kvafx::DialogTemplate* t = m_lpszTemplateName.IsEmpty()
                                         ? kvafx::FindDialogTemplate(int(m_nIDHelp))
                                         : kvafx::FindDialogTemplate(m_lpszTemplateName);
    if (!t)
    {
        // Every template the program names is checked at build time; a miss is a program fault.
        std::fprintf(stderr, "form template %u \"%s\" is missing\n", m_nIDHelp,
                     m_lpszTemplateName.GetString());
        return nullptr;
    }
    auto* w = static_cast<wxScrolled<wxPanel>*>(CScrollView::createViewWindow(parent));
    kvafx::ApplyTemplateFont(w, *t, m_unitX, m_unitY);
    kvafx::CreateTemplateControls(w, *t, m_unitX, m_unitY);
    CRect size = MapDialogRect(CRect(0, 0, t->cx, t->cy));
    w->SetVirtualSize(size.Width(), size.Height());
    m_totalSize = CSize(size.Width(), size.Height());
    return w;
}

BOOL CFormView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    if (!CScrollView::Create(parent, id, context))
        return FALSE;
    kvafx::ApplyControlColours(*this);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    // Fills the controls from the members before OnUpdate runs.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

CRect CFormView::MapDialogRect(const CRect& units) const
{
    return kvafx::MapDialogUnits(units, m_unitX, m_unitY);
}
