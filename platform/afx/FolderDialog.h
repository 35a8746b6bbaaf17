#pragma once
// The desktop's folder picker; the chosen folder is the path name. Tests script it like a file
// picker.

#include "platform/afx/FileDialog.h"

class CFolderDialog : public CFileDialog
{
  public:
    explicit CFolderDialog(LPCTSTR folder = nullptr, CWnd* parent = nullptr);
    INT_PTR DoModal() override;

  private:
    CWnd* m_pParent;
};
