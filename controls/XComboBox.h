#pragma once
// CXComboBox: the firm's combo box, with the edit's border, colours and notifications: a
// changed selection or typed text relabels the dialog's button 1 "S&peichern", enables
// button 2 and tells the dialog; the dialog hears of the focus loss 100 ms later.

#include "controls/XEdit.h"

class CXComboBox : public CComboBox, public CXColours
{
  public:
    enum
    {
        TIMER_KILLFOCUS = 136
    };

    CXComboBox();
    ~CXComboBox() override = default;

    // Shows a text without notifications; nothing when it is already shown.
    CXComboBox& operator=(const CString& text);
    void SetText(const std::string& text) { *this = CString(text); }
    CString String() const { return GetWindowText(); }
    std::string Str() const { return GetWindowText().str(); }

    void SetFont(const CString& face, int size, int weight);
    bool IsModified() const { return m_bModified; }
    // The picture drawn as the drop-down button (a bitmap resource); 0 for the usual look.
    void SetButtonBitmap(UINT id) { m_nButtonBitmap = id; }

  protected:
    BOOL OnSetFocus();
    BOOL OnSelEndOk();
    BOOL OnEditChange();
    BOOL OnKillFocus();
    void OnTimer(UINT_PTR id);
    void BindControlEvents() override;
    void markChanged();

    int m_bNotify = 1;
    bool m_bModified = false;
    CXFont m_XFont;
    UINT m_nButtonBitmap = 0;
    CString m_strLast;

    DECLARE_MESSAGE_MAP()
};
