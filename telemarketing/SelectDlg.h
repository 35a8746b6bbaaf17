#pragma once
// CSelectDlg: picks one of a few (key, text) entries. The caller adds the entries, names the
// key to preselect and the title, runs it and reads the chosen key.

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"

#include <string>
#include <utility>
#include <vector>

class CSelectDlg : public CDialog
{
  public:
    explicit CSelectDlg(CWnd* parent = nullptr);

    void AddEntry(std::string key, std::string text);
    void SetSelection(std::string key);
    CString GetSelection() const { return m_strSelection; }

    CString m_strTitle;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSelChange();
    void OnDblClk();

    std::vector<std::pair<std::string, std::string>> m_Entries;
    CString m_strSelection;
    CListBox m_List;

    DECLARE_MESSAGE_MAP()
};
