#include "immoass/financingdialogs/HypoRechnerDlg.h"

#include <algorithm>

#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/financingdialogs/HypoListDlg.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"

#include <algorithm>

CHypoRechnerDlg::CHypoRechnerDlg(CWnd* parent) : CBkDialog(IDD_HYPO_RECHNER, parent)
{
    SetBackgroundColor(RGB(211, 218, 225));
}

CHypoRechnerDlg::~CHypoRechnerDlg()
{
    // The panels go before the host's window.
    m_pInputDlg.reset();
    m_pListDlg.reset();
}

CRect CHypoRechnerDlg::moduleArea() const
{
    CRect area;
    CWnd* main = kvafx::MainFrame();
    if (!main || !main->GetWx())
        return area;
    main->GetClientRect(&area);
    main->ClientToScreen(&area);
    return area;
}

BOOL CHypoRechnerDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // Without the picture the background colour stays.
    if (auto picture = kvafx::FindResourceFile("pictures/FinanzCalcBackground.jpg"))
        SetBackgroundPicture(CString(picture->c_str()), false);

    m_pListDlg = std::make_unique<CHypoListDlg>(this);
    AddShadowWnd(m_pListDlg.get());
    m_pListDlg->m_pErwerber = m_pErwerber;

    m_pInputDlg = std::make_unique<CHypoInputDlg>(this);
    AddShadowWnd(m_pInputDlg.get());
    m_pInputDlg->m_pImmobilie = m_pImmobilie;

    m_pListDlg->m_pInputDlg = m_pInputDlg.get();
    m_pInputDlg->m_pListDlg = m_pListDlg.get();
    m_pListDlg->SetImmobilie(m_pImmobilie);

    const CRect area = moduleArea();
    if (!area.IsRectEmpty())
        SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER);
    PlaceChildren();
    m_pListDlg->SelectDarlehen();
    return TRUE;
}

void CHypoRechnerDlg::PlaceChildren()
{
    // Child panels in the host's own pixels: no screen coordinates that a window manager could
    // make wrong.
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW;
    // The loan form stands right beside the list, which is as wide as its font makes it.
    int inputLeft = 350;
    if (m_pListDlg && m_pListDlg->GetSafeHwnd())
    {
        m_pListDlg->SetWindowPos(nullptr, 20, 60, 0, 0, flags);
        CRect list;
        m_pListDlg->GetWindowRect(&list);
        inputLeft = std::max(inputLeft, 20 + list.Width());
    }
    if (m_pInputDlg && m_pInputDlg->GetSafeHwnd())
    {
        m_pInputDlg->SetWindowPos(nullptr, inputLeft, 60, 0, 0, flags);
        m_pInputDlg->CreateTilgDlg();
    }
}
