/*
 * Shows and stores the options for customer numbers, contact events, fax entry, the share club and
 * address visibility. The constructor reads the values from m_Global, m_UserVal and the
 * application profile into members, and DoDataExchange moves them between members and controls.
 * Each handler first calls UpdateData(TRUE), which refreshes all the members, and then writes just
 * the key of its own control. Keys and stores are spelled out in both constructor and handler, so
 * a change to one needs the same change in the other.
 */
#include "addresses/AdresseEinstellungenDlg.h"
#include "addresses/resource.h"
#include "platform/win/WinApp.h"

BEGIN_MESSAGE_MAP(CAdresseEinstellungenDlg, CSettingsPage)
ON_BN_CLICKED(IDC_KUNDENNUMMERN_AUTOMATISCH, OnAutomatisch)
ON_EN_KILLFOCUS(IDC_KUNDENNUMMERN_BEGINN, OnKillfocusBeginn)
ON_EN_KILLFOCUS(IDC_KUNDENNUMMERN_WERK, OnKillfocusWerk)
ON_EN_KILLFOCUS(IDC_KUNDENNUMMERN_BEZIRK, OnKillfocusBezirk)
ON_BN_CLICKED(IDC_KONTAKTEREIGNIS_PFLICHT, OnKontaktereignis)
ON_BN_CLICKED(IDC_TELEFAX_AUTOMATISCH, OnTelefax)
ON_BN_CLICKED(IDC_AKTIENCLUB, OnAktienclub)
ON_BN_CLICKED(IDC_NUR_EIGENE_ADRESSEN, OnNurEigene)
END_MESSAGE_MAP()

CAdresseEinstellungenDlg::CAdresseEinstellungenDlg() : CSettingsPage(IDD_ADRESSE_EINSTELLUNGEN)
{
    // The members must be filled before the first exchange towards the controls, which would
    // otherwise show the defaults from the header.
    m_bAutomatisch = m_Global.GetZahl("ADRESSEN Kundennummern automatisch vergeben", 0);
    m_nBeginn = m_Global.GetZahl("ADRESSEN Kundennummern beginnen mit", 0);
    m_strWerk = m_Global.GetText("ADRESSEN Kundennummern Werk", "");
    m_strBezirk = m_Global.GetText("ADRESSEN Kundennummern Bezirk", "");
    m_bKontaktereignisPflicht = m_Global.GetZahl("ADRESSEN Kontaktereignis ist Pflicht", 0);
    // On until the user decides otherwise: a value never stored reads as 1, while the other
    // switches start at 0.
    m_bTelefaxAutomatisch = m_UserVal.GetZahl("ADRESSEN Eingabe Telefaxnummer automatisch einsetzen", 1);
    CWinApp* app = AfxGetApp();
    // Without an application object the box starts unchecked, and OnAktienclub then stores
    // nothing.
    m_bAktienclub = app ? int(app->GetProfileInt("Aktienverwaltung", "aktivieren", 0)) : 0;
    m_bNurEigeneSichtbar = m_Global.GetZahl("ADRESSEN nur eigene sichtbar", 0);
}

void CAdresseEinstellungenDlg::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_KUNDENNUMMERN_AUTOMATISCH, m_btnAutomatisch);
    DDX_Control(dx, IDC_KONTAKTEREIGNIS_PFLICHT, m_btnKontaktereignis);
    DDX_Control(dx, IDC_TELEFAX_AUTOMATISCH, m_btnTelefax);
    DDX_Control(dx, IDC_AKTIENCLUB, m_btnAktienclub);
    DDX_Control(dx, IDC_NUR_EIGENE_ADRESSEN, m_btnNurEigene);
    DDX_Check(dx, IDC_KUNDENNUMMERN_AUTOMATISCH, m_bAutomatisch);
    DDX_Text(dx, IDC_KUNDENNUMMERN_WERK, m_strWerk);
    DDX_Text(dx, IDC_KUNDENNUMMERN_BEZIRK, m_strBezirk);
    DDX_Check(dx, IDC_KONTAKTEREIGNIS_PFLICHT, m_bKontaktereignisPflicht);
    DDX_Check(dx, IDC_TELEFAX_AUTOMATISCH, m_bTelefaxAutomatisch);
    DDX_Check(dx, IDC_AKTIENCLUB, m_bAktienclub);
    DDX_Check(dx, IDC_NUR_EIGENE_ADRESSEN, m_bNurEigeneSichtbar);
    // The start number is read leniently: a field left half typed is no reason for a message
    // while the focus merely moves on.
    if (dx->m_bSaveAndValidate)
        m_nBeginn = int(GetDlgItemInt(IDC_KUNDENNUMMERN_BEGINN));
    else
        SetDlgItemInt(IDC_KUNDENNUMMERN_BEGINN, UINT(m_nBeginn));
}

BOOL CAdresseEinstellungenDlg::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    // The constructor has already loaded m_bAutomatisch, so the number fields open greyed when
    // automatic numbering is off.
    enableNumbering();
    return TRUE;
}

void CAdresseEinstellungenDlg::enableNumbering()
{
    // The labels are listed with their fields so that both grey out together.
    const int ids[] = {IDC_KUNDENNUMMERN_BEGINN,      IDC_KUNDENNUMMERN_BEGINN_TEXT, IDC_KUNDENNUMMERN_WERK,
                       IDC_KUNDENNUMMERN_WERK_TEXT,   IDC_KUNDENNUMMERN_BEZIRK,      IDC_KUNDENNUMMERN_BEZIRK_TEXT};
    for (int id : ids)
        if (CWnd* c = GetDlgItem(id))
            c->EnableWindow(m_bAutomatisch != 0);
}

void CAdresseEinstellungenDlg::OnAutomatisch()
{
    // Must come first: the store and enableNumbering both use m_bAutomatisch, which holds the
    // state before the click until this call.
    UpdateData(TRUE);
    m_Global.Set("ADRESSEN Kundennummern automatisch vergeben", m_bAutomatisch);
    enableNumbering();
}

// A field that was only passed through writes nothing.
void CAdresseEinstellungenDlg::OnKillfocusBeginn()
{
    UpdateData(TRUE);
    // An absent key reads as 0 and an empty field also gives 0, so leaving it empty creates no
    // entry; clearing a stored 500 does write 0.
    if (m_Global.GetZahl("ADRESSEN Kundennummern beginnen mit", 0) != m_nBeginn)
        m_Global.Set("ADRESSEN Kundennummern beginnen mit", m_nBeginn);
}

void CAdresseEinstellungenDlg::OnKillfocusWerk()
{
    UpdateData(TRUE);
    // After UpdateData the member already holds the new text, so the comparison has to be with the
    // stored value.
    if (m_Global.GetText("ADRESSEN Kundennummern Werk", "") != m_strWerk.str())
        m_Global.Set("ADRESSEN Kundennummern Werk", m_strWerk);
}

void CAdresseEinstellungenDlg::OnKillfocusBezirk()
{
    UpdateData(TRUE);
    if (m_Global.GetText("ADRESSEN Kundennummern Bezirk", "") != m_strBezirk.str())
        m_Global.Set("ADRESSEN Kundennummern Bezirk", m_strBezirk);
}

void CAdresseEinstellungenDlg::OnKontaktereignis()
{
    UpdateData(TRUE);
    m_Global.Set("ADRESSEN Kontaktereignis ist Pflicht", m_bKontaktereignisPflicht);
}

void CAdresseEinstellungenDlg::OnTelefax()
{
    UpdateData(TRUE);
    // Kept in m_UserVal, where the constructor reads it, and not in m_Global like its neighbours.
    m_UserVal.Set("ADRESSEN Eingabe Telefaxnummer automatisch einsetzen", m_bTelefaxAutomatisch);
}

void CAdresseEinstellungenDlg::OnAktienclub()
{
    UpdateData(TRUE);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Aktienverwaltung", "aktivieren", m_bAktienclub);
}

void CAdresseEinstellungenDlg::OnNurEigene()
{
    UpdateData(TRUE);
    m_Global.Set("ADRESSEN nur eigene sichtbar", m_bNurEigeneSichtbar);
}
