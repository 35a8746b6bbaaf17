/*
 * Joins a button control with CFieldBinding, so that a check box loads, stores and saves its
 * column in the same way as the text fields do.
 */
#pragma once
// A check box bound to a whole-number column (0 or 1).

#include "family/kvdata/windows/FieldBinding.h"
#include "family/kvdata/windows/FieldControls.h"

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
