#pragma once
// CThingsFormView: the view of the catalogue module. It shows a logo in the top right corner
// over the module's background; the work happens in the item list, which the view creates as
// a modeless child once it is first shown and owns.

#include "controls/XFormView.h"
#include "controls/XWnd.h"

#include <memory>

class CThingsListDlg;

class CThingsFormView : public CXFormView
{
    DECLARE_DYNCREATE(CThingsFormView)

  public:
    CThingsFormView();
    ~CThingsFormView() override;

    void OnInitialUpdate() override;
    CThingsListDlg* GetListDlg() const { return m_pListDlg.get(); }

    CXWnd m_logo;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnWindowPosChanged(void* pos);
    // Keeps the logo 20 px from the right edge and 3 px below the top.
    void placeLogo();

    std::unique_ptr<CThingsListDlg> m_pListDlg;

    DECLARE_MESSAGE_MAP()
};
