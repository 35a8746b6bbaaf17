/*
 * Sets up the module's view on its first update: pictures, a maximised frame and then the item
 * list, laid over the background. The list is built once and kept. After that, position changes
 * drive the layout: each one places the logo anew and lets the list take the new height.
 */
#include "things/ThingsFormView.h"

#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "things/ThingsListDlg.h"
#include "things/resource.h"

IMPLEMENT_DYNCREATE(CThingsFormView, CXFormView)

BEGIN_MESSAGE_MAP(CThingsFormView, CXFormView)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CThingsFormView::CThingsFormView() : CXFormView(UINT(IDD_THINGS_VIEW)) {}

// The list goes before the logo and the form it lies on.
CThingsFormView::~CThingsFormView()
{
    m_pListDlg.reset();
}

void CThingsFormView::DoDataExchange(CDataExchange* dx)
{
    CXFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_THINGS_LOGO, m_logo);
}

void CThingsFormView::OnInitialUpdate()
{
    if (auto logo = kvafx::FindResourceFile("pictures/Things.bmp"))
        m_logo.SetBackgroundPicture(logo->c_str());
    CXFormView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        doc->SetTitle("");
    if (auto background = kvafx::FindResourceFile("pictures/Things.jpg"))
        SetBackgroundPicture(background->c_str(), false);
    if (CFrameWnd* frame = GetParentFrame())
        frame->ShowWindow(SW_SHOWMAXIMIZED);
    SetBackgroundColor(RGB(255, 255, 255));
    // A repeated initial update keeps the existing list with its state.
    if (!m_pListDlg)
    {
        m_pListDlg = std::make_unique<CThingsListDlg>(this);
        AddShadowWnd(m_pListDlg.get());
        m_pListDlg->EnableEasyMove(1);
        m_pListDlg->ShowWindow(SW_SHOW);
    }
    placeLogo();
    m_pListDlg->FitToOwner();
}

void CThingsFormView::OnWindowPosChanged(void* pos)
{
    CXFormView::OnWindowPosChanged(pos);
    placeLogo();
    // Position changes can arrive while the view is still being created, before there is a list.
    if (m_pListDlg && m_pListDlg->GetWx())
        m_pListDlg->FitToOwner();
}

void CThingsFormView::placeLogo()
{
    if (!m_logo.GetWx() || !GetWx())
        return;
    CRect client, logo;
    GetClientRect(&client);
    m_logo.GetWindowRect(&logo);
    // A client 1000 px wide and a logo of 200 put it at x = 780.
    m_logo.SetWindowPos(nullptr, client.Width() - logo.Width() - 20, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
