#pragma once
// CBkDialog: the dialog base of korvdesk. One look (background colour or picture, drop
// shadows, two fonts, colours the firm's controls copy) and one behaviour (remembered
// position, Enter moves on, Escape and Cancel act only on the Cancel button, easy move,
// change and kill-focus hooks for the firm's controls).

#include "controls/Picture.h"
#include "controls/XEdit.h"
#include "controls/XFont.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"

#include <initializer_list>
#include <vector>

class CBkDialog : public CDialog, public CXHost
{
  public:
    CBkDialog(UINT templateId, CWnd* parent);
    explicit CBkDialog(CWnd* parent);
    CBkDialog(LPCTSTR templateName, CWnd* parent);
    ~CBkDialog() override;

    virtual void Show();
    void OnKillFocusHandler() override {}
    void OnChangeHandler() override {}

    void SetBackgroundColor(COLORREF color) { m_crBackground = color; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    void SetBackgroundPicture(const CString& file, bool fit);
    using CWnd::SetFont;
    void SetFont(const CString& face, int size, int weight) { m_XFont.Set(face, size, weight); }
    void SetEditFont(const CString& face, int size, int weight) { m_EditXFont.Set(face, size, weight); }
    CXFont* GetXFont() override { return &m_XFont; }
    CXFont* GetEditXFont() override { return &m_EditXFont; }
    COLORREF GetTextColor() override { return m_crText; }
    COLORREF SetEditBordercolor(COLORREF color);
    COLORREF GetEditBordercolor() override { return m_crEditBorder; }
    COLORREF SetXLinkcolor(COLORREF color);
    COLORREF GetXLinkcolor() override { return m_crXLink; }
    bool SetEditUnderline(bool underline);
    bool GetEditUnderline() override { return m_bEditUnderline; }
    void SetNoBorder(int noBorder) { m_bNoBorder = noBorder; }
    void EnableEasyMove(int easyMove) { m_bEasyMove = easyMove; }
    int AddShadowWnd(CWnd* wnd);
    // Makes an edit read as the dialog's heading: read-only and transparent, with background
    // and border in the dialog's background colour.
    void ShowAsHeading(CXEdit& title, const CString& face, int size, int weight, COLORREF text);
    void MoveCtrl(int id, int dx, int dy);
    void StrechCtrl(int id, int dx, int dy);
    // On a size message: stretches one control and moves the others by the change of the client
    // size since the last message. The first message only records the size.
    void FollowSize(int cx, int cy, int stretchId, std::initializer_list<int> moveIds);
    LRESULT ShowYourself(WPARAM, LPARAM);
    BOOL SetIconAndTitleForBalloonTip(CToolTipCtrl*, int, CString) { return TRUE; }

    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }
    const std::vector<CWnd*>& GetShadowWnds() const { return m_ShadowWnds; }

  protected:
    void Init(CWnd* parent);
    void SavePosition();
    void EnableAllCtrls(int enable);
    // Reads a picture file into `picture`, repaints `wnd` and notes the size in m_sizePicture.
    bool LoadPictureFile(const char* file, CPicture& picture, CWnd* wnd);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(void* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    void PaintControlFrames(CDC& dc);
    void OnWindowPosChanged(void* pos);
    void OnNcPaint();
    void OnShowWindow(BOOL show, UINT status);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    std::vector<CWnd*> m_ShadowWnds;
    CBrush m_brBackground;
    CXFont m_XFont;
    CXFont m_EditXFont;
    CSize m_sizeLast;
    CPicture m_Picture;
    CSize m_sizePicture;
    COLORREF m_crText = 0;
    COLORREF m_crEditBorder = 0;
    COLORREF m_crXLink = 0;
    COLORREF m_crBackground = 0;
    bool m_bEditUnderline = false;
    int m_nFontSize = 8;
    int m_bEasyMove = 0;
    int m_bNoBorder = 0;
    int m_bSavePosition = 0;
    CRect m_rcLastWindow;
    CWnd* m_pParent = nullptr;
    UINT m_nIDD = 0;
    CToolTipCtrl m_ToolTip;

    DECLARE_MESSAGE_MAP()
};
