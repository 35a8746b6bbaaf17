#pragma once
// A short list to choose one entry from, in the desktop's own choice window. Without a running
// toolkit there is nobody to ask: the preselected entry is taken.

#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Wnd.h"

#include <vector>

class CChoiceDialog
{
  public:
    CChoiceDialog(const CString& caption, const CString& prompt, std::vector<CString> entries,
                  CWnd* parent = nullptr);
    virtual ~CChoiceDialog() = default;
    // IDOK with the chosen entry in GetSelection, or IDCANCEL.
    virtual INT_PTR DoModal();

    const CString& GetCaption() const { return m_caption; }
    const CString& GetPrompt() const { return m_prompt; }
    const std::vector<CString>& GetEntries() const { return m_entries; }
    // The entry chosen (before DoModal: the one to preselect); -1 for none.
    int GetSelection() const { return m_selection; }
    void SetSelection(int index)
    {
        m_selection = index >= 0 && size_t(index) < m_entries.size() ? index : -1;
    }

  private:
    CString m_caption;
    CString m_prompt;
    std::vector<CString> m_entries;
    int m_selection;
    CWnd* m_parent;
};
