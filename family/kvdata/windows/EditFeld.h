#pragma once
// An edit bound to a column. Display types: 0 as the column is, 1 money (2 decimals), 3 a
// quantity (its own decimals), 2 a date.

#include "family/kvdata/windows/FieldBinding.h"
#include "family/kvdata/windows/FieldControls.h"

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
