/*
 * Offers twelve account classes and translates between class number and combo item. Fill has to
 * run before SelectArt or GetArt, because it gives each class its item index.
 */
#include "fibu/ComboKontenart.h"

CComboKontenart::CComboKontenart()
{
    static const char* const kNamen[] = {
        "Klasse 0, Anlage- und Kapitalkonten",
        "Klasse 1, Finanz- und Privatkonten",
        "Klasse 2, Abgrenzungskonten",
        "Klasse 3, Wareneingangs- und Bestandkonten",
        "Klasse 4, Betriebliche Aufwendungen",
        "Klasse 5",
        "Klasse 6",
        "Klasse 7, Bestände an Erzeugnissen",
        "Klasse 8, Erlöskonten",
        "Klasse 9, Vortrags- statistische Konten",
        "Debitoren",
        "Kreditoren",
    };
    // The position in kNamen is the class number, so debtors are 10 and creditors 11, the values
    // KontenartAusNummer returns.
    for (int i = 0; i < 12; ++i)
        m_Arten.emplace_back(i, kNamen[i]);
}

void CComboKontenart::Fill()
{
    ResetContent();
    for (CKontenart& art : m_Arten)
        art.m_nItem = AddString(art.m_Text);
}

void CComboKontenart::SelectArt(int art)
{
    for (const CKontenart& a : m_Arten)
        if (a.m_nArt == art && a.m_nItem >= 0)
        {
            SetCurSel(a.m_nItem);
            return;
        }
    SetCurSel(-1);
}

int CComboKontenart::GetArt() const
{
    const int sel = GetCurSel();
    if (sel < 0)
        return -1;
    for (const CKontenart& a : m_Arten)
        if (a.m_nItem == sel)
            return a.m_nArt;
    return -1;
}

// 8400 gives 8, 10000 gives 10 and 70000 gives 11. 01234 gives -1 for its leading zero, as does
// any text with a non-digit.
int KontenartAusNummer(const CString& konto)
{
    const std::string n = konto.str();
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    if (n.size() == 4)
        return n[0] - '0';
    if (n.size() == 5 && n[0] != '0')
        return n[0] >= '7' ? 11 : 10;
    return -1;
}
