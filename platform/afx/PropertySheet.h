#pragma once
// Property sheets: a modal dialog with a notebook of pages and the buttons OK, "Abbrechen"
// and, unless PSH_NOAPPLYNOW is set, "Übernehmen". Each page is a child dialog built from its
// own template, whose caption is the tab's text. OK (also Enter) asks every page that was shown
// to apply, in the order of the tabs; the first that refuses keeps the sheet open. Cancel (also
// Escape and the close box) tells every page that was shown to cancel.

#include "platform/afx/Dialog.h"

#include <vector>

constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr int ID_APPLY_NOW = 0x3021;

class CPropertySheet;
class wxBookCtrlEvent;

class CPropertyPage : public CDialog
{
  public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // The tab comes to the front; FALSE is not asked for by the sheet.
    virtual BOOL OnSetActive();
    // The page is to be left for another tab; FALSE keeps it in front.
    virtual BOOL OnKillActive();
    // OK or "Übernehmen" on the sheet: calls OnOK; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    // Neither closes anything: the sheet does.
    void OnOK() override;
    void OnCancel() override;

    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The text of the page's tab: the template's caption.
    CString GetCaption() const;
    // Whether the page has come to the front since the sheet opened.
    bool WasShown() const { return m_bShown; }

  private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    bool m_bShown = false;
};

class CPropertySheet : public CDialog
{
  public:
    struct Header
    {
        DWORD dwFlags = 0;
    };

    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // After the run the pages' windows are gone with the sheet's; the page objects stay.
    INT_PTR DoModal() override;
    // Pages stay the caller's; the tabs follow the order of the calls.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    // The notebook of the tabs; no window before the sheet runs.
    CWnd* GetTabControl() { return &m_tabs; }
    // The sheet's OK button has the focus: the pages' rule for saving.
    bool OkHasFocus() const;

    Header m_psh;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnApplyNow();

    DECLARE_MESSAGE_MAP()

  private:
    // Every page that was shown applies; false when one refused.
    bool applyShownPages();
    void activate(int index);
    void layout();

    CString m_strCaption;
    UINT m_nStartPage = 0;
    std::vector<CPropertyPage*> m_pages;
    CWnd m_tabs;
};
