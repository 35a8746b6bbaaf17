#include "family/kvdata/windows/DialogWithFields.h"
#include "core/Tabelle.h"

#include <algorithm>

CDialogWithFields::CDialogWithFields() : m_Global(0) {}

CDialogWithFields::CDialogWithFields(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_Global(0)
{
}

CDialogWithFields::~CDialogWithFields() = default;

namespace
{
template <typename T> void addOnce(std::vector<T*>& list, T* item)
{
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}
} // namespace

void CDialogWithFields::AddEditButton(CEditButton* button)
{
    addOnce(m_EditButtons, button);
}

void CDialogWithFields::AddEditFeld(CEditFeld* field)
{
    addOnce(m_EditFelder, field);
}

void CDialogWithFields::AddTabelle(CTabelle* table)
{
    addOnce(m_Tabellen, table);
}

void CDialogWithFields::AddComboBoxFeld(CComboBoxFeld* combo)
{
    addOnce(m_ComboBoxFelder, combo);
}

BOOL CDialogWithFields::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Nothing to undo yet: Cancel waits for the first change.
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    return TRUE;
}

void CDialogWithFields::UpdateElements()
{
    for (CEditFeld* f : m_EditFelder)
        f->UpdateElement();
    for (CEditButton* b : m_EditButtons)
        b->UpdateElement();
    for (CComboBoxFeld* c : m_ComboBoxFelder)
        c->UpdateElement();
}

int CDialogWithFields::Save()
{
    for (CEditFeld* f : m_EditFelder)
        if (f->GetAutomaticSave())
            f->SaveElement();
    for (CEditButton* b : m_EditButtons)
        if (b->GetAutomaticSave())
            b->SaveElement();
    for (CComboBoxFeld* c : m_ComboBoxFelder)
        if (c->GetAutomaticSave())
            c->SaveElement();
    // A record is written when it holds a row or when one of the fields fills it in; one that
    // the dialog only registered would otherwise become an empty row.
    auto hasField = [this](const CTabelle* t) {
        auto bound = [t](const CFieldBinding* f) { return f->GetTabelle() == t; };
        return std::any_of(m_EditFelder.begin(), m_EditFelder.end(), bound) ||
               std::any_of(m_EditButtons.begin(), m_EditButtons.end(), bound) ||
               std::any_of(m_ComboBoxFelder.begin(), m_ComboBoxFelder.end(), bound);
    };
    int ok = 1;
    bool othersChanged = false;
    for (CTabelle* t : m_Tabellen)
    {
        if ((t->ID || hasField(t)) && !t->SaveChanged())
            ok = 0;
        othersChanged = othersChanged || t->OthersChangedRow();
    }
    // The fields show what another desk stored meanwhile, so that their old values are not
    // taken for this desk's changes at the next save.
    if (othersChanged)
        UpdateElements();
    return ok;
}

void CDialogWithFields::SetSpeichernAbbrechen()
{
    if (CWnd* save = GetDlgItem(IDOK))
        save->SetWindowText("S&peichern");
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
}

// Enter in a field gives no focus loss: what is still being typed is written here.
void CDialogWithFields::OnOK()
{
    for (CEditFeld* f : m_EditFelder)
        f->FlushChange();
    for (CComboBoxFeld* c : m_ComboBoxFelder)
        c->FlushChange();
    for (CTabelle* t : m_Tabellen)
        t->ClearUndoList();
    CDialog::OnOK();
}

void CDialogWithFields::OnCancel()
{
    std::vector<CTabelle*> changed;
    for (CTabelle* t : m_Tabellen)
        if (t->HasUndoData())
            changed.push_back(t);
    CTabelle::UndoChanges(m_Tabellen);
    for (CTabelle* t : changed)
        if (t->ID && !t->Seek(int(t->ID)))
            t->Blank();
    CDialog::OnCancel();
}
