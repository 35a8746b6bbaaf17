#pragma once
// CIMFormView: the view of property administration. It shows a logo in the top right corner
// over a background picture; the work happens in the unit list, which the view creates as a
// modeless child once it is first shown and owns.

#include "controls/XFormView.h"
#include "controls/XWnd.h"

#include <memory>

class CIMListDlg;

class CIMFormView : public CXFormView
{
    DECLARE_DYNCREATE(CIMFormView)

  public:
    CIMFormView();
    ~CIMFormView() override;

    void OnInitialUpdate() override;
    CIMListDlg* GetListDlg() const { return m_pListDlg.get(); }

    CXWnd m_logo;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnWindowPosChanged(void* pos);
    // Keeps the logo 20 px from the right edge and 3 px below the top.
    void placeLogo();

    std::unique_ptr<CIMListDlg> m_pListDlg;

    DECLARE_MESSAGE_MAP()
};
