#pragma once
// CDialogWithFields: a dialog whose controls are bound to columns of records. A bound field
// writes its record member when it is left after a change and, unless told otherwise, saves
// the registered records at once; every such write is an undoable change, so Cancel ("Abbrechen",
// enabled by the first change) undoes them in the database and OK keeps them.

#include "core/Global.h"
#include "family/kvdata/windows/FieldControls.h"

#include <string>
#include <vector>

class CDialogWithFields;

// What a bound control shares: the record and column it stands for, and how it shows them.
class CFieldBinding
{
  public:
    virtual ~CFieldBinding() = default;
    // Shows the member again.
    virtual void UpdateElement() = 0;
    // Writes the control's value into the member.
    virtual void SaveElement() = 0;
    void SetAutomaticSave(bool on) { m_bAutomaticSave = on; }
    bool GetAutomaticSave() const { return m_bAutomaticSave; }
    CTabelle* GetTabelle() const { return m_pTabelle; }
    const std::string& GetColumn() const { return m_strColumn; }

  protected:
    // Binds the column, registers the control with its field dialog and shows the member.
    void bind(CWnd& control, CTabelle* table, const char* column, int type);
    virtual void registerWith(CDialogWithFields& dialog) = 0;
    // The column's text in the control's form, and the control's text into the column.
    std::string memberText() const;
    void storeText(const std::string& text);
    // The control was left after a change: write the member and, when asked, the records.
    void commit(CWnd& control);
    static CDialogWithFields* dialogOf(CWnd& control);

    CTabelle* m_pTabelle = nullptr;
    std::string m_strColumn;
    int m_nType = 0;
    bool m_bAutomaticSave = true;
};

// An edit bound to a column. Display types: 0 as the column is, 1 money (2 decimals), 3 a
// quantity (its own decimals), 2 a date.
class CEditFeld : public CEditStandard, public CFieldBinding
{
  public:
    CEditFeld() = default;
    void Assign(CTabelle* table, const char* column, int type = 0);
    void UpdateElement() override;
    void SaveElement() override;
    bool IsChanged() const { return m_Change.Pending(); }
    void SetCursorToEnd();

  protected:
    void OnLeaveChanged() override;
    void registerWith(CDialogWithFields& dialog) override;
};

// A check box bound to a whole-number column (0 or 1).
class CEditButton : public CKvButton, public CFieldBinding
{
  public:
    CEditButton() = default;
    void Assign(CTabelle* table, const char* column);
    void UpdateElement() override;
    void SaveElement() override;

  protected:
    BOOL OnClicked();
    void registerWith(CDialogWithFields& dialog) override;
    DECLARE_MESSAGE_MAP()
};

// A combo box bound to a text column; its list holds the column's distinct values.
class CComboBoxFeld : public CComboBox, public CFieldBinding
{
  public:
    CComboBoxFeld() = default;
    void Assign(CTabelle* table, const char* column);
    // Fills the list with the distinct non-empty values of the column; their number, -1 on failure.
    int LoadData();
    void UpdateElement() override;
    void SaveElement() override;
    bool IsChanged() const { return m_Change.Pending(); }
    // Writes a change that is still being typed, as leaving the field would.
    void FlushChange();

  protected:
    BOOL OnEdited();
    BOOL OnKillFocus();
    void registerWith(CDialogWithFields& dialog) override;

    kvdata::FieldChange m_Change;
    DECLARE_MESSAGE_MAP()
};

class CDialogWithFields : public CDialog
{
  public:
    CDialogWithFields();
    explicit CDialogWithFields(UINT templateId, CWnd* parent = nullptr);
    ~CDialogWithFields() override;

    void AddEditButton(CEditButton* button);
    void AddEditFeld(CEditFeld* field);
    void AddTabelle(CTabelle* table);
    void AddComboBoxFeld(CComboBoxFeld* combo);

    // Shows every bound field again from its member.
    virtual void UpdateElements();
    // Writes the self-saving bound fields into their members and saves the registered records
    // that hold a row or have a bound field (with undo entries); 1 when every one was written.
    virtual int Save();
    // Button 1 reads "S&peichern" and button 2 is enabled.
    void SetSpeichernAbbrechen();

    CGlobal m_Global;
    std::vector<CEditButton*> m_EditButtons;
    std::vector<CEditFeld*> m_EditFelder;
    std::vector<CTabelle*> m_Tabellen;
    std::vector<CComboBoxFeld*> m_ComboBoxFelder;
    // Whether bound fields save the records by themselves when they are left.
    bool m_bAutomaticSave = true;

  protected:
    BOOL OnInitDialog() override;
    // OK: a field still being typed in is written first; the changes are kept.
    void OnOK() override;
    // Cancel: every change made through the registered records is undone, and the records are
    // read again, so their members show what the database holds.
    void OnCancel() override;
};
