#include "addresses/ComboAdressVerbindung.h"

BEGIN_MESSAGE_MAP(CComboAdressVerbindung, CRightsComboBox)
ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetfocus)
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillfocus)
END_MESSAGE_MAP()

void CComboAdressVerbindung::Fill()
{
    ResetContent();
    for (const std::string& text : m_AdressVerbindungText.GetTexts())
        AddString(text.c_str());
    Invalidate();
}

void CComboAdressVerbindung::fillKeepingText()
{
    // Emptying the list must not take the shown word with it.
    const CString text = GetWindowText();
    Fill();
    SetWindowText(text);
}

BOOL CComboAdressVerbindung::OnSetfocus()
{
    // Words added in another window meanwhile appear.
    fillKeepingText();
    return FALSE;
}

BOOL CComboAdressVerbindung::OnKillfocus()
{
    const CString text = GetWindowText();
    if (!text.IsEmpty())
    {
        m_AdressVerbindungText.Add(text.str());
        fillKeepingText();
    }
    return FALSE;
}
