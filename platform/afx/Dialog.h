#pragma once
// CDialog on a resource template: a modal top-level window (DoModal) or a modeless window,
// which is a child panel when its template has WS_CHILD or it is created inside another
// window with Create(id, parent) and a child style. Data exchange between controls and
// members runs through DoDataExchange.

#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Wnd.h"

#include <functional>

namespace kvafx
{
struct DialogTemplate;
// The owner of a message box or modal dialog that names none: the program's active
// top-level window (the one the user works in), else the main window; null when neither
// exists. A box owned by it stays in front of it under a window manager.
wxWindow* DefaultOwner();
}

class CDataExchange
{
  public:
    CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_pDlgWnd(dlg), m_bSaveAndValidate(saveAndValidate) {}
    // The toolkit window of a control; records it for Fail.
    wxWindow* PrepareCtrl(int id);
    // Stops the exchange: the last prepared control gets the focus.
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;
};

// Thrown by CDataExchange::Fail and caught by UpdateData.
struct CUserException
{
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

class CDialog : public CWnd
{
  public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // A modeless dialog: a child panel inside the parent when the template has WS_CHILD,
    // else a top-level window of its own.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    void EndDialog(int result);
    BOOL DestroyWindow() override;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void CenterWindow(CWnd* alternate = nullptr);

    UINT GetTemplateId() const { return m_nIDHelp; }
    bool IsModal() const { return m_modal; }
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }
    // The modal result; -1 while the dialog runs.
    int m_nModalResult = -1;

    // Builds the window and runs OnInitDialog; the scripted runs of tests use it directly.
    BOOL CreateForRun(bool modal);

    // Converts dialog units with the template's font.
    CRect MapDialogRect(const CRect& units) const;

  protected:
    UINT m_nIDHelp = 0;
    CString m_lpszTemplateName;
    CWnd* m_pParentWnd = nullptr;
    // Enter and Escape go on to the window around this one (a page inside a sheet).
    bool m_bKeysToParent = false;

    // Enter and Escape: Enter on a push button presses that button, elsewhere it is IDOK.
    // Returns true when the key was taken.
    bool HandleDialogKey(int key);

    DECLARE_MESSAGE_MAP()

  private:
    const kvafx::DialogTemplate* findTemplate() const;
    BOOL buildWindow(CWnd* parent, bool modal);
    void onCommandEvent(int id);
    void createControls(const kvafx::DialogTemplate& t);
    void applyControlColours();

    bool m_modal = false;
    bool m_ended = false;
    int m_result = 0;
    double m_unitX = 1.5, m_unitY = 1.625;
};
