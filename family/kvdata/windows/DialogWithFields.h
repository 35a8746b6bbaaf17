#pragma once
// CDialogWithFields: a dialog whose controls are bound to columns of records. A bound field
// writes its record member when it is left after a change and, unless told otherwise, saves
// the registered records at once; every such write is an undoable change, so Cancel ("Abbrechen",
// enabled by the first change) undoes them in the database and OK keeps them.

#include "core/Global.h"
#include "family/kvdata/windows/ComboBoxFeld.h"
#include "family/kvdata/windows/EditButton.h"
#include "family/kvdata/windows/EditFeld.h"
#include "family/kvdata/windows/FieldControls.h"

#include <string>
#include <vector>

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
    // that hold a row or have a bound field (with undo entries): of a loaded row only the
    // columns changed, over what was read. 1 when every one was written; the fields show what
    // another desk stored meanwhile.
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
