/*
 * Binds an edit control to a record column. When the field is left after a change, OnLeaveChanged
 * brings the input into its full form, stores it in the member and commits it to the dialog.
 * UpdateElement goes the other way and shows the member again.
 */
#include "family/kvdata/windows/EditFeld.h"

#include "core/Tabelle.h"
#include "family/kvdata/windows/DialogWithFields.h"
#include "family/kvdata/windows/FieldInput.h"

void CEditFeld::Assign(CTabelle* table, const char* column, int type)
{
    bind(*this, table, column, type);
    // Only a field that shows the column as it is gets the column's limit; types 1 to 3 show a
    // formatted text.
    if (table && column && type == 0)
        LimitToColumn(this, *table, column);
}

void CEditFeld::registerWith(CDialogWithFields& dialog)
{
    dialog.AddEditFeld(this);
}

void CEditFeld::UpdateElement()
{
    SetText(memberText().c_str());
    // Must follow SetText, so that nothing stays marked as changed after the member is shown.
    m_Change.Take();
}

void CEditFeld::SaveElement()
{
    if (GetWx())
        storeText(GetWindowText().str());
}

void CEditFeld::SetCursorToEnd()
{
    const int n = GetWindowText().GetLength();
    SetSel(n, n);
}

// A date or an amount is completed first; a date that is none keeps the member as it was.
void CEditFeld::OnLeaveChanged()
{
    const CFeld* f = m_pTabelle ? m_pTabelle->GetFeld(m_strColumn) : nullptr;
    if (f && f->type == 'D')
    {
        CDatum today;
        today.Today();
        auto done = kvdata::CompleteDatum(GetWindowText().str(), today);
        if (!done)
        {
            AfxMessageBox("Ungültiges Datum", MB_OK | MB_ICONEXCLAMATION);
            // Leaves before SaveElement and commit, so neither the member nor the records change
            // and the typed text stays in the field.
            return;
        }
        SetText(done->c_str());
    }
    else if (f && (f->type == 'm' || f->type == 'd') && m_nType != 0)
        SetText(kvdata::FormatMoneyInput(GetWindowText().str()).c_str());
    // Reads the window text again, so the completed form must be in the field by now.
    SaveElement();
    commit(*this);
}
