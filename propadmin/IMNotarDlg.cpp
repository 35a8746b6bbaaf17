/*
 * Edits the notary data for the purchase and sale of one unit and prints the two notices about
 * them. OpenEinheit loads the record behind m_pEinheit and ShowData fills the fields. A change by
 * the user sets m_bModified; leaving a field, closing or printing calls Save, which stores through
 * speichern if the flag is set. Parties and the additional text come back from other panes and are
 * written separately into a freshly read row. Each of these stores is framed by editorVorher and
 * editorNachher, which keep the unit editor in step.
 */
#include "propadmin/IMNotarDlg.h"

#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/IMBriefpapierSelectDlg.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMMeldungen.h"
#include "propadmin/IMNotarRes.h"
#include "propadmin/resource.h"

#include <initializer_list>
#include <utility>

BEGIN_MESSAGE_MAP(CIMNotarDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_IMN_NOTARIELL, OnKillfocusNotariell)
ON_EN_KILLFOCUS(IDC_IMN_RABATT, OnKillfocusRabatt)
ON_EN_KILLFOCUS(IDC_IMN_RABATT_PRZ, OnKillfocusRabattPrz)
ON_BN_CLICKED(IDC_IMN_ERWERBER1_LINK, OnErwerber1)
ON_BN_CLICKED(IDC_IMN_ERWERBER2_LINK, OnErwerber2)
ON_BN_CLICKED(IDC_IMN_VERTRIEBSLEITER_LINK, OnVertriebsleiter)
ON_BN_CLICKED(IDC_IMN_ZUSATZINFO, OnZusatzinfo)
ON_BN_CLICKED(IDC_IMN_BRIEFPAPIER, OnBriefpapier)
ON_BN_CLICKED(IDC_IMN_BRIEFPAPIER_CHECK, OnBriefpapierCheck)
ON_BN_CLICKED(IDC_IMN_ANKAUFSMELDUNG, OnAnkaufsmeldung)
ON_BN_CLICKED(IDC_IMN_VERKAUFSMELDUNG, OnVerkaufsmeldung)
ON_BN_CLICKED(IDC_IMN_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
// Stored data carries these names.
constexpr const char* kBriefpapierKey = "VAZADAZOR Ankaufsmeldung Briefpapier";
// Global texts for the Original and CC fields: ShowData falls back on them when the unit has none
// of its own, and speichern replaces them with the last ones stored.
constexpr const char* kOriginalKey = "VAZADAZOR AKM Original";
constexpr const char* kCCKey = "VAZADAZOR AKM CC";
// Global text naming the letter-paper file that is handed to the printed notices.
constexpr const char* kFirmenpapierKey = "STAMMDATEN Briefpapier";
const COLORREF kHintergrund = RGB(254, 252, 240);

CMoney geldAus(CXEdit& e)
{
    return CMoney(e.Str());
}

// A typed date that is no real date keeps the stored one.
void datumAus(CXEdit& e, CDatum& ziel)
{
    const std::string text = Trim(e.Str());
    if (text.empty())
    {
        // An emptied field clears the stored date, in contrast to an unreadable one.
        ziel = 0L;
        return;
    }
    const CDatum d{CString(text.c_str())};
    if (d.IsValid())
        ziel = d;
}

// "hh:mm" gets ":00"; "hh:mm:ss" is read as it stands; anything else is 00:00:00.
CZeit zeitAus(CXEdit& e)
{
    std::string text = Trim(e.Str());
    // "14:30" has five characters and grows to the eight of "14:30:00", which is then read. An
    // empty field fails both length tests and gives 00:00:00.
    if (text.size() == 5)
        text += ":00";
    CZeit z;
    if (text.size() == 8)
        z = text;
    return z;
}

int check(CXButton& b)
{
    // Reduces the button state to 0 or 1, so the third state of a check box, 2, would not reach
    // the column either.
    return b.GetCheck() ? 1 : 0;
}
} // namespace

// Prints from the stored row and not from the pane, so callers have to save first. datei may be
// null; it receives the file name only if the PDF was made. The result tells whether it was.
bool IMMeldungDrucken(bool verkauf, int idEinheit, std::string* datei)
{
    CUserVal benutzer(CKvApp::GetCurrentUserID());
    CGlobal firma;
    // Whether letter paper is used is a setting of the current user; which file is used is the
    // same for all users.
    const bool briefpapier = benutzer.GetZahl(kBriefpapierKey, 0) != 0;
    const std::string papier = firma.GetText(kFirmenpapierKey);
    // Serves both kinds of notice. einheit refers to the document's own record, so the Seek fills
    // the data that this document prints.
    auto drucken = [&](CPDF& doc, CIMEinheit& einheit, const char* name) {
        einheit.SetDatabase(GetDefaultDatabase());
        einheit.Seek(idEinheit);
        doc.Briefpapier = briefpapier;
        doc.BriefpapierDatei = papier;
        const bool ok = doc.MakePdfFile(name, true);
        if (ok && datei)
            *datei = doc.GetFileName();
        return ok;
    };
    if (verkauf)
    {
        CIMVerkaufsmeldung doc;
        return drucken(doc, doc.m_Einheit, "Verkaufsmeldung");
    }
    CIMAnkaufsmeldung doc;
    return drucken(doc, doc.m_Einheit, "Ankaufsmeldung");
}

// The user settings are tied to the user who is current when the pane is created.
CIMNotarDlg::CIMNotarDlg(CWnd* parent)
    : CBkDialog(IDD_IMNOTARDLG, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    m_bSavePosition = 1;
    Create(IDD_IMNOTARDLG, parent);
}

CIMNotarDlg::~CIMNotarDlg()
{
    // The control members still exist in the destructor body, so the window goes before they do.
    DestroyWindow();
}

void CIMNotarDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    // Pairs each control ID with its member. A new control needs its entry here, or its member
    // stays without a window and calls on it reach nothing on screen.
    const std::pair<int, CXEdit*> edits[] = {{IDC_IMN_TITEL, &m_Titel},
                                             {IDC_IMN_PA_URNUMMER, &m_PAUrNummer},
                                             {IDC_IMN_PA_DATUM, &m_PADatum},
                                             {IDC_IMN_PA_ZEIT, &m_PAZeit},
                                             {IDC_IMN_PA_FAELLIGKEIT, &m_PAFaelligkeit},
                                             {IDC_IMN_PA_NUTZENLASTEN, &m_PANutzenLasten},
                                             {IDC_IMN_PA_SONSTVEREINB, &m_PASonstVereinb},
                                             {IDC_IMN_PA_SONSTIGES, &m_PASonstiges},
                                             {IDC_IMN_ORIGINAL, &m_Original},
                                             {IDC_IMN_CC, &m_CC},
                                             {IDC_IMN_PV_URNUMMER, &m_PVUrNummer},
                                             {IDC_IMN_PV_DATUM, &m_PVDatum},
                                             {IDC_IMN_PV_ZEIT, &m_PVZeit},
                                             {IDC_IMN_VERTRIEBSLEITER, &m_Vertriebsleiter},
                                             {IDC_IMN_PV_FAELLIGKEIT, &m_PVFaelligkeit},
                                             {IDC_IMN_PV_NUTZENLASTEN, &m_PVNutzenLasten},
                                             {IDC_IMN_ERWERBER1, &m_Erwerber1},
                                             {IDC_IMN_ERWERBER2, &m_Erwerber2},
                                             {IDC_IMN_ANTEIL1, &m_Anteil1},
                                             {IDC_IMN_RABATT_PRZ, &m_RabattPrz},
                                             {IDC_IMN_RABATT, &m_Rabatt},
                                             {IDC_IMN_VERTRIEB_PRZ, &m_VertriebPrz},
                                             {IDC_IMN_NOTARIELL, &m_Notariell},
                                             {IDC_IMN_MIETPOOLGEBUEHR, &m_MietpoolGebuehr},
                                             {IDC_IMN_SONDERABSPRACHEN, &m_Sonderabsprachen}};
    for (const auto& [id, e] : edits)
        DDX_Control(dx, id, *e);
    const std::pair<int, CXButton*> buttons[] = {{IDC_IMN_PA_AAVERFAHREN, &m_PAAAVerfahren},
                                                 {IDC_IMN_PA_VOLLMACHTLOS, &m_PAVollmachtslos},
                                                 {IDC_IMN_PA_ANNAHME, &m_PAAnnahme},
                                                 {IDC_IMN_PV_AAVERFAHREN, &m_PVAAVerfahren},
                                                 {IDC_IMN_PV_KAPITALANLEGER, &m_PVKapitalanleger},
                                                 {IDC_IMN_PV_MABV, &m_PVMaBV},
                                                 {IDC_IMN_BESICHTIGUNG, &m_Besichtigung},
                                                 {IDC_IMN_MIETPOOL, &m_Mietpool},
                                                 {IDC_IMN_BRIEFPAPIER_CHECK, &m_BriefpapierCheck}};
    for (const auto& [id, b] : buttons)
        DDX_Control(dx, id, *b);
    const std::pair<int, CXLink*> links[] = {{IDC_IMN_VERTRIEBSLEITER_LINK, &m_VertriebsleiterLink},
                                             {IDC_IMN_ERWERBER1_LINK, &m_Erwerber1Link},
                                             {IDC_IMN_ERWERBER2_LINK, &m_Erwerber2Link},
                                             {IDC_IMN_ANKAUFSMELDUNG, &m_Ankaufsmeldung},
                                             {IDC_IMN_VERKAUFSMELDUNG, &m_Verkaufsmeldung},
                                             {IDC_IMN_BRIEFPAPIER, &m_BriefpapierLink},
                                             {IDC_IMN_ZUSATZINFO, &m_Zusatzinfo},
                                             {IDC_IMN_SCHLIESSEN, &m_Schliessen}};
    for (const auto& [id, l] : links)
        DDX_Control(dx, id, *l);
    DDX_Control(dx, IDC_IMN_KOPF_ANKAUF, m_KopfAnkauf);
    DDX_Control(dx, IDC_IMN_KOPF_VERKAUF, m_KopfVerkauf);
    DDX_Control(dx, IDC_IMN_FINANZIERUNG, m_Finanzierung);
}

BOOL CIMNotarDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_nFontSize = 12;
    m_crText = RGB(120, 120, 120);
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    CDatenbank* db = GetDefaultDatabase();
    // OpenEinheit and ShowData read through these tables, so they get their database once, before
    // a unit can be opened.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_EigeneEinheit, &m_Objekt, &m_Global, &m_UserVal})
        t->SetDatabase(db);

    // Above zero, m_nFuellen makes OnChangeHandler ignore changes. It is a counter because fills
    // nest: FillFinanzierung below takes it from 1 to 2 and back to 1, where a plain flag would
    // already be cleared. Each increment needs its decrement on all paths, or the pane would stop
    // noticing what the user types.
    ++m_nFuellen;
    m_Titel.SetFont("Arial bold", 16, 700);
    m_Titel.SetTextcolor(RGB(115, 123, 165));
    m_Titel.SetReadOnly(TRUE);
    m_Titel.SetTransparent(true);
    m_Titel.SetBackgroundcolor(kHintergrund);
    m_Titel.SetBordercolor(kHintergrund);
    m_Titel.SetText("address");
    m_KopfAnkauf.SetFont("Arial bold", 14, 700);
    m_KopfVerkauf.SetFont("Arial bold", 14, 700);

    m_Finanzierung.SetButtonBitmap(157);
    m_Finanzierung.SetFont("Arial", 12, 400);
    FillFinanzierung();
    m_Mietpool.SetFont("Arial bold", 12, 400);
    m_Schliessen.SetFont("Arial", 12, 400);

    for (CXEdit* e : {&m_PADatum, &m_PVDatum})
        e->SetType(CVal::T_DATUM);
    for (CXEdit* e : {&m_PAZeit, &m_PVZeit})
        e->SetType(CVal::T_ZEIT);
    for (CXEdit* e : {&m_RabattPrz, &m_VertriebPrz, &m_Rabatt, &m_Notariell, &m_MietpoolGebuehr})
        e->SetType(CVal::T_MONEY);
    // These show names only; the parties themselves are chosen in the address pane.
    for (CXEdit* e : {&m_Erwerber1, &m_Erwerber2, &m_Vertriebsleiter})
        e->SetReadOnly(TRUE);
    for (CXEdit* e : {&m_PANutzenLasten, &m_PAFaelligkeit, &m_PVNutzenLasten, &m_PVFaelligkeit})
        e->SetFont("Arial", 12, 400);

    // Comes from the user's setting and not from the unit, so it is set once here and ShowData
    // leaves it alone.
    m_BriefpapierCheck.SetCheck(m_UserVal.GetZahl(kBriefpapierKey, 0) ? 1 : 0);
    --m_nFuellen;
    return TRUE;
}

void CIMNotarDlg::FillFinanzierung()
{
    ++m_nFuellen;
    // Clearing a combo box also empties its text, so a caller that is showing a unit has to put
    // the text back, as speichern does.
    m_Finanzierung.ResetContent();
    CIMEinheit einheit;
    // OnInitDialog calls this before OpenEinheit has run, when the pane's record may not have a
    // database yet.
    einheit.SetDatabase(m_pEinheit->GetDatabase() ? m_pEinheit->GetDatabase() : GetDefaultDatabase());
    for (const std::string& finanzierung : einheit.Auswahl("PVFinanzierung"))
        m_Finanzierung.AddString(finanzierung.c_str());
    --m_nFuellen;
}

void CIMNotarDlg::OpenEinheit(int idEinheit)
{
    ShowWindow(SW_SHOW);
    CIMEinheit& e = *m_pEinheit;
    if (!e.GetDatabase())
        e.SetDatabase(GetDefaultDatabase());
    // A unit that cannot be read leaves a blank record. The handlers take an ID of 0 as no unit
    // and then neither store nor print.
    if (e.Seek(idEinheit) != 1)
        e.Blank();
    if (m_Objekt.Seek(e.IDIMObjekt) != 1)
        m_Objekt.Blank();
    // The letter paper is chosen per owner, so without an owner both controls are disabled;
    // OnBriefpapier tests the same condition.
    const bool eigentuemer = m_Objekt.IDAEigentum != 0;
    m_BriefpapierLink.EnableWindow(eigentuemer);
    m_BriefpapierCheck.EnableWindow(eigentuemer);
    // Another unit: nothing of it has been changed yet, and no pick for the previous one counts.
    m_bModified = false;
    m_nRolleEinheit = 0;
    m_strRolle.clear();
    m_nTextEinheit = 0;
    ShowData();
}

// Refills the fields from the record, so text that was typed but not yet taken into the record is
// replaced. m_bModified is left as it is; OpenEinheit and speichern clear it themselves where
// needed.
void CIMNotarDlg::ShowData()
{
    CIMEinheit& e = *m_pEinheit;
    ++m_nFuellen;
    CPerson leiter;
    leiter.SetDatabase(e.GetDatabase());
    // Stays empty if no person is set or the person cannot be read; the ID is tested first, which
    // spares the lookup for 0.
    m_Vertriebsleiter.SetText(
        e.IDVertriebsleiter && leiter.GetPerson(e.IDVertriebsleiter) ? leiter.GetAnredeName(0) : "");
    // A fallback shown here does not stay a mere display: speichern reads the field, so the next
    // store makes it the unit's own text.
    m_Original.SetText(!e.AKM_Original.empty() ? e.AKM_Original : m_Global.GetText(kOriginalKey));
    m_CC.SetText(!e.AKM_CC.empty() ? e.AKM_CC : m_Global.GetText(kCCKey));
    m_Titel.SetText(e.ID ? e.GetBezeichnung() : "");

    m_PAUrNummer.SetText(e.PAUrNummer);
    m_PADatum.SetText(e.PADatum.StandardText());
    m_PAZeit.SetText(e.PAZeit.Str(ZEIT_KURZ));
    m_PAAAVerfahren.SetCheck(e.PAAAVerfahren ? 1 : 0);
    m_PAVollmachtslos.SetCheck(e.PAVollmachtslos ? 1 : 0);
    m_PASonstVereinb.SetText(e.PASonstVereinb);
    m_PASonstiges.SetText(e.PASonstiges);
    m_PANutzenLasten.SetText(e.PANutzenLasten);
    m_PAFaelligkeit.SetText(e.PAFaelligkeitKP);
    m_PAAnnahme.SetCheck(e.PAAnnahme ? 1 : 0);

    m_PVUrNummer.SetText(e.PVUrNummer);
    m_PVDatum.SetText(e.PVDatum.StandardText());
    m_PVZeit.SetText(e.PVZeit.Str(ZEIT_KURZ));
    m_PVAAVerfahren.SetCheck(e.PVAAVerfahren ? 1 : 0);
    m_Besichtigung.SetCheck(e.PVBesichtigung ? 1 : 0);
    m_Mietpool.SetCheck(e.PVMietpool ? 1 : 0);
    m_PVMaBV.SetCheck(e.PVMaBV ? 1 : 0);
    m_PVKapitalanleger.SetCheck(e.PVKapitalanleger ? 1 : 0);
    m_Sonderabsprachen.SetText(e.PVSonderabsprachen);
    m_PVNutzenLasten.SetText(e.PVNutzenLasten);
    m_PVFaelligkeit.SetText(e.PVFaelligkeitKP);
    m_Anteil1.SetText(e.PVAnteilErwerber1.Text());
    m_MietpoolGebuehr.SetText(e.PVMietpoolGebuehr.Text());
    m_Finanzierung.SetText(e.PVFinanzierung);
    m_Erwerber1.SetText(e.ID ? e.GetErwerber1Name() : "");
    m_Erwerber2.SetText(e.ID ? e.GetErwerber2Name() : "");

    // Without a notarised price the total is the proposal; it is stored with the first change.
    if (e.ID && e.VkNotariell.value == 0)
        e.VkNotariell = e.GetGesamtpreis();
    // Price and discounts are read after the proposal has been put into the record, so they are
    // worked out with it in place.
    m_Notariell.SetText(e.VkNotariell.Text());
    m_Rabatt.SetText(e.GetRabatt().Text());
    m_RabattPrz.SetText(e.GetRabattPrz().Text());
    m_VertriebPrz.SetText(e.VkRabattVertriebPrz.Text());
    --m_nFuellen;
}

// Stores pending edits of the unit editor before this pane writes the same row. There is nothing
// to do if the editor works on the very same record or shows another unit.
void CIMNotarDlg::editorVorher()
{
    CIMEditDlg* ed = m_pListDlg ? m_pListDlg->GetEditDlg() : nullptr;
    if (ed && &ed->m_Einheit != m_pEinheit && ed->m_Einheit.ID == m_pEinheit->ID)
        ed->Save();
}

// Counterpart of editorVorher, called after a successful store: the editor reads the row again and
// does not go on with older values. It is skipped while the editor has unsaved changes, because
// Seek would overwrite them.
void CIMNotarDlg::editorNachher()
{
    CIMEditDlg* ed = m_pListDlg ? m_pListDlg->GetEditDlg() : nullptr;
    if (ed && &ed->m_Einheit != m_pEinheit && ed->m_Einheit.ID == m_pEinheit->ID && !ed->IsChanged())
        ed->m_Einheit.Seek(int(m_pEinheit->ID));
}

// Takes the fields into the record and writes the changed columns; false means the row was not
// written. Save calls it only with a unit loaded and a change pending.
bool CIMNotarDlg::speichern()
{
    CIMEinheit& e = *m_pEinheit;
    editorVorher();
    // The record holds the row as this pane showed it: the store writes only the columns whose
    // fields differ from that, over what it read, so the unit editor's columns and another
    // desk's stay.
    const CMoney notariell = geldAus(m_Notariell);
    const std::string bearbeiter = CKvApp::GetCurrentUser().str();
    // The clerk is entered once, as soon as a deed number or date is present for that side. If one
    // user enters the purchase number and another corrects it later, the first name stays.
    // Purchase and sale are handled separately.
    if (Trim(e.PABearbeiter).empty() && (!Trim(m_PAUrNummer.Str()).empty() || !Trim(m_PADatum.Str()).empty()))
        e.PABearbeiter = bearbeiter;
    if (Trim(e.PVBearbeiter).empty() && (!Trim(m_PVUrNummer.Str()).empty() || !Trim(m_PVDatum.Str()).empty()))
        e.PVBearbeiter = bearbeiter;
    e.AKM_Original = m_Original.Str();
    e.AKM_CC = m_CC.Str();
    e.PAUrNummer = m_PAUrNummer.Str();
    // Passes the record's date by reference so that an unreadable entry leaves the stored one in
    // place.
    datumAus(m_PADatum, e.PADatum);
    e.PAZeit = zeitAus(m_PAZeit);
    e.PAAAVerfahren = check(m_PAAAVerfahren);
    e.PAAnnahme = check(m_PAAnnahme);
    e.PAVollmachtslos = check(m_PAVollmachtslos);
    e.PASonstVereinb = m_PASonstVereinb.Str();
    e.PASonstiges = m_PASonstiges.Str();
    e.PANutzenLasten = m_PANutzenLasten.Str();
    e.PAFaelligkeitKP = m_PAFaelligkeit.Str();
    e.PVUrNummer = m_PVUrNummer.Str();
    datumAus(m_PVDatum, e.PVDatum);
    e.PVZeit = zeitAus(m_PVZeit);
    e.PVAAVerfahren = check(m_PVAAVerfahren);
    e.PVBesichtigung = check(m_Besichtigung);
    e.PVMietpool = check(m_Mietpool);
    e.PVMaBV = check(m_PVMaBV);
    e.PVKapitalanleger = check(m_PVKapitalanleger);
    e.PVSonderabsprachen = m_Sonderabsprachen.Str();
    e.PVNutzenLasten = m_PVNutzenLasten.Str();
    e.PVFaelligkeitKP = m_PVFaelligkeit.Str();
    e.PVAnteilErwerber1 = geldAus(m_Anteil1);
    e.PVMietpoolGebuehr = geldAus(m_MietpoolGebuehr);
    e.PVFinanzierung = m_Finanzierung.Str();
    e.VkNotariell = notariell;
    e.VkRabattVertriebPrz = geldAus(m_VertriebPrz);
    const bool gespeichert = e.UpdateChanged() != 0;
    // The pane has no Abbrechen that takes stores back.
    e.ClearUndoList();
    // What another desk stored meanwhile is shown, or the fields' older values would be written
    // as changes with the next store; a refused input is dropped with that (the user was told).
    if (e.OthersChangedRow())
    {
        m_bModified = false;
        ShowData();
    }
    // Everything below relies on the row being written, so after a failed store the editor, the
    // choices and the global texts stay untouched.
    if (!gespeichert)
        return false;
    editorNachher();

    // The choices are read again because the financing text just stored may be a new one. This
    // empties the field, hence the text is set once more, with the counter raised so that it does
    // not count as typing.
    FillFinanzierung();
    ++m_nFuellen;
    m_Finanzierung.SetText(e.PVFinanzierung);
    --m_nFuellen;
    // The texts stored last become the fallback for units without their own. An emptied field
    // leaves the previous fallback in place.
    if (!Trim(e.AKM_Original).empty())
        m_Global.Set(kOriginalKey, e.AKM_Original);
    if (!Trim(e.AKM_CC).empty())
        m_Global.Set(kCCKey, e.AKM_CC);
    return true;
}

bool CIMNotarDlg::Save()
{
    // True means that nothing is left to store, which includes the case of no unit being loaded.
    // The print handlers therefore test the ID as well.
    if (!m_bModified || m_pEinheit->ID == 0)
        return true;
    // A failed write keeps the fields and the flag, so the next save writes them.
    if (!speichern())
        return false;
    m_bModified = false;
    // SendMessage returns only after the receiver has handled the reload. The flag is cleared
    // before it, so a Save called from within that handling finds nothing to write.
    if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
        m_pNotifyWnd->SendMessage(WM_IM_RELOAD, 1, LPARAM(m_pEinheit->ID));
    return true;
}

void CIMNotarDlg::OnChangeHandler()
{
    if (m_nFuellen)
        return;
    // The letter-paper box is the user's setting, no change of the unit.
    if (CWnd* fokus = CWnd::GetFocus(); fokus && fokus->GetDlgCtrlID() == IDC_IMN_BRIEFPAPIER_CHECK)
        return;
    // Marks the unit only; the store follows when the field is left, the pane is closed or a
    // notice is printed.
    m_bModified = true;
}

void CIMNotarDlg::OnKillFocusHandler()
{
    // Without a change Save returns at once, so merely passing through the fields writes nothing.
    // After a failure the result can be ignored, as the pending change is tried again later.
    Save();
}

void CIMNotarDlg::OnKillfocusNotariell()
{
    // Stores first and refills afterwards, so that discount amount and percentage follow the new
    // price. In the opposite order ShowData would overwrite the typed price with the old one.
    Save();
    ShowData();
}

void CIMNotarDlg::OnKillfocusRabatt()
{
    // Only a changed amount: passing through the field keeps the price as it is.
    if (m_nFuellen || !m_pEinheit->ID || m_Rabatt.Str() == m_pEinheit->GetRabatt().Text())
        return;
    // Changes the record only. ShowData has to follow, because speichern takes the price from
    // m_Notariell: without the refill the next store would write the old price back.
    m_pEinheit->SetRabatt(geldAus(m_Rabatt));
    ShowData();
}

void CIMNotarDlg::OnKillfocusRabattPrz()
{
    // Compares with the same text form that ShowData put into the field, so an untouched
    // percentage is equal and leaves the record alone.
    if (m_nFuellen || !m_pEinheit->ID || m_RabattPrz.Str() == m_pEinheit->GetRabattPrz().Text())
        return;
    m_pEinheit->SetRabattPrz(geldAus(m_RabattPrz));
    ShowData();
}

// Opens the address pane on the party that belongs to rolle. Apart from the two Erwerber roles, a
// role is treated as Vertrieb. Without an address pane or a loaded unit nothing happens.
void CIMNotarDlg::adresseZeigen(const std::string& rolle)
{
    CIMEinheit& e = *m_pEinheit;
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    if (!karte || !e.ID)
        return;
    CIMObjekt objekt;
    objekt.SetDatabase(e.GetDatabase());
    objekt.Seek(e.IDIMObjekt);
    int idAdr = 0, idPerson = 0;
    std::string titel;
    if (rolle == "Erwerber 1")
    {
        idAdr = e.IDErwerber1;
        idPerson = e.IDErwerberP1;
        titel = "Erwerber 1";
    }
    else if (rolle == "Erwerber 2")
    {
        idAdr = e.IDErwerber2;
        idPerson = e.IDErwerberP2;
        titel = "Erwerber 2";
    }
    else
    {
        idAdr = e.IDVertrieb;
        idPerson = e.IDVertriebsleiter;
        titel = "Vertrieb";
    }
    // Unit and role are noted before the address pane gets this object as its listener. A pick
    // asked for unit 12 is dropped by OnAdresseChanged once the pane shows unit 15.
    m_nRolleEinheit = e.ID;
    m_strRolle = rolle;
    // The temporary text from Format lives until the end of this whole call, so its c_str() stays
    // valid for the callee.
    karte->ShowAdresse(
        idAdr, idPerson,
        Format("%s, %s, Einheit %s", titel.c_str(), objekt.Objekt.c_str(), e.Einheit.c_str()).c_str(),
        rolle.c_str(), this);
    karte->SetForegroundWindow();
}

void CIMNotarDlg::OnAdresseChanged(int idAdr, int idPerson, const CString& rolleText)
{
    // A pick counts only for the unit and role it was asked for, while the pane shows them.
    const std::string rolle = rolleText.str();
    CIMEinheit& e = *m_pEinheit;
    if (!m_nRolleEinheit || e.ID != m_nRolleEinheit || rolle != m_strRolle || !IsWindowVisible())
        return;
    // Pointers to members fix the pair of columns once; the same pair is then set in the fresh row
    // and in the pane's record.
    int CIMEinheit::*adresse = nullptr;
    int CIMEinheit::*person = nullptr;
    if (rolle == "Erwerber 1")
        adresse = &CIMEinheit::IDErwerber1, person = &CIMEinheit::IDErwerberP1;
    else if (rolle == "Erwerber 2")
        adresse = &CIMEinheit::IDErwerber2, person = &CIMEinheit::IDErwerberP2;
    else if (rolle == "Vertrieb")
        adresse = &CIMEinheit::IDVertrieb, person = &CIMEinheit::IDVertriebsleiter;
    else
        return;
    // Has to come before the Seek, so that the row read next already contains what the editor had
    // pending.
    editorVorher();
    // A separate record is used because storing through e would also write whatever else differs
    // in it, for example the price that ShowData proposed.
    CIMEinheit zeile;
    zeile.SetDatabase(e.GetDatabase());
    if (zeile.Seek(int(e.ID)) != 1)
        return;
    zeile.*adresse = idAdr;
    zeile.*person = idPerson;
    // Only the party, so what another desk stored into the row meanwhile stays.
    const bool gespeichert = zeile.UpdateChanged() != 0;
    zeile.ClearUndoList();
    if (!gespeichert)
        return;
    // The pane's record follows only once the row is written; after a failed store it keeps the
    // previous party, which is still the one on screen.
    e.*adresse = idAdr;
    e.*person = idPerson;
    editorNachher();
    ShowData();
}

void CIMNotarDlg::OnZusatzinfo()
{
    CTextEditDlg* text = m_pListDlg ? m_pListDlg->GetTextEditDlg() : nullptr;
    if (!text || !m_pEinheit->ID)
        return;
    // Noted before the text pane gets this object as its receiver, so that ReceiveText can tell
    // whether the text still belongs to the unit shown.
    m_nTextEinheit = m_pEinheit->ID;
    text->SetText("Zusatzinfo Protokollierung Verkauf", m_pEinheit->PVZusatzinfo, this);
    text->SetForegroundWindow();
}

void CIMNotarDlg::ReceiveText(std::string text)
{
    // Only for the unit the text pane was opened on.
    if (!m_nTextEinheit || m_pEinheit->ID != m_nTextEinheit)
        return;
    CIMEinheit zeile;
    zeile.SetDatabase(m_pEinheit->GetDatabase());
    // As with the parties, the editor's pending changes go in before the row is read; a row that
    // can no longer be found ends the store.
    editorVorher();
    if (zeile.Seek(int(m_nTextEinheit)) != 1)
        return;
    zeile.PVZusatzinfo = text;
    // Only the text, so what another desk stored into the row meanwhile stays.
    const bool gespeichert = zeile.UpdateChanged() != 0;
    zeile.ClearUndoList();
    if (!gespeichert)
        return;
    // Keeps the record in line with the row, so that opening the text again shows the new version.
    // The fields need no refill, since none of them displays this text.
    m_pEinheit->PVZusatzinfo = text;
    editorNachher();
}

void CIMNotarDlg::OnBriefpapier()
{
    // Without an owner there is no letter paper to choose from.
    if (!m_Objekt.IDAEigentum)
        return;
    CIMBriefpapierSelectDlg dlg(this);
    dlg.m_nIDAEigentum = m_Objekt.IDAEigentum;
    dlg.DoModal();
}

void CIMNotarDlg::OnBriefpapierCheck()
{
    // Stored at once under the key that IMMeldungDrucken reads, so the next notice already follows
    // it; the unit's Save has no part in this.
    m_UserVal.Set(kBriefpapierKey, m_BriefpapierCheck.GetCheck() ? 1 : 0);
}

void CIMNotarDlg::OnAnkaufsmeldung()
{
    // The notice is printed from the database, so pending input has to be stored first. If that
    // fails, nothing is printed, since the paper would show older values than the pane.
    if (!Save() || !m_pEinheit->ID)
        return;
    IMMeldungDrucken(false, int(m_pEinheit->ID));
}

void CIMNotarDlg::OnVerkaufsmeldung()
{
    // The same order as for the purchase notice: store, check that a unit is loaded, then print.
    if (!Save() || !m_pEinheit->ID)
        return;
    IMMeldungDrucken(true, int(m_pEinheit->ID));
}

void CIMNotarDlg::OnSchliessen()
{
    Save();
    // Ends pending requests: a party or text that comes back after closing is ignored. For the
    // text this is the only barrier, because ReceiveText does not test whether the pane is
    // visible.
    m_nRolleEinheit = 0;
    m_nTextEinheit = 0;
    ShowWindow(SW_HIDE);
}

void CIMNotarDlg::OnOK()
{
    // Return in a field only stores it.
    Save();
}

void CIMNotarDlg::OnCancel()
{
    // Escape closes the pane like the link does, and so stores pending input and does not discard
    // it.
    OnSchliessen();
}
