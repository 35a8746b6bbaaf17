#include "immoass/financingdialogs/ImmobilienDarlehenskonditionenEditDlg.h"

#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "family/kvdata/windows/Liste.h"

BEGIN_MESSAGE_MAP(CImmobilienDarlehenskonditionenEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_DK_KREDITINSTITUT, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_DK_AUSZAHLUNG, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_DK_NOMINAL, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_DK_EFFEKTIV, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_DK_LAUFZEIT, OnKillfocusFeld)
ON_NOTIFY(UDN_DELTAPOS, IDC_DK_LAUFZEIT_SPIN, OnDeltaposLaufzeit)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_DK_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_DK_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_DK_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_DK_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_DK_UEBERNEHMEN, OnUebernehmen)
END_MESSAGE_MAP()

namespace
{
constexpr int kFelder[] = {IDC_DK_KREDITINSTITUT, IDC_DK_AUSZAHLUNG, IDC_DK_NOMINAL,
                           IDC_DK_EFFEKTIV,       IDC_DK_LAUFZEIT,   IDC_DK_LAUFZEIT_SPIN};
// The spin rests in the middle of its range, so either arrow always makes a step.
constexpr int kRuhe = 15;

bool selectedNow(const NMHDR* hdr)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    return nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED);
}
} // namespace

CImmobilienDarlehenskonditionenEditDlg::CImmobilienDarlehenskonditionenEditDlg(CWnd* parent)
    : CDialog(IDD_DARLEHENSKONDITIONEN, parent)
{
}

void CImmobilienDarlehenskonditionenEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DK_LISTE, m_Liste);
    DDX_Control(dx, IDC_DK_KREDITINSTITUT, m_editKreditinstitut);
    DDX_Control(dx, IDC_DK_AUSZAHLUNG, m_editAuszahlung);
    DDX_Control(dx, IDC_DK_NOMINAL, m_editNominal);
    DDX_Control(dx, IDC_DK_EFFEKTIV, m_editEffektiv);
    DDX_Control(dx, IDC_DK_LAUFZEIT, m_editLaufzeit);
    DDX_Control(dx, IDC_DK_LAUFZEIT_SPIN, m_spinLaufzeit);
}

BOOL CImmobilienDarlehenskonditionenEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinLaufzeit.SetRange(0, 30);
    m_spinLaufzeit.SetPos(kRuhe);
    m_Liste.Init();
    m_Liste.LoadData();
    return TRUE;
}

void CImmobilienDarlehenskonditionenEditDlg::show()
{
    m_editAuszahlung.SetMoney(m_Kondition.Auszahlung.value);
    m_editEffektiv.SetMoney(m_Kondition.EffektivZinssatz.value);
    m_editKreditinstitut.SetText(CString(m_Kondition.Kreditinstitut.c_str()));
    m_editLaufzeit.SetText(m_Kondition.Laufzeit ? CString(std::to_string(m_Kondition.Laufzeit).c_str()) : CString());
    m_editNominal.SetMoney(m_Kondition.NominalZinssatz.value);
}

void CImmobilienDarlehenskonditionenEditDlg::save()
{
    m_Kondition.Auszahlung = m_editAuszahlung.GetMoney();
    m_Kondition.EffektivZinssatz = m_editEffektiv.GetMoney();
    m_Kondition.Kreditinstitut = m_editKreditinstitut.GetWindowText().str();
    m_Kondition.Laufzeit = financing::zahlFrom(m_editLaufzeit.GetWindowText().str());
    m_Kondition.NominalZinssatz = m_editNominal.GetMoney();
    m_Kondition.SaveChanged();
    const unsigned id = m_Kondition.ID;
    // The list reloads while the user moves on from a field: fields and buttons keep their state,
    // or the field would lose the focus and a pressed button its click.
    m_bSpeichern = true;
    m_Liste.LoadData();
    m_Liste.UnselectAll();
    // Selecting the saved row loads it into the current condition and shows it.
    m_Liste.SelectRowByID(id);
    m_bSpeichern = false;
}

void CImmobilienDarlehenskonditionenEditDlg::enableFelder(bool on)
{
    for (int id : kFelder)
        GetDlgItem(id)->EnableWindow(on);
}

void CImmobilienDarlehenskonditionenEditDlg::OnKillfocusFeld()
{
    if (m_bLaden || m_bVerworfen)
        return;
    save();
}

void CImmobilienDarlehenskonditionenEditDlg::OnDeltaposLaufzeit(NMHDR*, LRESULT* result)
{
    *result = 1;
    const int position = m_spinLaufzeit.GetPos();
    m_spinLaufzeit.SetPos(kRuhe);
    if (position == kRuhe)
        return;
    int jahre = financing::zahlFrom(m_editLaufzeit.GetWindowText().str()) + (position > kRuhe ? 1 : -1);
    m_editLaufzeit.SetText(jahre ? CString(std::to_string(jahre).c_str()) : CString());
    save();
    kvdata::SetSpeichernAbbrechen(&m_spinLaufzeit);
}

void CImmobilienDarlehenskonditionenEditDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const UINT markiert = m_Liste.GetSafeHwnd() ? m_Liste.GetSelectedCount() : 0;
    if (!m_bSpeichern)
    {
        GetDlgItem(IDC_DK_LOESCHEN)->EnableWindow(markiert > 0);
        GetDlgItem(IDC_DK_UEBERNEHMEN)->EnableWindow(markiert == 1);
        enableFelder(markiert == 1);
    }
    if (!selectedNow(hdr))
        return;
    MYSQL_ROW row = m_Liste.GetRow(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    if (!row || !m_Liste.m_Darlehenskondition.GetData(row))
        return;
    m_Kondition = m_Liste.m_Darlehenskondition;
    m_bLaden = true;
    show();
    m_bLaden = false;
}

void CImmobilienDarlehenskonditionenEditDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    OnUebernehmen();
}

void CImmobilienDarlehenskonditionenEditDlg::OnHinzufuegen()
{
    CDarlehenskondition neu;
    m_Kondition = neu;
    m_Kondition.ID = 0;
    show();
    enableFelder(true);
    m_editKreditinstitut.SetFocus();
}

void CImmobilienDarlehenskonditionenEditDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) == 0)
        return;
    m_Liste.LoadData();
    m_Liste.UnselectAll();
}

void CImmobilienDarlehenskonditionenEditDlg::OnUebernehmen()
{
    m_bUebernommen = 1;
    OnOK();
}

void CImmobilienDarlehenskonditionenEditDlg::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (!m_bUebernommen && (!fokus || !ok || fokus->GetWx() != ok->GetWx()))
    {
        NextDlgCtrl();
        return;
    }
    m_Kondition.ClearUndoList();
    EndDialog(IDOK);
}

void CImmobilienDarlehenskonditionenEditDlg::OnCancel()
{
    m_Kondition.UndoChanges(false);
    m_bVerworfen = true;
    EndDialog(IDCANCEL);
}

void CImmobilienDarlehenskonditionenEditDlg::UebernehmenIn(CDarlehen& darlehen) const
{
    const CDarlehenskondition& k = m_Kondition;
    // The loan as the calling form holds it: only the columns the condition changes are
    // written, and only while the row still holds them, so another desk's work on the loan stays.
    CDarlehen gelesen;
    gelesen = &darlehen;
    // A condition without a payout says nothing about a disagio: it stays 0 rather than 100 %.
    darlehen.SetDisagioProzent(k.Auszahlung.value != 0 ? CMoney(100.0 - k.Auszahlung.value) : CMoney(0.0));
    darlehen.EffektivProzent = k.EffektivZinssatz;
    darlehen.SetFestschreibung(k.Laufzeit);
    darlehen.SetNominalProzent(k.NominalZinssatz);
    if (!k.Kreditinstitut.empty() || darlehen.Kreditinstitut.empty())
        darlehen.Kreditinstitut = k.Kreditinstitut;
    // A refusal is told; the loan then holds the row as it now is (or the taken values when it
    // was deleted), which the form shows.
    darlehen.UpdateChanged(gelesen);
}
