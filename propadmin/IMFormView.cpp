/*
 * Fills the view and opens the unit list on it. DoDataExchange binds the logo control;
 * OnInitialUpdate then loads the pictures, titles the document with the database name, maximizes
 * the frame and creates the list. placeLogo runs last there and again after every change of the
 * window position, so the logo follows the right edge.
 */
#include "propadmin/IMFormView.h"

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/resource.h"

IMPLEMENT_DYNCREATE(CIMFormView, CXFormView)

BEGIN_MESSAGE_MAP(CIMFormView, CXFormView)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CIMFormView::CIMFormView() : CXFormView(UINT(IDD_IMFORMVIEW)) {}

// The list goes before the logo and the form it lies on.
CIMFormView::~CIMFormView()
{
    m_pListDlg.reset();
}

void CIMFormView::DoDataExchange(CDataExchange* dx)
{
    CXFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_IM_LOGO, m_logo);
}

void CIMFormView::OnInitialUpdate()
{
    if (auto logo = kvafx::FindResourceFile("pictures/Immobilienadministration.bmp"))
        m_logo.SetBackgroundPicture(logo->c_str());
    CXFormView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        if (CDatenbank* db = GetDefaultDatabase())
            doc->SetTitle(db->GetName().c_str());
    if (auto background = kvafx::FindResourceFile("pictures/Things.jpg"))
        SetBackgroundPicture(background->c_str(), false);
    if (CFrameWnd* frame = GetParentFrame())
        frame->ShowWindow(SW_SHOWMAXIMIZED);
    SetBackgroundColor(0xFFFFFF);
    // OnInitialUpdate can run again on the same view; the test then keeps the existing list and
    // its state.
    if (!m_pListDlg)
    {
        m_pListDlg = std::make_unique<CIMListDlg>(this);
        m_pListDlg->EnableEasyMove(1);
        m_pListDlg->ShowWindow(SW_SHOWNORMAL);
    }
    placeLogo();
}

void CIMFormView::OnWindowPosChanged(void* pos)
{
    CXFormView::OnWindowPosChanged(pos);
    placeLogo();
}

void CIMFormView::placeLogo()
{
    // Position messages can arrive before DoDataExchange has bound the logo; there is nothing to
    // place then.
    if (!m_logo.GetWx() || !GetWx())
        return;
    CRect client;
    GetClientRect(&client);
    CRect logo;
    m_logo.GetWindowRect(&logo);
    // In a client area 1000 wide, a logo of 200 gets its left edge at 1000 - 200 - 20 = 780.
    // SWP_NOSIZE makes the two zeros for the size irrelevant.
    m_logo.SetWindowPos(nullptr, client.Width() - logo.Width() - 20, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
