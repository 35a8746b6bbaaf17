#pragma once
// CListDlg: a modeless window with one record list under a title. The module that made it
// keeps it, fills title and list and shows it; closing only hides it.

#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "shell/BkDialog.h"

class CListDlg : public CBkDialog
{
  public:
    explicit CListDlg(CWnd* parent);
    ~CListDlg() override;

    CXWnd m_Title;
    CMyList m_List;
    CSize m_sizeLast;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSchliessen();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
