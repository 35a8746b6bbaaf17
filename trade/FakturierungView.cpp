/*
 * Drives the form for the orders, delivery notes, invoices and other documents of one address.
 * m_nArt selects the kind, and dokument() hands out the record that most handlers work on.
 * Selecting a row in the document list loads that record, refreshes the fields, reloads the
 * positions and shows the address. Handlers that change a document therefore store it, reload the
 * list and select the row again by its ID, which leads back through OnItemchangedBelege. Kind,
 * customer and document are remembered as user values, so the next start resumes there.
 */
#include "trade/FakturierungView.h"

#include "addresses/AdresseEditDlg.h"
#include "addresses/WordDocsDlg.h"
#include "core/Escape.h"
#include "core/WriteFailureWatch.h"
#include "lists/HeaderColours.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AdresseSuchen.h"
#include "shell/EmailEditDlg.h"
#include "shell/MainFrameRes.h"
#include "trade/AdressAktionen.h"
#include "trade/ArtikelEditDlg.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/DlgItems.h"
#include "trade/KundenEigenschaftenDlg.h"
#include "trade/WarenHistorieDlg.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/records/Fakturierung.h"
#include "trade/records/WarenBuchungen.h"
#include "trade/resource.h"

#include <cstdio>
#include <cstdlib>

// The framework creates the view from its class information, which is why the constructor takes no
// arguments.
IMPLEMENT_DYNCREATE(CFakturierungView, CFormView)

const std::array<UINT, 15> CFakturierungView::kLinks = {
    IDC_FAKT_ADRESSE_NEU,    IDC_FAKT_ADRESSE_BEARBEITEN, IDC_FAKT_EIGENSCHAFTEN, IDC_FAKT_PERSON_AUSBLENDEN,
    IDC_FAKT_BELEG_NEU,      IDC_FAKT_BELEG_LOESCHEN,     IDC_FAKT_POS_NEU,       IDC_FAKT_POS_BEARBEITEN,
    IDC_FAKT_POS_LOESCHEN,   IDC_FAKT_WARENBESTAND,       IDC_FAKT_ARTIKELLISTE,  IDC_FAKT_EXPANDIEREN,
    IDC_FAKT_SALES_FORECAST, IDC_FAKT_BACKORDER,          IDC_FAKT_WARENHISTORIE,
};

// The search button and the command ID_SPEICHERN (Strg+S) both reach OnSuchen. Saving needs no
// command here, because the edit fields are stored when they lose the focus.
BEGIN_MESSAGE_MAP(CFakturierungView, CFormView)
ON_CBN_SELCHANGE(IDC_FAKT_ART, OnSelchangeArt)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FAKT_BELEGE, OnItemchangedBelege)
ON_NOTIFY(NM_DBLCLK, IDC_FAKT_BELEGE, OnDblclkBelege)
ON_STN_CLICKED(IDC_FAKT_BELEG_NEU, OnBelegNeu)
ON_STN_CLICKED(IDC_FAKT_BELEG_LOESCHEN, OnBelegLoeschen)
ON_NOTIFY(UDN_DELTAPOS, IDC_FAKT_NUMMER_SPIN, OnDeltaposNummer)
ON_EN_KILLFOCUS(IDC_FAKT_NUMMER, OnKillfocusNummer)
ON_EN_KILLFOCUS(IDC_FAKT_DATUM, OnKillfocusDatum)
ON_EN_KILLFOCUS(IDC_FAKT_OBERTEXT, OnKillfocusObertext)
ON_EN_KILLFOCUS(IDC_FAKT_UNTERTEXT, OnKillfocusUntertext)
ON_EN_KILLFOCUS(IDC_FAKT_RECHNUNGSNUMMER, OnKillfocusRechnungsnummer)
ON_EN_KILLFOCUS(IDC_FAKT_FAKTOR, OnKillfocusFaktor)
ON_BN_CLICKED(IDC_FAKT_MONITOR, OnMonitor)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FAKT_POSITIONEN, OnItemchangedPositionen)
ON_NOTIFY(NM_DBLCLK, IDC_FAKT_POSITIONEN, OnDblclkPositionen)
ON_STN_CLICKED(IDC_FAKT_POS_NEU, OnPosNeu)
ON_STN_CLICKED(IDC_FAKT_POS_BEARBEITEN, OnPosBearbeiten)
ON_STN_CLICKED(IDC_FAKT_POS_LOESCHEN, OnPosLoeschen)
ON_STN_CLICKED(IDC_FAKT_EXPANDIEREN, OnExpandieren)
ON_STN_CLICKED(IDC_FAKT_WARENBESTAND, OnWarenbestand)
ON_STN_CLICKED(IDC_FAKT_ARTIKELLISTE, OnArtikelliste)
ON_STN_CLICKED(IDC_FAKT_BACKORDER, OnBackorder)
ON_STN_CLICKED(IDC_FAKT_WARENHISTORIE, OnWarenhistorie)
ON_STN_CLICKED(IDC_FAKT_SALES_FORECAST, OnSalesForecast)
ON_BN_CLICKED(IDC_FAKT_SUCHEN, OnSuchen)
ON_COMMAND(ID_SPEICHERN, OnSuchen)
ON_STN_CLICKED(IDC_FAKT_ADRESSE_NEU, OnAdresseNeu)
ON_STN_CLICKED(IDC_FAKT_ADRESSE_BEARBEITEN, OnAdresseBearbeiten)
ON_STN_CLICKED(IDC_FAKT_PERSON_AUSBLENDEN, OnPersonAusblenden)
ON_STN_CLICKED(IDC_FAKT_EIGENSCHAFTEN, OnEigenschaften)
ON_BN_CLICKED(IDC_FAKT_VORGAENGE, OnVorgaenge)
ON_BN_CLICKED(IDC_FAKT_KORRESPONDENZ, OnKorrespondenz)
ON_BN_CLICKED(IDC_FAKT_EMAIL, OnEmail)
ON_BN_CLICKED(IDC_FAKT_ADRESSEIGENSCHAFTEN, OnAdressEigenschaften)
ON_CBN_KILLFOCUS(IDC_FAKT_KATEGORIE, OnKillfocusKategorie)
ON_MESSAGE(WM_USER + 1, OnUser1)
END_MESSAGE_MAP()

namespace
{
// The tables here are indexed by m_nArt, and the combo box is filled from this one, so their order
// must agree with the kinds 0 to 7. Moving an entry would also change the meaning of the stored
// "HANDEL Letzte Art".
const char* const kArten[8] = {"Auftrag",      "Lieferschein", "Rechnung",   "Bestellung",
                               "Wareneingang", "Auswahl",      "Kollektion", "Gutschrift"};
// These texts are keys of stored user values. Renaming one loses the document remembered under it.
const char* const kLetzterBeleg[8] = {"HANDEL Letzter Auftrag",   "HANDEL Letzter Lieferschein",
                                      "HANDEL Letzte Rechnung",   "HANDEL Letzte Bestellung",
                                      "HANDEL Letzter Kreditor",  "HANDEL Letzte Auswahl",
                                      "HANDEL Letzte Kollektion", "HANDEL Letzte Gutschrift"};
// The name of the printout on "Monitor".
const char* const kPdfName[8] = {
    "Auftrag",      "Lieferschein", "Rechnung",  "Bestellung", "Wareneingangsprotokoll",
    "Lieferschein", "Lieferschein", "Gutschrift"};

// COLORREF keeps red in the lowest byte: rgb(155, 100, 100) becomes 0x0064649B.
constexpr COLORREF rgb(int r, int g, int b)
{
    return COLORREF(r | (g << 8) | (b << 16));
}
constexpr COLORREF kWeiss = rgb(255, 255, 255);

// Supplier orders and goods-received documents are neither paged through nor looked up by number.
// For them Blaettern and OnKillfocusNummer merely reload the list.
bool navigiert(int kind)
{
    return kind != ALR_BESTELLUNG && kind != ALR_KREDITOR;
}
} // namespace

// A kind outside 0 to 7 gets the key of kind 0 instead of reading past the table.
const char* CFakturierungView::LetzterBelegKey(int kind)
{
    return kind >= 0 && kind < 8 ? kLetzterBeleg[kind] : kLetzterBeleg[0];
}

// Kinds 5 and 6 fall to the default, a white header, and carry their colour in the text:
// HeaderTextFarbe gives 5 the blue of kind 1 and 6 the red of kind 0. The other kinds have white
// text on a coloured header. Change both functions together, or white text may end up on white.
COLORREF CFakturierungView::HeaderFarbe(int kind)
{
    switch (kind)
    {
    case 0:
        return rgb(155, 100, 100);
    case 1:
        return rgb(115, 123, 165);
    case 2:
        return rgb(100, 100, 200);
    case 3:
    case 4:
        return rgb(255, 123, 165);
    case 7:
        return rgb(100, 155, 100);
    default:
        return kWeiss;
    }
}

COLORREF CFakturierungView::HeaderTextFarbe(int kind)
{
    if (kind == 5)
        return rgb(115, 123, 165);
    if (kind == 6)
        return rgb(155, 100, 100);
    return kWeiss;
}

CFakturierungView::CFakturierungView() : CFormView(IDD_FAKTURIERUNG), m_UserVal(CKvApp::GetCurrentUserID())
{
    // The stored value is checked because m_nArt indexes the tables above; anything outside 0 to 7
    // falls back to 0.
    m_nArt = m_UserVal.GetZahl("HANDEL Letzte Art", 0);
    if (m_nArt < 0 || m_nArt > 7)
        m_nArt = 0;
    m_Eigenschaft.Init("adreigenschaft");
}

CFakturierungView::~CFakturierungView() = default;

void CFakturierungView::DoDataExchange(CDataExchange* dx)
{
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_FAKT_ART, m_ctrlArt);
    DDX_Control(dx, IDC_FAKT_KATEGORIE, m_ctrlKategorie);
    DDX_Control(dx, IDC_FAKT_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_FAKT_TELEFON, m_ctrlTelefon);
    DDX_Control(dx, IDC_FAKT_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_FAKT_BELEGE, m_ListeALR);
    DDX_Control(dx, IDC_FAKT_POSITIONEN, m_ListePos);
    DDX_Control(dx, IDC_FAKT_MONITOR, m_btnMonitor);
    DDX_Control(dx, IDC_FAKT_NUMMER, m_ctrlNummer);
    DDX_Control(dx, IDC_FAKT_NUMMER_SPIN, m_spinNummer);
    DDX_Control(dx, IDC_FAKT_DATUM, m_ctrlDatum);
    DDX_Control(dx, IDC_FAKT_OBERTEXT, m_ctrlObertext);
    DDX_Control(dx, IDC_FAKT_UNTERTEXT, m_ctrlUntertext);
    DDX_Control(dx, IDC_FAKT_RECHNUNGSNUMMER, m_ctrlRechnungsnummer);
    DDX_Control(dx, IDC_FAKT_FAKTOR, m_ctrlFaktor);
    DDX_Control(dx, IDC_FAKT_SUCHEN, m_btnSuchen);
    DDX_Control(dx, IDC_FAKT_VORGAENGE, m_btnVorgaenge);
    DDX_Control(dx, IDC_FAKT_ADRESSEIGENSCHAFTEN, m_btnAdressEigenschaften);
    DDX_Control(dx, IDC_FAKT_KORRESPONDENZ, m_btnKorrespondenz);
    DDX_Control(dx, IDC_FAKT_EMAIL, m_btnEmail);
    // Entry i of m_ctrlLinks belongs to entry i of kLinks. Binding the controls also lets linkText
    // get their objects back from GetDlgItem.
    for (size_t i = 0; i < kLinks.size(); ++i)
        DDX_Control(dx, int(kLinks[i]), m_ctrlLinks[i]);
    // From here on values are exchanged, and all of them together: a handler that wants one field
    // also reads the others, and UpdateData(FALSE) overwrites whatever has been typed but not yet
    // read.
    DDX_CBIndex(dx, IDC_FAKT_ART, m_nArt);
    DDX_Text(dx, IDC_FAKT_DATUM, m_strDatum);
    DDX_Text(dx, IDC_FAKT_RECHNUNGSNUMMER, m_strRechnungsnummer);
    DDX_Text(dx, IDC_FAKT_FAKTOR, m_strFaktor);
    DDX_Text(dx, IDC_FAKT_OBERTEXT, m_strObertext);
    DDX_Text(dx, IDC_FAKT_UNTERTEXT, m_strUntertext);
    DDX_Check(dx, IDC_FAKT_BRIEFPAPIER, m_bBriefpapier);
    DDX_Check(dx, IDC_FAKT_NUR_OFFENE, m_bNurOffene);
    // A number field left half typed reads as what it holds, without a message.
    if (dx->m_bSaveAndValidate)
        m_nNummer = GetDlgItemInt(IDC_FAKT_NUMMER);
    else
        SetDlgItemInt(IDC_FAKT_NUMMER, m_nNummer);
}

void CFakturierungView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        doc->SetTitle("Fakturierung");
    const std::pair<CKvButton*, const char*> tips[] = {{&m_btnKorrespondenz, "Korrespondenz bearbeiten..."},
                                                       {&m_btnVorgaenge, "Vorgänge / Wiedervorlagen..."},
                                                       {&m_btnEmail, "Email schreiben..."},
                                                       {&m_btnSuchen, "Adresse suchen...    Strg+S"}};
    // The initial update can run again for the same view, so tooltips and combo box entries are
    // made only while they are still missing.
    for (const auto& [button, text] : tips)
        if (!button->m_bToolTip)
        {
            button->m_ToolTip.Create(this);
            button->m_ToolTip.AddTool(button, text);
            button->m_bToolTip = true;
        }
    m_btnMonitor.SetBitmaps(IDB_FAKT_MONITOR, IDB_FAKT_MONITOR_GEDRUECKT, IDB_FAKT_MONITOR_FOKUS,
                            IDB_FAKT_MONITOR_AUS);
    m_btnMonitor.SetToolTipText("Monitor");
    if (m_ctrlArt.GetCount() == 0)
        for (const char* art : kArten)
            m_ctrlArt.AddString(art);
    m_spinNummer.SetRange32(-1000, 1000);
    m_spinNummer.SetPos(0);
    fillKategorien();
    // Both lists must know their kind, and the position list its expanded state, before the first
    // rows are read.
    m_ListeALR.Init(m_nArt);
    m_ListePos.Init(m_nArt);
    m_ListePos.SetExpand(m_UserVal.GetZahl("HANDEL Liste Positionen expandieren", 0) != 0);
    // Loads the remembered customer's documents and selects the remembered one. The selection runs
    // OnItemchangedBelege, which also sets m_Adresse. The two calls after it bring the form into a
    // defined state even if no row was selected.
    m_ListeALR.LoadData(unsigned(m_UserVal.GetZahl("HANDEL Letzter Kunde", 0)));
    m_ListeALR.SelectRowByID(unsigned(m_UserVal.GetZahl(LetzterBelegKey(m_nArt), 0)));
    ShowAdresse(m_Adresse.ID);
    UpdateElements();
}

void CFakturierungView::fillKategorien()
{
    // Emptied first, so that a second call does not list the categories twice.
    m_ctrlKategorie.ResetContent();
    for (const std::string& kategorie : fakturierung::Kategorien(m_Kategorie))
        m_ctrlKategorie.AddString(kategorie.c_str());
}

// Shows an address with its currency, category and customer number, and sets which actions it
// allows. An ID of 0 stands for no address: the fields are emptied and the address actions are
// disabled.
void CFakturierungView::ShowAdresse(unsigned idAdr)
{
    CHersteller hersteller;
    SetDlgItemText(IDC_FAKT_WAEHRUNG, hersteller.GetWaehrung(idAdr).c_str());
    // gefunden means that the record could be read, which a new document requires. The address
    // actions further down depend on da, which just asks for an ID other than 0.
    const bool gefunden = idAdr && m_Adresse.Seek(int(idAdr)) == 1;
    if (!gefunden)
        m_Adresse.Seek(0);
    enable(IDC_FAKT_BELEG_NEU, gefunden);
    m_ctrlAdresse.Show(int(idAdr));
    m_ctrlTelefon.Show(int(idAdr));
    m_ctrlBemerkung.Show(int(idAdr));
    const bool da = idAdr != 0;
    for (UINT id :
         {IDC_FAKT_ADRESSE_BEARBEITEN, IDC_FAKT_EIGENSCHAFTEN, IDC_FAKT_PERSON_AUSBLENDEN, IDC_FAKT_KATEGORIE,
          IDC_FAKT_VORGAENGE, IDC_FAKT_ADRESSEIGENSCHAFTEN, IDC_FAKT_KORRESPONDENZ, IDC_FAKT_EMAIL})
        enable(id, da);
    if (m_Adresse.Kundennummer.empty())
        SetDlgItemText(IDC_FAKT_ANSCHRIFT, " Rechnungsanschrift ");
    else
        SetDlgItemText(IDC_FAKT_ANSCHRIFT,
                       Format(" Rechnungsanschrift   Kd.- Nr. %s ", m_Adresse.Kundennummer.c_str()).c_str());
    if (da)
        m_Kategorie.GetKategorie(idAdr);
    else
        m_Kategorie.Seek(0);
    m_ctrlKategorie.SetWindowText(m_Kategorie.Kategorie.c_str());
}

// The clickable texts draw their caption themselves: a new text goes through it.
void CFakturierungView::linkText(int id, const char* text)
{
    // The cast succeeds for a control bound to such an object; any other control gets its text in
    // the ordinary way.
    if (auto* link = dynamic_cast<CKVCtrlActiveText*>(GetDlgItem(id)))
        link->SetCaption(text);
    else
        SetDlgItemText(id, text);
}

// Carries the current record and kind into the form. It first sets what the kind shows and allows,
// then copies the record into the members, and the closing UpdateData(FALSE) writes them to the
// controls. That call has to stay last, since a member set after it would not appear.
void CFakturierungView::UpdateElements()
{
    const int art = m_nArt;
    enable(IDC_FAKT_NUR_OFFENE, art == 5 || art == 6);
    // For kinds 1, 5 and 6 the action books goods back into stock, so the link says so. The
    // branches for these kinds in OnPosLoeschen ask a matching question.
    linkText(IDC_FAKT_POS_LOESCHEN, art == 1 || art == 5 || art == 6 ? "Zurückbuchen..." : "Löschen...");
    if (art == ALR_BESTELLUNG)
    {
        linkText(IDC_FAKT_EXPANDIEREN, m_ListePos.GetExpand() ? "Liste komprimieren" : "Liste expandieren");
        enable(IDC_FAKT_EXPANDIEREN, true);
    }
    else
        enable(IDC_FAKT_EXPANDIEREN, false);
    CALR& doc = dokument();
    // A goods-received document is identified by the supplier's invoice number, which is text, and
    // has a currency and a factor. These fields take the place of the document's own number and
    // its spin control.
    const bool kreditor = art == ALR_KREDITOR;
    show(IDC_FAKT_NUMMER, !kreditor);
    m_spinNummer.Show(!kreditor);
    show(IDC_FAKT_RECHNUNGSNUMMER, kreditor);
    show(IDC_FAKT_WAEHRUNG, kreditor);
    show(IDC_FAKT_FAKTOR, kreditor);
    // A date that is not valid appears as an empty field. OnKillfocusDatum accepts an empty field
    // in return and stores it as date 0.
    m_strDatum = (doc.Datum.IsValid() ? doc.Datum.StandardText() : std::string()).c_str();
    m_strObertext = doc.Obertext.c_str();
    m_strUntertext = doc.Untertext.c_str();
    if (kreditor)
    {
        m_nNummer = 0;
        m_strRechnungsnummer = m_ListeALR.m_Kreditor.Rechnungsnummer.c_str();
        m_strFaktor = m_ListeALR.m_Kreditor.Waehrungsfaktor.Short();
    }
    else
    {
        m_nNummer = UINT(doc.Nummer.Long());
        m_strRechnungsnummer = "";
    }
    // The column headers of both lists carry the kind's colours.
    m_crHeader = HeaderFarbe(art);
    m_crHeaderText = HeaderTextFarbe(art);
    // The casts give the braced list a single element type; two different pointer types would not
    // compile in this loop.
    for (CListe* list : {static_cast<CListe*>(&m_ListeALR), static_cast<CListe*>(&m_ListePos)})
        kvlists::SetHeaderColours(*list, m_crHeader, m_crHeaderText);
    UpdateData(FALSE);
}

// A list without a window counts as having nothing selected, so notifications that arrive early do
// no harm.
int CFakturierungView::ausgewaehlteZeilen(CListe& list)
{
    return list.GetSafeHwnd() ? int(list.GetSelectedCount()) : 0;
}

// Callers take the result as the number of rows: 0 means that the address has no document of this
// kind, and no selection will follow to fill the form.
int CFakturierungView::reloadBelege()
{
    return m_ListeALR.LoadData(m_Adresse.ID);
}

int CFakturierungView::reloadPositionen()
{
    return m_ListePos.LoadData(dokument().ID);
}

// Reading the controls comes first, because it puts the new kind into m_nArt, on which dokument()
// and the calls below depend. Seek(0) then drops a document that was loaded for this kind earlier
// and may belong to another address. If there are rows, selecting the first fills the form through
// OnItemchangedBelege; otherwise leereBelegfelder clears it.
void CFakturierungView::OnSelchangeArt()
{
    UpdateData(TRUE);
    m_UserVal.Set("HANDEL Letzte Art", m_nArt);
    m_ListeALR.SetType(m_nArt);
    m_ListePos.SetType(m_nArt);
    dokument().Seek(0);
    UpdateElements();
    if (reloadBelege() > 0)
    {
        m_ListeALR.UnselectAll();
        m_ListeALR.SelectFirstRow();
        return;
    }
    leereBelegfelder(false);
}

// Brings the form into the state without a document: no positions, empty fields, and the actions
// that need a document disabled. The link for a new document is left alone, as it depends on the
// address. OnSelchangeArt passes false because UpdateElements has just written the texts of the
// emptied record; adresseGewaehlt makes no such call and passes true.
void CFakturierungView::leereBelegfelder(bool texte)
{
    m_ListePos.LoadData(0u);
    m_ListePos.UnselectAll();
    m_strDatum = "";
    m_nNummer = 0;
    m_strRechnungsnummer = "";
    if (texte)
        m_strObertext = m_strUntertext = "";
    for (UINT id : {IDC_FAKT_MONITOR, IDC_FAKT_POS_NEU, IDC_FAKT_DATUM, IDC_FAKT_BELEG_LOESCHEN,
                    IDC_FAKT_POS_BEARBEITEN, IDC_FAKT_POS_LOESCHEN})
        enable(id, false);
    UpdateData(FALSE);
}

void CFakturierungView::OnItemchangedBelege(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // The buttons are set for every change, also when a row loses its selection. Printing, adding
    // positions and changing the date need exactly one document; deleting takes several.
    const int n = ausgewaehlteZeilen(m_ListeALR);
    enable(IDC_FAKT_BELEG_LOESCHEN, n > 0);
    enable(IDC_FAKT_MONITOR, n == 1);
    enable(IDC_FAKT_POS_NEU, n == 1);
    enable(IDC_FAKT_DATUM, n == 1);
    // Past this point only a row that has just been selected counts. When a row is deselected, the
    // record keeps the document loaded last.
    if (!nm || nm->iItem < 0 || !(nm->uNewState & LVIS_SELECTED))
        return;
    CALR& doc = dokument();
    MYSQL_ROW row = m_ListeALR.GetRow(nm->iItem);
    if (!row)
        return;
    // The record has to be loaded first: UpdateElements shows its fields, reloadPositionen uses
    // its ID and ShowAdresse its IDParent.
    doc.GetData(row);
    UpdateElements();
    m_UserVal.Set(LetzterBelegKey(m_nArt), int(doc.ID));
    m_UserVal.Set("HANDEL Letzter Kunde", int(doc.IDParent));
    reloadPositionen();
    m_ListePos.UnselectAll();
    m_ListePos.SelectFirstRow();
    ShowAdresse(doc.IDParent);
}

void CFakturierungView::OnDblclkBelege(NMHDR* hdr, LRESULT* result)
{
    *result = 1;
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    // Only invoices and credit notes react, and only to a double click in column 2, which switches
    // KeineMwSt between 0 and 1 and stores it at once.
    if (!nm || (m_nArt != ALR_RECHNUNG && m_nArt != ALR_GUTSCHRIFT) || nm->iSubItem != 2)
        return;
    CRechnung& rechnung = m_nArt == ALR_RECHNUNG ? m_ListeALR.m_Rechnung : m_ListeALR.m_Gutschrift;
    if (!rechnung.ID)
        return;
    // The ID is copied before the reload, because selecting a row writes into this same record.
    // The other handlers that reload the list do likewise.
    const unsigned id = rechnung.ID;
    rechnung.KeineMwSt = rechnung.KeineMwSt ? 0 : 1;
    rechnung.SaveChanged();
    reloadBelege();
    // The row shown is the same document; reading it again keeps the flag in step.
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnBelegNeu()
{
    const unsigned idUser = CKvApp::GetCurrentUserID();
    // Has to exist before the document is added, so that it covers the write. Told() then prevents
    // a second message when the failure has already been reported.
    const CWriteFailureWatch watch(dokument().GetDatabase());
    unsigned id = 0;
    switch (m_nArt)
    {
    case ALR_KREDITOR:
        id = m_ListeALR.m_Kreditor.Add(m_Adresse.ID, idUser);
        break;
    case ALR_LIEFERSCHEIN:
        id = m_ListeALR.m_Lieferschein.Add(m_Adresse.ID, idUser, 0);
        break;
    // Kinds 5 and 6 have no record of their own: they are stored as delivery notes, told apart by
    // the last argument, 1 or 2, where a plain delivery note passes 0.
    case 5:
        id = m_ListeALR.m_Lieferschein.Add(m_Adresse.ID, idUser, 1);
        break;
    case 6:
        id = m_ListeALR.m_Lieferschein.Add(m_Adresse.ID, idUser, 2);
        break;
    default:
        id = dokument().Add(m_Adresse.ID, idUser, 100);
        break;
    }
    if (!id)
    {
        // Another desk may hold the numbering longer than the server waits.
        if (!watch.Told())
            AfxMessageBox("Der neue Beleg konnte nicht angelegt werden. Bitte versuchen Sie es noch einmal.",
                          MB_OK | MB_ICONERROR);
        return;
    }
    reloadBelege();
    m_ListeALR.UnselectAll();
    // Selecting the new row loads the document and enables its actions, so nothing else has to be
    // set here.
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnBelegLoeschen()
{
    // Undo entries are dropped and rows read again only if something was really deleted.
    if (m_ListeALR.DeleteSelected(true) > 0)
    {
        // The deletion is final: this screen has no Cancel that could take it back.
        dokument().ClearUndoList();
        if (reloadBelege() == 0)
            leereBelegfelder(false);
    }
}

// Goes to the neighbouring document by number and wraps around at the ends. A negative delta asks
// for the next number and, after the last one, continues with the smallest; any other delta goes
// back and continues with the largest.
void CFakturierungView::Blaettern(int delta)
{
    CALR& doc = dokument();
    if (navigiert(m_nArt) && doc.ID)
    {
        if (delta < 0)
        {
            if (doc.GetNextNummer() == 0)
                doc.GetMinNummer();
        }
        else if (doc.GetPreviousNummer() == 0)
            doc.GetMaxNummer();
    }
    // The list is loaded for the address of the document reached, not for m_Adresse. Selecting its
    // row then brings the address shown into line.
    const unsigned id = doc.ID;
    const unsigned idAdr = doc.IDParent;
    m_ListeALR.LoadData(idAdr);
    m_ListeALR.UnselectAll();
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnDeltaposNummer(NMHDR*, LRESULT* result)
{
    *result = 1;
    const int pos = m_spinNummer.GetPos();
    m_spinNummer.SetPos(0);
    Blaettern(pos < 0 ? -1 : 1);
}

// A number no document has leaves the current one; the list is reloaded all the same.
void CFakturierungView::OnKillfocusNummer()
{
    UpdateData(TRUE);
    CALR& doc = dokument();
    if (navigiert(m_nArt) && m_nNummer != 0 && m_nNummer != UINT(doc.Nummer.Long()))
    {
        // A failed lookup may leave the record changed, so the former document is read again by
        // its ID. A field that is empty or 0 never gets here and counts as no request.
        const unsigned vorher = doc.ID;
        if (!doc.GetDataByNummer(long(m_nNummer)))
            doc.Seek(int(vorher));
    }
    const unsigned id = doc.ID;
    m_ListeALR.LoadData(0u);
    m_ListeALR.LoadData(doc.IDParent);
    m_ListeALR.UnselectAll();
    m_ListeALR.SelectRowByID(id);
}

// Reads day.month.year and changes datum only on success. "5.3.24" becomes 20240305. Empty text is
// no error: it gives date 0, which is how a date is removed.
bool CFakturierungView::leseDatum(const CString& text, CDatum& datum)
{
    std::string s = Trim(text.str());
    if (s.empty())
    {
        datum = 0L;
        return true;
    }
    int d = 0, m = 0, y = 0;
    char rest = 0;
    // The %c catches anything after the year: "1.2.2024x" yields four values instead of three and
    // is refused.
    if (std::sscanf(s.c_str(), "%d.%d.%d%c", &d, &m, &y, &rest) != 3)
        return false;
    // The digits are counted in the text, not taken from the value. One or two digits mean 2000
    // onwards, so "99" becomes 2099; four are taken as they stand, and three, as in "024", are
    // refused.
    const size_t jahrStellen = s.size() - s.rfind('.') - 1;
    if (jahrStellen <= 2)
        y += 2000;
    else if (jahrStellen != 4)
        return false;
    // Comparing the number again refuses a day that does not exist, such as 31.2., even if CDatum
    // were to turn it into another date.
    CDatum neu(long(y) * 10000 + m * 100 + d);
    if (!neu.IsValid() || neu.Long() != long(y) * 10000 + m * 100 + d)
        return false;
    datum = neu;
    return true;
}

void CFakturierungView::OnKillfocusDatum()
{
    UpdateData(TRUE);
    CALR& doc = dokument();
    if (!doc.ID)
        return;
    CDatum datum;
    if (!leseDatum(m_strDatum, datum))
    {
        AfxMessageBox("Ungültiges Datum", MB_OK | MB_ICONEXCLAMATION);
        // After a wrong entry the field goes back to the date of the record, which has not been
        // touched.
        m_strDatum = (doc.Datum.IsValid() ? doc.Datum.StandardText() : std::string()).c_str();
        UpdateData(FALSE);
        return;
    }
    const unsigned id = doc.ID;
    doc.Datum = datum;
    doc.SaveChanged();
    reloadBelege();
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnKillfocusObertext()
{
    UpdateData(TRUE);
    CALR& doc = dokument();
    // Leaving the field unchanged does nothing, which spares a write and a reload of the list each
    // time the user tabs through. OnKillfocusUntertext and OnKillfocusRechnungsnummer make the
    // same check.
    if (!doc.ID || doc.Obertext == m_strObertext.str())
        return;
    doc.Obertext = m_strObertext.str();
    doc.SaveChanged();
    const unsigned id = doc.ID;
    reloadBelege();
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnKillfocusUntertext()
{
    UpdateData(TRUE);
    CALR& doc = dokument();
    if (!doc.ID || doc.Untertext == m_strUntertext.str())
        return;
    doc.Untertext = m_strUntertext.str();
    doc.SaveChanged();
    const unsigned id = doc.ID;
    reloadBelege();
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnKillfocusRechnungsnummer()
{
    // The field belongs to goods-received documents alone. Without this check, losing the focus
    // under another kind could write into m_Kreditor, which may still hold a document loaded
    // earlier.
    if (m_nArt != ALR_KREDITOR)
        return;
    UpdateData(TRUE);
    CKreditor& k = m_ListeALR.m_Kreditor;
    if (!k.ID || k.Rechnungsnummer == m_strRechnungsnummer.str())
        return;
    k.Rechnungsnummer = m_strRechnungsnummer.str();
    k.UpdateChanged();
    const unsigned id = k.ID;
    reloadBelege();
    m_ListeALR.SelectRowByID(id);
}

void CFakturierungView::OnKillfocusFaktor()
{
    if (m_nArt != ALR_KREDITOR)
        return;
    UpdateData(TRUE);
    CKreditor& k = m_ListeALR.m_Kreditor;
    if (!k.ID)
        return;
    // The typed text goes to the record's own method instead of being assigned to a field. The
    // factor bears on the positions too, which is why they are read again below along with the
    // documents.
    k.SetWaehrungsfaktor(m_strFaktor.str());
    const unsigned id = k.ID;
    reloadBelege();
    m_ListeALR.SelectRowByID(id);
    reloadPositionen();
    m_ListePos.UnselectAll();
}

void CFakturierungView::OnMonitor()
{
    // The check boxes for letter paper and open items have no handlers of their own, so their
    // state is fetched just before printing.
    UpdateData(TRUE);
    CALR& doc = dokument();
    if (!doc.ID)
        return;
    CGlobal global;
    doc.Briefpapier = m_bBriefpapier != 0;
    doc.BriefpapierDatei = global.GetText("STAMMDATEN Briefpapier", "");
    doc.m_bNurOffene = m_bNurOffene != 0;
    doc.MakePdfFile(kPdfName[m_nArt], true);
}

void CFakturierungView::OnItemchangedPositionen(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int n = ausgewaehlteZeilen(m_ListePos);
    MYSQL_ROW row = nm && nm->iItem >= 0 ? m_ListePos.GetRow(nm->iItem) : nullptr;
    // Only orders have position records of their own; for the other kinds the rows are stock
    // items. The selected row is kept in m_Position or m_Ware, where OnPosBearbeiten picks up its
    // ID.
    CTabelle& position = m_nArt == ALR_AUFTRAG ? static_cast<CTabelle&>(m_ListePos.m_Position)
                                               : static_cast<CTabelle&>(m_ListePos.m_Ware);
    if (row && (nm->uNewState & LVIS_SELECTED))
        position.GetData(row);
    enable(IDC_FAKT_POS_BEARBEITEN, m_nArt != ALR_BESTELLUNG && n == 1);
    // Positions of a supplier order cannot be edited here. They can be deleted one at a time, and
    // only if the list is expanded and the item's "Offen" is not 0.
    if (m_nArt == ALR_BESTELLUNG)
    {
        bool offen = false;
        if (n == 1 && m_ListePos.GetExpand())
        {
            const int sel = m_ListePos.GetFirstSelectedItem();
            MYSQL_ROW r = sel >= 0 ? m_ListePos.GetRow(sel) : nullptr;
            offen = r && m_ListePos.m_Ware.GetIntField(r, "Offen") != 0;
        }
        enable(IDC_FAKT_POS_LOESCHEN, offen);
    }
    else
        enable(IDC_FAKT_POS_LOESCHEN, n > 0);
}

void CFakturierungView::OnDblclkPositionen(NMHDR*, LRESULT* result)
{
    *result = 1;
    // The double click follows the state of the link, so it cannot open a position that the link
    // would refuse.
    if (CWnd* w = GetDlgItem(IDC_FAKT_POS_BEARBEITEN); w && w->IsWindowEnabled())
        OnPosBearbeiten();
}

// Collects all selected IDs before the caller changes anything, so that the deletions do not
// interfere with the walk through the selection. ID 0 ends the walk, and an empty selection gives
// an empty result.
std::vector<unsigned> CFakturierungView::ausgewaehltePositionen()
{
    std::vector<unsigned> ids;
    if (m_ListePos.GetFirstSelectedItem() < 0)
        return ids;
    while (unsigned id = m_ListePos.GetNextSelectedID())
        ids.push_back(id);
    return ids;
}

// Takes the selected positions off the document after a question that depends on the kind. An
// order deletes its position records and returns early; the other kinds book stock items off
// through jedeWare and share the cleanup at the end. Answering No leaves everything as it was.
void CFakturierungView::OnPosLoeschen()
{
    CALR& doc = dokument();
    const unsigned idDoc = doc.ID;
    auto frage = [](const char* text) { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; };
    CWare& ware = m_ListePos.m_Ware;
    // Reads each selected item into ware and applies the action. An item that can no longer be
    // read is skipped, and the rest still go through.
    auto jedeWare = [&](const std::function<void(CWare&)>& tun) {
        for (unsigned id : ausgewaehltePositionen())
            if (ware.Seek(int(id)) == 1)
                tun(ware);
    };
    auto neuLaden = [&] {
        reloadPositionen();
        m_ListePos.UnselectAll();
    };
    switch (m_nArt)
    {
    case ALR_AUFTRAG: {
        if (!frage("Sollen markierte Auftragspositionen entfernt werden?"))
            return;
        CAuftragsPos& pos = m_ListePos.m_Position;
        for (unsigned id : ausgewaehltePositionen())
            if (pos.Seek(int(id)) == 1)
            {
                // The reservation is released before the position is deleted, because Referenz1,
                // which identifies the goods, comes from the position's record.
                CWare w;
                w.ReservierungAufheben(idDoc, pos.Referenz1);
                pos.Delete("");
            }
        pos.ClearUndoList();
        neuLaden();
        return;
    }
    case ALR_LIEFERSCHEIN:
        if (!frage("Soll die markierte Ware wieder dem Warenbestand zugeordnet werden?"))
            return;
        jedeWare([&](CWare& w) {
            w.RemoveFrom(ALR_LIEFERSCHEIN, idDoc);
            w.RemoveFrom(WG_AUFTRAGSPOSITION, idDoc);
        });
        break;
    case ALR_RECHNUNG:
        if (!frage("Soll die markierte Ware von dieser Rechnung entfernt werden?"))
            return;
        jedeWare([&](CWare& w) { w.RemoveFrom(ALR_RECHNUNG, 0); });
        break;
    case ALR_BESTELLUNG:
        if (!frage("Sollen markierte Bestellpositionen gelöscht werden?"))
            return;
        jedeWare([&](CWare& w) { w.BestellpositionLoeschen(); });
        break;
    case ALR_KREDITOR:
        if (!frage("Soll die markierte Ware von diesem Kreditor entfernt werden?"))
            return;
        jedeWare([&](CWare& w) { w.RemoveFrom(ALR_KREDITOR, 0); });
        break;
    case 5:
    case 6: {
        if (!frage("Soll die markierte Ware wieder dem Warenbestand zugeordnet werden?"))
            return;
        // The second question does not cancel anything, it chooses the booking. Yes adds a return
        // entry for kind 5 or 6, so the loan stays on record; No removes the item from the
        // document as if it had never been lent.
        const bool ausgeliehen = frage("War die markierte Ware tatsächlich ausgeliehen?");
        const int zurueck = m_nArt == 5 ? WG_ZURUECK_AUSWAHL : WG_ZURUECK_KOLLEKTION;
        jedeWare([&](CWare& w) {
            if (ausgeliehen)
                w.AddTo(zurueck, idDoc);
            else
                w.RemoveFrom(m_nArt, idDoc);
        });
        break;
    }
    case ALR_GUTSCHRIFT:
        // Built like the invoice's branch: the items leave this credit note only.
        if (!frage("Soll die markierte Ware von dieser Gutschrift entfernt werden?"))
            return;
        jedeWare([&](CWare& w) { w.RemoveFrom(ALR_GUTSCHRIFT, idDoc); });
        break;
    default:
        return;
    }
    // The screen has no Cancel: what was booked here stays.
    ware.ClearUndoList();
    ware.m_Geschichte.ClearUndoList();
    neuLaden();
}

void CFakturierungView::OnExpandieren()
{
    // The new state is stored at once for the next start, and UpdateElements changes the caption
    // of the link to match. The rows are then read again in the new form.
    m_ListePos.SetExpand(!m_ListePos.GetExpand());
    m_UserVal.Set("HANDEL Liste Positionen expandieren", m_ListePos.GetExpand() ? 1 : 0);
    UpdateElements();
    reloadPositionen();
}

std::string CFakturierungView::herstellerInitiale(unsigned idAdr)
{
    CHersteller hersteller;
    // Called for its effect on the record, not for the currency it returns: it loads the
    // manufacturer that belongs to the address. If HKurz is empty, the result is an empty string.
    hersteller.GetWaehrung(idAdr);
    return hersteller.HKurz.substr(0, 1);
}

// Makes idAdr the current address, after a search or a new entry. m_Adresse must be set first,
// because reloadBelege loads the documents of its ID. If there are any, selecting the first one
// shows the address as well; otherwise the address is shown directly and the document fields are
// emptied.
void CFakturierungView::adresseGewaehlt(unsigned idAdr)
{
    m_Adresse.Seek(int(idAdr));
    m_UserVal.Set("HANDEL Letzter Kunde", int(idAdr));
    dokument().Seek(0);
    if (reloadBelege() > 0)
    {
        m_ListeALR.UnselectAll();
        m_ListeALR.SelectFirstRow();
        return;
    }
    ShowAdresse(idAdr);
    leereBelegfelder(true);
}

void CFakturierungView::OnSuchen()
{
    CAdresseSuchen suchen;
    // The search starts from the current address, and cancelling it leaves the form untouched.
    suchen.m_Adresse.Seek(int(m_Adresse.ID));
    if (suchen.DoModal() != IDOK)
        return;
    adresseGewaehlt(suchen.m_Adresse.ID);
}

void CFakturierungView::OnAdresseNeu()
{
    CAdresseEditDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    adresseGewaehlt(dlg.m_Adresse.ID);
}

void CFakturierungView::OnAdresseBearbeiten()
{
    if (!m_Adresse.ID)
        return;
    CAdresseEditDlg dlg;
    // The dialog works on a copy, so Cancel leaves m_Adresse as it was. After OK the record is
    // read again from the table.
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() != IDOK)
        return;
    m_Adresse.Seek(int(dlg.m_Adresse.ID));
    m_UserVal.Set("HANDEL Letzter Kunde", int(m_Adresse.ID));
    ShowAdresse(m_Adresse.ID);
    if (reloadBelege() > 0)
    {
        m_ListeALR.UnselectAll();
        m_ListeALR.SelectFirstRow();
    }
}

void CFakturierungView::OnPersonAusblenden()
{
    if (trade::PersonAusblenden(m_Adresse))
        ShowAdresse(m_Adresse.ID);
}

void CFakturierungView::OnEigenschaften()
{
    if (!m_Adresse.ID)
        return;
    CKundenEigenschaftenDlg dlg(m_Adresse.ID);
    dlg.DoModal();
}

void CFakturierungView::OnVorgaenge()
{
    trade::VorgaengeZeigen(m_Adresse);
}

void CFakturierungView::OnKorrespondenz()
{
    if (!m_Adresse.ID)
        return;
    CWordDocsDlg dlg(nullptr);
    dlg.m_Adresse = m_Adresse;
    dlg.DoModal();
}

void CFakturierungView::OnEmail()
{
    if (!m_Adresse.ID)
        return;
    CEmailEditDlg dlg(nullptr);
    dlg.SetEmpfaenger(unsigned(m_Adresse.getIDPerson()), m_Adresse.ID);
    dlg.DoModal();
}

void CFakturierungView::OnAdressEigenschaften()
{
    trade::AdressEigenschaftenBearbeiten(m_Adresse, m_Eigenschaft);
}

void CFakturierungView::OnKillfocusKategorie()
{
    // An address without a category record has ID 0 here, set by ShowAdresse, and then nothing is
    // stored. Otherwise a changed text is written at once and cannot be undone.
    if (!m_Kategorie.ID)
        return;
    const std::string text = m_ctrlKategorie.GetWindowText().str();
    if (text == m_Kategorie.Kategorie)
        return;
    m_Kategorie.Kategorie = text;
    m_Kategorie.SaveChanged();
    m_Kategorie.ClearUndoList();
}

void CFakturierungView::OnWarenbestand()
{
    CWarenbestandEditDlg dlg;
    dlg.Modus = 0;
    dlg.DoModal();
    // Goods may have been booked in the stock dialog, so the documents are read again whichever
    // way it was closed.
    reloadBelege();
}

void CFakturierungView::OnWarenhistorie()
{
    CWarenHistorieDlg dlg;
    dlg.DoModal();
}

void CFakturierungView::OnArtikelliste()
{
    CArtikelListeDlg dlg;
    dlg.DoModal();
}

void CFakturierungView::OnBackorder()
{
    CArtikelListeDlg dlg;
    CHersteller hersteller;
    hersteller.GetWaehrung(m_Adresse.ID);
    // GetWaehrung has loaded the manufacturer, if the address is one. Then the list shows what was
    // ordered from it, found by the first letter of its short name; for any other address it shows
    // that customer's open order lines.
    if (hersteller.ID)
    {
        dlg.Typ = 1;
        dlg.Referenz = hersteller.HKurz.substr(0, 1);
    }
    else
    {
        dlg.Typ = 2;
        dlg.m_Liste.m_nIDAdr = int(m_Adresse.ID);
    }
    dlg.DoModal();
}

// Adds positions in one of three ways. Orders and supplier orders choose an article and then
// complete it in the edit dialog; the former store a position record, the latter create stock
// items. The remaining kinds take existing goods from the stock dialog.
void CFakturierungView::OnPosNeu()
{
    CALR& doc = dokument();
    if (!doc.ID)
        return;
    if (m_nArt != ALR_AUFTRAG && m_nArt != ALR_BESTELLUNG)
    {
        // Items are booked onto the other kinds in the stock dialog.
        static const int modus[8] = {0, 2, 5, 0, 6, 3, 4, 8};
        CWarenbestandEditDlg dlg;
        // The table translates the kind into the mode of the stock dialog: kind 2 opens mode 5,
        // kind 7 mode 8. Entries 0 and 3 are not read, since those kinds take the path below.
        dlg.Modus = modus[m_nArt];
        dlg.IDDokument = doc.ID;
        if (dlg.DoModal() == IDOK)
            reloadPositionen();
        return;
    }
    CArtikelListeDlg liste;
    liste.Uebernehmen = true;
    if (m_nArt == ALR_AUFTRAG)
        liste.IDBeleg = int(doc.ID);
    else
        liste.Referenz = herstellerInitiale(doc.IDParent);
    // Only Cancel ends the procedure. Closing the list without handing over an article leaves
    // Uebernommen false, and the edit dialog then opens without one.
    if (liste.DoModal() == IDCANCEL)
        return;
    CArtikelEditDlg dlg;
    dlg.Typ = m_nArt;
    if (m_nArt == ALR_AUFTRAG)
    {
        dlg.AuftragsPos.IDParent = doc.ID;
        if (liste.Uebernommen)
        {
            dlg.SetArtikel(&liste.m_Liste.m_Artikel);
            // A quantity from the list counts only above 0; otherwise the position keeps the one
            // it starts with.
            if (liste.Menge.value > 0)
                dlg.AuftragsPos.Menge = liste.Menge;
        }
        if (dlg.DoModal() != IDOK)
            return;
        // The dialog's controls are gone: the position is stored from its record.
        dlg.AuftragsPos.SaveChanged();
        dlg.AuftragsPos.ClearUndoList();
        if (dlg.AuftragsPos.Service)
        {
            // A service is not kept in stock: its item is received and reserved at once. It is
            // received on no supplier's document (0): a fixed document ID would put it on
            // whichever goods-received document happens to have that ID.
            CWare ware;
            ware = dlg.AuftragsPos;
            // The bookings need an item that exists, so they are made only if the insert
            // succeeded.
            if (ware.Insert())
            {
                ware.AddTo(ALR_KREDITOR, 0);
                ware.AddTo(ALR_AUFTRAG, doc.ID);
            }
        }
        reloadPositionen();
        m_ListePos.UnselectAll();
        // Selects the new position, so that it can be edited or removed straight away.
        m_ListePos.SelectRowByID(unsigned(dlg.GetID()));
        return;
    }
    if (liste.Uebernommen)
        dlg.SetArtikel(&liste.m_Liste.m_Artikel);
    if (dlg.DoModal() != IDOK)
        return;
    // q units ordered become q stock items (one below 2, fractions dropped).
    const double menge = dlg.Menge.value;
    CWare& ware = dlg.Ware;
    // All units of the position or none: a part of an order would be a wrong order.
    warenbuchung::Bestellen(ware, menge, doc.ID);
    reloadPositionen();
    m_ListePos.UnselectAll();
}

void CFakturierungView::OnPosBearbeiten()
{
    CArtikelEditDlg dlg;
    dlg.Typ = m_nArt;
    if (m_nArt == ALR_AUFTRAG)
    {
        // The position is read afresh by its ID, so the dialog starts from the stored state and
        // not from the list's copy. If it can no longer be read, no dialog opens.
        if (dlg.AuftragsPos.Seek(int(m_ListePos.m_Position.ID)) != 1)
            return;
    }
    else if (dlg.Ware.Seek(int(m_ListePos.m_Ware.ID)) != 1)
        return;
    if (dlg.DoModal() != IDOK)
        return;
    reloadPositionen();
    m_ListePos.UnselectAll();
    m_ListePos.SelectRowByID(unsigned(dlg.GetID()));
}
