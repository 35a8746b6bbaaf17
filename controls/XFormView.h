#pragma once
// CXFormView: the form view every module view derives from. It gives a dialog-template view
// the look of the dialog base: a flat background colour or a background picture, transparent
// static texts in a chosen colour, drop shadows behind chosen children (over a picture),
// easy move by dragging the empty form, and a repaint of the shadow room when it moves.

#include "controls/Picture.h"
#include "controls/XFont.h"
#include "platform/afx/View.h"

#include <vector>

class CXFormView : public CFormView
{
    DECLARE_DYNCREATE(CXFormView)

  public:
    explicit CXFormView(UINT templateId);
    ~CXFormView() override;

    void SetBackgroundColor(COLORREF color) { m_crBackground = color; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    COLORREF GetTextColor() const { return StaticTextColor; }
    COLORREF SetEditBordercolor(COLORREF color);
    COLORREF GetEditBordercolor() const { return m_crEditBorder; }
    using CWnd::SetFont;
    void SetFont(const CString& face, int size, int weight) { m_XFont.Set(face, size, weight); }
    void EnableEasyMove(int on) { m_bEasyMove = on; }
    void SetBackgroundPicture(const char* file, bool fit);
    int AddShadowWnd(CWnd* wnd);
    void OnInitialUpdate() override;
    // The size in pixels of a form template, measured in the dialog units of its own font;
    // module frames take it before their view exists. 0 x 0 for an unknown template.
    static CSize TemplateSize(UINT templateId);

    bool HasBackgroundPicture() const { return m_Picture.IsLoaded(); }
    const std::vector<CWnd*>& GetShadowWnds() const { return m_ShadowWnds; }
    CXFont* GetXFont() { return &m_XFont; }
    const CBrush& GetBackgroundBrush() const { return m_brBackground; }

    COLORREF StaticTextColor = 0;
    int FontSize = 8;

  protected:
    // For dynamic creation: the empty child form.
    CXFormView();
    void DoDataExchange(CDataExchange* dx) override;
    void init();

    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnWindowPosChanged(void* pos);
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    CBrush m_brBackground;
    COLORREF m_crBackground = 0;
    CXFont m_XFont;
    COLORREF m_crEditBorder = 0;
    int m_bEasyMove = 0;
    CPicture m_Picture;
    std::vector<CWnd*> m_ShadowWnds;
    CRect m_rcLastWindow;

    DECLARE_MESSAGE_MAP()
};
