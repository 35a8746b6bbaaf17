/*
 * Edits the rents of one year for a property, once for the rented and once for the self-used part,
 * together with the property's rent note. Leaving an amount, year or guarantee field saves at
 * once: speichern() moves the texts from m_Felder into m_MietJahr and m_Immobilie and writes both,
 * then anzeigen() rebuilds the fields from these records. Rents per area and totals for garages or
 * parking spaces are not stored themselves but converted into the amounts that are. As saving
 * happens during editing, OK drops the undo lists after a last save, while Cancel uses them to
 * take the changes back.
 */
#include "immoass/view/ImmobilienMietenEditDlg.h"

#include "immoass/view/FeldText.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/ObjektdatenRes.h"

#include <cmath>

// The fields that speichern() stores as typed share OnKillfocusSpeichern(). The rents per area and
// the totals have handlers of their own, because their values must be converted before the redraw
// replaces them.
BEGIN_MESSAGE_MAP(CImmobilienMietenEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_MI_JAHR, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_OBJEKT, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_PRO_GARAGE, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_PRO_STELLPLATZ, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_INDEX, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_GARANTIE, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_OBJEKT_SE, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_PRO_GARAGE_SE, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_PRO_STELLPLATZ_SE, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_INDEX_SE, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_MI_QM, OnKillfocusQm)
ON_EN_KILLFOCUS(IDC_MI_GARAGEN, OnKillfocusGaragen)
ON_EN_KILLFOCUS(IDC_MI_STELLPLAETZE, OnKillfocusStellplaetze)
ON_EN_KILLFOCUS(IDC_MI_QM_SE, OnKillfocusQmSE)
ON_EN_KILLFOCUS(IDC_MI_GARAGEN_SE, OnKillfocusGaragenSE)
ON_EN_KILLFOCUS(IDC_MI_STELLPLAETZE_SE, OnKillfocusStellplaetzeSE)
ON_EN_CHANGE(IDC_MI_MIETTEXT, OnChangeMiettext)
ON_NOTIFY(UDN_DELTAPOS, IDC_MI_JAHR_SPIN, OnDeltaposJahr)
ON_NOTIFY(UDN_DELTAPOS, IDC_MI_GARANTIE_SPIN, OnDeltaposGarantie)
ON_BN_CLICKED(IDC_MI_GARAGENMIETEN_ZUWEISEN, OnGaragenmietenZuweisen)
ON_BN_CLICKED(IDC_MI_MIETTEXT_ZUWEISEN, OnMiettextZuweisen)
END_MESSAGE_MAP()

namespace
{
using feld::betragAus;
using feld::spinMitte;
using feld::zahlAus;

// Each id here has its edit control in m_Betraege and its text in m_Felder. Year and guarantee
// have separate controls, though the guarantee's text is kept in m_Felder too.
const int kBetragIds[] = {IDC_MI_QM,       IDC_MI_OBJEKT,        IDC_MI_PRO_GARAGE,    IDC_MI_GARAGEN,
                          IDC_MI_PRO_STELLPLATZ, IDC_MI_STELLPLAETZE, IDC_MI_INDEX,     IDC_MI_QM_SE,
                          IDC_MI_OBJEKT_SE, IDC_MI_PRO_GARAGE_SE, IDC_MI_GARAGEN_SE, IDC_MI_PRO_STELLPLATZ_SE,
                          IDC_MI_STELLPLAETZE_SE, IDC_MI_INDEX_SE};

// The direction of an arrow click: +1, -1 or 0; the spin goes back to rest.
int schritt(CSpinButtonCtrl& spin)
{
    const int ruhe = spinMitte(spin);
    // The position has to be read before the spin is reset, or the result would always be 0. Only
    // the side counts: with rest at 50, both 51 and 53 give +1.
    const int position = spin.GetPos();
    spin.SetPos(ruhe);
    return position > ruhe ? 1 : position < ruhe ? -1 : 0;
}
} // namespace

CImmobilienMietenEditDlg::CImmobilienMietenEditDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_MIETEN, parent)
{
    // Indexing creates the edit controls. DoDataExchange() walks this map, so an amount field
    // without an entry here would never be attached or read.
    for (int id : kBetragIds)
        m_Betraege[id];
}

void CImmobilienMietenEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (auto& [id, edit] : m_Betraege)
    {
        DDX_Control(dx, id, edit);
        if (dx->m_bSaveAndValidate)
            m_Felder[id] = edit.GetWindowText();
        else
            edit.SetText(m_Felder[id]);
    }
    DDX_Control(dx, IDC_MI_JAHR, m_editJahr);
    DDX_Control(dx, IDC_MI_GARANTIE, m_editGarantie);
    DDX_Control(dx, IDC_MI_JAHR_SPIN, m_spinJahr);
    DDX_Control(dx, IDC_MI_GARANTIE_SPIN, m_spinGarantie);
    DDX_Control(dx, IDC_MI_MIETTEXT, m_editMiettext);
    DDX_Control(dx, IDC_MI_GARAGENMIETEN_ZUWEISEN, m_linkGaragenmieten);
    DDX_Control(dx, IDC_MI_MIETTEXT_ZUWEISEN, m_linkMiettext);
    if (dx->m_bSaveAndValidate)
    {
        m_nJahr = zahlAus(m_editJahr.GetWindowText());
        m_Felder[IDC_MI_GARANTIE] = m_editGarantie.GetWindowText();
    }
    else
    {
        // Year 0 stands for no year yet and is shown as an empty field.
        CString jahr;
        if (m_nJahr)
            jahr.Format("%d", m_nJahr);
        m_editJahr.SetText(jahr);
        m_editGarantie.SetText(m_Felder[IDC_MI_GARANTIE]);
    }
}

BOOL CImmobilienMietenEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The controls are attached by the base class call above; only then can the fields be filled
    // and the spins be set up.
    anzeigen();
    m_spinJahr.SetRange(bezugsjahr(), 2050);
    m_spinGarantie.SetRange(0, 99);
    // Both spins start at the resting position that schritt() compares with, so that a click in
    // either direction shows as a departure from it.
    for (CSpinButtonCtrl* spin : {&m_spinJahr, &m_spinGarantie})
        spin->SetPos(spinMitte(*spin));
    return TRUE;
}

void CImmobilienMietenEditDlg::anzeigen()
{
    CMietJahr& m = m_MietJahr;
    CImmobilie& i = m_Immobilie;
    m_nJahr = m.Jahr;
    m_Felder[IDC_MI_GARANTIE].Format("%d", m.MietgarantieJahre);
    // The rented area is the living area less the self-used part. With 100 and 20 it is 80, so a
    // rent of 640 shows as 8 per unit of area. An area of 0 leaves the field empty instead of
    // dividing by it.
    const double vermietet = i.Wohnflaeche.value - i.FlaecheSelbstgenutzt.value;
    m_Felder[IDC_MI_QM] = vermietet != 0 ? CString(CMoney(m.Objekt.value / vermietet).CentText()) : CString();
    m_Felder[IDC_MI_OBJEKT] = CString(CMoney(m.Objekt.value).CentText(true));
    m_Felder[IDC_MI_PRO_GARAGE] = CString(CMoney(m.ProGarage.value).CentText(true));
    // Totals are worked out from the amount for one: 50 per garage and 2 rented garages show 100.
    m_Felder[IDC_MI_GARAGEN] =
        CString(CMoney(m.ProGarage.value * i.GetAnzahlGarageVermietet()).CentText(true));
    m_Felder[IDC_MI_PRO_STELLPLATZ] = CString(CMoney(m.ProStellplatz.value).CentText(true));
    m_Felder[IDC_MI_STELLPLAETZE] =
        CString(CMoney(m.ProStellplatz.value * i.GetAnzahlStellplatzVermietet()).CentText(true));
    m_Felder[IDC_MI_INDEX] = CString(CMoney(m.IndexProzent.value).CentText(true));
    const double selbst = i.FlaecheSelbstgenutzt.value;
    m_Felder[IDC_MI_QM_SE] =
        selbst != 0 ? CString(CMoney(m.Objekt_Selbstgenutzt.value / selbst).CentText()) : CString();
    m_Felder[IDC_MI_OBJEKT_SE] = CString(CMoney(m.Objekt_Selbstgenutzt.value).CentText(true));
    m_Felder[IDC_MI_PRO_GARAGE_SE] = CString(CMoney(m.ProGarage_Selbstgenutzt.value).CentText(true));
    m_Felder[IDC_MI_GARAGEN_SE] =
        CString(CMoney(m.ProGarage_Selbstgenutzt.value * i.AnzahlGarageSelbstgenutzt).CentText(true));
    m_Felder[IDC_MI_PRO_STELLPLATZ_SE] = CString(CMoney(m.ProStellplatz_Selbstgenutzt.value).CentText(true));
    m_Felder[IDC_MI_STELLPLAETZE_SE] =
        CString(CMoney(m.ProStellplatz_Selbstgenutzt.value * i.AnzahlStellplatzSelbstgenutzt).CentText(true));
    m_Felder[IDC_MI_INDEX_SE] = CString(CMoney(m.IndexProzent_Selbstgenutzt.value).CentText(true));
    // A record without a year gets a suggested one. It stands only in the field at first and
    // reaches the record with the next speichern().
    if (m_nJahr == 0)
        m_nJahr = i.GetNextNewMietJahr();
    UpdateData(FALSE);

    auto freigeben = [this](std::initializer_list<int> ids, bool an) {
        for (int id : ids)
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(an);
    };
    freigeben({IDC_MI_PRO_GARAGE, IDC_MI_GARAGEN}, i.GetAnzahlGarageVermietet() != 0);
    freigeben({IDC_MI_PRO_STELLPLATZ, IDC_MI_STELLPLAETZE}, i.GetAnzahlStellplatzVermietet() != 0);
    // The area is cut to whole units for this test: 0.5 becomes 0 and keeps the three fields
    // locked.
    freigeben({IDC_MI_QM_SE, IDC_MI_OBJEKT_SE, IDC_MI_INDEX_SE}, std::trunc(selbst) != 0);
    freigeben({IDC_MI_PRO_GARAGE_SE, IDC_MI_GARAGEN_SE}, i.GetAnzahlGarageSelbstgenutzt() != 0);
    freigeben({IDC_MI_PRO_STELLPLATZ_SE, IDC_MI_STELLPLAETZE_SE}, i.GetAnzahlStellplatzSelbstgenutzt() != 0);
    m_editMiettext.SetText(i.Miettext);
}

// With felderLesen false the caller has already read the controls and may have put a computed
// amount into m_Felder; reading again would overwrite it with the old text on screen. The rents
// per area and the totals are not looked at here, so a handler must convert them first or set the
// stored amount afterwards.
void CImmobilienMietenEditDlg::speichern(bool felderLesen)
{
    if (felderLesen)
        UpdateData(TRUE);
    CMietJahr& m = m_MietJahr;
    m.MietgarantieJahre = zahlAus(m_Felder[IDC_MI_GARANTIE]);
    m.IndexProzent = betragAus(m_Felder[IDC_MI_INDEX]);
    m.Jahr = m_nJahr;
    m.Objekt = betragAus(m_Felder[IDC_MI_OBJEKT]);
    m.ProGarage = betragAus(m_Felder[IDC_MI_PRO_GARAGE]);
    m.ProStellplatz = betragAus(m_Felder[IDC_MI_PRO_STELLPLATZ]);
    m.IndexProzent_Selbstgenutzt = betragAus(m_Felder[IDC_MI_INDEX_SE]);
    m.Objekt_Selbstgenutzt = betragAus(m_Felder[IDC_MI_OBJEKT_SE]);
    m.ProGarage_Selbstgenutzt = betragAus(m_Felder[IDC_MI_PRO_GARAGE_SE]);
    m.ProStellplatz_Selbstgenutzt = betragAus(m_Felder[IDC_MI_PRO_STELLPLATZ_SE]);
    // The row is tied to the property before it is written.
    m.IDImmobilie = m_Immobilie.ID;
    m.SaveChanged();
    m_Immobilie.Miettext = m_editMiettext.GetWindowText().str();
    m_Immobilie.SaveChanged();
}

void CImmobilienMietenEditDlg::markChanged()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

void CImmobilienMietenEditDlg::OnKillfocusSpeichern()
{
    speichern();
    anzeigen();
}

void CImmobilienMietenEditDlg::OnKillfocusQm()
{
    UpdateData(TRUE);
    const double vermietet = m_Immobilie.Wohnflaeche.value - m_Immobilie.FlaecheSelbstgenutzt.value;
    // A rent of 8 per unit of area on 80 rented units becomes a rent of 640, which is the amount
    // stored.
    m_Felder[IDC_MI_OBJEKT] = CString(CMoney(betragAus(m_Felder[IDC_MI_QM]) * vermietet).CentText(true));
    // The computed rent is only in m_Felder, not yet in its control, hence no second read.
    speichern(false);
    anzeigen();
}

void CImmobilienMietenEditDlg::OnKillfocusQmSE()
{
    UpdateData(TRUE);
    m_Felder[IDC_MI_OBJEKT_SE] = CString(
        CMoney(betragAus(m_Felder[IDC_MI_QM_SE]) * m_Immobilie.FlaecheSelbstgenutzt.value).CentText(true));
    speichern(false);
    anzeigen();
}

// Turns a typed total into the amount for one. einzeln refers to a field of m_MietJahr, so the
// assignment changes the record directly. A divisor of 0 keeps the amount as it was, and the
// redraw replaces the typed total.
void CImmobilienMietenEditDlg::ausGesamt(int id, CMoney& einzeln, double teiler)
{
    UpdateData(TRUE);
    speichern(false);
    if (teiler != 0)
    {
        // This has to come after speichern(), which sets the same field from the old text for one
        // unit. A total of 150 for 3 garages gives 50 each, written by a second save.
        einzeln = betragAus(m_Felder[id]) / teiler;
        m_MietJahr.SaveChanged();
    }
    anzeigen();
}

void CImmobilienMietenEditDlg::OnKillfocusGaragen()
{
    // The rented garages are all garages less the self-used ones; 5 and 2 give a divisor of 3.
    ausGesamt(IDC_MI_GARAGEN, m_MietJahr.ProGarage,
              double(m_Immobilie.AnzahlGarage - m_Immobilie.AnzahlGarageSelbstgenutzt));
}

void CImmobilienMietenEditDlg::OnKillfocusStellplaetze()
{
    ausGesamt(IDC_MI_STELLPLAETZE, m_MietJahr.ProStellplatz,
              double(m_Immobilie.AnzahlStellplatz - m_Immobilie.AnzahlStellplatzSelbstgenutzt));
}

void CImmobilienMietenEditDlg::OnKillfocusGaragenSE()
{
    ausGesamt(IDC_MI_GARAGEN_SE, m_MietJahr.ProGarage_Selbstgenutzt, double(m_Immobilie.AnzahlGarageSelbstgenutzt));
}

void CImmobilienMietenEditDlg::OnKillfocusStellplaetzeSE()
{
    ausGesamt(IDC_MI_STELLPLAETZE_SE, m_MietJahr.ProStellplatz_Selbstgenutzt,
              double(m_Immobilie.AnzahlStellplatzSelbstgenutzt));
}

void CImmobilienMietenEditDlg::OnChangeMiettext()
{
    markChanged();
}

void CImmobilienMietenEditDlg::OnDeltaposJahr(NMHDR*, LRESULT* result)
{
    *result = 1;
    const int richtung = schritt(m_spinJahr);
    UpdateData(TRUE);
    // The reference year is the lower limit: from there a step down, or no step at all, changes
    // and saves nothing.
    if (m_nJahr == bezugsjahr() && richtung <= 0)
        return;
    // An empty year starts at the reference year, whichever arrow was clicked.
    m_nJahr = m_nJahr == 0 ? bezugsjahr() : m_nJahr + richtung;
    // The new year must be in its control before speichern() reads the controls, or the old one
    // would come back.
    UpdateData(FALSE);
    speichern();
    markChanged();
}

void CImmobilienMietenEditDlg::OnDeltaposGarantie(NMHDR*, LRESULT* result)
{
    *result = 1;
    const int richtung = schritt(m_spinGarantie);
    // Stores what was typed so far and redraws it, so the step counts from the number in the field
    // and other pending entries survive the redraw.
    speichern();
    anzeigen();
    // The step itself shows in the field and is stored by the next save.
    int jahre = zahlAus(m_Felder[IDC_MI_GARANTIE]) + richtung;
    // The count stays within 0 to 99: a step up from 99 and a step down from 0 leave it unchanged.
    jahre = jahre < 0 ? 0 : jahre > 99 ? 99 : jahre;
    m_Felder[IDC_MI_GARANTIE].Format("%d", jahre);
    m_editGarantie.SetText(m_Felder[IDC_MI_GARANTIE]);
    markChanged();
}

void CImmobilienMietenEditDlg::OnGaragenmietenZuweisen()
{
    // Entries still in the fields are saved before the selection opens. Leaving the selection
    // without OK assigns nothing, but this save remains.
    speichern();
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Garagen-/Stellplatzmieten zuweisen";
    if (dlg.DoModal() == IDOK)
        m_Immobilie.GaragenmietenAnAuswahl();
}

void CImmobilienMietenEditDlg::OnMiettextZuweisen()
{
    // The rent note has no save of its own on losing focus, so this call brings the typed text
    // into the record before it is assigned.
    speichern();
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten den Hinweistext zur Miete zuweisen";
    if (dlg.DoModal() == IDOK)
        m_Immobilie.MiettextAnAuswahl();
}

void CImmobilienMietenEditDlg::OnOK()
{
    // Enter arrives here from any field. Unless the OK button itself has the focus, it moves on to
    // the next field, and leaving the current one triggers that field's own save.
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    speichern();
    // The earlier saves are now final, so their undo entries are dropped before closing.
    m_MietJahr.ClearUndoList();
    m_Immobilie.ClearUndoList();
    EndDialog(IDOK);
}

void CImmobilienMietenEditDlg::OnCancel()
{
    // Leaving a field has already written to both records, so closing alone would keep the
    // changes; each record takes back its own.
    m_Immobilie.UndoChanges(false);
    m_MietJahr.UndoChanges(false);
    EndDialog(IDCANCEL);
}
