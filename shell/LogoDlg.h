#pragma once
// CLogoDlg: the splash window shown while the program starts.

#include "controls/Picture.h"
#include "platform/afx/Dialog.h"

class CLogoDlg : public CDialog
{
  public:
    explicit CLogoDlg(CWnd* parent = nullptr);
    ~CLogoDlg() override;

    // Creates the window modeless when it does not exist yet.
    void ShowModeless();
    // Destroys the window when it exists.
    void Close();
    bool HasPicture() const { return m_pPicture != nullptr; }

  protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CPicture* m_pPicture = nullptr;
};
