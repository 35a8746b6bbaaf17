#include "fibu/ComboKontenart.h"

#include "fibu/KontoEigenschaften.h"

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
    for (int i = 0; i < 12; ++i)
        m_Arten.push_back({CKontenart(i, kNamen[i]), -1});
}

void CComboKontenart::Fill()
{
    ResetContent();
    for (CKontenartEintrag& e : m_Arten)
        e.item = AddString(e.art.m_Text);
}

void CComboKontenart::SelectArt(int art)
{
    for (const CKontenartEintrag& e : m_Arten)
        if (e.art.m_nArt == art && e.item >= 0)
        {
            SetCurSel(e.item);
            return;
        }
    SetCurSel(-1);
}

int CComboKontenart::GetArt() const
{
    const int sel = GetCurSel();
    if (sel < 0)
        return -1;
    for (const CKontenartEintrag& e : m_Arten)
        if (e.item == sel)
            return e.art.m_nArt;
    return -1;
}

BEGIN_MESSAGE_MAP(CEditFiedlsText, CEditStandard)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocusSave)
END_MESSAGE_MAP()

BOOL CEditFiedlsText::OnKillFocusSave()
{
    // Stored whether or not the text changed; the page is the only parent these edits have.
    if (auto* page = dynamic_cast<CPageKonto*>(GetParent()))
        page->SaveKonto();
    return TRUE;
}
