#include "family/kvdata/windows/DialogWithFields.h"
#include "core/Tabelle.h"
#include "family/kvdata/windows/FieldInput.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

// ---- binding

void CFieldBinding::bind(CWnd& control, CTabelle* table, const char* column, int type)
{
    m_pTabelle = table;
    m_strColumn = column ? column : "";
    m_nType = type;
    if (CDialogWithFields* dialog = dialogOf(control))
        registerWith(*dialog);
    UpdateElement();
}

CDialogWithFields* CFieldBinding::dialogOf(CWnd& control)
{
    return dynamic_cast<CDialogWithFields*>(control.GetParent());
}

namespace
{
template <typename T> T& member(const CFeld& f)
{
    return *static_cast<T*>(f.member);
}

bool isColumnName(const std::string& name)
{
    static const std::regex pattern("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(name, pattern);
}
} // namespace

std::string CFieldBinding::memberText() const
{
    const CFeld* f = m_pTabelle ? m_pTabelle->GetFeld(m_strColumn) : nullptr;
    if (!f || !f->member)
        return std::string();
    switch (f->type)
    {
    case 'S':
        return member<std::string>(*f);
    case 's':
        return member<CString>(*f).str();
    case 'i':
        return std::to_string(member<int>(*f));
    case 'u':
        return std::to_string(member<unsigned>(*f));
    case 'n':
        return std::to_string(member<CNumber>(*f).Long());
    case 'd':
    case 'm': {
        CMoney amount(f->type == 'd' ? member<double>(*f) : member<CMoney>(*f).value);
        if (m_nType == 3)
            return amount.Short(-1, true);
        return amount.Str(m_nType == 1 ? 2 : -1, true);
    }
    case 'D':
        return member<CDatum>(*f).Str(DATUM_STANDARD);
    default:
        return std::string();
    }
}

void CFieldBinding::storeText(const std::string& text)
{
    const CFeld* f = m_pTabelle ? m_pTabelle->GetFeld(m_strColumn) : nullptr;
    if (!f || !f->member)
        return;
    switch (f->type)
    {
    case 'S':
        member<std::string>(*f) = text;
        break;
    case 's':
        member<CString>(*f) = text.c_str();
        break;
    case 'i':
        member<int>(*f) = std::atoi(text.c_str());
        break;
    case 'u':
        member<unsigned>(*f) = unsigned(std::strtoul(text.c_str(), nullptr, 10));
        break;
    case 'n':
        member<CNumber>(*f) = std::atol(text.c_str());
        break;
    case 'd':
        member<double>(*f) = CMoney::Parse(text.c_str());
        break;
    case 'm':
        member<CMoney>(*f) = CMoney::Parse(text.c_str());
        break;
    case 'D':
        member<CDatum>(*f) = CString(text.c_str());
        break;
    default:
        break;
    }
}

void CFieldBinding::commit(CWnd& control)
{
    CDialogWithFields* dialog = dialogOf(control);
    if (m_bAutomaticSave && dialog && dialog->m_bAutomaticSave)
        dialog->Save();
    kvdata::SetSpeichernAbbrechen(&control);
}

// ---- edit

void CEditFeld::Assign(CTabelle* table, const char* column, int type)
{
    bind(*this, table, column, type);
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
            return;
        }
        SetText(done->c_str());
    }
    else if (f && (f->type == 'm' || f->type == 'd') && m_nType != 0)
        SetText(kvdata::FormatMoneyInput(GetWindowText().str()).c_str());
    SaveElement();
    commit(*this);
}

// ---- check box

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

// ---- combo box

BEGIN_MESSAGE_MAP(CComboBoxFeld, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, OnEdited)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnEdited)
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

void CComboBoxFeld::Assign(CTabelle* table, const char* column)
{
    bind(*this, table, column, 0);
}

void CComboBoxFeld::registerWith(CDialogWithFields& dialog)
{
    dialog.AddComboBoxFeld(this);
}

int CComboBoxFeld::LoadData()
{
    if (!m_pTabelle || !isColumnName(m_strColumn))
        return -1;
    const CString shown = GetWindowText();
    int count = -1;
    m_Change.Quietly([&] {
        ResetContent();
        std::string sql = "SELECT DISTINCT " + m_strColumn + " FROM " + m_pTabelle->GetFullTableName() +
                          " WHERE " + m_strColumn + "<>'' ORDER BY " + m_strColumn;
        if (MYSQL_RES* res = m_pTabelle->Query(sql.c_str()))
        {
            count = 0;
            while (MYSQL_ROW row = m_pTabelle->FetchRow(res))
                AddString(row[0] ? row[0] : ""), ++count;
            m_pTabelle->FreeResult(res);
        }
        if (GetWindowText() != shown)
            SetWindowText(shown);
    });
    return count;
}

void CComboBoxFeld::UpdateElement()
{
    const CString text = memberText().c_str();
    m_Change.Quietly([&] {
        if (GetWindowText() != text)
            SetWindowText(text);
    });
    m_Change.Take();
}

void CComboBoxFeld::SaveElement()
{
    if (GetWx())
        storeText(GetWindowText().str());
}

BOOL CComboBoxFeld::OnEdited()
{
    m_Change.Noticed(*this);
    return FALSE;
}

BOOL CComboBoxFeld::OnKillFocus()
{
    FlushChange();
    return FALSE;
}

void CComboBoxFeld::FlushChange()
{
    if (!m_Change.Take())
        return;
    SaveElement();
    commit(*this);
}

// ---- the dialog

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
    for (CTabelle* t : m_Tabellen)
        if ((t->ID || hasField(t)) && !t->Save())
            ok = 0;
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
