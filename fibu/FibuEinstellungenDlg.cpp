/*
 * Ties ten edit fields to ten settings through one table, kFelder. A field's position there is
 * also its index in m_Werte and the template argument of its handler. The constructor loads the
 * settings into m_Werte, the data exchange carries them to the controls and back, and leaving a
 * field calls speichere with its index, which writes that one setting if it has changed.
 */
#include "fibu/FibuEinstellungenDlg.h"

#include "fibu/FibuEinstellungenRes.h"

#include <cstdlib>

// The position of an entry is its identity: moving one means renumbering the OnKillfocus entries
// of the message map, and adding one also means enlarging this array and m_Werte.
const std::array<CFibuEinstellungenDlg::Feld, 10> CFibuEinstellungenDlg::kFelder = {{
    {IDC_FIBU_EINST_PERIODE, "BUCHHALTUNG Eingabehinweis für Periode niedriger als", true},
    {IDC_FIBU_EINST_STEUERSCHLUESSEL, "BUCHHALTUNG Voreinstellung Steuerschluessel bei Lastschriftauftrag",
     true},
    {IDC_FIBU_EINST_ANLEGEN_ZUORDNEN, "BUCHHALTUNG Eigenschaft zuordnen beim Anlegen eines Mitgliedkontos",
     false},
    {IDC_FIBU_EINST_ANLEGEN_ENTFERNEN, "BUCHHALTUNG Eigenschaft entfernen beim Anlegen eines Mitgliedkontos",
     false},
    {IDC_FIBU_EINST_ANLEGEN_VORGANG, "BUCHHALTUNG Vorgang hinzufügen beim Anlegen eines Mitgliedkontos",
     false},
    {IDC_FIBU_EINST_KUENDIGEN_ZUORDNEN, "BUCHHALTUNG Eigenschaft zuordnen bei Kündigung eines Mitgliedkontos",
     false},
    {IDC_FIBU_EINST_KUENDIGEN_VORGANG, "BUCHHALTUNG Vorgang hinzufügen bei Kündigung eines Mitgliedkontos",
     false},
    {IDC_FIBU_EINST_BEWIRTUNG, "BUCHHALTUNG Kontonummer Bewirtungskosten", false},
    {IDC_FIBU_EINST_BEWIRTUNG_80, "BUCHHALTUNG Kontonummer Bewirtungskosten 80 Prozent", false},
    {IDC_FIBU_EINST_BEWIRTUNG_20, "BUCHHALTUNG Kontonummer Bewirtungskosten 20 Prozent", false},
}};

BEGIN_MESSAGE_MAP(CFibuEinstellungenDlg, CSettingsPage)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_PERIODE, OnKillfocus<0>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_STEUERSCHLUESSEL, OnKillfocus<1>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_ANLEGEN_ZUORDNEN, OnKillfocus<2>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_ANLEGEN_ENTFERNEN, OnKillfocus<3>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_ANLEGEN_VORGANG, OnKillfocus<4>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_KUENDIGEN_ZUORDNEN, OnKillfocus<5>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_KUENDIGEN_VORGANG, OnKillfocus<6>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_BEWIRTUNG, OnKillfocus<7>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_BEWIRTUNG_80, OnKillfocus<8>)
ON_EN_KILLFOCUS(IDC_FIBU_EINST_BEWIRTUNG_20, OnKillfocus<9>)
END_MESSAGE_MAP()

CFibuEinstellungenDlg::CFibuEinstellungenDlg() : CSettingsPage(IDD_FIBU_EINSTELLUNGEN)
{
    // Numbers are turned into text here so that both kinds of field share one array and one
    // DDX_Text loop. A number without a stored value starts as "0", a text as empty.
    for (size_t i = 0; i < kFelder.size(); ++i)
        m_Werte[i] = kFelder[i].zahl ? CString(std::to_string(m_Global.GetZahl(kFelder[i].key, 0)).c_str())
                                     : CString(m_Global.GetText(kFelder[i].key, "").c_str());
}

void CFibuEinstellungenDlg::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_FIBU_EINST_PERIODE_SPIN, m_ctrlPeriodeSpin);
    DDX_Control(dx, IDC_FIBU_EINST_PERIODE, m_ctrlPeriode);
    DDX_Control(dx, IDC_FIBU_EINST_STEUERSCHLUESSEL, m_ctrlSteuerschluessel);
    DDX_Control(dx, IDC_FIBU_EINST_ANLEGEN_ZUORDNEN, m_ctrlAnlegenZuordnen);
    DDX_Control(dx, IDC_FIBU_EINST_BEWIRTUNG, m_ctrlBewirtung);
    for (size_t i = 0; i < kFelder.size(); ++i)
        DDX_Text(dx, kFelder[i].id, m_Werte[i]);
}

BOOL CFibuEinstellungenDlg::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    // Must follow the base call, whose data exchange attaches the spin control to its window.
    m_ctrlPeriodeSpin.SetRange(0, 12);
    return TRUE;
}

// The numbers are read leniently: a field left empty or half typed stores 0, no message.
void CFibuEinstellungenDlg::speichere(size_t feld)
{
    // Reads all ten fields into m_Werte, although only the one at index feld is stored below.
    UpdateData(TRUE);
    const Feld& f = kFelder[feld];
    if (f.zahl)
    {
        // atoi stops at the first character that is no digit: "7x" gives 7. Comparing numbers
        // rather than texts means that "07" over a stored 7 writes nothing, just as tabbing
        // through an unchanged field does.
        const int zahl = std::atoi(m_Werte[feld].str().c_str());
        if (m_Global.GetZahl(f.key, 0) != zahl)
            m_Global.Set(f.key, zahl);
    }
    else if (m_Global.GetText(f.key, "") != m_Werte[feld].str())
        m_Global.Set(f.key, m_Werte[feld].str());
}
