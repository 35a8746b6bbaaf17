#pragma once
// A small modal window that shows a picture scaled to its client area.

#include "platform/afx/Dialog.h"
#include "platform/image/Image.h"

class CPicturePreviewDlg : public CDialog
{
  public:
    explicit CPicturePreviewDlg(CWnd* parent = nullptr);

    CImage m_image;

  protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
