/*
 * Shows one rent in a modeless pane and stores it as its fields are left. Open loads the rent with
 * its unit, object and garage, and Fill copies the record into the fields. The handlers for the
 * rent and its three derived figures change only m_Miete in memory; Save adds date, status and
 * text from the fields, writes the changed columns and refills the pane, so the figures follow the
 * rent. The tenant comes back from the address pane through OnAdresseChanged. After a successful
 * store the visible unit and garage editors reload their rents.
 */
#include "propadmin/IMMieteDlg.h"

#include "core/Escape.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMGarageEditDlg.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/IMVertriebRes.h"

#include <initializer_list>

BEGIN_MESSAGE_MAP(CIMMieteDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_IMM_MIETE, OnKillfocusMiete)
ON_EN_KILLFOCUS(IDC_IMM_PRO_QM, OnKillfocusProQm)
ON_EN_KILLFOCUS(IDC_IMM_RENDITE, OnKillfocusRendite)
ON_EN_KILLFOCUS(IDC_IMM_FAKTOR, OnKillfocusFaktor)
ON_BN_CLICKED(IDC_IMM_ADRESSE, OnAdresse)
ON_BN_CLICKED(IDC_IMM_ADRESSE_ENTFERNEN, OnAdresseEntfernen)
ON_BN_CLICKED(IDC_IMM_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kHintergrund = RGB(222, 246, 236);
constexpr COLORREF kGruen = RGB(66, 142, 109);
constexpr const char* kRolle = "Mieter";
} // namespace

CIMMieteDlg::CIMMieteDlg(CWnd* parent) : CBkDialog(IDD_IMMIETEDLG, parent)
{
    m_bSavePosition = 1;
    Create(IDD_IMMIETEDLG, parent);
}

CIMMieteDlg::~CIMMieteDlg()
{
    DestroyWindow();
}

void CIMMieteDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMM_UEBERSCHRIFT, m_Ueberschrift);
    DDX_Control(dx, IDC_IMM_TITEL, m_Titel);
    DDX_Control(dx, IDC_IMM_AB, m_Ab);
    DDX_Control(dx, IDC_IMM_MIETE, m_MieteEdit);
    DDX_Control(dx, IDC_IMM_PRO_QM, m_ProQm);
    DDX_Control(dx, IDC_IMM_RENDITE, m_Rendite);
    DDX_Control(dx, IDC_IMM_FAKTOR, m_Faktor);
    DDX_Control(dx, IDC_IMM_STATUS, m_Status);
    DDX_Control(dx, IDC_IMM_TEXT, m_Text);
    DDX_Control(dx, IDC_IMM_ADRESSE, m_Adresse);
    DDX_Control(dx, IDC_IMM_TELEFON, m_Telefon);
    DDX_Control(dx, IDC_IMM_ADRESSE_ENTFERNEN, m_AdresseEntfernen);
    DDX_Control(dx, IDC_IMM_SCHLIESSEN, m_Schliessen);
}

BOOL CIMMieteDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_nFontSize = 10;
    m_crText = RGB(0, 0, 0);
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kGruen);
    SetXLinkcolor(kGruen);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    CDatenbank* db = GetDefaultDatabase();
    // The records need their database before Open seeks in them; the two address displays below
    // hold a record of their own.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Miete, &m_Einheit, &m_Objekt, &m_Garage})
        t->SetDatabase(db);
    m_Adresse.m_Adresse.SetDatabase(db);
    m_Telefon.m_Adresse.SetDatabase(db);

    m_Ueberschrift.SetFont("Arial bold", 14, 700);
    m_Ueberschrift.SetTextcolor(kGruen);
    m_Titel.SetReadOnly(TRUE);
    m_Titel.SetTransparent(true);
    m_Titel.SetBackgroundcolor(kHintergrund);
    m_Titel.SetBordercolor(kHintergrund);
    m_Titel.SetTextcolor(kGruen);
    m_Titel.SetText("Einheit");

    m_Ab.SetType(CVal::T_DATUM);
    for (CXEdit* e : {&m_MieteEdit, &m_ProQm, &m_Rendite, &m_Faktor})
        e->SetType(CVal::T_MONEY);
    // The position in this list is the stored status: 0 is Ist-Miete and 3 is Leerstand. A new
    // entry belongs at the end, since a changed order would give stored rows another meaning.
    for (const char* status : {"Ist-Miete", "Soll-Miete", "Wird-Miete", "Leerstand"})
        m_Status.AddString(status);
    m_Status.SetFont("Arial", 10, 400);
    for (CXLink* l : {&m_AdresseEntfernen, &m_Schliessen})
        l->SetTextcolor(kGruen);
    return TRUE;
}

void CIMMieteDlg::Open(int idIMEinheit, int idIMMiete, int idIMGarage)
{
    ShowWindow(SW_SHOW);
    // A tenant choice still pending from the previous showing stops matching here, even if the
    // same rent is opened again.
    ++m_nAnzeige;
    if (!idIMMiete || !m_Miete.Seek(idIMMiete))
        m_Miete.Blank();
    if (!m_Einheit.Seek(idIMEinheit))
        m_Einheit.Blank();
    // Depends on the unit read just above, so the order of the two lookups matters.
    if (!m_Einheit.IDIMObjekt || !m_Objekt.Seek(m_Einheit.IDIMObjekt))
        m_Objekt.Blank();
    if (!idIMGarage || !m_Garage.Seek(idIMGarage))
        m_Garage.Blank();
    // The loaded record decides, not the parameter: a garage ID that is not found falls back to a
    // rent of the unit. Rent per m² is hidden for garages.
    const bool garage = m_Garage.ID != 0;
    m_Titel.SetText(garage ? m_Garage.GetBezeichnung() : m_Einheit.GetBezeichnung());
    for (int id : {IDC_IMM_PRO_QM, IDC_IMM_PRO_QM_LABEL})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(garage ? SW_HIDE : SW_SHOW);
    Fill();
}

void CIMMieteDlg::Fill()
{
    m_Ab.SetText(m_Miete.Ab.Long() ? m_Miete.Ab.Str(1) : "");
    m_MieteEdit.SetText(m_Miete.Miete.Str(-1));
    m_Adresse.Show(m_Miete.IDMieter);
    m_Telefon.Show(m_Miete.IDMieter);
    m_Status.SetCurSel(m_Miete.Status);
    m_Text.SetText(m_Miete.Text);
    m_Rendite.SetText(m_Miete.GetRendite().Str(-1));
    m_Faktor.SetText(m_Miete.GetFaktor().Str(-1));
    m_ProQm.SetText(m_Miete.GetMieteQm().Str(-1));
}

bool CIMMieteDlg::Save()
{
    // An impossible date was refused by the field; nothing is written until it is mended.
    const std::string ab = m_Ab.Str();
    CDatum datum(ab.c_str());
    // An empty date is allowed and clears Ab. The test stands before bindRow and the assignments,
    // so a refused date leaves those columns of the record as they were.
    if (!ab.empty() && !datum.IsValid())
        return false;
    bindRow();
    m_Miete.Ab = ab.empty() ? CDatum() : datum;
    // Without a selection GetCurSel gives -1, which is stored as 0, the first entry.
    m_Miete.Status = m_Status.GetCurSel() < 0 ? 0 : m_Status.GetCurSel();
    m_Miete.Text = m_Text.Str();
    // Only what this desk changed is written, over what it read. A failed write keeps the typed
    // values on screen for the next save; after another desk's change the pane shows the row as
    // it now is (the user was told).
    const bool gespeichert = m_Miete.SaveChanged() && m_Miete.ID;
    // The pane has no Abbrechen that takes stores back.
    m_Miete.ClearUndoList();
    if (!gespeichert)
    {
        if (m_Miete.OthersChangedRow())
            Fill();
        return false;
    }
    // Refills from the stored record, so that yield, factor and rent per m² match a rent that has
    // just changed.
    Fill();
    if (!m_pListDlg)
        return true;
    // Only a visible editor is refreshed, and only after the row has been written, because it
    // reads the rents again.
    if (CIMEditDlg* edit = m_pListDlg->GetEditDlg(); edit && edit->IsWindowVisible())
        edit->LoadMieten();
    if (CIMGarageEditDlg* garagen = m_pListDlg->GetGarageDlg(); garagen && garagen->IsWindowVisible())
        garagen->LoadMieten();
    return true;
}

void CIMMieteDlg::bindRow()
{
    // Before the figures: a new rent reads its price and area through these.
    m_Miete.IDIMEinheit = int(m_Einheit.ID);
    m_Miete.IDIMGarage = int(m_Garage.ID);
    // A garage rent takes its unit from the garage's own row, which overrides the unit passed to
    // Open, so the two IDs in the rent row cannot disagree.
    if (m_Garage.ID)
        m_Miete.IDIMEinheit = m_Garage.IDIMEinheit;
}

void CIMMieteDlg::OnKillFocusHandler()
{
    // The result can be ignored: after a refused date the typed text stays in the fields for the
    // next save.
    Save();
}

void CIMMieteDlg::OnKillfocusMiete()
{
    // The typed rent is taken directly and needs no unit or garage, unlike the three figures
    // below, which have to be converted.
    m_Miete.Miete = CMoney(m_MieteEdit.Str());
}

void CIMMieteDlg::OnKillfocusProQm()
{
    // The setter turns the figure back into a rent, so the row must know its unit and garage
    // first. This matters for a new rent, which has neither until it is bound.
    bindRow();
    m_Miete.SetMieteQm(CMoney(m_ProQm.Str()));
}

void CIMMieteDlg::OnKillfocusRendite()
{
    bindRow();
    m_Miete.SetRendite(CMoney(m_Rendite.Str()));
}

void CIMMieteDlg::OnKillfocusFaktor()
{
    bindRow();
    m_Miete.SetFaktor(CMoney(m_Faktor.Str()));
}

void CIMMieteDlg::OnAdresse()
{
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    if (!karte)
        return;
    const std::string titel =
        m_Garage.ID
            ? Format("%s, %s, Einheit %s", "Mieter Garage", m_Garage.Beschreibung.c_str(),
                     m_Garage.EinheitGarage.c_str())
            : Format("%s, %s, Einheit %s", kRolle, m_Objekt.Objekt.c_str(), m_Einheit.Einheit.c_str());
    // Marks the showing that asked. If m_nAnzeige is 4 here and another Open raises it to 5, the
    // answer still carries 4 and OnAdresseChanged drops it.
    m_nWahl = m_nAnzeige;
    karte->ShowAdresse(m_Miete.IDMieter, 0, CString(titel.c_str()), CString(kRolle), this);
    karte->SetForegroundWindow();
}

void CIMMieteDlg::OnAdresseChanged(int idAdr, int, const CString& rolle)
{
    // Only for the rent the choice was asked for, while it is still shown.
    if (!GetSafeHwnd() || !IsWindowVisible() || m_nWahl != m_nAnzeige || rolle.str() != kRolle)
        return;
    setMieter(idAdr);
    if (m_pListDlg)
        m_pListDlg->Reload();
}

void CIMMieteDlg::setMieter(int idAdr)
{
    // An ID of 0 removes the tenant. Save stores the whole pane and not just this column; if it
    // refuses the date, the new tenant stays in the record and goes out with the next successful
    // save.
    m_Miete.IDMieter = idAdr;
    m_Adresse.Show(idAdr);
    m_Telefon.Show(idAdr);
    Save();
}

void CIMMieteDlg::OnAdresseEntfernen()
{
    setMieter(0);
}

void CIMMieteDlg::OnSchliessen()
{
    ShowWindow(SW_HIDE);
}

void CIMMieteDlg::OnOK()
{
    if (GetFocus() == &m_Schliessen)
    {
        OnSchliessen();
        return;
    }
    // Return in a field moves on to the next control, so the field loses the focus and is stored
    // that way.
    NextDlgCtrl();
}

void CIMMieteDlg::OnCancel()
{
    // Typed text that was not stored yet is dropped; the pane stays open.
    Fill();
}
