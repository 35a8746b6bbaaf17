#pragma once
// A combo box bound to a text column; its list holds the column's distinct values.

#include "family/kvdata/windows/FieldBinding.h"
#include "family/kvdata/windows/FieldControls.h"
#include "platform/afx/Controls.h"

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
