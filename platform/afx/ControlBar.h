#pragma once
// Bars along a frame's edges: tool bars from TOOLBAR and BITMAP resources, the status bar
// with its panes, a dialog bar made from a dialog template, and the rebar that puts bars
// side by side in the frame's top area.

#include "platform/afxbase/AfxRes.h"
#include "platform/afx/Wnd.h"

#include <vector>

class CFrameWnd;
class CBitmap;
class wxToolBar;
class wxStatusBar;

enum : DWORD
{
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
    CBRS_TOP = CBRS_ALIGN_TOP,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_GRIPPER = 0x00400000,
    CBRS_SIZE_DYNAMIC = 0x0040,
    CBRS_SIZE_FIXED = 0x0080,
    CBRS_BORDER_ANY = 0x0F00,
};

enum : DWORD
{
    TBSTYLE_FLAT = 0x0800,
    TBSTYLE_TRANSPARENT = 0x8000,
    RBS_BANDBORDERS = 0x0400,
    RBBS_GRIPPERALWAYS = 0x0080,
    RBBS_FIXEDBMP = 0x0020,
    RBBS_BREAK = 0x0001,
};

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)

  public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD style) { m_dwBarStyle = style; }
    void EnableDocking(DWORD) {}
    BOOL IsVisible() const { return IsWindowVisible(); }
    // The frame the bar belongs to; commands of its buttons go there.
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    void DetachFromFrame() { m_pDockSite = nullptr; }
    // Called when the bar moves into a rebar band.
    void SetInBand(bool inBand) { m_inBand = inBand; }
    bool IsInBand() const { return m_inBand; }

  protected:
    // Registers with the frame that is the parent.
    void attachToFrame(CWnd* parent, UINT id);

    DWORD m_dwBarStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    bool m_inBand = false;
};

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)

  public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                  UINT id = AFX_IDW_TOOLBAR);
    // The buttons of the TOOLBAR resource with their pictures from the BITMAP of the same id;
    // tool tips and status texts from the string table ("status text\ntool tip").
    BOOL LoadToolBar(UINT id);
    int GetCount() const;
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    BOOL IsButtonEnabled(UINT id) const;
    wxToolBar* GetToolBarCtrl() const;
};

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)

  public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // Panes: ID_SEPARATOR is the message pane, the others show their string when the key
    // lock they stand for is on.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    int GetCount() const { return int(m_ids.size()); }
    // Refreshes the lock indicators now (idle time does it too).
    void UpdateIndicators();

  private:
    std::vector<UINT> m_ids;
    std::vector<CString> m_texts;
};

class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)

  public:
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CRect MapDialogRect(const CRect& units) const;

  private:
    int m_defaultButton = 0;
    double m_unitX = 1.5, m_unitY = 1.625;
};

class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)

  public:
    BOOL Create(CWnd* parent, DWORD ctrlStyle = RBS_BANDBORDERS,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT id = AFX_IDW_REBAR);
    // Puts a bar into the next band, after a label when text is given.
    BOOL AddBar(CWnd* bar, LPCTSTR text = nullptr, CBitmap* background = nullptr,
                DWORD style = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    int GetBandCount() const { return int(m_bands.size()); }
    CWnd* GetBandBar(int index) const { return m_bands[size_t(index)]; }

  private:
    std::vector<CWnd*> m_bands;
};
