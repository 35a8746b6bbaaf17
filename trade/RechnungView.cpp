/*
 * Shows one address, its invoices and the lines of the current invoice, held in m_Adresse,
 * m_Rechnung and m_Position. A change of address goes through ShowAdresse, which loads the invoice
 * list and selects a row; the selection notification then copies that row into m_Rechnung, fills
 * the fields and loads the lines. Edit fields write back when they lose the focus, save the record
 * and reload the list. Because selecting a row replaces m_Rechnung, an invoice ID needed after a
 * reload has to be put aside before it.
 */
#include "trade/RechnungView.h"

#include "addresses/AdressZusatzinformationEditDlg.h"
#include "addresses/AdresseEditDlg.h"
#include "addresses/BankverbindungEditDlg.h"
#include "addresses/BriefListDlg.h"
#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/win/WinApp.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "trade/AdressAktionen.h"
#include "trade/ArtikelImport.h"
#include "trade/ArtikelSelectDlg.h"
#include "trade/DlgItems.h"
#include "trade/RechnungViewRes.h"
#include "trade/RechnungspositionEditDlg.h"
#include "trade/resource.h"

IMPLEMENT_DYNCREATE(CRechnungView, CXFormView)

const std::array<UINT, 20> CRechnungView::kLinks = {
    IDC_RV_ADRESSE_NEU,       IDC_RV_ADRESSE_BEARBEITEN, IDC_RV_ADRESSE_LOESCHEN,  IDC_RV_SUCHEN,
    IDC_RV_VORGAENGE,         IDC_RV_POST,               IDC_RV_EIGENSCHAFTEN,     IDC_RV_PERSON_AUSBLENDEN,
    IDC_RV_BANKVERBINDUNG,    IDC_RV_ZUSATZINFORMATIONEN, IDC_RV_RECHNUNG_NEU,     IDC_RV_RECHNUNG_KOPIEREN,
    IDC_RV_RECHNUNG_LOESCHEN, IDC_RV_POS_NEU,            IDC_RV_POS_BEARBEITEN,    IDC_RV_POS_LOESCHEN,
    IDC_RV_IMPORTIEREN,       IDC_RV_ARTIKELSTAMM,       IDC_RV_UMSAETZE,          IDC_RV_WAAGE,
};

// The links are static controls, so their clicks arrive as STN_CLICKED. The command ID_SPEICHERN
// opens the address search here, just as the search link does.
BEGIN_MESSAGE_MAP(CRechnungView, CXFormView)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RV_RECHNUNGEN, OnItemchangedRechnungen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RV_POSITIONEN, OnItemchangedPositionen)
ON_NOTIFY(NM_DBLCLK, IDC_RV_POSITIONEN, OnDblclkPositionen)
ON_STN_CLICKED(IDC_RV_RECHNUNG_NEU, OnRechnungNeu)
ON_STN_CLICKED(IDC_RV_RECHNUNG_KOPIEREN, OnRechnungKopieren)
ON_STN_CLICKED(IDC_RV_RECHNUNG_LOESCHEN, OnRechnungLoeschen)
ON_NOTIFY(UDN_DELTAPOS, IDC_RV_NUMMER_SPIN, OnDeltaposNummer)
ON_EN_KILLFOCUS(IDC_RV_NUMMER, OnKillfocusNummer)
ON_EN_KILLFOCUS(IDC_RV_DATUM, OnKillfocusDatum)
ON_EN_KILLFOCUS(IDC_RV_OBERTEXT, OnKillfocusObertext)
ON_EN_KILLFOCUS(IDC_RV_UNTERTEXT, OnKillfocusUntertext)
ON_EN_KILLFOCUS(IDC_RV_MWST, OnKillfocusMwSt)
ON_CBN_SELCHANGE(IDC_RV_ART, OnSelchangeArt)
ON_BN_CLICKED(IDC_RV_MONITOR, OnMonitor)
ON_STN_CLICKED(IDC_RV_POS_NEU, OnPosNeu)
ON_STN_CLICKED(IDC_RV_POS_BEARBEITEN, OnPosBearbeiten)
ON_STN_CLICKED(IDC_RV_POS_LOESCHEN, OnPosLoeschen)
ON_STN_CLICKED(IDC_RV_IMPORTIEREN, OnImportieren)
ON_STN_CLICKED(IDC_RV_ARTIKELSTAMM, OnArtikelstamm)
ON_STN_CLICKED(IDC_RV_SUCHEN, OnSuchen)
ON_COMMAND(ID_SPEICHERN, OnSuchen)
ON_STN_CLICKED(IDC_RV_ADRESSE_NEU, OnAdresseNeu)
ON_STN_CLICKED(IDC_RV_ADRESSE_BEARBEITEN, OnAdresseBearbeiten)
ON_STN_CLICKED(IDC_RV_PERSON_AUSBLENDEN, OnPersonAusblenden)
ON_STN_CLICKED(IDC_RV_VORGAENGE, OnVorgaenge)
ON_STN_CLICKED(IDC_RV_POST, OnPost)
ON_STN_CLICKED(IDC_RV_EIGENSCHAFTEN, OnEigenschaften)
ON_STN_CLICKED(IDC_RV_BANKVERBINDUNG, OnBankverbindung)
ON_STN_CLICKED(IDC_RV_ZUSATZINFORMATIONEN, OnZusatzinformationen)
ON_MESSAGE(WM_USER + 1, OnUser1)
END_MESSAGE_MAP()

namespace
{
// The index into this table is what m_nArt holds and the user's settings store, so reordering the
// entries would change the meaning of stored values.
const char* const kArten[3] = {"Auftrag", "Lieferschein", "Rechnung"};
const char* const kLetzteNummer = "Letzte Rechnungsnummer";
} // namespace

CRechnungView::CRechnungView()
    : CXFormView(UINT(IDD_RECHNUNG_VIEW)), m_UserVal(CKvApp::GetCurrentUserID())
{
    m_Eigenschaft.Init("adreigenschaft");
    m_nArt = m_UserVal.GetZahl("HANDEL Letzte Art", 0);
}

CRechnungView::~CRechnungView()
{
    // The dialog is created on first use and then kept for reuse, so it is the view that ends it:
    // first the window, then the object.
    if (m_pZusatzinformation)
        m_pZusatzinformation->DestroyWindow();
    delete m_pZusatzinformation;
}

void CRechnungView::DoDataExchange(CDataExchange* dx)
{
    CXFormView::DoDataExchange(dx);
    // The controls are attached before any values are exchanged, because the code for m_nArt at
    // the end calls m_ctrlArt directly.
    DDX_Control(dx, IDC_RV_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_RV_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_RV_TELEFON, m_ctrlTelefon);
    DDX_Control(dx, IDC_RV_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_RV_RECHNUNGEN, m_ListeRechnungen);
    DDX_Control(dx, IDC_RV_POSITIONEN, m_ListePositionen);
    DDX_Control(dx, IDC_RV_MONITOR, m_btnMonitor);
    DDX_Control(dx, IDC_RV_ART, m_ctrlArt);
    DDX_Control(dx, IDC_RV_NUMMER, m_ctrlNummer);
    DDX_Control(dx, IDC_RV_NUMMER_SPIN, m_spinNummer);
    DDX_Control(dx, IDC_RV_MWST, m_ctrlMwSt);
    DDX_Control(dx, IDC_RV_DATUM, m_ctrlDatum);
    DDX_Control(dx, IDC_RV_VON, m_ctrlVon);
    DDX_Control(dx, IDC_RV_BIS, m_ctrlBis);
    DDX_Control(dx, IDC_RV_OBERTEXT, m_ctrlObertext);
    DDX_Control(dx, IDC_RV_UNTERTEXT, m_ctrlUntertext);
    // kLinks and m_ctrlLinks run in parallel: entry i of one is the control ID for entry i of the
    // other.
    for (size_t i = 0; i < kLinks.size(); ++i)
        DDX_Control(dx, int(kLinks[i]), m_ctrlLinks[i]);
    DDX_Text(dx, IDC_RV_NUMMER, m_strNummer);
    DDX_Text(dx, IDC_RV_UNTERTEXT, m_strUntertext);
    DDX_Text(dx, IDC_RV_OBERTEXT, m_strObertext);
    DDX_Text(dx, IDC_RV_MWST, m_strMwSt);
    DDX_Text(dx, IDC_RV_DATUM, m_strDatum);
    DDX_Text(dx, IDC_RV_VON, m_strVon);
    DDX_Text(dx, IDC_RV_BIS, m_strBis);
    DDX_Check(dx, IDC_RV_BRIEFPAPIER, m_bBriefpapier);
    DDX_Check(dx, IDC_RV_GUTSCHRIFT, m_bGutschrift);
    // An index the other invoicing view wrote (above "Rechnung") shows no selection.
    if (dx->m_bSaveAndValidate)
        m_nArt = m_ctrlArt.GetCurSel();
    else
        m_ctrlArt.SetCurSel(m_nArt >= 0 && m_nArt < 3 ? m_nArt : -1);
}

void CRechnungView::OnInitialUpdate()
{
    SetFont("Arial", FontSize, 400);
    SetBackgroundColor(RGB(248, 248, 222));
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CXFormView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        doc->SetTitle("Fakturierung");
    m_ctrlTitel.SetTextcolor(RGB(115, 123, 153));
    m_ctrlTitel.SetFont("Arial", 20, 700);
    for (CXEdit* datum : {&m_ctrlDatum, &m_ctrlVon, &m_ctrlBis})
        datum->SetType(CVal::T_DATUM);
    for (CXLink& link : m_ctrlLinks)
        link.SetFont("Arial", 10, 400);
    m_btnMonitor.SetBitmaps(IDB_FAKT_MONITOR, IDB_FAKT_MONITOR_GEDRUECKT, IDB_FAKT_MONITOR_FOKUS,
                            IDB_FAKT_MONITOR_AUS);
    m_btnMonitor.SetToolTipText("Monitor");
    // Filled only while empty, so that another call would not add the three kinds twice.
    if (m_ctrlArt.GetCount() == 0)
        for (const char* art : kArten)
            m_ctrlArt.AddString(art);
    m_spinNummer.SetRange32(-1000, 1000);
    m_spinNummer.SetPos(0);
    m_ListeRechnungen.Init();
    m_ListePositionen.Init();
    for (CMyList* list : {static_cast<CMyList*>(&m_ListeRechnungen), static_cast<CMyList*>(&m_ListePositionen)})
    {
        list->SetBordercolor(RGB(120, 120, 120));
        list->SetShadowSize(7);
    }
    // The kind in m_nArt can be selected only now that the combo box has its entries.
    UpdateData(FALSE);

    CWinApp* app = AfxGetApp();
    const long letzte = app ? long(app->GetProfileInt("Fakturierung", kLetzteNummer, 0)) : 0;
    m_Rechnung.GetRechnung(letzte);
    // ShowAdresse is called with 0 and so selects the first row, which replaces m_Rechnung. The ID
    // is kept to select the last used invoice afterwards.
    const unsigned id = m_Rechnung.ID;
    ShowAdresse(unsigned(m_Rechnung.IDParent), 0);
    m_ListeRechnungen.SelectRowByID(id);
}

void CRechnungView::enable(int id, bool on)
{
    trade::EnableItem(*this, id, on);
}

// Makes idAdr the current address and loads everything that hangs on it. An idRechnung of 0, or
// one that is not among this address's invoices, selects the first row. The selection sets
// m_Rechnung through OnItemchangedRechnungen; an address without invoices ends in keineRechnung
// instead.
void CRechnungView::ShowAdresse(unsigned idAdr, unsigned idRechnung)
{
    if (!idAdr || m_Adresse.Seek(int(idAdr)) != 1)
        m_Adresse.Seek(0);
    m_ctrlAdresse.Show(int(m_Adresse.ID));
    m_ctrlTelefon.Show(int(m_Adresse.ID));
    m_ctrlBemerkung.Show(int(m_Adresse.ID));
    m_ListeRechnungen.LoadData(int(m_Adresse.ID));
    if (m_ListeRechnungen.GetCount() == 0)
    {
        // The invoice of another address must not stay current behind this one.
        keineRechnung();
        return;
    }
    if (!idRechnung || !m_ListeRechnungen.SelectRowByID(idRechnung))
        m_ListeRechnungen.SelectFirstRow();
    // The ID is read only after the selection, when m_Rechnung holds the invoice of the selected
    // row.
    m_ListePositionen.LoadData(int(m_Rechnung.ID));
}

void CRechnungView::keineRechnung()
{
    m_Rechnung.Blank();
    m_Position.Blank();
    // 0 stands for no invoice, so the lines of the previous one leave the list.
    m_ListePositionen.LoadData(0);
    m_strNummer = m_strDatum = m_strMwSt = m_strObertext = m_strUntertext = "";
    m_bGutschrift = 0;
    for (UINT id : {IDC_RV_RECHNUNG_LOESCHEN, IDC_RV_RECHNUNG_KOPIEREN, IDC_RV_MONITOR, IDC_RV_POS_NEU,
                    IDC_RV_DATUM, IDC_RV_UNTERTEXT, IDC_RV_GUTSCHRIFT, IDC_RV_POS_BEARBEITEN,
                    IDC_RV_POS_LOESCHEN})
        enable(int(id), false);
    UpdateData(FALSE);
}

// Goes one way, from m_Rechnung to the fields, so the record has to be set before the call. Text
// typed but not yet written to the record is overwritten.
void CRechnungView::zeigeRechnung()
{
    m_strMwSt = m_Rechnung.MwStSatz.Str(-1);
    // A number of 0 gives an empty field.
    m_strNummer = m_Rechnung.Rechnungsnummer.Long() ? Format("%ld", m_Rechnung.Rechnungsnummer.Long()).c_str() : "";
    m_strDatum = m_Rechnung.Datum.StandardText("00.00.0000").c_str();
    m_strUntertext = m_Rechnung.Untertext.c_str();
    m_strObertext = m_Rechnung.Obertext.c_str();
    m_bGutschrift = m_Rechnung.Gutschrift;
    UpdateData(FALSE);
}

// Runs on deselection as well, so the controls are set first, from the number of selected rows,
// and only a newly selected row goes on to become the current invoice. With three rows selected,
// deleting and copying are on, while the monitor, a new line, the date, the lower text and the
// credit note box are off, since they need exactly one invoice.
void CRechnungView::OnItemchangedRechnungen(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int n = m_ListeRechnungen.GetSafeHwnd() ? int(m_ListeRechnungen.GetSelectedCount()) : 0;
    enable(IDC_RV_RECHNUNG_LOESCHEN, n > 0);
    enable(IDC_RV_RECHNUNG_KOPIEREN, n > 0);
    for (UINT id : {IDC_RV_MONITOR, IDC_RV_POS_NEU, IDC_RV_DATUM, IDC_RV_UNTERTEXT, IDC_RV_GUTSCHRIFT})
        enable(int(id), n == 1);
    if (!nm || nm->iItem < 0 || !(nm->uNewState & LVIS_SELECTED))
        return;
    MYSQL_ROW row = m_ListeRechnungen.GetRow(nm->iItem);
    if (!row)
        return;
    // The row is decoded by the list's own record, the one its query was built with; the view then
    // takes over the values.
    m_ListeRechnungen.m_Rechnung.GetData(row);
    m_Rechnung = m_ListeRechnungen.m_Rechnung;
    zeigeRechnung();
    // The invoice number is stored, not the ID, because OnInitialUpdate looks the invoice up by
    // number at the next start.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Fakturierung", kLetzteNummer, int(m_Rechnung.Rechnungsnummer.Long()));
    m_ListePositionen.LoadData(int(m_Rechnung.ID));
    // Selecting the first line puts it into m_Position through OnItemchangedPositionen. Taking the
    // selection off again switches the links for editing and deleting off, but m_Position keeps
    // that line.
    m_ListePositionen.SelectFirstRow();
    m_ListePositionen.UnselectAll();
}

// Works like the handler of the invoice list: deleting takes one or more lines, editing exactly
// one. A deselection only updates the links and leaves m_Position at the line selected last.
void CRechnungView::OnItemchangedPositionen(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int n = m_ListePositionen.GetSafeHwnd() ? int(m_ListePositionen.GetSelectedCount()) : 0;
    enable(IDC_RV_POS_LOESCHEN, n > 0);
    enable(IDC_RV_POS_BEARBEITEN, n == 1);
    if (!nm || nm->iItem < 0 || !(nm->uNewState & LVIS_SELECTED))
        return;
    if (MYSQL_ROW row = m_ListePositionen.GetRow(nm->iItem))
    {
        m_ListePositionen.m_Position.GetData(row);
        m_Position = m_ListePositionen.m_Position;
    }
}

// The first of the two clicks has already selected the row and so set m_Position, which the dialog
// then edits.
void CRechnungView::OnDblclkPositionen(NMHDR*, LRESULT* result)
{
    *result = 1;
    positionBearbeiten(true);
}

// Brings a saved change into the list and selects the same invoice again, which also refreshes the
// fields and the lines. The ID is read first because the reload may change the selection and with
// it m_Rechnung.
void CRechnungView::rechnungenNeuLaden()
{
    const unsigned id = m_Rechnung.ID;
    m_ListeRechnungen.LoadData(int(m_Adresse.ID));
    m_ListeRechnungen.SelectRowByID(id);
}

// Another desk may hold the numbering longer than the server waits: the user hears of it and
// may try again.
void CRechnungView::nichtAngelegt(const CWriteFailureWatch& watch, const char* was)
{
    // The message appears only if the watch has not already told the user of the failure.
    if (!watch.Told())
        AfxMessageBox(Format("%s Bitte versuchen Sie es noch einmal.", was).c_str(), MB_OK | MB_ICONERROR);
}

void CRechnungView::OnRechnungNeu()
{
    // Set up before the write, so that nichtAngelegt can ask it afterwards what the user has been
    // told.
    const CWriteFailureWatch watch(m_Rechnung.GetDatabase());
    const unsigned id = m_Rechnung.Add(m_Adresse.ID, CKvApp::GetCurrentUserID());
    if (!id)
        return nichtAngelegt(watch, "Die neue Rechnung konnte nicht angelegt werden.");
    m_ListeRechnungen.LoadData(int(m_Adresse.ID));
    // The new invoice has to be the only selected row: with two selected, the controls that need
    // exactly one would stay off.
    m_ListeRechnungen.UnselectAll();
    m_ListeRechnungen.SelectRowByID(id);
}

void CRechnungView::OnRechnungKopieren()
{
    const CWriteFailureWatch watch(m_Rechnung.GetDatabase());
    // Copies the current invoice in m_Rechnung, one only, even when several rows are selected.
    const unsigned id = m_Rechnung.Copy();
    if (!id)
        return nichtAngelegt(watch, "Die Rechnung konnte nicht kopiert werden.");
    m_ListeRechnungen.LoadData(int(m_Adresse.ID));
    m_ListeRechnungen.UnselectAll();
    m_ListeRechnungen.SelectRowByID(id);
}

void CRechnungView::OnRechnungLoeschen()
{
    if (m_ListeRechnungen.DeleteSelected(true) <= 0)
        return;
    // There is no Cancel on this screen that could take the deletion back.
    m_ListeRechnungen.m_Rechnung.ClearUndoList();
    m_ListeRechnungen.LoadData(int(m_Adresse.ID));
    m_ListeRechnungen.UnselectAll();
    // m_Rechnung may be an invoice just deleted; blanking it keeps the edit handlers from saving
    // to it.
    keineRechnung();
}

// Steps through the invoices by number, not only those of the current address; the form follows to
// the address of the invoice found. A negative delta goes to the next number and wraps to the
// lowest, any other goes to the previous one and wraps to the highest: with 5, 6 and 9, the step
// on from 9 leads to 5 and the step back from 5 to 9.
void CRechnungView::Blaettern(int delta)
{
    if (delta < 0)
    {
        if (m_Rechnung.GetNextRechnung() == 0)
            m_Rechnung.GetMinRechnungsnummer();
    }
    else if (m_Rechnung.GetPreviousRechnung() == 0)
        m_Rechnung.GetMaxRechnungsnummer();
    // Taken before ShowAdresse, whose row selection overwrites m_Rechnung.
    const unsigned id = m_Rechnung.ID;
    ShowAdresse(unsigned(m_Rechnung.IDParent), id);
    m_strNummer = m_Rechnung.Rechnungsnummer.Long() ? Format("%ld", m_Rechnung.Rechnungsnummer.Long()).c_str() : "";
    UpdateData(FALSE);
    m_ListeRechnungen.SelectRowByID(id);
}

void CRechnungView::OnDeltaposNummer(NMHDR*, LRESULT* result)
{
    *result = 1;
    const int delta = m_spinNummer.GetPos();
    // The spin only navigates; its own position never moves.
    m_spinNummer.SetPos(0);
    // Only the direction counts: -3 moves one invoice, just as -1 does.
    Blaettern(delta < 0 ? -1 : 1);
}

// The number field searches and does not edit: nothing is saved here. The typed text passes
// through the record's field, which converts it to a number, and the invoice found brings its
// address along.
void CRechnungView::OnKillfocusNummer()
{
    UpdateData(TRUE);
    m_Rechnung.Rechnungsnummer = m_strNummer;
    m_Rechnung.GetRechnung(m_Rechnung.Rechnungsnummer.Long());
    const unsigned id = m_Rechnung.ID;
    ShowAdresse(unsigned(m_Rechnung.IDParent), id);
    m_ListeRechnungen.SelectRowByID(id);
}

// This handler and the three after it work alike: without a current invoice they do nothing,
// otherwise they put the control's text into one field of the record, save and reload. They run on
// every loss of focus, so leaving a field unchanged reloads the list too.
void CRechnungView::OnKillfocusDatum()
{
    if (!m_Rechnung.ID)
        return;
    UpdateData(TRUE);
    m_Rechnung.Datum = m_strDatum;
    m_Rechnung.UpdateChanged();
    rechnungenNeuLaden();
}

void CRechnungView::OnKillfocusObertext()
{
    if (!m_Rechnung.ID)
        return;
    UpdateData(TRUE);
    m_Rechnung.Obertext = m_strObertext.str();
    m_Rechnung.UpdateChanged();
    rechnungenNeuLaden();
}

void CRechnungView::OnKillfocusUntertext()
{
    if (!m_Rechnung.ID)
        return;
    UpdateData(TRUE);
    m_Rechnung.Untertext = m_strUntertext.str();
    m_Rechnung.UpdateChanged();
    rechnungenNeuLaden();
}

void CRechnungView::OnKillfocusMwSt()
{
    if (!m_Rechnung.ID)
        return;
    UpdateData(TRUE);
    // The field converts the typed text itself; the reload then shows the rate as zeigeRechnung
    // formats it.
    m_Rechnung.MwStSatz = m_strMwSt;
    m_Rechnung.UpdateChanged();
    rechnungenNeuLaden();
}

// The kind is remembered per user and is not written to the invoice.
void CRechnungView::OnSelchangeArt()
{
    UpdateData(TRUE);
    m_UserVal.Set("HANDEL Letzte Art", m_nArt);
}

void CRechnungView::OnMonitor()
{
    // The two range dates and the letterhead box have no handlers of their own, so their current
    // state is fetched here.
    UpdateData(TRUE);
    if (!m_Rechnung.ID)
        return;
    CGlobal global;
    m_Rechnung.Briefpapier = m_bBriefpapier != 0;
    m_Rechnung.BriefpapierDatei = global.GetText("STAMMDATEN Briefpapier", "");
    m_Rechnung.BriefpapierDatei2 = global.GetText("STAMMDATEN Briefpapier 2te Seite", "");
    const CDatum von(m_strVon), bis(m_strBis);
    std::string name;
    // A range needs both dates and an end later than the start: 01.03. to 31.03. counts as one,
    // while the same day twice or a missing end date gives the current invoice alone.
    if (von.Long() > 0 && bis.Long() > von.Long())
    {
        m_Rechnung.m_Von = von;
        m_Rechnung.m_Bis = bis;
        name = Format("Rechnungen vom %s bis %s", von.StandardText("00.00.0000").c_str(),
                      bis.StandardText("00.00.0000").c_str());
    }
    else
    {
        // The record may still hold the dates of an earlier range, so they are cleared for a
        // single invoice.
        m_Rechnung.m_Von = 0L;
        m_Rechnung.m_Bis = 0L;
        name = Format("Rechnung%ld", m_Rechnung.Rechnungsnummer.Long());
    }
    m_Rechnung.MakePdfFile(name.c_str(), true);
}

// The dialog gets copies of the records. With bestehend false its m_Position stays as constructed,
// which stands for a new line; Cancel leaves the view as it was.
void CRechnungView::positionBearbeiten(bool bestehend)
{
    if (!m_Rechnung.ID)
        return;
    CRechnungspositionEditDlg dlg(this);
    dlg.m_Rechnung = m_Rechnung;
    if (bestehend)
        dlg.m_Position = m_Position;
    if (dlg.DoModal() != IDOK)
        return;
    ShowAdresse(m_Adresse.ID, m_Rechnung.ID);
    // Set only after ShowAdresse, because selecting the invoice there puts its first line into
    // m_Position.
    m_Position = dlg.m_Position;
    m_ListePositionen.SelectRowByID(m_Position.ID);
}

void CRechnungView::OnPosNeu()
{
    positionBearbeiten(false);
}

void CRechnungView::OnPosBearbeiten()
{
    positionBearbeiten(true);
}

void CRechnungView::OnPosLoeschen()
{
    if (m_ListePositionen.DeleteSelected(true) <= 0)
        return;
    // As with invoices, the deletion is final on this form, so the undo entries are dropped. The
    // invoice itself stays current.
    m_ListePositionen.m_Position.ClearUndoList();
    m_ListePositionen.LoadData(int(m_Rechnung.ID));
    m_ListePositionen.UnselectAll();
}

void CRechnungView::OnImportieren()
{
    ArtikelCsvImport(this);
}

void CRechnungView::OnArtikelstamm()
{
    // Opened for its own sake: nothing chosen in it is taken over into the invoice.
    CArtikelSelectDlg dlg(nullptr);
    dlg.DoModal();
}

void CRechnungView::OnSuchen()
{
    CAdresseSuchen suchen;
    suchen.m_Adresse = m_Adresse;
    if (suchen.DoModal() != IDOK)
        return;
    m_Adresse = suchen.m_Adresse;
    // The current invoice belongs to the address shown before, so 0 asks for the first one of the
    // address found.
    ShowAdresse(m_Adresse.ID, 0);
}

void CRechnungView::OnAdresseNeu()
{
    CAdresseEditDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    m_Adresse = dlg.m_Adresse;
    // A new address normally has no invoices yet, so this ends in keineRechnung.
    ShowAdresse(m_Adresse.ID, m_Rechnung.ID);
}

void CRechnungView::OnAdresseBearbeiten()
{
    CAdresseEditDlg dlg;
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() != IDOK)
        return;
    m_Adresse = dlg.m_Adresse;
    // Passing the current invoice keeps it selected across the reload.
    ShowAdresse(m_Adresse.ID, m_Rechnung.ID);
}

void CRechnungView::OnPersonAusblenden()
{
    if (trade::PersonAusblenden(m_Adresse))
        ShowAdresse(m_Adresse.ID, m_Rechnung.ID);
}

void CRechnungView::OnVorgaenge()
{
    trade::VorgaengeZeigen(m_Adresse);
}

void CRechnungView::OnPost()
{
    if (!m_Adresse.ID)
        return;
    CBriefListDlg dlg(nullptr);
    // The dialog gets a pointer to the view's own record, which has to stay valid until DoModal
    // returns.
    dlg.SetAdresse(&m_Adresse);
    dlg.DoModal();
}

void CRechnungView::OnEigenschaften()
{
    trade::AdressEigenschaftenBearbeiten(m_Adresse, m_Eigenschaft);
}

void CRechnungView::OnBankverbindung()
{
    if (!m_Adresse.ID)
        return;
    CBankverbindungEditDlg dlg;
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() == IDOK)
        ShowAdresse(m_Adresse.ID, 0);
}

void CRechnungView::OnZusatzinformationen()
{
    if (!m_Adresse.ID)
        return;
    // Created once and shown without blocking the view; later calls attach the address to the same
    // dialog again.
    if (!m_pZusatzinformation)
        m_pZusatzinformation = new CAdressZusatzinformationEditDlg(this);
    m_pZusatzinformation->AttachRecord(&m_Adresse);
    m_pZusatzinformation->Show();
}

// The message carries an address ID in lParam. The form switches to that address and keeps the
// current invoice if it is in its list, otherwise the first one is selected.
LRESULT CRechnungView::OnUser1(WPARAM, LPARAM lParam)
{
    ShowAdresse(unsigned(lParam), m_Rechnung.ID);
    return 0;
}
