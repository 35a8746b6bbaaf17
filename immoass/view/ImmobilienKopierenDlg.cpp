#include "immoass/view/ImmobilienKopierenDlg.h"

#include "core/Escape.h"
#include "family/kvdata/records/ZiffernText.h"
#include "immoass/property/EinheitKopieren.h"
#include "immoass/view/FeldText.h"
#include "immoass/view/NebenkostenRes.h"
#include "immoass/financingdialogs/NextField.h"

#include <vector>

BEGIN_MESSAGE_MAP(CImmobilienKopierenDlg, CDialog)
ON_BN_CLICKED(IDC_IK_ANLEGEN, OnAnlegen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IK_LISTE, OnItemchangedListe)
ON_EN_KILLFOCUS(IDC_IK_FLAECHE, OnKillfocusFlaeche)
ON_EN_KILLFOCUS(IDC_IK_PREIS, OnKillfocusPreis)
ON_EN_SETFOCUS(IDC_IK_PREIS, OnSetfocusPreis)
END_MESSAGE_MAP()

namespace
{
const int kWerbungskostenRadios[] = {IDC_IK_WK_KEINE, IDC_IK_WK_GLEICH, IDC_IK_WK_FLAECHE, IDC_IK_WK_PREIS};

double preis(CImmobilie& i)
{
    return i.KaufpreisNurObjekt().value + i.Sanierungskosten().value;
}
} // namespace

CImmobilienKopierenDlg::CImmobilienKopierenDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_KOPIEREN, parent) {}

void CImmobilienKopierenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IK_ANZAHL, m_editAnzahl);
    DDX_Control(dx, IDC_IK_START, m_editStart);
    DDX_Control(dx, IDC_IK_ANZAHL_SPIN, m_spinAnzahl);
    DDX_Control(dx, IDC_IK_START_SPIN, m_spinStart);
    DDX_Control(dx, IDC_IK_FLAECHE, m_editFlaeche);
    DDX_Control(dx, IDC_IK_PREIS, m_editPreis);
    DDX_Control(dx, IDC_IK_LISTE, m_Liste);
    DDX_Radio(dx, IDC_IK_WK_KEINE, m_nWerbungskosten);
    if (dx->m_bSaveAndValidate)
    {
        m_nAnzahl = feld::zahlAus(m_editAnzahl.GetWindowText());
        m_nStart = unsigned(std::max(0, feld::zahlAus(m_editStart.GetWindowText())));
        m_strFlaeche = m_editFlaeche.GetWindowText();
        m_strPreis = m_editPreis.GetWindowText();
    }
    else
    {
        m_editAnzahl.SetText(CString(Format("%d", m_nAnzahl).c_str()));
        m_editStart.SetText(CString(Format("%u", m_nStart).c_str()));
        m_editFlaeche.SetText(m_strFlaeche);
        m_editPreis.SetText(m_strPreis);
    }
}

BOOL CImmobilienKopierenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Quelle = &m_Immobilie;
    m_spinAnzahl.SetRange(1, 99);
    m_spinStart.SetRange(1, 99);
    m_Liste.Init();
    m_Liste.LoadData(int(m_Quelle.ID), 0, 0);
    std::string vorher, nachher;
    const int stellen = ParseReverseInDigitsAndStrings(m_Quelle.Einheit, vorher, nachher);
    m_nStart = stellen > 0
                   ? unsigned(std::strtoul(m_Quelle.Einheit.substr(vorher.size(), size_t(stellen)).c_str(),
                                           nullptr, 10)) +
                         1
                   : 1;
    m_spinAnzahl.SetPos(m_nAnzahl);
    m_spinStart.SetPos(int(m_nStart));
    UpdateData(FALSE);
    return TRUE;
}

bool CImmobilienKopierenDlg::neueEinheit() const
{
    return m_nErsteID != 0 && m_Immobilie.ID >= m_nErsteID && m_Immobilie.ID <= m_nLetzteID;
}

void CImmobilienKopierenDlg::felderFreigeben(bool an)
{
    for (int id : kWerbungskostenRadios)
        GetDlgItem(id)->EnableWindow(an);
    // The source's own area and price are no step: its rents and costs would be replaced by none.
    const bool einheit = an && neueEinheit();
    m_editFlaeche.EnableWindow(einheit);
    m_editPreis.EnableWindow(einheit);
}

void CImmobilienKopierenDlg::ladeListe()
{
    m_bLaedt = true;
    m_Liste.LoadData(int(m_Quelle.ID), int(m_nErsteID), int(m_nLetzteID));
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(m_Immobilie.ID);
    m_bLaedt = false;
}

void CImmobilienKopierenDlg::OnAnlegen()
{
    UpdateData(TRUE);
    for (int id : {IDC_IK_ANLEGEN, IDC_IK_ANZAHL, IDC_IK_START, IDC_IK_ANZAHL_SPIN, IDC_IK_START_SPIN})
        GetDlgItem(id)->EnableWindow(FALSE);
    if (m_nAnzahl < 1 ||
        !m_Immobilie.EinheitenAnlegen(unsigned(m_nAnzahl), int(m_nStart), m_nErsteID, m_nLetzteID, false))
    {
        m_nErsteID = m_nLetzteID = 0;
        return;
    }
    m_Liste.LoadData(int(m_Quelle.ID), int(m_nErsteID), int(m_nLetzteID));
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(m_nErsteID);
    GotoDlgCtrl(&m_editFlaeche);
}

void CImmobilienKopierenDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    if (m_bLaedt || m_bEnde || !m_Liste.GetSafeHwnd())
        return;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    if (nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
        if (MYSQL_ROW row = m_Liste.GetRow(nm->iItem))
        {
            CImmobilie zeile;
            if (zeile.GetData(row))
            {
                m_Immobilie = &zeile;
                zeigeEinheit();
            }
        }
    felderFreigeben(m_Liste.GetSelectedCount() == 1);
}

void CImmobilienKopierenDlg::zeigeEinheit()
{
    m_strPreis = CString(CMoney(preis(m_Immobilie)).Text());
    m_strFlaeche = CString(CMoney(m_Immobilie.Wohnflaeche.value).Text());
    m_editPreis.SetText(m_strPreis);
    m_editFlaeche.SetText(m_strFlaeche);
}

void CImmobilienKopierenDlg::EinheitSchritt()
{
    if (m_bEnde || !neueEinheit())
        return;
    UpdateData(TRUE);
    CImmobilie& e = m_Immobilie;
    CImmobilie& q = m_Quelle;
    // The unit as this desk read it: only the columns scaled here are written, and only while
    // the row still holds what was read, so another desk's work on the unit stays.
    CImmobilie gelesen;
    gelesen = &e;
    const double neuerPreis = feld::betragAus(m_strPreis);
    e.Wohnflaeche = feld::betragAus(m_strFlaeche);
    const double quellPreis = preis(q);
    double faktor = 0;
    if (quellPreis != 0)
    {
        faktor = neuerPreis / quellPreis;
        for (CMoney CImmobilie::*teil :
             {&CImmobilie::KpGrund, &CImmobilie::KpAltbau, &CImmobilie::KpAussenanlagen,
              &CImmobilie::KpNeubau, &CImmobilie::KpNeubauGewerbe, &CImmobilie::Sanierung,
              &CImmobilie::Denkmal, &CImmobilie::KpErhaltungsaufwand, &CImmobilie::BauzeitzinsenBetrag})
            (e.*teil).value = (q.*teil).value * faktor;
    }
    // Without the source's area there is nothing to scale by: amounts per area are taken as they are.
    const double flaeche = q.Wohnflaeche.value != 0 ? e.Wohnflaeche.value / q.Wohnflaeche.value : 1.0;
    if (q.Wohnflaeche.value != 0)
        e.Erbpachtzinsen = q.Erbpachtzinsen.value * flaeche;
    const bool geschrieben = e.UpdateChanged(gelesen) != 0;
    if (e.OthersChangedRow())
        zeigeEinheit();
    ladeListe();
    // Refused and told: the unit was changed or deleted meanwhile; its rents and costs stay.
    if (!geschrieben)
        return;
    // A step that changed no column wrote nothing and so saw no unit deleted meanwhile: no rents
    // or costs for a unit that is gone.
    if (e.RowExists() != 1)
    {
        e.TellRowDeleted();
        return;
    }

    // The unit's rents: its old rows go (with undo entries) and the source's come scaled.
    einheitkopie::MietenUebernehmen(m_MietJahr, q.ID, e.ID, flaeche);
    // The income-related costs the same way, by the chosen rule.
    einheitkopie::WerbungskostenUebernehmen(
        m_Werbungskosten, q.ID, e.ID, einheitkopie::Werbungskostenregel(m_nWerbungskosten), flaeche, faktor);
}

void CImmobilienKopierenDlg::OnKillfocusFlaeche()
{
    EinheitSchritt();
}

void CImmobilienKopierenDlg::OnSetfocusPreis()
{
    m_bImPreis = true;
}

void CImmobilienKopierenDlg::OnKillfocusPreis()
{
    // One leave, one step: a second focus-loss notice must not walk on to yet another unit.
    if (!m_bImPreis)
        return;
    m_bImPreis = false;
    if (m_bEnde || !neueEinheit())
        return;
    EinheitSchritt();
    // Area and price of unit after unit in one pass: on to the next row, no wrap at the end.
    const int zeile = m_Liste.GetFirstSelectedItem();
    if (zeile >= 0 && zeile + 1 < m_Liste.GetItemCount())
    {
        m_Liste.UnselectAll();
        m_Liste.SetItemState(zeile + 1, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (m_editFlaeche.IsWindowEnabled())
        GotoDlgCtrl(&m_editFlaeche);
}

void CImmobilienKopierenDlg::OnOK()
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (fokus && ok && fokus->GetWx() == ok->GetWx())
    {
        m_bEnde = true;
        m_Immobilie.ClearUndoList();
        m_MietJahr.ClearUndoList();
        m_Werbungskosten.ClearUndoList();
        EndDialog(IDOK);
        return;
    }
    if (fokus && fokus->GetWx() == m_editPreis.GetWx())
    {
        GotoDlgCtrl(&m_editFlaeche);
        return;
    }
    MoveToNextField(*this);
}

void CImmobilienKopierenDlg::OnCancel()
{
    m_bEnde = true;
    // Newest first over the three lists: the units, their rents and costs, and what was deleted.
    CTabelle::UndoChanges({&m_Immobilie, &m_MietJahr, &m_Werbungskosten});
    EndDialog(IDCANCEL);
}
