/*
 * Binds a combo box to a record column and fills its list with the values the column already has.
 * Typing or choosing only marks a change in m_Change; leaving the field or FlushChange takes the
 * mark, writes the text into the member and commits it. Text set by the program runs inside
 * Quietly, so that it does not count as a change by the user.
 */
#include "family/kvdata/windows/ComboBoxFeld.h"

#include "core/Tabelle.h"
#include "family/kvdata/records/Auswahlwerte.h"
#include "family/kvdata/windows/DialogWithFields.h"

#include <regex>

namespace
{
// The whole name must fit: "Genre" passes, while "Genre 2", "2Genre" and an empty name do not.
bool isColumnName(const std::string& name)
{
    static const std::regex pattern("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(name, pattern);
}
} // namespace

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
    // ResetContent also empties the edit part, so the text is remembered here and put back after
    // the list is filled.
    const CString shown = GetWindowText();
    int count = -1;
    m_Change.Quietly([&] {
        ResetContent();
        if (const auto werte = Auswahlwerte::Verschiedene(*m_pTabelle, m_strColumn))
        {
            count = 0;
            for (const std::string& wert : *werte)
                AddString(wert.c_str()), ++count;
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
    // Drops a mark left from earlier typing, since the field now shows the member again.
    m_Change.Take();
}

void CComboBoxFeld::SaveElement()
{
    // Without a control behind the object there is no text to read, and the member keeps its
    // value.
    if (GetWx())
        storeText(GetWindowText().str());
}

BOOL CComboBoxFeld::OnEdited()
{
    m_Change.Noticed(*this);
    // FALSE lets the notification go on to the parent window.
    return FALSE;
}

BOOL CComboBoxFeld::OnKillFocus()
{
    FlushChange();
    return FALSE;
}

void CComboBoxFeld::FlushChange()
{
    // Take reads and clears the mark in one step, so a focus loss that follows OnOK's flush does
    // not save a second time.
    if (!m_Change.Take())
        return;
    SaveElement();
    commit(*this);
}
