/*
 * Keeps two versions of one text in step, one with placeholders and one with values. An edit in
 * the control updates the version shown, and the other is derived from it by replacing each pair
 * in the order added. The list must therefore be filled before a text is set.
 */
#include "controls/PlatzhalterEdit.h"

#include "controls/XControlSupport.h"
#include "core/Escape.h"

BEGIN_MESSAGE_MAP(CPlatzhalterEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocus)
ON_CONTROL_REFLECT_EX(EN_SETFOCUS, OnSetFocus)
END_MESSAGE_MAP()

CPlatzhalterEdit::CPlatzhalterEdit() = default;

CPlatzhalterEdit::~CPlatzhalterEdit() = default;

void CPlatzhalterEdit::AddPlaceholder(const char* placeholder, const char* value)
{
    std::string v = value ? value : "";
    // Vertical tabs are removed from the value before it is stored, so both directions of
    // replacement use the same cleaned value.
    std::erase(v, '\v');
    m_Placeholders.emplace_back(placeholder ? placeholder : "", v);
}

void CPlatzhalterEdit::textFromPlaceholders()
{
    m_strText = m_strPlaceholderText;
    // Each replacement goes on behind the inserted text: a placeholder inside its own value stays.
    for (const auto& [placeholder, value] : m_Placeholders)
        if (!placeholder.empty())
            Replace(m_strText, placeholder, value);
}

void CPlatzhalterEdit::placeholdersFromText()
{
    m_strPlaceholderText = m_strText;
    // An empty value leaves nothing to search for. Any other value is replaced wherever it occurs,
    // even where the user typed it.
    for (const auto& [placeholder, value] : m_Placeholders)
        if (!value.empty())
            Replace(m_strPlaceholderText, value, placeholder);
}

void CPlatzhalterEdit::SetPlaceholderText(std::string text)
{
    m_strPlaceholderText = std::move(text);
    textFromPlaceholders();
    show();
}

void CPlatzhalterEdit::SetMode(int showPlaceholders)
{
    // The version about to be shown is the source, and the hidden one is rebuilt from it.
    if (showPlaceholders == 1)
        textFromPlaceholders();
    else
        placeholdersFromText();
    m_nMode = showPlaceholders;
    show();
}

void CPlatzhalterEdit::show()
{
    if (!GetSafeHwnd())
        return;
    // Setting the text can raise EN_CHANGE; the flag keeps OnChange from taking that for a user's
    // edit and marking the dialog changed.
    m_bShowing = true;
    SetWindowText(m_nMode == 1 ? m_strPlaceholderText.c_str() : m_strText.c_str());
    m_bShowing = false;
    Invalidate();
}

BOOL CPlatzhalterEdit::OnChange()
{
    if (m_bShowing)
        return FALSE;
    kvx::MarkDialogChanged(*this);
    const std::string text = GetWindowText().str();
    if (m_nMode == 1)
    {
        m_strPlaceholderText = text;
        textFromPlaceholders();
    }
    else
    {
        m_strText = text;
        placeholdersFromText();
    }
    return FALSE;
}

BOOL CPlatzhalterEdit::OnKillFocus()
{
    int start = 0, end = 0;
    GetSel(start, end);
    // Only the end of the selection is kept, so OnSetFocus restores a caret without a selection.
    m_nCaret = end;
    return FALSE;
}

BOOL CPlatzhalterEdit::OnSetFocus()
{
    SetSel(m_nCaret, m_nCaret);
    return FALSE;
}
