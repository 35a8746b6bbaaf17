#pragma once
// The colour picker of the desktop. Tests script it like a file picker.

#include "platform/afx/Wnd.h"

class CColorDialog
{
  public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_color; }
    void SetCurrentColor(COLORREF color) { m_color = color; }

  private:
    COLORREF m_color;
    CWnd* m_parent;
};
