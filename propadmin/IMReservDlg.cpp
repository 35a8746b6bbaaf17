/*
 * Shows and stores one reservation in a modeless pane. Open loads the reservation, its unit and
 * the unit's object into records kept by the pane, and Fill copies the reservation from its record
 * to the controls. A date that is left, a partner double-clicked or a buyer chosen in the address
 * pane ends in Save, which takes the dates from the screen, writes the changed fields and fills
 * the pane again. Two counters, m_nAnzeige and m_nWahl, tie an answer of the address pane to the
 * showing it was asked in.
 */
#include "propadmin/IMReservDlg.h"

#include "core/Escape.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/IMVertriebRes.h"

#include <initializer_list>

BEGIN_MESSAGE_MAP(CIMReservDlg, CBkDialog)
ON_BN_CLICKED(IDC_IMR_ADRESSE, OnAdresse)
ON_NOTIFY(NM_DBLCLK, IDC_IMR_VERTRIEBE, OnDblclkVertriebe)
ON_BN_CLICKED(IDC_IMR_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kHintergrund = RGB(225, 225, 225);
constexpr COLORREF kRot = RGB(225, 73, 61);
constexpr const char* kRolle = "Kaufinteressent";
} // namespace

CIMReservDlg::CIMReservDlg(CWnd* parent) : CBkDialog(IDD_IMRESERVDLG, parent)
{
    m_bSavePosition = 1;
    Create(IDD_IMRESERVDLG, parent);
}

CIMReservDlg::~CIMReservDlg()
{
    DestroyWindow();
}

void CIMReservDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMR_UEBERSCHRIFT, m_Ueberschrift);
    DDX_Control(dx, IDC_IMR_TITEL, m_Titel);
    DDX_Control(dx, IDC_IMR_BIS, m_Bis);
    DDX_Control(dx, IDC_IMR_DATUM, m_Datum);
    DDX_Control(dx, IDC_IMR_ADRESSE, m_Adresse);
    DDX_Control(dx, IDC_IMR_TELEFON, m_Telefon);
    DDX_Control(dx, IDC_IMR_VERTRIEBE, m_Vertriebe);
    DDX_Control(dx, IDC_IMR_SCHLIESSEN, m_Schliessen);
}

BOOL CIMReservDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_nFontSize = 10;
    m_crText = RGB(0, 0, 0);
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kRot);
    SetXLinkcolor(kRot);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    CDatenbank* db = GetDefaultDatabase();
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Reservierung, &m_Einheit, &m_Objekt, &m_Vertrieb,
                                                        &m_VertriebAdresse})
        t->SetDatabase(db);
    m_Adresse.m_Adresse.SetDatabase(db);
    m_Telefon.m_Adresse.SetDatabase(db);

    m_Ueberschrift.SetFont("Arial bold", 14, 700);
    m_Ueberschrift.SetTextcolor(kRot);
    m_Titel.SetReadOnly(TRUE);
    m_Titel.SetTransparent(true);
    m_Titel.SetBackgroundcolor(kHintergrund);
    m_Titel.SetBordercolor(kHintergrund);
    m_Titel.SetTextcolor(kRot);
    m_Titel.SetText("Einheit");
    m_Bis.SetType(CVal::T_DATUM);
    m_Datum.SetType(CVal::T_DATUM);
    m_Schliessen.SetTextcolor(kRot);

    m_Vertriebe.ListFont.Set("Arial", 10, 400);
    m_Vertriebe.SetShadowSize(7, true);
    m_Vertriebe.SetTabelle(m_VertriebAdresse);
    m_Vertriebe.AddColumn("Vertrieb", 120, "Suchbegriff");
    m_Vertriebe.SetStrechColNo(0);
    Reload();
    return TRUE;
}

void CIMReservDlg::Reload()
{
    m_Vertriebe.SetQuery(m_Vertrieb.AdressenSql());
    m_Vertriebe.LoadData();
}

void CIMReservDlg::Open(int idIMEinheit, int idIMReservierung)
{
    ShowWindow(SW_SHOW);
    // Gives this showing a new number: if the address pane was opened at 3 and another reservation
    // is opened since, m_nAnzeige is 4, m_nWahl still 3, and the late answer is dropped.
    ++m_nAnzeige;
    // An ID of 0, or one that is not found, gives a blank record, so no values of the previous
    // showing stay behind. The unit comes before the object, whose ID is read from it.
    if (!idIMReservierung || !m_Reservierung.Seek(idIMReservierung))
        m_Reservierung.Blank();
    if (!m_Einheit.Seek(idIMEinheit))
        m_Einheit.Blank();
    if (!m_Einheit.IDIMObjekt || !m_Objekt.Seek(m_Einheit.IDIMObjekt))
        m_Objekt.Blank();
    m_Titel.SetText(m_Einheit.GetBezeichnung());
    // Partners added since the pane was made are offered too.
    Reload();
    Fill();
}

void CIMReservDlg::Fill()
{
    // A reservation without a date gets today's in the record, not only on screen; nothing is
    // written before a Save.
    if (m_Reservierung.Datum.Long() == 0)
        m_Reservierung.Datum.Today();
    m_Bis.SetText(m_Reservierung.Bis.StandardText());
    m_Datum.SetText(m_Reservierung.Datum.StandardText());
    if (m_Reservierung.IDAdrVertrieb)
        m_Vertriebe.SelectRowByID(unsigned(m_Reservierung.IDAdrVertrieb));
    else
        m_Vertriebe.UnselectAll();
    m_Adresse.Show(m_Reservierung.IDAdr);
    m_Telefon.Show(m_Reservierung.IDAdr);
}

bool CIMReservDlg::Save()
{
    // An impossible date was refused by its field; nothing is written until it is mended.
    const std::string bis = m_Bis.Str(), datum = m_Datum.Str();
    // An empty field passes the check and becomes an empty date; text that is no valid date stops
    // the whole save before the record is touched.
    CDatum bisDatum(bis.c_str()), abDatum(datum.c_str());
    if ((!bis.empty() && !bisDatum.IsValid()) || (!datum.empty() && !abDatum.IsValid()))
        return false;
    // Set on each save, since a reservation begun with Blank has no unit yet.
    m_Reservierung.IDIMEinheit = int(m_Einheit.ID);
    m_Reservierung.Datum = datum.empty() ? CDatum() : abDatum;
    m_Reservierung.Bis = bis.empty() ? CDatum() : bisDatum;
    // Only what this desk changed is written, over what it read. A failed write keeps the typed
    // values on screen for the next save; after another desk's change the pane shows the row as
    // it now is (the user was told).
    const bool gespeichert = m_Reservierung.SaveChanged() && m_Reservierung.ID;
    // The pane has no Abbrechen that takes stores back.
    m_Reservierung.ClearUndoList();
    if (!gespeichert)
    {
        if (m_Reservierung.OthersChangedRow())
            Fill();
        return false;
    }
    Fill();
    if (m_pListDlg)
        if (CIMEditDlg* edit = m_pListDlg->GetEditDlg(); edit && edit->IsWindowVisible())
            edit->LoadReservierungen();
    return true;
}

void CIMReservDlg::OnKillFocusHandler()
{
    Save();
}

void CIMReservDlg::SetVertrieb(int idAdrVertrieb)
{
    // Through Save, so a new reservation is stored with its unit and the dates on screen.
    m_Reservierung.IDAdrVertrieb = idAdrVertrieb;
    Save();
}

void CIMReservDlg::OnDblclkVertriebe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // A double-click beside the rows gives iItem -1, which must not reach GetRowID.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem;
    if (row < 0 || row >= m_Vertriebe.GetCount())
        return;
    if (const unsigned id = m_Vertriebe.GetRowID(row))
        SetVertrieb(int(id));
}

void CIMReservDlg::OnAdresse()
{
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    if (!karte)
        return;
    const std::string titel =
        Format("%s, %s, Einheit %s", kRolle, m_Objekt.Objekt.c_str(), m_Einheit.Einheit.c_str());
    // Noted before the call, so that an answer given while ShowAdresse runs already passes the
    // check in OnAdresseChanged.
    m_nWahl = m_nAnzeige;
    karte->ShowAdresse(m_Reservierung.IDAdr, 0, CString(titel.c_str()), CString(kRolle), this);
    karte->SetForegroundWindow();
}

void CIMReservDlg::OnAdresseChanged(int idAdr, int, const CString& rolle)
{
    // Only for the reservation the choice was asked for, while it is still shown.
    if (!GetSafeHwnd() || !IsWindowVisible() || m_nWahl != m_nAnzeige || rolle.str() != kRolle)
        return;
    // The choice goes into the record and on screen first; if Save then refuses because of an
    // impossible date, the buyer stays there for the next save.
    m_Reservierung.IDAdr = idAdr;
    m_Adresse.Show(idAdr);
    m_Telefon.Show(idAdr);
    Save();
}

void CIMReservDlg::OnSchliessen()
{
    ShowWindow(SW_HIDE);
}

void CIMReservDlg::OnOK()
{
    // Enter arrives here as IDOK. On the close link it hides the pane, elsewhere it moves on to
    // the next field, in place of the default OnOK that ends the dialog.
    if (GetFocus() == &m_Schliessen)
    {
        OnSchliessen();
        return;
    }
    NextDlgCtrl();
}

void CIMReservDlg::OnCancel()
{
    // Escape puts the record's values back over typed dates; the database is not read again.
    Fill();
}
