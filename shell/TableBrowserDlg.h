#pragma once
// CTableBrowserDlg: shows rows held in memory (read from a file before they are taken over)
// in the firm's list, with OK and Abbrechen. The caller fills m_Table before DoModal.

#include "core/Table.h"
#include "controls/XListCtrl.h"
#include "platform/afx/Dialog.h"

class CTableBrowserDlg : public CDialog
{
  public:
    explicit CTableBrowserDlg(CWnd* parent = nullptr);
    ~CTableBrowserDlg() override;

    CXListCtrl m_List;
    CTable m_Table;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
