#pragma once
// kvData's field controls. Those that carry a per-user element right look the level up when
// they are attached (by their control id and the template id of their dialog); a user below it
// finds the control disabled and its command refused. The edits tell their dialog about a
// user's change: button 1 reads "S&peichern" and button 2 (Cancel) is enabled.

#include "platform/afx/Controls.h"

#include <map>
#include <string>

class CTabelle;
class wxKeyEvent;

namespace kvdata
{
// The template id of the dialog that holds a control; 0 when it sits in none.
UINT DialogIdOf(const CWnd* control);
// Looks up the control's required level and hands it to the window layer.
void ApplyElementRights(CWnd& control);
// The window layer asks the logged-in user's level and the elementrights table from now on.
void InstallRightsSources();
// The control's dialog gets "S&peichern" on its button 1 and its button 2 enabled, each only
// when it exists.
void SetSpeichernAbbrechen(CWnd* control);
// Whether the control holds the keyboard focus: only then is a text change the user's.
bool HasFocus(const CWnd& control);
// Gives the focus to the control after this one in the tab order of its dialog.
void MoveToNextControl(CWnd& control);

// A field's change as the user makes it. Texts the program shows (data exchange, completion)
// do not count; a change relabels the dialog's buttons at once and is taken once, when the field
// is left.
class FieldChange
{
  public:
    // A change notification of the control.
    void Noticed(CWnd& control);
    // Runs `show` (which sets the control's text) without counting what it changes.
    template <typename F> void Quietly(F show)
    {
        const bool was = m_bSetting;
        m_bSetting = true;
        show();
        m_bSetting = was;
    }
    bool Pending() const { return m_bChanged; }
    // True once per change.
    bool Take()
    {
        const bool changed = m_bChanged;
        m_bChanged = false;
        return changed;
    }

  private:
    bool m_bChanged = false;
    bool m_bSetting = false;
};
} // namespace kvdata

class CKvButton : public CButton
{
  public:
    CKvButton() = default;
    CToolTipCtrl m_ToolTip;
    bool m_bToolTip = false;

  protected:
    void BindControlEvents() override { kvdata::ApplyElementRights(*this); }
};

// The plain text edit of a field dialog.
class CEditStandard : public CEdit
{
  public:
    CEditStandard() = default;
    CString m_strOld;
    int m_nRights = 1;

    // Shows a text without counting it as the user's change.
    void SetText(const CString& text);
    // Completes and writes a change that is still being typed, as leaving the field would.
    void FlushChange();

  protected:
    void BindControlEvents() override;
    // Called for every character typed; false swallows it.
    virtual bool OnTypedChar(char32_t) { return true; }
    // Return comes to OnTypedChar before the dialog, instead of pressing its default button.
    virtual bool TakesReturn() const { return false; }
    BOOL OnChange();
    BOOL OnKillFocus();
    // The field is left after a change: a derived edit completes what was typed.
    virtual void OnLeaveChanged() {}

    kvdata::FieldChange m_Change;

    DECLARE_MESSAGE_MAP()

  private:
    friend struct CEditStandardKeys;
};

// An edit holds no more characters than the text column it stands for stores, so nothing
// typed is cut off when it is written. Columns of other types leave the edit as it is.
void LimitToColumn(CWnd* edit, const CTabelle& table, const char* column);

// An amount: takes digits, the decimal comma and a sign; shown in the German form when left.
class CEditMoney : public CEditStandard
{
  public:
    CEditMoney() = default;
    // The amount with `decimals` decimals; 0 shows an empty field when `showZero` is false.
    void SetMoney(double amount, int decimals = 2, bool showZero = true);
    // The amount read by the German rule ("1.234,50" -> 1234.5).
    double GetMoney() const;

  protected:
    bool OnTypedChar(char32_t ch) override;
    void OnLeaveChanged() override;
};

// A date: takes digits and points; completed to "dd.mm.yyyy" when left ("1.2." is this year's).
class CEditDatum : public CEditStandard
{
  public:
    CEditDatum() = default;

  protected:
    bool OnTypedChar(char32_t ch) override;
    void OnLeaveChanged() override;
};

// A text that expands the logged-in user's abbreviations (table autokorrektur) as a word ends.
// Return moves to the next field unless the multi-line flag is set.
class CEditAutokorrektur : public CEditStandard
{
  public:
    CEditAutokorrektur() = default;
    bool m_bMultiLine = false;
    void SetMultiLine(bool on) { m_bMultiLine = on; }
    // The entries, code -> text; read from the table when first needed.
    void SetEntries(std::map<std::string, std::string> entries);

  protected:
    bool OnTypedChar(char32_t ch) override;
    bool TakesReturn() const override { return !m_bMultiLine; }
    void loadEntries();

    std::map<std::string, std::string> m_Entries;
    bool m_bLoaded = false;
};

// A read-only line of text that the dialog fills ("Konto: %s %s").
class CShowText : public CEdit
{
  public:
    CShowText() = default;
    void Show(const CString& text);
    int m_nRights = 8;

  protected:
    void BindControlEvents() override;
};

// A picture button with its tooltip: normal, pressed, focused and disabled pictures.
class CClickField : public CButton
{
  public:
    CClickField() = default;
    // Bitmap resource ids; 0 leaves a state to the normal picture.
    BOOL SetBitmaps(UINT normal, UINT pressed = 0, UINT focused = 0, UINT disabled = 0);
    void SetToolTipText(const CString& text);
    CString GetToolTipText() const { return m_strToolTip; }

  protected:
    void BindControlEvents() override;
    void applyLook();

    UINT m_nBitmaps[4] = {0, 0, 0, 0};
    CString m_strToolTip;
};

// A combo box over one column (or column expression) of a table: each entry keeps its row ID.
class CComboBoxBasis : public CComboBox
{
  public:
    CComboBoxBasis() = default;
    // `target` (may be null) receives the chosen text on every selection; `where` and
    // `order` are conditions and orders of the program's own, never user text.
    void Init(CTabelle* table, const char* column, CString* target = nullptr, const char* where = "",
              const char* order = "");
    // Fills the entries; the number of entries, -1 when the query failed.
    int LoadData();
    // Selects the entry with exactly that text; no selection when there is none.
    BOOL Select(const CString& text);
    // The row ID of the chosen entry; 0 without a selection.
    unsigned GetSelectedID() const;
    BOOL SelectID(unsigned id);

  protected:
    void BindControlEvents() override;
    BOOL OnSelChange();

    CTabelle* m_pTabelle = nullptr;
    std::string m_strColumn, m_strWhere, m_strOrder;
    CString* m_pTarget = nullptr;

    DECLARE_MESSAGE_MAP()
};
