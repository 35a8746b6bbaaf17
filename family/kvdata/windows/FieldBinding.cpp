/*
 * Carries values between a control's text and the record member behind its column. The type letter
 * of the CFeld decides how memberText formats and storeText parses, so a new letter needs a case
 * in both. After storeText a control calls commit, which lets the dialog save its records. A
 * missing table, column or member gives an empty text and stores nothing.
 */
#include "family/kvdata/windows/FieldBinding.h"

#include "core/Tabelle.h"
#include "family/kvdata/windows/DialogWithFields.h"

#include <cstdlib>

namespace
{
// The cast is not checked: T must be the type that the field's letter stands for, as in the two
// switches below.
template <typename T> T& member(const CFeld& f)
{
    return *static_cast<T*>(f.member);
}
} // namespace

void CFieldBinding::bind(CWnd& control, CTabelle* table, const char* column, int type)
{
    m_pTabelle = table;
    m_strColumn = column ? column : "";
    m_nType = type;
    // The control is still bound and shown when its parent is no field dialog; it is then just not
    // part of the dialog's Save and UpdateElements.
    if (CDialogWithFields* dialog = dialogOf(control))
        registerWith(*dialog);
    UpdateElement();
}

CDialogWithFields* CFieldBinding::dialogOf(CWnd& control)
{
    // Looks at the direct parent only; a control inside another child window gets null.
    return dynamic_cast<CDialogWithFields*>(control.GetParent());
}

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
        // Both number types go through CMoney, so a double and an amount look the same. Type 1
        // forces two decimals, while the other types pass -1.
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
        // Text without a leading number becomes 0, and what follows the digits is dropped: "12
        // Stk" stores 12.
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
    // Both switches must be on, the control's and the dialog's. Save then covers all self-saving
    // fields and registered records, not just this column.
    if (m_bAutomaticSave && dialog && dialog->m_bAutomaticSave)
        dialog->Save();
    // Runs without a save too, since the member has changed and Cancel must become available.
    kvdata::SetSpeichernAbbrechen(&control);
}
