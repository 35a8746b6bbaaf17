/*
 * Declares Windows-style classes for the controls a dialog uses, so dialog code can call them by
 * the Windows names. The window belongs to the CWnd base, and the classes add fields only for what
 * must be remembered beside it, such as item data or a progress range. Combo and list boxes get
 * their item handling from one shared base. Tooltips stand apart: that class is no CWnd and only
 * refers to a parent and its controls.
 */
#pragma once
// The common controls. Each stands for one toolkit control of a dialog (attached through
// DDX_Control or SubclassDlgItem) or creates its own.

#include "platform/afx/Dialog.h"

#include <vector>

enum : int
{
    BST_UNCHECKED = 0,
    BST_CHECKED = 1,
    BST_INDETERMINATE = 2,
    // Failure is -1 because 0 is a valid index, and CB_OKAY is 0 as well. Compare results with
    // CB_ERR or LB_ERR; a plain truth test would take -1 for success.
    CB_ERR = -1,
    LB_ERR = -1,
    CB_OKAY = 0,
};

class CStatic : public CWnd
{
  public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
};

class CButton : public CWnd
{
  public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
};

class CEdit : public CWnd
{
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void SetLimitText(UINT max);
    // The value goes on as unsigned, so a negative max turns into a very large limit and not into
    // 0.
    void LimitText(int max = 0) { SetLimitText(UINT(max)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
};

// What combo and list boxes share: the toolkit's item container and one data word per item.
class CItemListWnd : public CWnd
{
  public:
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int FindStringExact(int start, LPCTSTR text) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;

  protected:
    int GetItemText(int index, CString& text) const;

  private:
    // Runs parallel to the toolkit's items by index: whatever inserts, deletes or clears items
    // must change both, or the data slips to another row.
    std::vector<DWORD_PTR> m_data;
};

class CComboBox : public CItemListWnd
{
  public:
    int SetCurSel(int index);
    int GetLBText(int index, CString& text) const { return GetItemText(index, text); }
    int SelectString(int start, LPCTSTR text);
};

class CListBox : public CItemListWnd
{
  public:
    int SetCurSel(int index);
    int GetText(int index, CString& text) const { return GetItemText(index, text); }
};

class CSpinButtonCtrl : public CWnd
{
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(int lower, int upper);
    // SetRange takes full ints here, so both names do the same. In CProgressCtrl it is the short
    // SetRange that widens its values and calls SetRange32.
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
};

class CProgressCtrl : public CWnd
{
  public:
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    int SetPos(int pos);
    int GetPos() const;
    int StepIt();
    int SetStep(int step);

  private:
    // Until a range and step are set, ten steps of 10 cover the range from 0 to 100.
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 10;
};

// Tooltips of a dialog's controls. GTK shows tooltips with its own delays, so the delays
// are kept for the code that reads them back.
enum : DWORD
{
    TTS_ALWAYSTIP = 0x01,
    TTS_NOPREFIX = 0x02,
    TTS_BALLOON = 0x40,
    TTDT_AUTOMATIC = 0,
    TTDT_RESHOW = 1,
    TTDT_AUTOPOP = 2,
    TTDT_INITIAL = 3,
};
class CToolTipCtrl
{
  public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* control, LPCTSTR text);
    void UpdateTipText(LPCTSTR text, CWnd* control);
    void SetDelayTime(DWORD which, int milliseconds);
    int GetDelayTime(DWORD which) const;
    // Does nothing: the toolkit follows the mouse by itself, so callers may go on relaying their
    // messages without effect.
    void RelayEvent(void*) {}
    void Activate(BOOL active);
    // The parent pointer doubles as the mark of creation, as there is no window of its own to ask.
    BOOL IsCreated() const { return m_parent != nullptr; }
    DWORD GetStyle() const { return m_style; }
    CString GetToolText(CWnd* control) const;

  private:
    CWnd* m_parent = nullptr;
    DWORD m_style = 0;
    int m_initial = 500, m_reshow = 100, m_autopop = 5000;
    bool m_active = true;
};
