#pragma once
// Views: the windows that show a document inside its frame. CView draws in OnDraw,
// CScrollView scrolls a larger drawing, CFormView holds a dialog template as a child panel
// whose controls report to the view.

#include "platform/afx/Document.h"
#include "platform/afx/Wnd.h"

class CDC;

enum : int
{
    MM_TEXT = 1,
};

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

  public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Creates the view's window inside the parent (its frame) and joins the context's document.
    virtual BOOL Create(CWnd* parent, UINT id, CCreateContext* context);

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC*, void* info = nullptr) { (void)info; }
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}

    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    // Set by the document when the view joins it.
    CDocument* m_pDocument = nullptr;

  protected:
    // The toolkit window of the view, made inside the parent's window.
    virtual wxWindow* createViewWindow(wxWindow* parent);
    // Moves a paint context to the scrolled origin.
    virtual void prepareDC(CDC&) {}
    void OnPaint();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)

  public:
    CScrollView();

    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = SIZE{0, 0},
                        const SIZE& line = SIZE{0, 0});
    CSize GetTotalSize() const { return m_totalSize; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT point);

  protected:
    wxWindow* createViewWindow(wxWindow* parent) override;
    void prepareDC(CDC& dc) override;

    CSize m_totalSize;
    CSize m_lineSize;
};

class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)

  public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);

    BOOL Create(CWnd* parent, UINT id, CCreateContext* context) override;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    // Converts dialog units with the template's font.
    CRect MapDialogRect(const CRect& units) const;
    UINT GetTemplateId() const { return m_nIDHelp; }

  protected:
    wxWindow* createViewWindow(wxWindow* parent) override;

    UINT m_nIDHelp = 0;
    CString m_lpszTemplateName;
    double m_unitX = 1.5, m_unitY = 1.625;
};
