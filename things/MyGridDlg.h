#pragma once
// CMyGridDlg: the rows of one table in an editable grid under a title, with two clickable
// texts. Every cell edit goes to the bound table at once with an undo record; "Speichern"
// keeps the edits, "Abbrechen" (or Escape) reverts them. When there were edits, the window
// that opened the dialog hears of it (message 1518) and can reload what it shows.

#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "family/kvdata/windows/MyGridCtrl.h"
#include "shell/BkDialog.h"

enum : UINT
{
    WM_MYGRID_CHANGED = WM_USER + 494
};

class CMyGridDlg : public CBkDialog
{
  public:
    explicit CMyGridDlg(CWnd* parent);
    ~CMyGridDlg() override;

    void SetTitle(CString text);
    // printf-style; the formatted text goes to the grid as the query, unformatted again.
    void SetQueryString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void LoadData();

    CMyGridCtrl m_Grid;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSpeichern();
    void OnSize(UINT type, int cx, int cy);
    void notify();

    CXLink m_Speichern;
    CXLink m_Abbrechen;
    CXWnd m_Title;
    CSize m_sizeLast;
    CWnd* m_pNotify = nullptr;

    DECLARE_MESSAGE_MAP()
};
