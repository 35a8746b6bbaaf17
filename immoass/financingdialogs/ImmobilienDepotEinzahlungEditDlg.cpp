#include "immoass/financingdialogs/ImmobilienDepotEinzahlungEditDlg.h"

#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/DepotEinzahlungRes.h"
#include "immoass/financingdialogs/NextField.h"

#include <string>

BEGIN_MESSAGE_MAP(CImmobilienDepotEinzahlungEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_DE_M_JAHR, OnKillfocusMonatlich)
ON_EN_KILLFOCUS(IDC_DE_M_BETRAG, OnKillfocusMonatlich)
ON_EN_KILLFOCUS(IDC_DE_E_JAHR, OnKillfocusEinmalig)
ON_EN_KILLFOCUS(IDC_DE_E_BETRAG, OnKillfocusEinmalig)
ON_NOTIFY(UDN_DELTAPOS, IDC_DE_M_SPIN, OnSpinMonatlich)
ON_NOTIFY(UDN_DELTAPOS, IDC_DE_E_SPIN, OnSpinEinmalig)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_DE_M_LISTE, OnItemchangedMonatlich)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_DE_E_LISTE, OnItemchangedEinmalig)
ON_BN_CLICKED(IDC_DE_M_HINZUFUEGEN, OnHinzufuegenMonatlich)
ON_BN_CLICKED(IDC_DE_E_HINZUFUEGEN, OnHinzufuegenEinmalig)
ON_BN_CLICKED(IDC_DE_M_LOESCHEN, OnLoeschenMonatlich)
ON_BN_CLICKED(IDC_DE_E_LOESCHEN, OnLoeschenEinmalig)
END_MESSAGE_MAP()

namespace
{
// The arrows rest in the middle of their range, so either one always makes a step; the
// handler sets the year itself.
constexpr int kRuhe = 50;
constexpr int kLetztesJahr = 2050;

bool selectedNow(const NMHDR* hdr)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    return nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED);
}
} // namespace

CImmobilienDepotEinzahlungEditDlg::CImmobilienDepotEinzahlungEditDlg(CWnd* parent)
    : CDialog(IDD_DEPOTEINZAHLUNGEN, parent)
{
}

void CImmobilienDepotEinzahlungEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
    {
        DDX_Control(dx, s->idJahr, s->editJahr);
        DDX_Control(dx, s->idBetrag, s->editBetrag);
        DDX_Control(dx, s->idSpin, s->spin);
        DDX_Control(dx, s->idListe, s->liste);
    }
}

BOOL CImmobilienDepotEinzahlungEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nKaufjahr = m_Immobilie.Kauf.year;
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
    {
        s->zeile.ID = 0;
        s->zeile.Jahr = 0;
        s->spin.SetRange32(0, 2 * kRuhe);
        s->spin.SetPos(kRuhe);
        s->liste.Init(s->art, int(m_Immobilie.ID));
    }
    anzeigen();
    return TRUE;
}

void CImmobilienDepotEinzahlungEditDlg::zeigen(Seite& s)
{
    s.editBetrag.SetText(CString(s.zeile.Betrag.CentText(true).c_str()));
    s.editJahr.SetText(CString(std::to_string(s.zeile.Jahr).c_str()));
}

void CImmobilienDepotEinzahlungEditDlg::anzeigen()
{
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
    {
        zeigen(*s);
        s->liste.LoadData();
    }
}

void CImmobilienDepotEinzahlungEditDlg::speichern(Seite& s)
{
    CDepotEinzahlung& z = s.zeile;
    z.IDImmobilie = m_Immobilie.ID;
    z.MonatlichEinmalig = s.art;
    z.Betrag = financing::moneyFrom(s.editBetrag.GetWindowText().str());
    z.Jahr = financing::zahlFrom(s.editJahr.GetWindowText().str());
    z.SaveChanged();
    s.liste.LoadData();
    s.liste.UnselectAll();
    s.liste.SelectRowByID(z.ID);
}

void CImmobilienDepotEinzahlungEditDlg::jahrSchritt(Seite& s)
{
    const int position = s.spin.GetPos();
    s.spin.SetPos(kRuhe);
    if (position == kRuhe)
        return;
    const bool hoch = position > kRuhe;
    int& jahr = s.zeile.Jahr;
    jahr = financing::zahlFrom(s.editJahr.GetWindowText().str());
    s.zeile.Betrag = financing::moneyFrom(s.editBetrag.GetWindowText().str());
    // Below the purchase year there is nothing to step to, from 0 neither.
    if (!hoch && (jahr == m_nKaufjahr || jahr == 0))
        return;
    if (hoch && jahr >= kLetztesJahr)
        return;
    if (hoch && jahr == 0)
        jahr = m_nKaufjahr;
    else
        jahr += hoch ? 1 : -1;
    s.editJahr.SetText(CString(std::to_string(jahr).c_str()));
    speichern(s);
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

void CImmobilienDepotEinzahlungEditDlg::auswahl(Seite& s, NMHDR* hdr)
{
    GetDlgItem(s.idLoeschen)->EnableWindow(s.liste.GetSafeHwnd() && s.liste.GetSelectedCount() > 0);
    if (!selectedNow(hdr))
        return;
    MYSQL_ROW row = s.liste.GetRow(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    if (!row || !s.liste.m_DepotEinzahlung.GetData(row))
        return;
    s.zeile = &s.liste.m_DepotEinzahlung;
    zeigen(s);
}

void CImmobilienDepotEinzahlungEditDlg::hinzufuegen(Seite& s)
{
    s.zeile.ID = 0;
    s.zeile.Betrag = 0.0;
    s.zeile.Jahr = s.zeile.GetNextJahr(s.art, &m_Immobilie);
    s.editBetrag.SetText(CString());
    s.editJahr.SetText(CString(std::to_string(s.zeile.Jahr).c_str()));
    s.liste.UnselectAll();
    s.editJahr.SetFocus();
}

void CImmobilienDepotEinzahlungEditDlg::loeschen(Seite& s)
{
    if (s.liste.DeleteSelected(true) == 0)
        return;
    anzeigen();
    // Nothing is selected now and the button goes grey: the focus goes back to the list, or
    // it would be nowhere and the keyboard (Escape, Return) would reach no one.
    s.liste.SetFocus();
}

CImmobilienDepotEinzahlungEditDlg::Seite* CImmobilienDepotEinzahlungEditDlg::seiteMitFeld(CWnd* fokus)
{
    wxWindow* w = fokus ? fokus->GetWx() : nullptr;
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
        if (w && (w == s->editJahr.GetWx() || w == s->editBetrag.GetWx()))
            return s;
    return nullptr;
}

void CImmobilienDepotEinzahlungEditDlg::verlassen(Seite& s)
{
    const int jahr = financing::zahlFrom(s.editJahr.GetWindowText().str());
    const CMoney betrag = financing::moneyFrom(s.editBetrag.GetWindowText().str());
    // A written row whose fields are unchanged needs no second write, as when Return has
    // stored the side and the toolkit then reports the focus change too.
    if (s.zeile.ID && s.zeile.Jahr == jahr && s.zeile.Betrag.value == betrag.value)
        return;
    // The empty side of the opening, left without anything typed, is no deposit: a click
    // anywhere else would otherwise write a row of year 0.
    if (!s.zeile.ID && jahr == 0 && betrag.value == 0)
        return;
    speichern(s);
}

void CImmobilienDepotEinzahlungEditDlg::OnKillfocusMonatlich()
{
    verlassen(m_Monatlich);
}

void CImmobilienDepotEinzahlungEditDlg::OnKillfocusEinmalig()
{
    verlassen(m_Einmalig);
}

void CImmobilienDepotEinzahlungEditDlg::OnSpinMonatlich(NMHDR*, LRESULT* result)
{
    *result = 1;
    jahrSchritt(m_Monatlich);
}

void CImmobilienDepotEinzahlungEditDlg::OnSpinEinmalig(NMHDR*, LRESULT* result)
{
    *result = 1;
    jahrSchritt(m_Einmalig);
}

void CImmobilienDepotEinzahlungEditDlg::OnItemchangedMonatlich(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auswahl(m_Monatlich, hdr);
}

void CImmobilienDepotEinzahlungEditDlg::OnItemchangedEinmalig(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auswahl(m_Einmalig, hdr);
}

void CImmobilienDepotEinzahlungEditDlg::OnHinzufuegenMonatlich()
{
    hinzufuegen(m_Monatlich);
}

void CImmobilienDepotEinzahlungEditDlg::OnHinzufuegenEinmalig()
{
    hinzufuegen(m_Einmalig);
}

void CImmobilienDepotEinzahlungEditDlg::OnLoeschenMonatlich()
{
    loeschen(m_Monatlich);
}

void CImmobilienDepotEinzahlungEditDlg::OnLoeschenEinmalig()
{
    loeschen(m_Einmalig);
}

void CImmobilienDepotEinzahlungEditDlg::OnOK()
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        // Return leaves the field: its side is stored here, as the toolkit reports the focus
        // change of a window that is not the active one late or not at all.
        if (Seite* s = seiteMitFeld(fokus))
            verlassen(*s);
        MoveToNextField(*this);
        return;
    }
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
    {
        s->zeile.ClearUndoList();
        s->liste.m_DepotEinzahlung.ClearUndoList();
    }
    EndDialog(IDOK);
}

void CImmobilienDepotEinzahlungEditDlg::OnCancel()
{
    // The lists' deletions first, then the rows' writes, newest last written first undone.
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
        s->liste.m_DepotEinzahlung.UndoChanges(false);
    for (Seite* s : {&m_Monatlich, &m_Einmalig})
        s->zeile.UndoChanges(false);
    EndDialog(IDCANCEL);
}
