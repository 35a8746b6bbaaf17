/*
 * Runs the dialog through Record(), which maps Typ to one of three member records, so the same
 * controls and the same refresh serve articles and positions. OnInitDialog binds the controls to
 * that record once, so Typ and the record must be set before the dialog opens. Leaving the
 * reference or a price field leads to UpdateElements, which reloads both lists and derives cost
 * price, labels and margins from the record. The list handlers share the marked choice through
 * Auswahl, which also feeds the edit field for new texts.
 */
#include "trade/ArtikelEditDlg.h"

#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "trade/DlgItems.h"
#include "trade/HerstellerEditDlg.h"
#include "trade/resource.h"

BEGIN_MESSAGE_MAP(CArtikelEditDlg, CDialogWithFields)
ON_EN_KILLFOCUS(IDC_AE_NEUE_EIGENSCHAFT, OnKillfocusNeueEigenschaft)
ON_NOTIFY(NM_DBLCLK, IDC_AE_EIGENSCHAFTEN, OnDblclkListEigenschaften)
ON_NOTIFY(NM_DBLCLK, IDC_AE_AUSWAHL, OnDblclkListAuswahl)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_AE_AUSWAHL, OnItemchangedListAuswahl)
ON_STN_CLICKED(IDC_AE_NEU, OnNew)
ON_STN_CLICKED(IDC_AE_LOESCHEN, OnDelete)
ON_STN_CLICKED(IDC_AE_HERSTELLER, OnHersteller)
ON_EN_KILLFOCUS(IDC_AE_REFERENZ, OnKillfocusReferenz)
ON_EN_KILLFOCUS(IDC_AE_EKFREMD, OnKillfocusEkFremd)
ON_EN_KILLFOCUS(IDC_AE_EINZELPREIS, OnKillfocusEinzelpreis)
ON_EN_KILLFOCUS(IDC_AE_EVPREIS, OnKillfocusEvPreis)
END_MESSAGE_MAP()

namespace
{
// Indexed by Typ + 1, so the order must follow the kinds: -1 takes entry 0, 4 takes entry 5
// ("Wareneingangsposition bearbeiten") and 9 the last one.
const char* const kTitel[11] = {"Artikel bearbeiten",
                                "Auftragsposition bearbeiten",
                                "Lieferscheinposition bearbeiten",
                                "Rechnungsposition bearbeiten",
                                "Bestellungsposition bearbeiten",
                                "Wareneingangsposition bearbeiten",
                                "Auswahlposition bearbeiten",
                                "Kollektionsposition bearbeiten",
                                "Gutschriftposition bearbeiten",
                                "Warenbestandsposition bearbeiten",
                                "Warenumbauposition bearbeiten"};

// The currency factor of the article's manufacturer; an article without one is priced in euros.
CMoney faktor(COldArtikel& a)
{
    // Called for the record it leaves in m_Hersteller, which the next line reads; the returned
    // name is not needed here.
    a.Hersteller();
    const double f = a.m_Hersteller.Waehrungsfaktor.value;
    // A factor of 0 would turn every cost price into 0, so it counts as 1 and a price of 100 stays
    // 100.
    return CMoney(f != 0 ? f : 1.0);
}

} // namespace

CArtikelEditDlg::CArtikelEditDlg(CWnd* parent) : CDialogWithFields(IDD_ARTIKELEDIT, parent) {}

CArtikelEditDlg::~CArtikelEditDlg() = default;

// The order position and the item are handed out as COldArtikel, so callers reach the common
// columns without asking for the kind. The pointer leads to a member of the dialog and must not
// outlive it.
COldArtikel* CArtikelEditDlg::Record()
{
    if (Typ == -1)
        return &Artikel;
    if (Typ == 0)
        return &AuftragsPos;
    if (Typ >= 1 && Typ <= 9)
        return &Ware;
    return nullptr;
}

// For a null pointer or for Typ -1 nothing is changed, so Typ has to be set before this call.
void CArtikelEditDlg::SetArtikel(COldArtikel* artikel)
{
    if (!artikel)
        return;
    // The article's columns; the record's ID and own columns stay.
    if (Typ == 0)
        AuftragsPos.CopyFields(*artikel);
    else if (Typ >= 1 && Typ <= 9)
        Ware = *artikel;
}

int CArtikelEditDlg::GetID()
{
    COldArtikel* r = Record();
    return r ? int(r->ID) : 0;
}

// A position's own ID names the position, not the article, so the article is looked up by its
// reference. An empty reference gives 0, which the list handlers treat as having no article.
int CArtikelEditDlg::GetIDArtikel()
{
    if (Typ == -1)
        return int(Artikel.ID);
    COldArtikel* r = Record();
    if (!r || r->Referenz1.empty())
        return 0;
    COldArtikel artikel;
    return int(artikel.GetIDByReferenz(r->Referenz1));
}

// The margin is a share of the selling price, not a surcharge on the cost: a price of 200 with a
// cost of 150 gives (200 - 150) / 200 * 100 = 25. A price of 0 gives 0 instead of a division by
// zero, and a cost above the price gives a negative margin.
std::string CArtikelEditDlg::MargeText(const CMoney& preis, const CMoney& einstand)
{
    const double p = preis.value;
    CMoney marge(p != 0 ? (p - einstand.value) / p * 100.0 : 0.0);
    return Format("(%s %%)", marge.Str(-1, false));
}

void CArtikelEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogWithFields::DoDataExchange(dx);
    DDX_Control(dx, IDC_AE_REFERENZ, m_ctrlReferenz);
    DDX_Control(dx, IDC_AE_BEZEICHNUNG, m_ctrlBezeichnung);
    DDX_Control(dx, IDC_AE_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_AE_MENGE, m_ctrlMenge);
    DDX_Control(dx, IDC_AE_MENGE_SPIN, m_spinMenge);
    DDX_Control(dx, IDC_AE_ERLOESKONTO, m_ctrlErloeskonto);
    DDX_Control(dx, IDC_AE_SERVICE, m_ctrlService);
    DDX_Control(dx, IDC_AE_SERIENNUMMER, m_ctrlSeriennummer);
    DDX_Control(dx, IDC_AE_EKFREMD, m_ctrlEkFremd);
    DDX_Control(dx, IDC_AE_EINSTANDSPREIS, m_ctrlEinstandspreis);
    DDX_Control(dx, IDC_AE_EINZELPREIS, m_ctrlEinzelpreis);
    DDX_Control(dx, IDC_AE_EVPREIS, m_ctrlEvPreis);
    DDX_Control(dx, IDC_AE_MENGENEINHEIT, m_ctrlMengenEinheit);
    // The controls are found by counting up from the first ID, so the six IDs must stay
    // consecutive in the resource header; the same holds for the four below and for the feature
    // labels in OnInitDialog.
    for (int i = 0; i < 6; ++i)
        DDX_Control(dx, IDC_AE_MERKMAL1 + i, m_ctrlMerkmal[size_t(i)]);
    // Index 0 belongs to the third feature: entry i goes with feature i + 3.
    for (int i = 0; i < 4; ++i)
        DDX_Control(dx, IDC_AE_ZUSATZ3 + i, m_ctrlZusatz[size_t(i)]);
    DDX_Control(dx, IDC_AE_EIGENSCHAFTEN, m_ListeEigenschaften);
    DDX_Control(dx, IDC_AE_AUSWAHL, m_ListeAuswahl);
    DDX_Control(dx, IDC_AE_NEUE_EIGENSCHAFT, m_ctrlNeueEigenschaft);
    DDX_Control(dx, IDC_AE_HERSTELLER, m_ctrlHersteller);
    DDX_Control(dx, IDC_AE_NEU, m_ctrlNeu);
    DDX_Control(dx, IDC_AE_LOESCHEN, m_ctrlLoeschen);
}

BOOL CArtikelEditDlg::OnInitDialog()
{
    // The dialog base's own start is skipped: Cancel is there from the beginning.
    CDialog::OnInitDialog();
    COldArtikel* r = Record();
    if (r)
    {
        if (Typ == -1)
            AddTabelle(&Artikel);
        else if (Typ == 0)
            AddTabelle(&AuftragsPos);
        else
        {
            AddTabelle(&Ware);
            AddTabelle(&Ware.m_Geschichte);
        }
        // Fields are bound by column name, so a renamed column must be changed in these strings
        // too; the compiler does not notice a mismatch.
        m_ctrlReferenz.Assign(r, "Referenz1");
        m_ctrlBezeichnung.Assign(r, "Bezeichnung");
        m_ctrlText.Assign(r, "Text");
        m_ctrlErloeskonto.Assign(r, "Erloeskonto");
        m_ctrlService.Assign(r, "Service");
        m_ctrlEkFremd.Assign(r, "EkFremd", 1);
        m_ctrlEinzelpreis.Assign(r, "Einzelpreis", 1);
        m_ctrlEvPreis.Assign(r, "EvPreis", 1);
        m_ctrlMengenEinheit.Assign(r, "MengenEinheit");
        static const char* const merkmale[6] = {"Merkmal1", "Merkmal2", "Merkmal3",
                                                "Merkmal4", "Merkmal5", "Merkmal6"};
        for (size_t i = 0; i < 6; ++i)
            m_ctrlMerkmal[i].Assign(r, merkmale[i]);
        static const char* const zusaetze[4] = {"Merkmal3Zusatz", "Merkmal4Zusatz", "Merkmal5Zusatz",
                                                "Merkmal6Zusatz"};
        for (size_t i = 0; i < 4; ++i)
            m_ctrlZusatz[i].Assign(r, zusaetze[i]);
        // Kind 0 binds the quantity to its column. For kind 3 the control stays unbound and just
        // shows the member Menge, which the caller can fill beforehand.
        if (Typ == 0)
            m_ctrlMenge.Assign(&AuftragsPos, "Menge", 3);
        else if (Typ == 3)
            SetDlgItemText(IDC_AE_MENGE, Menge.Str(-1, true));
        // Record() returned something, so Typ is at most 9 here, and from 1 upwards the record is
        // Ware.
        if (Typ >= 1)
        {
            m_ctrlSeriennummer.Assign(&Ware, "Seriennummer");
            m_ctrlEinstandspreis.Assign(&Ware, "Einkaufspreis", 1);
        }
        const bool menge = Typ == 0 || Typ == 3;
        for (int id : {IDC_AE_MENGE, IDC_AE_MENGE_TEXT, IDC_AE_MENGE_SPIN})
            show(id, menge);
        for (int id : {IDC_AE_SERIENNUMMER, IDC_AE_SERIENNUMMER_TEXT})
            show(id, Typ >= 1);
        enable(IDC_AE_SERVICE, Typ == -1);
        // Of the positions, only kind 4 lets the purchase price in foreign currency be changed.
        enable(IDC_AE_EKFREMD, Typ == -1 || Typ == 4);
        // Typ lies between -1 and 9 inside this block, which keeps the index between 0 and 10.
        SetWindowText(kTitel[Typ + 1]);
        // Kind 9 shows its four prices but locks them; its cost price is still derived in
        // UpdateElements.
        if (Typ == 9)
            for (int id : {IDC_AE_EKFREMD, IDC_AE_EINSTANDSPREIS, IDC_AE_EINZELPREIS, IDC_AE_EVPREIS})
                enable(id, false);
    }
    // The range limits the arrows only; a typed quantity can lie outside it.
    m_spinMenge.SetRange32(0, 10000);
    m_ListeEigenschaften.Init(LA_EIGENSCHAFTEN);
    m_ListeAuswahl.Init(LA_EIGENSCHAFTEN_AUSWAHL);
    m_ListeAuswahl.Assign(this);
    // Unnamed features read "Merkmal 1" to "Merkmal 6" until the firm names them.
    for (int i = 0; i < 6; ++i)
        SetDlgItemText(IDC_AE_MERKMAL1_TEXT + i,
                       m_Global
                           .GetText(Format("Warenwirtschaft Bezeichnung Merkmal%d", i + 1),
                                    Format("Merkmal %d", i + 1))
                           .c_str());
    // Without a record nothing was assigned above, so the combo boxes would have no column to load
    // entries for.
    if (r)
    {
        m_ctrlMengenEinheit.LoadData();
        for (CComboBoxFeld& c : m_ctrlMerkmal)
            c.LoadData();
    }
    // Comes last because it loads the two lists, which must have been through Init, and writes
    // over the labels.
    UpdateElements();
    return TRUE;
}

void CArtikelEditDlg::OnOK()
{
    // Cancel does not pass through here, so Menge then keeps the value it had when the dialog
    // opened.
    if (Typ == 3)
    {
        CString text;
        GetDlgItemText(IDC_AE_MENGE, text);
        Menge = text;
    }
    CDialogWithFields::OnOK();
}

void CArtikelEditDlg::UpdateElements()
{
    const unsigned idArtikel = unsigned(GetIDArtikel());
    // Both lists are loaded for the article, not for the position, so two positions with the same
    // reference show the same properties.
    m_ListeEigenschaften.LoadData(UINT(idArtikel));
    m_ListeAuswahl.LoadData(UINT(idArtikel));
    m_ctrlNeueEigenschaft.SetWindowText(Auswahl.Text.c_str());
    COldArtikel* r = Record();
    std::string hersteller, ekText, einstandText, marge, margeEv;
    if (r)
    {
        const CMoney f = faktor(*r);
        // The factor turns the foreign price into euros: 100 at a factor of 0.92 gives a cost
        // price of 92.
        const CMoney einstand(r->EkFremd.value * f.value);
        // Articles and order positions keep the result in the dialog's own member, kinds 4 and 9
        // in the item. The remaining kinds are left out on purpose of the calculation: their
        // stored Einkaufspreis stands, even if the manufacturer's factor has changed since.
        if (Typ <= 0)
            Einstandspreis = einstand;
        else if (Typ == 4 || Typ == 9)
            Ware.Einkaufspreis = einstand;
        hersteller = r->Hersteller();
        const std::string waehrung = r->EkWaehrung();
        // Without a manufacturer's currency there is nothing to put in brackets: the labels
        // stay plain instead of showing "()" or "/ )".
        ekText = waehrung.empty() ? std::string("Einkaufspreis")
                                  : Format(Typ == -1 ? "Einkaufspreis in %s" : "Einkaufspreis (%s)", waehrung.c_str());
        CMoney faktorText = f;
        einstandText = waehrung.empty() ? std::string("Einstandspreis")
                                        : Format("Einstandspreis (%s € / %s)",
                                                 Typ <= 0 ? faktorText.Str(-1, true) : faktorText.Str(2, false),
                                                 waehrung.c_str());
        // Both margins use the cost price that belongs to the kind: the one just derived for
        // articles and order positions, the item's own for the rest.
        const CMoney kosten = Typ <= 0 ? Einstandspreis : Ware.Einkaufspreis;
        marge = MargeText(r->Einzelpreis, kosten);
        margeEv = MargeText(r->EvPreis, kosten);
        // OnInitDialog binds this field to a column only from kind 1 upwards, so for the other
        // kinds its text is set by hand.
        if (Typ <= 0)
        {
            CMoney e = Einstandspreis;
            m_ctrlEinstandspreis.SetText(e.Str(2, false));
        }
    }
    SetDlgItemText(IDC_AE_HERSTELLER_TEXT, hersteller.c_str());
    SetDlgItemText(IDC_AE_EKFREMD_TEXT, ekText.c_str());
    SetDlgItemText(IDC_AE_EINSTANDSPREIS_TEXT, einstandText.c_str());
    SetDlgItemText(IDC_AE_MARGE, marge.c_str());
    SetDlgItemText(IDC_AE_MARGE_EV, margeEv.c_str());
    CDialogWithFields::UpdateElements();
}

void CArtikelEditDlg::OnItemchangedListAuswahl(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The choice is the one row selected when the notifications have settled, whatever order
    // the list reports the deselection and the selection in.
    const bool eine = m_ListeAuswahl.GetSelectedCount() == 1;
    enable(IDC_AE_LOESCHEN, eine);
    CArtikelEigenschaftAuswahl& zeile = m_ListeAuswahl.m_EigenschaftAuswahl;
    const int sel = eine ? m_ListeAuswahl.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = sel >= 0 ? m_ListeAuswahl.GetRow(sel) : nullptr;
    if (row)
        zeile.GetData(row);
    else
        zeile.Seek(0);
    // Auswahl is held apart from the list's record so that the edit field can work on it:
    // OnKillfocusNeueEigenschaft changes the choice whose ID is kept here, or adds one if the ID
    // is 0.
    Auswahl.ID = zeile.ID;
    Auswahl.Text = zeile.Text;
    m_ctrlNeueEigenschaft.SetWindowText(Auswahl.Text.c_str());
}

void CArtikelEditDlg::OnNew()
{
    // Goes first because removing the selection notifies OnItemchangedListAuswahl, which writes to
    // Auswahl and the edit field; the lines below then have the last word.
    m_ListeAuswahl.UnselectAll();
    Auswahl.ID = 0;
    Auswahl.Text.clear();
    m_ctrlNeueEigenschaft.SetWindowText("");
    m_ctrlNeueEigenschaft.SetFocus();
}

// Choices are shared by all articles: they are not part of this dialog's Cancel.
void CArtikelEditDlg::OnKillfocusNeueEigenschaft()
{
    const std::string text = Trim(m_ctrlNeueEigenschaft.GetWindowText().str());
    // Leaving the field without a change to the marked choice saves nothing. With ID 0 any text
    // that is not blank is saved as a new choice.
    if (text.empty() || (Auswahl.ID && text == Auswahl.Text))
        return;
    Auswahl.Text = text;
    Auswahl.SaveChanged();
    Auswahl.ClearUndoList();
    // Kept aside because reloading can change the selection, and the notification for that
    // overwrites Auswahl.
    const unsigned id = Auswahl.ID;
    m_ListeAuswahl.LoadData(UINT(GetIDArtikel()));
    m_ListeAuswahl.SelectRowByID(id);
}

void CArtikelEditDlg::OnDelete()
{
    if (m_ListeAuswahl.DeleteSelected(true) > 0)
    {
        // As with a saved choice, the deletion is not to be taken back by Cancel, so its undo
        // entry is dropped at once.
        m_ListeAuswahl.m_EigenschaftAuswahl.ClearUndoList();
        m_ListeAuswahl.LoadData(UINT(GetIDArtikel()));
    }
}

void CArtikelEditDlg::OnDblclkListAuswahl(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    const int idArtikel = GetIDArtikel();
    // Without an article there is nothing to attach a property to, and iItem is -1 when the double
    // click lands below the rows.
    if (!idArtikel || !nm || nm->iItem < 0 || m_ListeAuswahl.GetSelectedCount() == 0)
        return;
    MYSQL_ROW row = m_ListeAuswahl.GetRow(nm->iItem);
    if (!row)
        return;
    m_ListeAuswahl.m_EigenschaftAuswahl.GetData(row);
    CArtikelEigenschaft& e = m_ListeEigenschaften.m_Eigenschaft;
    // The list's own record is reused, so the ID is cleared to make this a new property. Only the
    // text of the choice is copied: changing the choice later leaves the article's property as it
    // is.
    e.ID = 0;
    e.Text = m_ListeAuswahl.m_EigenschaftAuswahl.Text;
    e.IDParent = unsigned(idArtikel);
    e.Insert();
    SetSpeichernAbbrechen();
    m_ListeAuswahl.UnselectAll();
    // Cleared before UpdateElements, which writes Auswahl.Text into the edit field; otherwise the
    // text just used could remain there.
    Auswahl.Text.clear();
    Auswahl.ID = 0;
    // Read before the refresh, since e is the record of the list that is about to be reloaded.
    const unsigned neu = e.ID;
    UpdateElements();
    m_ListeEigenschaften.UnselectAll();
    m_ListeEigenschaften.SelectRowByID(neu);
}

void CArtikelEditDlg::OnDblclkListEigenschaften(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    if (!GetIDArtikel() || !nm || nm->iItem < 0 || m_ListeEigenschaften.GetSelectedCount() == 0)
        return;
    MYSQL_ROW row = m_ListeEigenschaften.GetRow(nm->iItem);
    if (!row)
        return;
    CArtikelEigenschaft& e = m_ListeEigenschaften.m_Eigenschaft;
    e.GetData(row);
    CArtikelEigenschaftAuswahl choice;
    // A property keeps no link to the choice it came from, so the choice is found by its text. It
    // is marked at the end, and a double click on it puts the property back.
    const unsigned idAuswahl = choice.GetID(e.Text);
    e.Delete("");
    SetSpeichernAbbrechen();
    UpdateElements();
    m_ListeAuswahl.UnselectAll();
    m_ListeAuswahl.SelectRowByID(idAuswahl);
}

void CArtikelEditDlg::OnKillfocusReferenz()
{
    COldArtikel* r = Record();
    if (!r)
        return;
    // A leave that arrives once the field has its focus back (after the message below) is
    // stale: checking it again would show the message twice.
    if (CWnd* fokus = GetFocus(); fokus && fokus->GetSafeHwnd() == m_ctrlReferenz.GetSafeHwnd())
        return;
    // An empty reference passes without check or lookup, for articles and positions alike.
    const std::string text = m_ctrlReferenz.GetWindowText().str();
    if (Typ == -1)
    {
        // The check runs on a separate record, so Artikel keeps its values. It carries the
        // article's own ID so that the article need not count as its own duplicate.
        COldArtikel probe;
        probe.ID = Artikel.ID;
        probe.Referenz1 = text;
        if (!text.empty() && probe.AlreadyExists())
        {
            AfxMessageBox("Die eingegebene Referenz ist bereits vergeben", MB_OK | MB_ICONEXCLAMATION);
            m_ctrlReferenz.SetFocus();
        }
    }
    else if (!text.empty())
    {
        // A position works the other way round from an article: its reference must already exist,
        // and the values of the article found replace those of the position.
        bool gefunden = false;
        if (Typ == 0)
            gefunden = AuftragsPos.SetDataByReferenz(text);
        else
        {
            COldArtikel artikel;
            // Finding an ID is not enough: Ware is overwritten only after Seek has reported the
            // one row as read.
            if (unsigned id = artikel.GetIDByReferenz(text); id && artikel.Seek(int(id)) == 1)
            {
                Ware = artikel;
                gefunden = true;
            }
        }
        if (!gefunden)
        {
            AfxMessageBox("In der Artikelliste existiert kein Artikel mit dieser Referenz.\nDer Vorgang wird "
                          "abgebrochen!",
                          MB_OK | MB_ICONEXCLAMATION);
            m_ctrlReferenz.SetFocus();
        }
        else
            Save();
    }
    // Also runs after a refused reference, so that lists and labels match what the record holds.
    UpdateElements();
}

void CArtikelEditDlg::OnKillfocusEkFremd()
{
    // These kinds store their cost price, so it is worked out and saved as soon as the foreign
    // price is left: 50 at a factor of 1.2 is stored as 60. For the other kinds the refresh is
    // enough.
    if (Typ == 4 || Typ == 9)
    {
        Ware.Einkaufspreis = CMoney(Ware.EkFremd.value * faktor(Ware).value);
        Save();
    }
    UpdateElements();
}

// The price itself needs no further work; the refresh recomputes the margin shown beside it.
void CArtikelEditDlg::OnKillfocusEinzelpreis()
{
    UpdateElements();
}

void CArtikelEditDlg::OnKillfocusEvPreis()
{
    UpdateElements();
}

void CArtikelEditDlg::OnHersteller()
{
    COldArtikel* r = Record();
    if (!r)
        return;
    // No manufacturer code means there is no manufacturer to open.
    const std::string kurz = r->HKurz();
    if (kurz.empty())
        return;
    CHerstellerEditDlg dlg;
    dlg.Hersteller.Seek(int(r->m_Hersteller.ID));
    // The currency or its factor may have been changed there, so labels, cost price and margins
    // are worked out again.
    if (dlg.DoModal() == IDOK)
        UpdateElements();
}
