/*
 * Shows a column as a check box and writes it back on a click. A click is a complete change, so no
 * pending mark is kept: the member is set first and commit then saves the records from their
 * members.
 */
#include "family/kvdata/windows/EditButton.h"

#include "core/Tabelle.h"
#include "family/kvdata/windows/DialogWithFields.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CEditButton, CKvButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CEditButton::Assign(CTabelle* table, const char* column)
{
    bind(*this, table, column, 0);
}

void CEditButton::registerWith(CDialogWithFields& dialog)
{
    dialog.AddEditButton(this);
}

void CEditButton::UpdateElement()
{
    // Any number other than 0 shows as checked; an empty text, as from an unbound box, counts as
    // 0.
    SetCheck(std::atoi(memberText().c_str()) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CEditButton::SaveElement()
{
    storeText(GetCheck() == BST_CHECKED ? "1" : "0");
}

BOOL CEditButton::OnClicked()
{
    SaveElement();
    commit(*this);
    return FALSE;
}
