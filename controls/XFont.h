#pragma once
// The font holder of the firm's controls and of the dialog base, and what a control may ask
// of the dialog it sits in.

#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"

class CXFont
{
  public:
    // Arial, height 14, weight 400.
    CXFont();
    ~CXFont() = default;
    CXFont(const CXFont&) = delete;
    CXFont& operator=(const CXFont& other);

    // The window that receives the font when it is set.
    void Assign(CWnd* wnd) { m_pWnd = wnd; }
    // A new font of height size + 6; the assigned window gets it and redraws at once.
    void Set(const CString& face, int size, int weight);
    CFont* Font() { return &m_font; }
    const CString& GetFace() const { return m_strFace; }
    int GetSize() const { return m_nSize; }
    int GetWeight() const { return m_nWeight; }

  private:
    void create(int height);
    CFont m_font;
    CWnd* m_pWnd = nullptr;
    int m_nSize = 8;
    int m_nWeight = FW_NORMAL;
    CString m_strFace = "Arial";
};

// A dialog that lends fonts and colours to the firm's controls on it and hears their edits.
// The controls ask only a parent that is one (the dialog base is).
class CXHost
{
  public:
    virtual ~CXHost() = default;
    virtual CXFont* GetXFont() = 0;
    virtual CXFont* GetEditXFont() = 0;
    virtual COLORREF GetTextColor() = 0;
    virtual COLORREF GetEditBordercolor() = 0;
    virtual COLORREF GetXLinkcolor() = 0;
    virtual bool GetEditUnderline() = 0;
    // An edit changed its value.
    virtual void OnChangeHandler() {}
    // A changed edit lost the focus (a moment later, by its timer).
    virtual void OnKillFocusHandler() {}
};

// Controls that paint their own colours; the dialog's colour rules leave them alone.
class CXOwnColours
{
  public:
    virtual ~CXOwnColours() = default;
};
