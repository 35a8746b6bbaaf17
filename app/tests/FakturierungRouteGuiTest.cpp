// The invoicing module reached from the program: the module command, its settings page, and
// the documents screen on the trade records of the test database.
#include "controls/KVCtrlActiveText.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/HeaderColours.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/LieferSperre.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/Registry.h"
#include "shell/AdresseSuchen.h"
#include "shell/EinstellungenDlg.h"
#include "shell/EmailEditDlg.h"
#include "shell/MainFrameRes.h"
#include "app/tests/HandelRouteFixture.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/TempPath.h"
#include "trade/ArtikelEditDlg.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/FakturierungView.h"
#include "trade/HerstellerEditDlg.h"
#include "trade/RechnungEinstellungen.h"
#include "trade/RechnungFrame.h"
#include "trade/RechnungView.h"
#include "trade/WarenMitSeriennummerDlg.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

using kvafx::TestScript;
using kvtest::KorvdeskApp;
using kvtest::ware;

namespace
{
// Fixture for the tests below. What they call without declaring it, such as open, adresse, suchen,
// exec and value, is inherited. The usual path is: open the screen, create records through the
// record classes or plain SQL, load them with suchen and art, drive controls through TestScript,
// then compare the screen and the database with what is expected.
class FakturierungRoute : public kvtest::HandelRoute
{
  protected:
    // Selects the kind of document by its visible text and waits until the view has taken it over,
    // so the next line of a test already works on the new kind. kind indexes kArtText and must lie
    // between 0 and 7. A failed assertion here leaves this helper, and the test itself runs on.
    static void art(CFakturierungView& v, int kind)
    {
        TestScript::Type(v, IDC_FAKT_ART, kArtText[kind]);
        KV_ASSERT_EQ_SOON(v.m_nArt, kind);
    }
    // An empty number field reads as 0, which is how a test recognises that no document is shown.
    static unsigned long long nummer(CFakturierungView& v) { return v.GetDlgItemInt(IDC_FAKT_NUMMER); }
    // Stores the number at which a range begins. Tests set it before the first document of that
    // range exists; with 5000 for orders, the first order made gets 5000.
    void setFirst(const char* key, int first) { CGlobal(0).Set(key, first); }
    // Asks the frame for its creation values without creating a window and compares them with the
    // size of the dialog template. The frame must ask for 4 more each way than the mapped
    // template: if the mapping gives 600 by 325, cs must hold 604 by 329.
    static void expectFormSize(CRechnungFrame& f, UINT form)
    {
        const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(form);
        ASSERT_NE(t, nullptr);
        const CRect want = kvafx::MapDialogUnits(CRect(0, 0, t->cx, t->cy), 1.5, 1.625);
        CREATESTRUCT cs;
        // The five style bits are set before the call because the last check expects them cleared.
        // Starting without them, that check would pass even if PreCreateWindow did nothing.
        cs.style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        ASSERT_TRUE(f.PreCreateWindow(cs));
        EXPECT_EQ(cs.cx, want.Width() + 4) << form;
        EXPECT_EQ(cs.cy, want.Height() + 4) << form;
        EXPECT_EQ(cs.x, 130);
        EXPECT_EQ(cs.y, 70);
        EXPECT_EQ(cs.style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    }

    // The position in this table is the kind's number, the value m_nArt takes and the tests pass
    // to art. Reordering the texts would make art select one kind and wait for another.
    static constexpr const char* kArtText[8] = {"Auftrag",      "Lieferschein", "Rechnung",   "Bestellung",
                                                "Wareneingang", "Auswahl",      "Kollektion", "Gutschrift"};
    kvtest::DesktopOpenRecorder m_desktop;
    // A short name for the recorder's list. It has to stand after m_desktop, because members are
    // initialised in the order of their declaration and the reference binds to a part of that
    // object.
    std::vector<std::string>& m_opened = m_desktop.opened;
};

// The colour of a pixel of a window, as the window draws itself.
wxColour pixel(wxWindow* w, int x, int y)
{
    // An EXPECT, since a function returning a value cannot use the fatal ASSERT macros, which
    // return nothing.
    EXPECT_TRUE(kvtest::waitForPainted(w));
    const wxImage image = kvtest::renderWindow(w);
    // A point beyond the right or lower edge gives an invalid colour, which equals no real one.
    // The comparison in the test then fails instead of the image being read outside its data.
    if (!image.IsOk() || x >= image.GetWidth() || y >= image.GetHeight())
        return wxColour();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
} // namespace

// No address has been searched for here, so the last loop sees the controls as they stand right
// after the module command.
TEST_F(FakturierungRoute, TheModuleCommandOpensTheDocumentsScreenInAFrameOfItsForm)
{
    CFakturierungView* v = open();
    // Fatal, because the following lines use the pointer. The other tests repeat this check after
    // open for the same reason.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(openModule(), "Fakturierung");
    EXPECT_EQ(v->GetDocument()->GetTitle(), CString("Fakturierung"));
    EXPECT_EQ(m_app->GetProfileString("Main", "Last Modul", ""), CString("Fakturierung"));
    // The frame asks for the size of its form (the window layer lays module windows out in the
    // main window itself).
    auto* f = dynamic_cast<CRechnungFrame*>(v->GetParentFrame());
    // The size check works on the frame class itself, so a view placed under some other kind of
    // frame must stop the test here.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(CRechnungFrame::FormId(), UINT(IDD_FAKTURIERUNG));
    expectFormSize(*f, IDD_FAKTURIERUNG);
    // Without an address nothing that needs one can be used.
    for (int id : {IDC_FAKT_BELEG_NEU, IDC_FAKT_ADRESSE_BEARBEITEN, IDC_FAKT_KATEGORIE, IDC_FAKT_POS_NEU,
                   IDC_FAKT_EIGENSCHAFTEN, IDC_FAKT_KORRESPONDENZ, IDC_FAKT_EMAIL})
        EXPECT_FALSE(v->GetDlgItem(id)->IsWindowEnabled()) << id;
}

// Follows one address from the screen into the mail editor. The mail program has to be entered in
// the settings before the screen is opened, and the icon is clicked once the searched address has
// enabled it.
TEST_F(FakturierungRoute, TheEmailIconOpensTheEditorForTheShownAddress)
{
    // A mail program that takes everything: the editor opens only with one.
    ASSERT_TRUE(
        kvwin::Registry::SetString("Software\\Quillmark\\korvane desk\\Mail", "Sendmail", "/bin/true"));
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned kunde = adresse("Kunde Post");
    suchen(kunde);
    KV_ASSERT_SOON(v->GetDlgItem(IDC_FAKT_EMAIL)->IsWindowEnabled());
    // Taken from the view before the click, so the stored row can be compared with the person the
    // screen had at that moment.
    const int person = v->m_Adresse.getIDPerson();
    bool offen = false;
    // The handler has to be registered before the click that opens the dialog. It captures by
    // reference, so offen, kunde and person must live until it has run; the wait at the end of the
    // test sees to that.
    TestScript::OnDialog<CEmailEditDlg>([&](CEmailEditDlg& d) {
        offen = true;
        // The editor's record is already in the table while the editor is open, found by the ID
        // the dialog holds. For address 12 with person 0 the text is "12|0".
        EXPECT_EQ(value("SELECT CONCAT(IDAdr, '|', IDPerson) FROM emailversand WHERE IDEmail=" +
                        std::to_string(d.m_Email.ID)),
                  std::to_string(kunde) + "|" + std::to_string(person));
        KV_EXPECT_EQ_SOON(d.m_ListeEmpfaenger.GetCount(), 1);
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_FAKT_EMAIL);
    // Without this flag the test would pass when no editor opened, because the checks inside the
    // handler would simply not run.
    KV_EXPECT_SOON(offen) << "the e-mail icon opens the editor";
}

// Starts the program by hand instead of through open, because the old switch leads to a
// CRechnungView and the test has to look for that class.
TEST_F(FakturierungRoute, TheOldViewSwitchAtStartSizesTheFrameToTheOlderForm)
{
    {
        // A temporary application object writes the switch into the profile. The block ends its
        // life before the program starts, and the value must be stored by then because it decides
        // which view the command opens.
        CKvApp profile("korvane desk");
        profile.SetRegistryKey("Quillmark");
        profile.WriteProfileInt("Fakturierung", "Alter Dialog", 1);
    }
    ASSERT_TRUE(startAsFirstAdministrator());
    sendCommand(ID_FAKTURIERUNG);
    auto* v = shownView<CRechnungView>();
    ASSERT_NE(v, nullptr);
    auto* f = dynamic_cast<CRechnungFrame*>(v->GetParentFrame());
    ASSERT_NE(f, nullptr);
    expectFormSize(*f, IDD_RECHNUNG_VIEW);
}

// Runs the settings sheet twice. The first run ends with Cancel and shows which input survives it,
// the second ends with OK. The second run also relies on the switch the first one left set.
TEST_F(FakturierungRoute, TheSettingsPageStoresTheFirstNumbersOnOkAndTheSwitchAtOnce)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    // Brings the invoicing page to the front and returns it, so keys and clicks reach a visible
    // page. It finds the tab by comparing page pointers, which needs no fixed position and relies
    // on the sheet and its notebook counting pages alike.
    auto page = [](CEinstellungenDlg& sheet) -> CRechnungEinstellungen& {
        auto* p = dynamic_cast<CRechnungEinstellungen*>(sheet.m_pRechnungEinstellungen.get());
        EXPECT_NE(p, nullptr);
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i) == p)
                dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx())->SetSelection(size_t(i));
        return *p;
    };
    // The order matters, since both the typing loop and the checking loop number the fields from
    // 100 in this order: orders get 100, delivery notes 101, and so on up to credit notes with
    // 105.
    const std::pair<int, const char*> felder[] = {
        {IDC_RE_AUFTRAG, "FAKTURIERUNG Beginn Auftragsnummern"},
        {IDC_RE_LIEFERSCHEIN, "FAKTURIERUNG Beginn Lieferscheinnummern"},
        {IDC_RE_AUSWAHL, "FAKTURIERUNG Beginn Auswahllieferscheinnummern"},
        {IDC_RE_KOLLEKTION, "FAKTURIERUNG Beginn Kollektionslieferscheinnummern"},
        {IDC_RE_RECHNUNG, "FAKTURIERUNG Beginn Rechnungnummern"},
        {IDC_RE_GUTSCHRIFT, "FAKTURIERUNG Beginn Gutschriftnummern"},
        {IDC_RE_BESTELLUNG, "FAKTURIERUNG Beginn Bestellungnummern"},
    };

    // Enter in a number moves on and stores nothing; the switch is written when clicked and
    // survives Cancel.
    bool opened = false;
    // A failed ASSERT in such a handler ends the handler and not the test, so the flag and the
    // database are checked again outside.
    TestScript::OnDialog<CEinstellungenDlg>([&](CEinstellungenDlg& sheet) {
        opened = true;
        CRechnungEinstellungen& p = page(sheet);
        auto* tabs = dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
        EXPECT_EQ(tabs->GetPageText(tabs->GetSelection()), "Fakturierung");
        TestScript::Type(p, IDC_RE_AUFTRAG, "777");
        TestScript::PressKey(p, VK_RETURN);
        // The focus has to leave the field while the sheet stays open. The next line checks the
        // second half, since Enter could also have triggered the default button.
        KV_EXPECT_SOON(CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() != IDC_RE_AUFTRAG);
        EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
        TestScript::Click(p, IDC_RE_ALTER_DIALOG);
        TestScript::Click(sheet, IDCANCEL);
    });
    sendCommand(ID_EINSTELLUNGEN);
    KV_ASSERT_SOON(opened);
    // Read after Cancel: the click alone has to have written the switch, with no help from OK.
    EXPECT_EQ(m_app->GetProfileInt("Fakturierung", "Alter Dialog", 0), 1u);
    // The typed 777 was discarded together with the sheet, so no key of the module exists yet.
    // This also gives the second run an empty start.
    EXPECT_EQ(value("SELECT COUNT(*) FROM global WHERE Wert LIKE 'FAKTURIERUNG%'"), "0");

    // OK stores all seven keys, a number beyond the spin's range as typed.
    opened = false;
    // The flag was reset just before, otherwise the wait after the second command would pass at
    // once on the result of the first run.
    TestScript::OnDialog<CEinstellungenDlg>([&](CEinstellungenDlg& sheet) {
        opened = true;
        CRechnungEinstellungen& p = page(sheet);
        // A newly built sheet has to show the stored switch, which proves that the page reads it
        // and not merely writes it.
        EXPECT_EQ(p.IsDlgButtonChecked(IDC_RE_ALTER_DIALOG), 1u);
        int n = 100;
        for (const auto& [id, key] : felder)
            TestScript::Type(p, id, std::to_string(n++).c_str());
        // Typed after the loop, so it replaces the 106 the loop has put into this last field.
        TestScript::Type(p, IDC_RE_BESTELLUNG, "1234567");
        TestScript::Click(sheet, IDOK);
    });
    sendCommand(ID_EINSTELLUNGEN);
    KV_ASSERT_SOON(opened);
    // Counts from 100 again, separately from the n inside the handler, to work out the same
    // numbers a second time.
    int n = 100;
    for (const auto& [id, key] : felder)
    {
        // The purchase order field is the exception, because its 106 was overwritten. n still
        // moves on for it, so the numbering would stay right if the table were rearranged.
        const int want = id == IDC_RE_BESTELLUNG ? 1234567 : n;
        ++n;
        // The default of -1 cannot be mistaken for a typed number, so a missing key fails here and
        // is named in the message.
        EXPECT_EQ(CGlobal(0).GetZahl(key, -1), want) << key;
    }
}

namespace
{
// A double click on a cell, as the mouse gives it: the press tells the column, then the row is
// activated.
void doppelklick(CListe& list, int row, int column)
{
    // Works on the wxListCtrl behind the list because the events go straight to the wx handlers.
    // ProcessEvent calls them before it returns.
    auto* l = dynamic_cast<wxListCtrl*>(list.GetWx());
    ASSERT_NE(l, nullptr);
    wxWindow* header = kvlists::ListHeaderWindow(l);
    wxWindow* area = nullptr;
    // Besides the header the list has a child window that draws the rows. The first child that is
    // not the header is taken for it.
    for (wxWindow* child : l->GetChildren())
        if (child != header && !area)
            area = child;
    ASSERT_NE(area, nullptr);
    // The left edge of the column plus 3 pixels. With widths of 80 and 60, column 2 begins at 140
    // and the press lands at 143. The sum holds for a list that is not scrolled sideways.
    int x = 3;
    for (int i = 0; i < column; ++i)
        x += l->GetColumnWidth(i);
    // The press carries the column only through x; its y of 2 says nothing about the row. It has
    // to come before the activation, whose handler relies on the column noted from it.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(x, 2));
    down.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(down);
    // The row travels in m_itemIndex and need not be selected beforehand. The event carries no
    // column, hence the separate press above.
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, l->GetId());
    e.SetEventObject(l);
    e.m_itemIndex = row;
    l->GetEventHandler()->ProcessEvent(e);
}
} // namespace

// Creates an order and a document of kind 5 by the button and checks number, owner, list and the
// remembered values after each.
TEST_F(FakturierungRoute, ANewDocumentForTheAddressTakesTheFirstNumberOfItsRange)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    setFirst("FAKTURIERUNG Beginn Auftragsnummern", 5000);
    setFirst("FAKTURIERUNG Beginn Auswahllieferscheinnummern", 700);
    const unsigned kunde = adresse("Kunde Eins", "K-17");
    suchen(kunde);
    EXPECT_EQ(v->m_Adresse.ID, kunde);
    EXPECT_EQ(TestScript::Text(*v, IDC_FAKT_ANSCHRIFT), CString(" Rechnungsanschrift   Kd.- Nr. K-17 "));
    EXPECT_EQ(m_app->GetProfileInt("x", "y", 0), 0u);
    // The last customer is remembered per user, so it is read back under the current user's ID.
    EXPECT_EQ(CUserVal(CKvApp::GetCurrentUserID()).GetZahl("HANDEL Letzter Kunde", 0), int(kunde));

    // Kind 5 is stored in the table lieferschein but takes its number from the range for
    // Auswahllieferscheine. That is why 700 was set for that key and not for ordinary delivery
    // notes.
    struct Case
    {
        int kind;
        const char* table;
        long nummer;
    } cases[] = {{0, "auftrag", 5000}, {5, "lieferschein", 700}};
    for (const Case& c : cases)
    {
        art(*v, c.kind);
        ASSERT_TRUE(v->GetDlgItem(IDC_FAKT_BELEG_NEU)->IsWindowEnabled());
        TestScript::Click(*v, IDC_FAKT_BELEG_NEU);
        EXPECT_EQ(nummer(*v), static_cast<unsigned long long>(c.nummer)) << c.table;
        // The query has no WHERE. It relies on each of the two tables holding just the one row
        // made in this round, for example "5000/12" for address 12.
        EXPECT_EQ(value(std::string("SELECT CONCAT(Nummer,'/',IDAdr) FROM ") + c.table),
                  std::to_string(c.nummer) + "/" + std::to_string(kunde));
        EXPECT_EQ(v->m_ListeALR.GetCount(), 1);
        // The new document becomes the last one remembered for its kind. The key depends on the
        // kind, so the second round does not replace the order remembered in the first.
        EXPECT_EQ(CUserVal(CKvApp::GetCurrentUserID()).GetZahl(CFakturierungView::LetzterBelegKey(c.kind), 0),
                  int(v->m_ListeALR.GetDokument().ID));
    }
    // The loop ended with kind 5, so this is the kind remembered last. The default of -1 rules out
    // passing without a stored value.
    EXPECT_EQ(CUserVal(CKvApp::GetCurrentUserID()).GetZahl("HANDEL Letzte Art", -1), 5);
}

// Stepping runs over the invoices of both addresses, so the shown address can change on the way.
// Purchase orders are the counterexample: stepping leaves the shown one in place.
TEST_F(FakturierungRoute, NavigationByNumberWrapsAroundAndLeavesPurchaseOrdersAlone)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned b = adresse("Kunde B");
    const unsigned user = CKvApp::GetCurrentUserID();
    // No first number is set, so the invoices get 1, 2 and 3. Customer A owns 1 and 3, customer B
    // owns 2; the list for A therefore has a gap that stepping has to fill from B.
    for (unsigned adr : {a, b, a})
        ASSERT_NE(CRechnung().Add(adr, user, 100), 0u);
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(CBestellung().Add(a, user, 100), 0u);
    suchen(a);
    art(*v, ALR_RECHNUNG);
    ASSERT_EQ(v->m_ListeALR.GetCount(), 2);
    // The lowest number: a positive step wraps to the highest; a negative one goes back.
    ASSERT_TRUE(
        v->m_ListeALR.SelectRowByID(unsigned(std::stoul(value("SELECT ID FROM rechnung WHERE Nummer=1")))));
    EXPECT_EQ(nummer(*v), 1u);
    // A positive step goes to the next lower number and a negative one to the next higher.
    // Starting at 1, +1 wraps to 3, -1 wraps back to 1, two more -1 reach 2 and 3, and +1 returns
    // to 2.
    const std::pair<int, unsigned long long> steps[] = {{1, 3}, {-1, 1}, {-1, 2}, {-1, 3}, {1, 2}};
    for (const auto& [delta, want] : steps)
    {
        v->Blaettern(delta);
        EXPECT_EQ(nummer(*v), want) << delta;
        // Invoice 2 belongs to the other customer, so the address has to follow the document on
        // each step.
        EXPECT_EQ(v->m_Adresse.ID, want == 2 ? b : a);
    }
    // The spin itself steps the same way and keeps its own position.
    auto* spin = dynamic_cast<wxSpinButton*>(v->GetDlgItem(IDC_FAKT_NUMMER_SPIN)->GetWx());
    ASSERT_NE(spin, nullptr);
    // Imitates a press on the lower arrow: position and event both say -1. The shown number is 2
    // at this point, so the step leads to 3.
    spin->SetValue(-1);
    wxSpinEvent e(wxEVT_SPIN, spin->GetId());
    e.SetEventObject(spin);
    e.SetPosition(-1);
    spin->GetEventHandler()->ProcessEvent(e);
    KV_EXPECT_EQ_SOON(nummer(*v), 3u);
    // The spin has to stand at 0 again, so that the next press is once more a step of one and not
    // a growing distance.
    EXPECT_EQ(spin->GetValue(), 0);

    // A number no document has keeps the current one.
    TestScript::Type(*v, IDC_FAKT_NUMMER, "99");
    // The typed number is taken up when the focus leaves the field, so the focus has to move
    // before anything can be checked.
    TestScript::Focus(*v, IDC_FAKT_OBERTEXT);
    // The refused number must not change the shown document.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    // That nothing happens cannot be waited for, because a polling check would pass at once. The
    // events are therefore pumped for a quiet interval first and the value compared once.
    EXPECT_EQ(nummer(*v), 3u);
    TestScript::Type(*v, IDC_FAKT_NUMMER, "2");
    TestScript::Focus(*v, IDC_FAKT_OBERTEXT);
    KV_EXPECT_EQ_SOON(nummer(*v), 2u);
    KV_EXPECT_EQ_SOON(v->m_Adresse.ID, b);

    // The last number typed led to customer B, who has no purchase orders here. Customer A has to
    // be loaded again.
    suchen(a);
    art(*v, ALR_BESTELLUNG);
    ASSERT_EQ(v->m_ListeALR.GetCount(), 2);
    const unsigned id = v->m_ListeALR.GetDokument().ID;
    for (int delta : {1, -1})
    {
        v->Blaettern(delta);
        EXPECT_EQ(v->m_ListeALR.GetDokument().ID, id);
    }
}

// Each double click must turn the flag over on the chosen row, in the database and in the list.
// The other columns and the other kind of document show where this must not happen.
TEST_F(FakturierungRoute, ADoubleClickOnTheVatColumnOfAnInvoiceFlipsItsFlag)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    ASSERT_NE(CRechnung().Add(a, CKvApp::GetCurrentUserID(), 100), 0u);
    // The order is created beforehand so that the last part has a row to double-click at column 2
    // as well.
    ASSERT_NE(CAuftrag().Add(a, CKvApp::GetCurrentUserID(), 100), 0u);
    suchen(a);
    art(*v, ALR_RECHNUNG);
    ASSERT_EQ(v->m_ListeALR.GetCount(), 1);
    // A new invoice starts with the flag at 0, so three double clicks give 1, 0 and 1. Ending on 1
    // lets the checks below notice a further change.
    for (const char* want : {"1", "0", "1"})
    {
        doppelklick(v->m_ListeALR, 0, 2);
        KV_EXPECT_EQ_SOON(value("SELECT KeineMwSt FROM rechnung"), want);
        // Column 2 shows the flag in words: 1 means without the tax ("ohne"), 0 means with it
        // ("mit").
        KV_EXPECT_EQ_SOON(v->m_ListeALR.GetCellText(0, 2), *want == '1' ? "ohne" : "mit");
    }
    for (int column : {0, 1, 3})
        doppelklick(v->m_ListeALR, 0, column);
    // A double click outside the tax column must not switch the tax.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(value("SELECT KeineMwSt FROM rechnung"), "1");
    art(*v, ALR_AUFTRAG);
    ASSERT_EQ(v->m_ListeALR.GetCount(), 1);
    doppelklick(v->m_ListeALR, 0, 2);
    // An order has no tax switch: the double click must not change it.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    // The order still has number 1 and an empty upper text, which gives "1/". Its number is 1
    // although the invoice was created first, because the two kinds are numbered apart.
    EXPECT_EQ(value("SELECT CONCAT(Nummer, '/', Obertext) FROM auftrag"), "1/");
}

// Goes from a kind with a document to one without. What belongs to the document must disappear
// while the address and the right to create a document stay.
TEST_F(FakturierungRoute, AKindWithoutDocumentsEmptiesTheDocumentFieldsAndKeepsTheAddress)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned user = CKvApp::GetCurrentUserID();
    const unsigned kreditor = CKreditor().Add(a, user);
    ASSERT_NE(kreditor, 0u);
    // Written before suchen, so the screen reads these values when it loads the documents.
    exec("UPDATE kreditor SET Rechnungsnummer='RE-9', Datum='2026-03-04' WHERE ID=" +
         std::to_string(kreditor));
    ASSERT_NE(CAuftrag().Add(a, user, 100), 0u);
    suchen(a);
    art(*v, ALR_KREDITOR);
    EXPECT_EQ(TestScript::Text(*v, IDC_FAKT_RECHNUNGSNUMMER), CString("RE-9"));
    EXPECT_EQ(TestScript::Text(*v, IDC_FAKT_DATUM), CString("04.03.2026"));
    // A supplier's document shows the supplier's own invoice number and hides the field for
    // numbers given by this program. The field comes back further down with the invoices.
    EXPECT_FALSE(v->GetDlgItem(IDC_FAKT_NUMMER)->IsWindowVisible());
    art(*v, ALR_RECHNUNG);
    EXPECT_EQ(v->m_ListeALR.GetCount(), 0);
    EXPECT_EQ(v->m_ListePos.GetCount(), 0);
    EXPECT_EQ(TestScript::Text(*v, IDC_FAKT_DATUM), CString(""));
    EXPECT_EQ(TestScript::Text(*v, IDC_FAKT_RECHNUNGSNUMMER), CString(""));
    EXPECT_EQ(nummer(*v), 0u);
    EXPECT_TRUE(v->GetDlgItem(IDC_FAKT_NUMMER)->IsWindowVisible());
    // The kind changed, but the customer must not. The button for a new document depends on the
    // address and therefore stays usable with an empty list.
    EXPECT_EQ(v->m_Adresse.ID, a);
    EXPECT_NE(v->m_ctrlAdresse.GetShownText(), CString(""));
    EXPECT_TRUE(v->GetDlgItem(IDC_FAKT_BELEG_NEU)->IsWindowEnabled());
}

// Both lists take their header colours from the kind of document. The test checks the stored text
// colour and the background actually painted.
TEST_F(FakturierungRoute, TheListHeadersTakeTheColoursOfTheKind)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    auto* l = dynamic_cast<wxListCtrl*>(v->m_ListeALR.GetWx());
    auto* p = dynamic_cast<wxListCtrl*>(v->m_ListePos.GetWx());
    wxWindow* headers[] = {kvlists::ListHeaderWindow(l), kvlists::ListHeaderWindow(p)};
    ASSERT_NE(headers[0], nullptr);
    ASSERT_NE(headers[1], nullptr);
    // Kinds 3 and 4 share one background, and 5 and 6 are both white. For those last two the text
    // colour is what tells them apart.
    const struct
    {
        int kind;
        wxColour back;
    } cases[] = {{0, wxColour(155, 100, 100)},
                 {1, wxColour(115, 123, 165)},
                 {2, wxColour(100, 100, 200)},
                 {3, wxColour(255, 123, 165)},
                 {4, wxColour(255, 123, 165)},
                 {5, *wxWHITE},
                 {6, *wxWHITE},
                 {7, wxColour(100, 155, 100)}};
    for (const auto& c : cases)
    {
        art(*v, c.kind);
        // On the white headers the text takes a colour: kind 5 that of the background of kind 1,
        // kind 6 that of kind 0. A COLORREF keeps red in the lowest byte, so 115, 123 and 165 are
        // shifted by 0, 8 and 16 bits.
        EXPECT_EQ(v->m_crHeaderText, c.kind == 5   ? COLORREF(115 | 123 << 8 | 165 << 16)
                                     : c.kind == 6 ? COLORREF(155 | 100 << 8 | 100 << 16)
                                                   : COLORREF(0xFFFFFF))
            << c.kind;
        for (wxWindow* h : headers)
        {
            // Forces a repaint after the change of kind. Without it the header could still show
            // the colour of the round before.
            h->Refresh();
            h->Update();
            EXPECT_EQ(pixel(h, 1, 1), c.back) << c.kind;
        }
    }
}

// Types dates one after another into the same order. A valid one is stored in full form, an
// invalid one brings a message and leaves the stored date alone.
TEST_F(FakturierungRoute, AGermanDateIsReadInItsShortFormsAndAnImpossibleOneKeepsTheDate)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    ASSERT_NE(CAuftrag().Add(a, CKvApp::GetCurrentUserID(), 100), 0u);
    exec("UPDATE auftrag SET Datum='2026-05-06'");
    suchen(a);
    art(*v, ALR_AUFTRAG);
    ASSERT_EQ(v->m_ListeALR.GetCount(), 1);
    // The order of the rows counts. The three invalid dates expect the date stored by the last
    // valid one, 31.12.2025. 31.02.2024 is well formed but names no existing day, and 1.13.2024
    // has no such month.
    const struct
    {
        const char* typed;
        const char* stored;
        bool message;
    } cases[] = {{"1.2.2024", "2024-02-01", false},   {"01.02.24", "2024-02-01", false},
                 {"31.12.2025", "2025-12-31", false}, {"31.02.2024", "2025-12-31", true},
                 {"1.13.2024", "2025-12-31", true},   {"gestern", "2025-12-31", true}};
    for (const auto& c : cases)
    {
        // The answer must be registered before the focus moves, because the message appears while
        // the field is being left.
        if (c.message)
            TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
        // Setting the text does not give the field the focus. It has to receive it first, since
        // the date is examined on leaving.
        v->SetDlgItemText(IDC_FAKT_DATUM, c.typed);
        TestScript::Focus(*v, IDC_FAKT_DATUM);
        TestScript::Focus(*v, IDC_FAKT_OBERTEXT);
        if (c.message)
        {
            // After a refused input the field returns to the stored date in its long form, so the
            // user does not go on working with the rejected text.
            KV_EXPECT_EQ_SOON(TestScript::Text(*v, IDC_FAKT_DATUM), CString("31.12.2025")) << c.typed;
        }
        KV_EXPECT_EQ_SOON(value("SELECT Datum FROM auftrag"), c.stored) << c.typed;
    }
    // The upper text is written when left.
    TestScript::Type(*v, IDC_FAKT_OBERTEXT, "Wie besprochen");
    TestScript::Focus(*v, IDC_FAKT_UNTERTEXT);
    KV_EXPECT_EQ_SOON(value("SELECT Obertext FROM auftrag"), "Wie besprochen");
}

namespace
{
// Inserts an article directly, without any dialog, and returns the ID it has after the insert. A
// service of 1 marks it as a service.
unsigned artikel(const char* referenz, const char* bezeichnung, double preis, int service = 0)
{
    COldArtikel a;
    a.Referenz1 = referenz;
    a.Bezeichnung = bezeichnung;
    a.Einzelpreis = preis;
    a.Service = service;
    a.QuickInsert();
    return a.ID;
}

// Takes the article over in the list and keeps the edit dialog's values with OK.
void uebernehmen(unsigned idArtikel, std::function<void(CArtikelEditDlg&)> edit = {})
{
    // This function only registers answers; the dialogs open with the caller's next click on the
    // button for a new position. The ID is captured by value because the function has returned by
    // then.
    TestScript::OnDialog<CArtikelListeDlg>([idArtikel](CArtikelListeDlg& d) {
        EXPECT_TRUE(d.Uebernehmen);
        ASSERT_TRUE(d.m_Liste.SelectRowByID(idArtikel));
        TestScript::Click(d, IDC_AL_UEBERNEHMEN);
    });
    // The second dialog follows once the article has been taken over. The edit function is copied
    // into the handler for the same reason, but what it captures by reference must still exist at
    // the click.
    TestScript::OnDialog<CArtikelEditDlg>([edit](CArtikelEditDlg& d) {
        if (edit)
            edit(d);
        TestScript::Click(d, IDOK);
    });
}
} // namespace

// Adds an article and a service to the same order and compares what is booked: the article gives a
// position and no item, the service gives a position, an item and two entries in the history.
TEST_F(FakturierungRoute, OrderPositionsComeFromTheArticleListAndAServiceIsReservedAtOnce)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned auftrag = CAuftrag().Add(a, CKvApp::GetCurrentUserID(), 100);
    ASSERT_NE(auftrag, 0u);
    const unsigned lampe = artikel("LA-1", "Lampe", 49.9);
    const unsigned montage = artikel("MO-1", "Montage", 80, 1);
    suchen(a);
    art(*v, ALR_AUFTRAG);
    ASSERT_TRUE(v->GetDlgItem(IDC_FAKT_POS_NEU)->IsWindowEnabled());

    uebernehmen(lampe, [](CArtikelEditDlg& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Auftragsposition bearbeiten"));
        EXPECT_EQ(TestScript::Text(d, IDC_AE_REFERENZ), CString("LA-1"));
        // An article without a manufacturer's currency has nothing to put in brackets.
        EXPECT_EQ(TestScript::Text(d, IDC_AE_EKFREMD_TEXT), CString("Einkaufspreis"));
        EXPECT_EQ(TestScript::Text(d, IDC_AE_EINSTANDSPREIS_TEXT), CString("Einstandspreis"));
        // The quantity is left by moving the focus, so that the field is processed before the
        // handler presses OK.
        TestScript::Type(d, IDC_AE_MENGE, "4");
        TestScript::Focus(d, IDC_AE_BEZEICHNUNG);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    EXPECT_EQ(
        value(
            "SELECT CONCAT(Referenz1,'/',Bezeichnung,'/',ROUND(Menge),'/',IDAuftrag) FROM auftragsposition"),
        "LA-1/Lampe/4/" + std::to_string(auftrag));
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren"), "0") << "an article in stock gets no item";
    EXPECT_EQ(v->m_ListePos.GetCount(), 1);

    uebernehmen(montage, [](CArtikelEditDlg& d) {
        EXPECT_EQ(d.AuftragsPos.Service, 1);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_AE_SERVICE), 1u);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Service ORDER BY ID) FROM auftragsposition"), "0,1");
    EXPECT_EQ(v->m_ListePos.GetCount(), 2);
    // The service has one row in waren, created together with the position. The history is read
    // next: type 4 with parent 0 is the receipt, type 0 with the order's ID the reservation, in
    // this order of ID.
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren WHERE Referenz1='MO-1'"), "1");
    // The service counts as received, on no supplier's goods-received document.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(G.ALRType,':',G.IDParent) ORDER BY G.ID) FROM warengeschichte G"),
        "4:0,0:" + std::to_string(auftrag));

    // Cancelling the list adds nothing.
    TestScript::OnDialog<CArtikelListeDlg>([](CArtikelListeDlg& d) { TestScript::Click(d, IDCANCEL); });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    // Two positions remain from the steps above, so a cancelled list has added no third.
    EXPECT_EQ(value("SELECT COUNT(*) FROM auftragsposition"), "2");

    // OK on a marked article takes it over as "Übernehmen" does.
    TestScript::OnDialog<CArtikelListeDlg>([lampe](CArtikelListeDlg& d) {
        ASSERT_TRUE(d.m_Liste.SelectRowByID(lampe));
        TestScript::Click(d, IDOK);
    });
    // Shows that the edit dialog really opened. The position count could not show it, because that
    // dialog is cancelled.
    bool bearbeitet = false;
    TestScript::OnDialog<CArtikelEditDlg>([&bearbeitet](CArtikelEditDlg& d) {
        bearbeitet = true;
        EXPECT_EQ(TestScript::Text(d, IDC_AE_REFERENZ), CString("LA-1"));
        EXPECT_EQ(TestScript::Text(d, IDC_AE_BEZEICHNUNG), CString("Lampe"));
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    EXPECT_TRUE(bearbeitet);

    // The first goods-received document of a supplier starts empty.
    const unsigned lieferant = adresse("Lieferant");
    suchen(lieferant);
    art(*v, ALR_KREDITOR);
    KV_ASSERT_SOON(v->GetDlgItem(IDC_FAKT_BELEG_NEU)->IsWindowEnabled());
    TestScript::Click(*v, IDC_FAKT_BELEG_NEU);
    KV_ASSERT_EQ_SOON(v->m_ListeALR.GetCount(), 1);
    EXPECT_EQ(v->m_ListeALR.GetDokument().ID, 1u) << "the supplier's first goods-received document";
    // The receipt booked for the service above has type 4 but parent 0. It must not turn up in
    // document 1 of this supplier, which shares the type.
    EXPECT_EQ(v->m_ListePos.GetCount(), 0);
}

// A purchase order creates real items at once. The test checks how many for each quantity, how
// many statements that takes, and that answering No to the deletion question keeps them.
TEST_F(FakturierungRoute, APurchaseOrderPositionBecomesOneItemPerWholeUnit)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned lieferant = adresse("Lieferant");
    const unsigned bestellung = CBestellung().Add(lieferant, CKvApp::GetCurrentUserID(), 100);
    ASSERT_NE(bestellung, 0u);
    const unsigned kabel = artikel("KA-1", "Kabel", 3);
    suchen(lieferant);
    art(*v, ALR_BESTELLUNG);
    // Fractions are cut off and at least one item is made: 2,5 gives 2, 1,5 gives 1 and 0 still
    // gives 1. The quantities use the German decimal comma.
    const struct
    {
        const char* menge;
        int items;
    } cases[] = {{"2,5", 2}, {"3", 3}, {"1,5", 1}, {"0", 1}, {"400", 400}};
    // A running total, because each round adds to the same order. It goes through 2, 5, 6, 7 and
    // ends at 407.
    int gesamt = 0;
    for (const auto& c : cases)
    {
        // The counter is read before the dialogs, so that the difference belongs to this round
        // alone.
        const long insertsVorher = programInserts();
        uebernehmen(kabel, [&c](CArtikelEditDlg& d) {
            EXPECT_EQ(d.GetWindowText(), CString("Bestellungsposition bearbeiten"));
            EXPECT_TRUE(d.GetDlgItem(IDC_AE_MENGE)->IsWindowVisible());
            TestScript::Type(d, IDC_AE_MENGE, c.menge);
        });
        TestScript::Click(*v, IDC_FAKT_POS_NEU);
        gesamt += c.items;
        // Each item needs a row in waren and an entry of type 3 pointing to the order. Counting
        // both finds items without a booking and bookings without an item.
        EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=3 AND IDParent=" +
                        std::to_string(bestellung)),
                  std::to_string(gesamt))
            << c.menge;
        EXPECT_EQ(value("SELECT COUNT(*) FROM waren WHERE Referenz1='KA-1'"), std::to_string(gesamt))
            << c.menge;
        // The limit is the same for 1 unit as for 400. A version that sent one INSERT per item
        // would fail in the last round.
        EXPECT_LT(programInserts() - insertsVorher, 10) << "INSERT statements for " << c.menge << " units";
    }

    // Removing a position of the expanded list asks first; No keeps it.
    if (!v->m_ListePos.GetExpand())
        TestScript::Click(*v, IDC_FAKT_EXPANDIEREN);
    KV_ASSERT_SOON(v->m_ListePos.GetExpand());
    // Drops any selection left from adding positions, so that the deletion concerns row 0 alone.
    v->m_ListePos.UnselectAll();
    ASSERT_TRUE(v->m_ListePos.SelectRow(0));
    KV_ASSERT_SOON(v->GetDlgItem(IDC_FAKT_POS_LOESCHEN)->IsWindowEnabled());
    TestScript::OnMessageBox(IDNO, "Sollen markierte Bestellpositionen gelöscht werden?");
    TestScript::Click(*v, IDC_FAKT_POS_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren WHERE Referenz1='KA-1'"), std::to_string(gesamt));
}

// Two items lie on a lent note and on a credit note at the same time. Returning them from the one
// is followed in the history, then the credit note gives one back too.
TEST_F(FakturierungRoute, ReturnsFromLentNotesAndCreditNotesFollowTheAnswers)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned user = CKvApp::GetCurrentUserID();
    // The last argument of 1 makes this a document of kind 5. That kind is given as 5 when the
    // items are added and when the screen is switched to it.
    const unsigned auswahl = CLieferschein().Add(a, user, 1);
    const unsigned gutschrift = CGutschrift().Add(a, user, 100);
    ASSERT_NE(auswahl, 0u);
    ASSERT_NE(gutschrift, 0u);
    const unsigned w1 = ware("RI-1", "S1");
    const unsigned w2 = ware("RI-2", "S2");
    for (unsigned w : {w1, w2})
    {
        CWare item;
        ASSERT_EQ(item.Seek(int(w)), 1);
        ASSERT_TRUE(item.AddTo(5, auswahl));
        ASSERT_TRUE(item.AddTo(ALR_GUTSCHRIFT, gutschrift));
    }
    suchen(a);
    art(*v, 5);
    ASSERT_EQ(v->m_ListePos.GetCount(), 2);
    EXPECT_EQ(TestScript::Text(*v, IDC_FAKT_POS_LOESCHEN), CString("Zurückbuchen..."));
    // The window text and the caption the link draws are held separately and must both follow the
    // kind. Hence the second comparison through the control's own class.
    auto* zurueck = dynamic_cast<CKVCtrlActiveText*>(v->GetDlgItem(IDC_FAKT_POS_LOESCHEN));
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->GetCaption(), CString("Zurückbuchen...")) << "the text the link draws";
    EXPECT_TRUE(v->GetDlgItem(IDC_FAKT_NUR_OFFENE)->IsWindowEnabled());
    // Type 5 marks an item lent on the note and type 13 its return. Sorted by ID, the text shows
    // the bookings in the order they were made.
    const std::string links =
        "SELECT GROUP_CONCAT(CONCAT(ALRType,':',IDWare) ORDER BY ID) FROM warengeschichte "
        "WHERE ALRType IN (5,13)";

    // No at the first question changes nothing.
    v->m_ListePos.UnselectAll();
    ASSERT_TRUE(v->m_ListePos.SelectRowByID(w1));
    TestScript::OnMessageBox(IDNO, "Soll die markierte Ware wieder dem Warenbestand zugeordnet werden?");
    TestScript::Click(*v, IDC_FAKT_POS_LOESCHEN);
    EXPECT_EQ(value(links), "5:" + std::to_string(w1) + ",5:" + std::to_string(w2));
    // Yes, then Yes: the item came back.
    TestScript::OnMessageBox(IDYES, "Soll die markierte Ware wieder dem Warenbestand zugeordnet werden?");
    // Both answers are registered before the click, because the second question follows the first
    // within the same action.
    TestScript::OnMessageBox(IDYES, "War die markierte Ware tatsächlich ausgeliehen?");
    TestScript::Click(*v, IDC_FAKT_POS_LOESCHEN);
    // A real return keeps the lending entry and adds one of type 13, so the history still shows
    // that the item had been away.
    EXPECT_EQ(value(links),
              "5:" + std::to_string(w1) + ",5:" + std::to_string(w2) + ",13:" + std::to_string(w1));
    // Yes, then No: it never went out.
    v->m_ListePos.UnselectAll();
    ASSERT_TRUE(v->m_ListePos.SelectRowByID(w2));
    TestScript::OnMessageBox(IDYES, "Soll die markierte Ware wieder dem Warenbestand zugeordnet werden?");
    TestScript::OnMessageBox(IDNO, "War die markierte Ware tatsächlich ausgeliehen?");
    TestScript::Click(*v, IDC_FAKT_POS_LOESCHEN);
    // If the item never left, its entry of type 5 is removed and none of type 13 is added. Nothing
    // of w2 remains in this query.
    EXPECT_EQ(value(links), "5:" + std::to_string(w1) + ",13:" + std::to_string(w1));

    // A credit note gives its selected item back, the other one stays on it.
    art(*v, ALR_GUTSCHRIFT);
    ASSERT_EQ(v->m_ListePos.GetCount(), 2);
    v->m_ListePos.UnselectAll();
    ASSERT_TRUE(v->m_ListePos.SelectRowByID(w1));
    ASSERT_TRUE(v->GetDlgItem(IDC_FAKT_POS_LOESCHEN)->IsWindowEnabled());
    TestScript::OnMessageBox(IDYES, "Soll die markierte Ware von dieser Gutschrift entfernt werden?");
    TestScript::Click(*v, IDC_FAKT_POS_LOESCHEN);
    // w1 was selected, so w2 is the entry of type 7 that stays. The database decides here, and the
    // list has to agree with it.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDWare) FROM warengeschichte WHERE ALRType=7"), std::to_string(w2));
    EXPECT_EQ(v->m_ListePos.GetCount(), 1);
}

// Prints an invoice to a PDF and reads its text back, so the path from the records to the paper is
// covered without comparing the layout.
TEST_F(FakturierungRoute, MonitorPrintsTheInvoiceWithItsNumberAddressAndPositions)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    // Set before the invoice is added, because the number is given out at that moment.
    setFirst("FAKTURIERUNG Beginn Rechnungnummern", 4711);
    const unsigned a = adresse("Druckerei Kessel");
    const unsigned rechnung = CRechnung().Add(a, CKvApp::GetCurrentUserID(), 100);
    ASSERT_NE(rechnung, 0u);
    for (unsigned w : {ware("LA-7", "A1"), ware("LA-8", "A2")})
    {
        CWare item;
        ASSERT_EQ(item.Seek(int(w)), 1);
        ASSERT_TRUE(item.AddTo(ALR_RECHNUNG, rechnung));
    }
    suchen(a);
    art(*v, ALR_RECHNUNG);
    ASSERT_EQ(nummer(*v), 4711u);
    ASSERT_TRUE(v->GetDlgItem(IDC_FAKT_MONITOR)->IsWindowEnabled());
    TestScript::Click(*v, IDC_FAKT_MONITOR);
    // The recorder notes what would be opened on the desktop. The size must be checked before the
    // first entry is used.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_opened[0]).filename(), "Rechnung.pdf");
    // Lets the external tool pdftotext write the text to standard output, with its error messages
    // discarded. If the tool is not there, the text is empty and the searches below fail.
    const std::string text = kvtest::runCommand("pdftotext -layout '" + m_opened[0] + "' - 2>/dev/null");
    for (const char* want : {"4711", "Druckerei Kessel", "LA-7", "LA-8"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    // The two entries come from the AddTo calls above. A third would mean that printing had booked
    // something.
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), "2") << "printing books nothing";
}

// Two links open the same dialog class. Typ and the window title tell the article list from the
// backorder list.
TEST_F(FakturierungRoute, TheArticleListAndBackorderOpenFromTheScreen)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    suchen(a);
    for (const auto& [id, typ, caption] : {std::tuple{IDC_FAKT_ARTIKELLISTE, 0, "Artikelliste"},
                                           std::tuple{IDC_FAKT_BACKORDER, 2, "Backorder"}})
    {
        bool opened = false;
        // typ and caption are captured as copies under their own names, because before C++20 a
        // lambda cannot capture a structured binding directly. The capture by reference covers
        // opened and a.
        TestScript::OnDialog<CArtikelListeDlg>([&, typ = typ, caption = caption](CArtikelListeDlg& d) {
            opened = true;
            EXPECT_EQ(d.Typ, typ);
            EXPECT_EQ(d.GetWindowText(), CString(caption));
            // The backorder list is limited to the address shown on the screen and has no OK
            // button, so it is closed with Cancel like the other list.
            if (typ == 2)
            {
                EXPECT_EQ(d.m_Liste.m_nIDAdr, int(a));
                EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowVisible());
            }
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, id);
        EXPECT_TRUE(opened) << caption;
    }
}

namespace
{
// Opens the article list from the screen; the action drives it and must close it.
void artikelliste(CFakturierungView& v, std::function<void(CArtikelListeDlg&)> action)
{
    bool opened = false;
    // Capturing by reference works because this function clicks and waits itself, so the handler
    // runs before opened and action go out of scope. Dialogs that follow from the list are
    // registered inside the action.
    TestScript::OnDialog<CArtikelListeDlg>([&](CArtikelListeDlg& d) {
        opened = true;
        action(d);
    });
    TestScript::Click(v, IDC_FAKT_ARTIKELLISTE);
    KV_EXPECT_SOON(opened);
}
} // namespace

// The first part edits an existing article and tries an occupied reference, the second creates a
// new one. Both end with Cancel and must leave the table as it was.
TEST_F(FakturierungRoute, TheArticleDialogChecksTheReferenceAndInsertsANewArticleOnlyUntilCancel)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    // The price is 0 on purpose: there is then nothing to calculate a margin from, and the two
    // margin texts show a bracket without a number.
    const unsigned lampe = artikel("LA-1", "Lampe", 0);
    artikel("LA-2", "Lampe groß", 20);
    artikelliste(*v, [&](CArtikelListeDlg& liste) {
        // Editing without touching the reference raises nothing (an unexpected box fails).
        ASSERT_TRUE(liste.m_Liste.SelectRowByID(lampe));
        TestScript::OnDialog<CArtikelEditDlg>([](CArtikelEditDlg& d) {
            EXPECT_EQ(d.GetWindowText(), CString("Artikel bearbeiten"));
            EXPECT_FALSE(d.GetDlgItem(IDC_AE_MENGE)->IsWindowVisible());
            TestScript::Focus(d, IDC_AE_REFERENZ);
            TestScript::Focus(d, IDC_AE_BEZEICHNUNG);
            EXPECT_EQ(TestScript::Text(d, IDC_AE_MARGE), CString("( %)"));
            EXPECT_EQ(TestScript::Text(d, IDC_AE_MARGE_EV), CString("( %)"));
            // Another article's reference is refused with the message, the text stays.
            TestScript::OnMessageBox(IDOK, "Die eingegebene Referenz ist bereits vergeben");
            // LA-2 belongs to the second article created above. The check runs when the reference
            // field is left, so the message has to be expected before the focus moves.
            TestScript::Type(d, IDC_AE_REFERENZ, "LA-2");
            TestScript::Focus(d, IDC_AE_BEZEICHNUNG);
            // The refused reference must not leave the field.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            EXPECT_EQ(TestScript::Text(d, IDC_AE_REFERENZ), CString("LA-2"));
            // The focus stays until the reference is free.
            TestScript::Type(d, IDC_AE_REFERENZ, "LA-9");
            TestScript::Focus(d, IDC_AE_BEZEICHNUNG);
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(liste, IDC_AL_BEARBEITEN);
        // Cancel also drops LA-9, which was free and had been accepted in the field.
        EXPECT_EQ(value("SELECT Referenz1 FROM artikel WHERE ID=" + std::to_string(lampe)), "LA-1");

        // A new article is inserted by its first change and removed by Cancel.
        TestScript::OnDialog<CArtikelEditDlg>([this](CArtikelEditDlg& d) {
            // An ID of 0 means that the article has no row yet.
            EXPECT_EQ(d.Artikel.ID, 0u);
            TestScript::Type(d, IDC_AE_BEZEICHNUNG, "Schirm");
            TestScript::Focus(d, IDC_AE_TEXT);
            // Leaving the changed field inserts the article, after which the dialog holds a real
            // ID. The query below finds the row while the dialog is still open.
            KV_EXPECT_SOON(d.Artikel.ID != 0u);
            EXPECT_EQ(value("SELECT COUNT(*) FROM artikel WHERE Bezeichnung='Schirm'"), "1");
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(liste, IDC_AL_NEU);
        // Cancel has to delete the inserted row again, otherwise each abandoned entry would leave
        // an article behind.
        EXPECT_EQ(value("SELECT COUNT(*) FROM artikel WHERE Bezeichnung='Schirm'"), "0");
        TestScript::Click(liste, IDCANCEL);
    });
}

// Works on the two lists of the article dialog, the properties the article has and the texts still
// to choose from. Together they show the moves between them.
TEST_F(FakturierungRoute, ChoicesAreRenamedInPlaceAndADoubleClickMovesAPropertyBack)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned lampe = artikel("LA-1", "Lampe", 10);
    // Both texts are choices, but the article already has "rot". The dialog therefore begins with
    // one property and one choice, "blau".
    exec("INSERT INTO artikeleigenschaftauswahl (Text) VALUES ('rot'), ('blau')");
    exec("INSERT INTO artikeleigenschaft (IDArtikel, Text) VALUES (" + std::to_string(lampe) + ", 'rot')");
    const std::string rot = value("SELECT ID FROM artikeleigenschaftauswahl WHERE Text='rot'");
    const std::string blau = value("SELECT ID FROM artikeleigenschaftauswahl WHERE Text='blau'");
    artikelliste(*v, [&](CArtikelListeDlg& liste) {
        ASSERT_TRUE(liste.m_Liste.SelectRowByID(lampe));
        TestScript::OnDialog<CArtikelEditDlg>([&](CArtikelEditDlg& d) {
            ASSERT_EQ(d.m_ListeEigenschaften.GetCount(), 1);
            ASSERT_EQ(d.m_ListeAuswahl.GetCount(), 1);
            // A click in the list: the list has the focus when the choice is selected.
            TestScript::Focus(d, IDC_AE_AUSWAHL);
            ASSERT_TRUE(d.m_ListeAuswahl.SelectRowByID(unsigned(std::stoul(blau))));
            // Selecting a choice copies its text into the edit field. That link between list and
            // field is what lets the following input rename the choice instead of adding one.
            EXPECT_EQ(TestScript::Text(d, IDC_AE_NEUE_EIGENSCHAFT), CString("blau"));
            EXPECT_TRUE(d.GetDlgItem(IDC_AE_LOESCHEN)->IsWindowEnabled());
            TestScript::Type(d, IDC_AE_NEUE_EIGENSCHAFT, "hellblau");
            TestScript::Focus(d, IDC_AE_BEZEICHNUNG);
            // The IDs must stay the same and only the text of one may change. A second row or a
            // new ID would mean that the choice had been created afresh.
            KV_EXPECT_EQ_SOON(
                value("SELECT GROUP_CONCAT(CONCAT(ID,':',Text) ORDER BY ID) FROM artikeleigenschaftauswahl"),
                rot + ":rot," + blau + ":hellblau");
            // The property goes back to the choices and is selected there.
            TestScript::Focus(d, IDC_AE_EIGENSCHAFTEN);
            ASSERT_TRUE(d.m_ListeEigenschaften.SelectRow(0));
            doppelklick(d.m_ListeEigenschaften, 0, 0);
            EXPECT_EQ(d.m_ListeEigenschaften.GetCount(), 0);
            EXPECT_EQ(d.m_ListeAuswahl.GetCount(), 2);
            // Asks for the selected ID only when a row is selected, and otherwise gives 0, which
            // equals no stored ID.
            EXPECT_EQ(d.m_ListeAuswahl.GetFirstSelectedItem() >= 0 ? d.m_ListeAuswahl.GetNextSelectedID()
                                                                   : 0u,
                      unsigned(std::stoul(rot)));
            EXPECT_EQ(value("SELECT COUNT(*) FROM artikeleigenschaft"), "0");
            // Property rows belong to no record of the dialog: Cancel leaves them as they are.
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(liste, IDC_AL_BEARBEITEN);
        // Repeated after the dialog has closed: Cancel must not bring back the property that the
        // double click had removed.
        EXPECT_EQ(value("SELECT COUNT(*) FROM artikeleigenschaft"), "0");
        TestScript::Click(liste, IDCANCEL);
    });
}

// Another desk changes the manufacturer's currency while its dialog is open here: choosing the
// address writes only the address, and Abbrechen takes back only that.
TEST_F(FakturierungRoute, TheManufacturerDialogRestoresItsAddressOnCancel)
{
    // Three dialogs are nested here: article list, article, manufacturer, with the address search
    // on top. Each handler registers the next one before clicking the control that opens it.
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a1 = adresse("Hersteller Alt");
    const unsigned a2 = adresse("Hersteller Neu");
    // Nothing but HKurz "HK" and the reference HK-1 connects this manufacturer with the article
    // created below.
    exec("INSERT INTO hersteller (IDAdr, Hersteller, HKurz, Waehrung, Waehrungsfaktor) VALUES (" +
         std::to_string(a1) + ", 'Hakon', 'HK', 'USD', 2)");
    const unsigned lampe = artikel("HK-1", "Lampe", 10);
    exec("UPDATE artikel SET EkFremd=100 WHERE ID=" + std::to_string(lampe));
    // A connection of its own plays the other desk, so its change reaches the database without
    // passing through the program.
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    artikelliste(*v, [&](CArtikelListeDlg& liste) {
        ASSERT_TRUE(liste.m_Liste.SelectRowByID(lampe));
        TestScript::OnDialog<CArtikelEditDlg>([&](CArtikelEditDlg& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_AE_HERSTELLER_TEXT), CString("Hakon"));
            EXPECT_EQ(TestScript::Text(d, IDC_AE_EKFREMD_TEXT), CString("Einkaufspreis in USD"));
            // The purchase price of 100 in the foreign currency times the factor of 2.
            EXPECT_EQ(d.Einstandspreis.value, 200.0);
            bool opened = false;
            TestScript::OnDialog<CHerstellerEditDlg>([&](CHerstellerEditDlg& h) {
                opened = true;
                EXPECT_EQ(h.Hersteller.IDAdr, int(a1));
                ASSERT_EQ(mysql_query(zweite, "UPDATE hersteller SET Waehrung='CHF'"), 0) << mysql_error(zweite);
                // Loads the second address into the search dialog and ends it as if the user had
                // chosen that one.
                TestScript::OnDialog<CAdresseSuchen>([a2](CAdresseSuchen& s) {
                    ASSERT_TRUE(s.m_Adresse.Seek(int(a2)));
                    s.EndDialog(IDOK);
                });
                TestScript::Click(h, IDC_HE_ADRESSE_WAEHLEN);
                // The choice is stored at once, before OK. CHF must still be there, since writing
                // the whole record would have put back the USD that the dialog had read.
                EXPECT_EQ(value("SELECT CONCAT(IDAdr, '|', Waehrung) FROM hersteller"),
                          std::to_string(a2) + "|CHF");
                TestScript::Click(h, IDCANCEL);
            });
            TestScript::Click(d, IDC_AE_HERSTELLER);
            EXPECT_TRUE(opened);
            // Cancel writes the old address back and again leaves the currency alone. This is
            // checked with the article dialog still open, so it is the manufacturer dialog's own
            // doing.
            EXPECT_EQ(value("SELECT CONCAT(IDAdr, '|', Waehrung) FROM hersteller"), std::to_string(a1) + "|CHF");
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(liste, IDC_AL_BEARBEITEN);
        TestScript::Click(liste, IDCANCEL);
    });
    mysql_close(zweite);
}

// Opens the article list three times: delete and cancel, delete and confirm, copy and cancel. Each
// round builds on what the one before left in the table.
TEST_F(FakturierungRoute, TheArticleListDeletesCopiesAndKeepsOpenOnEnter)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned mitWare = artikel("LA-1", "Lampe", 10);
    const unsigned ohneWare = artikel("LA-2", "Schirm", 20);
    exec("UPDATE artikel SET EkFremd=5, EvPreis=30, MengenEinheit='Stk' WHERE ID=" + std::to_string(mitWare));
    exec("INSERT INTO artikeleigenschaft (IDArtikel, Text) VALUES (" + std::to_string(mitWare) + ", 'rot')");
    // The item carries the reference LA-1, and this is what makes the deletion of that article ask
    // a second question.
    ware("LA-1", "S1");
    const std::string alle = "SELECT GROUP_CONCAT(Referenz1 ORDER BY Referenz1) FROM artikel";

    artikelliste(*v, [&](CArtikelListeDlg& liste) {
        // Enter in the search field moves on and keeps the dialog open; typing selects.
        TestScript::Type(liste, IDC_AL_SUCHEN, "LA-2");
        // Typing alone has to select the article whose reference was entered. With nothing
        // selected the comparison gets 0 and fails.
        EXPECT_EQ(liste.m_Liste.GetFirstSelectedItem() >= 0 ? liste.m_Liste.GetNextSelectedID() : 0u,
                  ohneWare);
        TestScript::Focus(liste, IDC_AL_SUCHEN);
        TestScript::PressKey(liste, VK_RETURN);
        // Return in the search field must not close the list.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_NE(liste.GetSafeHwnd(), nullptr);
        EXPECT_EQ(liste.m_Liste.GetCount(), 2);

        // Both deleted, the one with stock after the second question; Cancel brings both back.
        liste.m_Liste.SelectAll();
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Artikel gelöscht werden?");
        TestScript::OnMessageBox(IDYES, "ist Ware angelegt");
        TestScript::Click(liste, IDC_AL_LOESCHEN);
        // The deletion already shows in a query while the dialog is open. The check after Cancel
        // therefore proves that the rows were restored, not merely that they had not been touched.
        EXPECT_EQ(value("SELECT COUNT(*) FROM artikel"), "0");
        TestScript::Click(liste, IDCANCEL);
    });
    EXPECT_EQ(value(alle), "LA-1,LA-2");

    artikelliste(*v, [&](CArtikelListeDlg& liste) {
        // No for the article with stock keeps it; OK makes the other deletion final.
        liste.m_Liste.SelectAll();
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Artikel gelöscht werden?");
        TestScript::OnMessageBox(IDNO, "ist Ware angelegt");
        TestScript::Click(liste, IDC_AL_LOESCHEN);
        // The refused article stays in the list while the other one goes, so one No does not stop
        // the whole deletion.
        EXPECT_EQ(liste.m_Liste.GetCount(), 1);
        TestScript::Click(liste, IDOK);
    });
    EXPECT_EQ(value(alle), "LA-1");

    artikelliste(*v, [&](CArtikelListeDlg& liste) {
        ASSERT_TRUE(liste.m_Liste.SelectRowByID(mitWare));
        TestScript::OnDialog<CArtikelEditDlg>([this, mitWare](CArtikelEditDlg& d) {
            EXPECT_NE(d.Artikel.ID, mitWare);
            // The copy keeps the name and unit, but its reference is empty because a reference may
            // exist once. The three prices are 0 instead of the 5, 10 and 30 of the original.
            EXPECT_EQ(
                value("SELECT "
                      "CONCAT('[',Referenz1,']',Bezeichnung,'/',ROUND(EkFremd),'/',ROUND(Einzelpreis),'/',"
                      "ROUND(EvPreis),'/',MengenEinheit) FROM artikel WHERE ID=" +
                      std::to_string(d.Artikel.ID)),
                "[]Lampe/0/0/0/Stk");
            // The copy has a property row of its own, taken from the original.
            EXPECT_EQ(d.m_ListeEigenschaften.GetCount(), 1);
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(liste, IDC_AL_KOPIE);
        EXPECT_EQ(value("SELECT COUNT(*) FROM artikel"), "1");
        // Cancel must remove the copy together with its property. One row is left, the one
        // belonging to the original.
        EXPECT_EQ(value("SELECT COUNT(*) FROM artikeleigenschaft"), "1");
        TestScript::Click(liste, IDCANCEL);
    });
}

namespace
{
// Inserts a position directly into the order and uses the reference as its name too. The returned
// ID is what the history entries of type 16 point to.
unsigned auftragsposition(unsigned auftrag, const char* referenz, double menge)
{
    CAuftragsPos p;
    p.IDParent = auftrag;
    p.Referenz1 = referenz;
    p.Bezeichnung = referenz;
    p.Menge = menge;
    p.QuickInsert();
    return p.ID;
}

// An order of the address with one position of the reference, and a delivery note for it.
struct Lieferung
{
    // The order of these members matters, because the tests unpack the struct into three names by
    // position.
    unsigned auftrag, position, lieferschein;
};
// Asserts nothing, since it returns a value; a caller that depends on the records has to check the
// IDs itself. The last argument of 0 makes an ordinary delivery note, while the 1 used further up
// makes one of kind 5.
Lieferung lieferung(unsigned adr, const char* referenz, double menge)
{
    const unsigned user = CKvApp::GetCurrentUserID();
    Lieferung l;
    l.auftrag = CAuftrag().Add(adr, user, 100);
    l.position = auftragsposition(l.auftrag, referenz, menge);
    l.lieferschein = CLieferschein().Add(adr, user, 0);
    return l;
}
} // namespace

// The position has 2 units open and 3 matching items are in stock. The test takes all three and
// expects two to be booked, first with Cancel and then with OK at the end.
TEST_F(FakturierungRoute, TheStockDialogBooksOntoADeliveryNoteNoMoreThanThePositionHasOpen)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const auto [auftrag, position, lieferschein] = lieferung(a, "LA-1", 2);
    ASSERT_NE(lieferschein, 0u);
    for (const char* s : {"S1", "S2", "S3"})
        ware("LA-1", s);
    suchen(a);
    art(*v, ALR_LIEFERSCHEIN);
    ASSERT_TRUE(v->GetDlgItem(IDC_FAKT_POS_NEU)->IsWindowEnabled());
    const std::string links =
        "SELECT GROUP_CONCAT(CONCAT(ALRType,':',IDParent) ORDER BY ID) FROM warengeschichte";
    // Cancel takes the bookings back.
    for (int ende : {IDCANCEL, IDOK})
    {
        // Belongs to one round. After Cancel the history must be empty, so the second round starts
        // from the same stock and expects the same bookings.
        bool opened = false;
        TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
            opened = true;
            EXPECT_EQ(d.GetWindowText(), CString("Warenausgang verbuchen"));
            EXPECT_EQ(d.Modus, 2);
            // The clickable texts show the delivery note's number, not the template's.
            const std::string nr = value("SELECT Nummer FROM lieferschein WHERE ID=" + std::to_string(lieferschein));
            const struct
            {
                int id;
                std::string text;
            } texte[] = {{IDC_WB_RESERVIERTE, "Reservierte Ware in Lieferschein " + nr + " übernehmen"},
                         {IDC_WB_UEBERNEHMEN, "In Lieferschein " + nr + " übernehmen"}};
            for (const auto& link : texte)
            {
                auto* text = dynamic_cast<CKVCtrlActiveText*>(d.GetDlgItem(link.id));
                ASSERT_NE(text, nullptr) << link.id;
                EXPECT_EQ(text->GetCaption(), CString(link.text.c_str()));
                EXPECT_TRUE(text->IsWindowVisible()) << link.id;
            }
            ASSERT_EQ(d.m_ListeOffen.GetCount(), 1);
            ASSERT_EQ(d.m_ListeWare.GetCount(), 3);
            d.m_ListeWare.SelectAll();
            TestScript::Click(d, IDC_WB_UEBERNEHMEN);
            const std::string p = std::to_string(position), o = std::to_string(auftrag),
                              l = std::to_string(lieferschein);
            // Each delivered item leaves three entries in this order: type 16 for the position,
            // type 0 for the order and type 1 for the delivery note. Two items give six entries;
            // the third item gives none because nothing is open any more.
            EXPECT_EQ(value(links), "16:" + p + ",0:" + o + ",1:" + l + ",16:" + p + ",0:" + o + ",1:" + l);
            EXPECT_EQ(d.m_ListeOffen.GetCount(), 0) << "the position is delivered";
            TestScript::Click(d, ende);
        });
        TestScript::Click(*v, IDC_FAKT_POS_NEU);
        EXPECT_TRUE(opened);
        EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), ende == IDOK ? "6" : "0");
    }
    // The list shows one row per reference unless expanded.
    EXPECT_EQ(v->m_ListePos.GetCount(), 1);
    // Returning one item takes its delivery and its delivered position away.
    v->m_ListePos.UnselectAll();
    // The row stands for both delivered items, yet the return is expected to take back a single
    // one.
    ASSERT_TRUE(v->m_ListePos.SelectRow(0));
    // One question is enough here. Unlike the lent note, a delivery note does not go on to ask
    // whether the item had really been away.
    TestScript::OnMessageBox(IDYES, "Soll die markierte Ware wieder dem Warenbestand zugeordnet werden?");
    TestScript::Click(*v, IDC_FAKT_POS_LOESCHEN);
    // One of two is left for type 16 as well as for type 1. If the two counts differed, the
    // position and the note would disagree about what was delivered.
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=16"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=1"), "1");
}

// Two desks want to fill the same open unit. The other one holds the lock and an uncommitted
// entry; this desk has to wait for it and must then find the position already delivered.
TEST_F(FakturierungRoute, APieceAnotherDeskIsDeliveringOntoThePositionIsWaitedForAndNotDeliveredTwice)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const auto [auftrag, position, lieferschein] = lieferung(a, "LA-1", 1);
    const unsigned eigene = ware("LA-1", "S1");
    const unsigned andere = ware("LA-1", "S2");
    suchen(a);
    art(*v, ALR_LIEFERSCHEIN);
    // The other desk is in the middle of delivering its piece for the position's one open unit.
    MYSQL* desk = kvtest::connectTestServer("");
    ASSERT_NE(desk, nullptr);
    CWare stueck;
    // The name under which deliveries lock each other out. Taking it from the program's own
    // function makes sure that both sides use the same lock.
    const std::string sperre = LieferSperre(stueck);
    // MySQL refuses lock names longer than 64 characters.
    ASSERT_LE(sperre.size(), 64u);
    const std::string history = CWarengeschichte().GetFullTableName();
    // Lock, open transaction, then the entry of type 16 without a commit. Other connections cannot
    // see the entry yet, so the position still looks open to this desk when its dialog loads.
    for (const std::string& sql : {"SELECT GET_LOCK('" + sperre + "', 0)", std::string("START TRANSACTION"),
                                   "INSERT INTO " + history + " (ALRType, IDParent, IDWare) VALUES (16, " +
                                       std::to_string(position) + ", " + std::to_string(andere) + ")"})
    {
        ASSERT_EQ(mysql_query(desk, sql.c_str()), 0) << mysql_error(desk);
        // The answer to GET_LOCK has to be fetched before the connection can take the next
        // statement. The other two statements have no result; mysql_store_result then returns
        // null, which mysql_free_result ignores.
        mysql_free_result(mysql_store_result(desk));
    }
    // It finishes once this desk waits for it (or after a while, when this desk does not wait).
    std::thread finisher([desk, thread = mysql_thread_id(stueck.GetDatabase()->GetMySQL())] {
        // A third connection watches, because the desk's own one holds the transaction and the
        // program's is the one that will be blocked. The ID of the program's connection was read
        // before this thread began.
        MYSQL* watcher = kvtest::connectTestServer("");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Looks every 20 milliseconds whether the program's connection is waiting in GET_LOCK, for
        // 10 seconds at most. The time limit keeps the test from hanging if the program does not
        // lock.
        while (watcher && std::chrono::steady_clock::now() < deadline &&
               !kvtest::statementRuns(watcher, thread, "INFO LIKE 'SELECT GET_LOCK(%'"))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (watcher)
            mysql_close(watcher);
        // The commit has to come before the close. Closing ends the session and frees the lock,
        // and an open transaction would be rolled back with it, leaving nothing for this desk to
        // find.
        mysql_query(desk, "COMMIT");
        mysql_close(desk);
    });
    bool opened = false;
    TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
        opened = true;
        ASSERT_EQ(d.m_ListeOffen.GetCount(), 1);
        ASSERT_TRUE(d.m_ListeWare.SelectRowByID(eigene));
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        // The list becomes empty although this desk delivered nothing: the other desk's item has
        // used up the one open unit.
        KV_EXPECT_EQ_SOON(d.m_ListeOffen.GetCount(), 0) << "the position is delivered";
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    // The thread must be joined before its object is destroyed, otherwise the program is
    // terminated. The join also puts the other desk's commit before the queries below.
    finisher.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=16"), "1");
    // No entry at all for this desk's item, so neither a reservation nor a delivery was left half
    // done.
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE IDWare=" + std::to_string(eigene)), "0")
        << "this desk's piece stays in stock";
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=1 AND IDParent=" +
                    std::to_string(lieferschein)),
              "0");
}

// Takes the way from the order over the article list into the stock dialog and back to the
// position. The number of reserved items has to arrive there as the quantity.
TEST_F(FakturierungRoute, AnOrderReservesStockThroughTheArticleListAndTakesTheCount)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned auftrag = CAuftrag().Add(a, CKvApp::GetCurrentUserID(), 100);
    const unsigned lampe = artikel("LA-1", "Lampe", 10);
    for (const char* s : {"S1", "S2", "S3", "S4"})
        ware("LA-1", s);
    suchen(a);
    art(*v, ALR_AUFTRAG);
    TestScript::OnDialog<CArtikelListeDlg>([&](CArtikelListeDlg& d) {
        EXPECT_EQ(d.IDBeleg, int(auftrag));
        ASSERT_TRUE(d.m_Liste.SelectRowByID(lampe));
        TestScript::OnDialog<CWarenbestandEditDlg>([](CWarenbestandEditDlg& w) {
            EXPECT_EQ(w.GetWindowText(), CString("Ware für Auftrag reservieren"));
            ASSERT_EQ(w.m_ListeWare.GetCount(), 4);
            // Marks three of the four items, so that the quantity 3 further down can come neither
            // from the whole stock nor from a default.
            for (int i = 0; i < 3; ++i)
                w.m_ListeWare.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(w, IDC_WB_UEBERNEHMEN);
        });
        // The double click on column 3 opens the stock dialog, whose handler was registered just
        // before. Neither handler closes its dialog afterwards: taking the items over leads
        // straight on to the position's edit dialog.
        doppelklick(d.m_Liste, 0, 3);
    });
    TestScript::OnDialog<CArtikelEditDlg>([](CArtikelEditDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_AE_MENGE), CString("3"));
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=0 AND IDParent=" + std::to_string(auftrag)),
        "3");
    // The position and the history must agree: three entries of type 0 for the order and a
    // quantity of 3.
    EXPECT_EQ(value("SELECT ROUND(Menge) FROM auftragsposition"), "3");
}

// Two ordered items arrive. They get serial numbers one after the other, then a common price, and
// are finally booked onto the supplier's document.
TEST_F(FakturierungRoute, GoodsReceivedTakeSerialNumbersItemAfterItemAndPriceByTheFactor)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned lieferant = adresse("Lieferant");
    const unsigned user = CKvApp::GetCurrentUserID();
    const unsigned bestellung = CBestellung().Add(lieferant, user, 100);
    const unsigned kreditor = CKreditor().Add(lieferant, user);
    // The factor of 2 is what turns the foreign price typed below into the purchase price.
    exec("UPDATE kreditor SET Rechnungsnummer='RE-5', Waehrungsfaktor=2 WHERE ID=" +
         std::to_string(kreditor));
    const unsigned w1 = ware("KA-1"), w2 = ware("KA-1");
    for (unsigned w : {w1, w2})
    {
        CWare item;
        ASSERT_EQ(item.Seek(int(w)), 1);
        // The items are put on the supplier's purchase order first, and the dialog then offers
        // these two for receipt.
        ASSERT_TRUE(item.AddTo(ALR_BESTELLUNG, bestellung));
    }
    suchen(lieferant);
    art(*v, ALR_KREDITOR);
    TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Wareneingang verbuchen"));
        EXPECT_EQ(TestScript::Text(d, IDC_WB_UEBERNEHMEN), CString("In Rechnung RE-5 übernehmen"));
        ASSERT_EQ(d.m_ListeWare.GetCount(), 2);
        TestScript::Focus(d, IDC_WB_LISTE);
        ASSERT_TRUE(d.m_ListeWare.SelectRow(0));
        // Row 0 is selected once, before the loop. Tab has to store the number and move on to the
        // next item, otherwise the second number would overwrite the first.
        for (const char* s : {"SN-1", "SN-2"})
        {
            TestScript::Type(d, IDC_WB_SERIENNUMMER, s);
            TestScript::PressKey(d, VK_TAB);
            // Waits until the number is stored before typing the next one, so that the two inputs
            // cannot run into each other.
            KV_ASSERT_EQ_SOON(value(std::string("SELECT COUNT(*) FROM waren WHERE Seriennummer='") + s + "'"),
                              "1");
        }
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Seriennummer ORDER BY ID) FROM waren"), "SN-1,SN-2");
        d.m_ListeWare.SelectAll();
        // With both rows selected the price applies to both. 100 in the foreign currency times 2
        // gives 200, stored for each item when the field is left.
        TestScript::Type(d, IDC_WB_EKFREMD, "100");
        TestScript::Focus(d, IDC_WB_SUCHEN);
        KV_EXPECT_EQ_SOON(
            value("SELECT GROUP_CONCAT(CONCAT(ROUND(EkFremd),'/',ROUND(Einkaufspreis)) ORDER BY ID) "
                  "FROM waren"),
            "100/200,100/200");
        d.m_ListeWare.SelectAll();
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    // Both items must point to the supplier's document with type 4.
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=4 AND IDParent=" +
                    std::to_string(kreditor)),
              "2");
}

// Opened from the button and not from a document, the dialog shows the stock without the list of
// open positions, which would have no document to refer to.
TEST_F(FakturierungRoute, WarenbestandOpensTheStockOverview)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    ware("LA-1", "S1");
    bool opened = false;
    TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
        opened = true;
        EXPECT_EQ(d.GetWindowText(), CString("Warenbestand"));
        EXPECT_EQ(d.m_ListeWare.GetCount(), 1);
        EXPECT_FALSE(d.GetDlgItem(IDC_WB_OFFENE)->IsWindowVisible());
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_FAKT_WARENBESTAND);
    EXPECT_TRUE(opened);
}

// Uses the picker on its own, so the program is started but no invoicing screen is opened. The
// numbers contain a quote, a percent sign and an underscore, characters with a meaning in SQL.
TEST_F(FakturierungRoute, TheSerialNumberPickerMatchesExactlyAndAsksOnlyAmongSeveral)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    // GH-100 exists once, X'%_1 three times. X'%_12 merely begins like the latter and must not be
    // counted with it.
    const unsigned w = ware("LA-1", "GH-100");
    ware("LA-2", "X'%_1");
    const unsigned zweite = ware("LA-3", "X'%_1");
    ware("LA-4", "X'%_12");
    ware("LA-5", "X'%_1");
    CWarenMitSeriennummerDlg eine;
    EXPECT_EQ(eine.GetIDWare("GH-100"), w) << "one item returns at once";
    CWarenMitSeriennummerDlg keine;
    // None of the three inputs is a complete serial number. As LIKE patterns, "%" would find every
    // item and "GH-10_" would find GH-100, so both results must be 0.
    EXPECT_EQ(keine.GetIDWare(""), 0u);
    EXPECT_EQ(keine.GetIDWare("%"), 0u);
    EXPECT_EQ(keine.GetIDWare("GH-10_"), 0u);
    // Three items carry the number: the list shows them, OK takes the row chosen.
    bool picker = false;
    TestScript::OnDialog<CWarenMitSeriennummerDlg>([&](CWarenMitSeriennummerDlg& p) {
        picker = true;
        EXPECT_EQ(p.GetWindowText(), CString("Waren mit der Gehäusenummer X'%_1"));
        EXPECT_EQ(p.m_Liste.GetCount(), 3);
        // OK stays disabled until a row is chosen. Row 1 is the second of the three items, the one
        // whose ID was kept as zweite.
        EXPECT_FALSE(p.GetDlgItem(IDOK)->IsWindowEnabled());
        ASSERT_TRUE(p.m_Liste.SelectRow(1));
        TestScript::Click(p, IDOK);
    });
    CWarenMitSeriennummerDlg drei;
    EXPECT_EQ(drei.GetIDWare("X'%_1"), zweite);
    EXPECT_TRUE(picker);
    // Cancelling without a click gives none.
    TestScript::OnDialog<CWarenMitSeriennummerDlg>(
        [](CWarenMitSeriennummerDlg& p) { TestScript::Click(p, IDCANCEL); });
    CWarenMitSeriennummerDlg abbrechen;
    EXPECT_EQ(abbrechen.GetIDWare("X'%_1"), 0u);
}

// "Hinzufügen..." of the documents while another desk holds the rows of the numbering longer
// than the server waits: the click tells the user that no document was made.
TEST_F(FakturierungRoute, ANewDocumentThatCannotBeNumberedSaysSo)
{
    // The connection behind exec and value plays the other desk here, while the program works on
    // its default database. The lock of the one can therefore block the other.
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    // A first order has to exist, because the other desk needs a row to lock.
    ASSERT_NE(CAuftrag().Add(a, CKvApp::GetCurrentUserID(), 100), 0u);
    suchen(a);
    art(*v, ALR_AUFTRAG);
    KV_ASSERT_EQ_SOON(v->m_ListeALR.GetCount(), 1);
    // Shortens the wait on the program's own connection to one second. InnoDB otherwise waits 50
    // seconds by default before it gives up.
    ASSERT_EQ(mysql_query(GetDefaultDatabase()->GetMySQL(), "SET SESSION innodb_lock_wait_timeout=1"), 0);
    exec("START TRANSACTION");
    // FOR UPDATE keeps the row locked until the transaction ends, so the transaction has to be
    // opened first. An empty answer would mean that nothing is locked.
    ASSERT_NE(value("SELECT ID FROM auftrag FOR UPDATE"), "");
    TestScript::OnMessageBox(IDOK, "Der neue Beleg konnte nicht angelegt werden.");
    TestScript::Click(*v, IDC_FAKT_BELEG_NEU);
    // Releases the row after the click has failed. The count below then shows that the failed
    // attempt left no order behind.
    exec("ROLLBACK");
    EXPECT_EQ(value("SELECT COUNT(*) FROM auftrag"), "1");
    EXPECT_EQ(v->m_ListeALR.GetCount(), 1);
}

// "Briefpapier erzeugen" prints every kind of document on the company's letter paper; unticked
// they print on white.
TEST_F(FakturierungRoute, TheLetterPaperBoxPrintsEveryKindOfDocumentOnTheLetterPaper)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    // Sets up a letter paper whose corner has a colour that white paper cannot show. It has to be
    // in place before the first print.
    kvtest::rotesBriefpapier();
    const unsigned a = adresse("Kunde Brief");
    const unsigned user = CKvApp::GetCurrentUserID();
    ASSERT_NE(CAuftrag().Add(a, user, 100), 0u);
    ASSERT_NE(CRechnung().Add(a, user, 100), 0u);
    ASSERT_NE(CBestellung().Add(a, user, 100), 0u);
    ASSERT_NE(CKreditor().Add(a, user), 0u);
    ASSERT_NE(CGutschrift().Add(a, user, 100), 0u);
    // The third argument separates the three sorts kept in the table lieferschein, so that the
    // kinds 1, 5 and 6 each get a document. With the five above, all eight kinds have one.
    for (int sub : {0, 1, 2})
        ASSERT_NE(CLieferschein().Add(a, user, sub), 0u);
    suchen(a);
    // Eight kinds, each printed with and without the letter paper, make sixteen prints.
    for (int kind = 0; kind < 8; ++kind)
    {
        art(*v, kind);
        KV_ASSERT_SOON(v->GetDlgItem(IDC_FAKT_MONITOR)->IsWindowEnabled()) << kind;
        for (bool briefpapier : {true, false})
        {
            // The box keeps its state from the round before, so it is clicked only when it differs
            // from the wanted one. An unconditional click would depend on how it stood at the
            // start.
            if ((v->IsDlgButtonChecked(IDC_FAKT_BRIEFPAPIER) != 0) != briefpapier)
                TestScript::Click(*v, IDC_FAKT_BRIEFPAPIER);
            KV_ASSERT_EQ_SOON(v->IsDlgButtonChecked(IDC_FAKT_BRIEFPAPIER) != 0, briefpapier);
            // Empties the record, so that the wait for one entry refers to this print and
            // m_opened[0] is its file.
            m_opened.clear();
            TestScript::Click(*v, IDC_FAKT_MONITOR);
            KV_ASSERT_EQ_SOON(m_opened.size(), 1u) << kind;
            // Reads one point near the corner of the first page, where the paper shows and not the
            // text of the document.
            const kvtest::Rgb ecke = kvtest::PdfPicture(m_opened[0], 1).at(10, 10);
            EXPECT_TRUE(briefpapier ? kvtest::Near(ecke, 200, 40, 40) : kvtest::Near(ecke, 255, 255, 255))
                << kArtText[kind] << (briefpapier ? " with" : " without") << " letter paper: " << int(ecke.r)
                << "," << int(ecke.g) << "," << int(ecke.b);
        }
    }
}

// Another desk works on the supplier's document shown here: the invoice number and the factor
// left here write only themselves over what this desk read, so the other desk's texts stay; a
// factor the other desk changed meanwhile is told and not overwritten.
TEST_F(FakturierungRoute, AnotherDesksWorkOnTheShownDocumentSurvivesItsFieldsLeftHere)
{
    // One round per row. The first two let the other desk change a different field than this one
    // does, the third lets both change the factor.
    struct Case
    {
        const char* name;
        int feld;
        const char* eingabe;
        const char* andererPlatz; // the other desk's statement, %u the document
        const char* danach;       // Obertext|Rechnungsnummer|Waehrungsfaktor afterwards
        // Kept as an empty text instead of a null pointer, because the loop looks at its first
        // character to decide whether a message is to be expected.
        const char* meldung;      // the one message expected, or empty
    } cases[] = {
        {"invoice number", IDC_FAKT_RECHNUNGSNUMMER, "RE-9", "UPDATE kreditor SET Obertext='von dort' WHERE ID=%u",
         "von dort|RE-9|2.00000000", ""},
        {"factor", IDC_FAKT_FAKTOR, "3", "UPDATE kreditor SET Obertext='von dort' WHERE ID=%u",
         "von dort|RE-5|3.00000000", ""},
        {"factor changed there", IDC_FAKT_FAKTOR, "3", "UPDATE kreditor SET Waehrungsfaktor=4 WHERE ID=%u",
         "|RE-5|4.00000000", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
    };
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned lieferant = adresse("Lieferant");
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The queries below have no WHERE, so the table must hold just the document of this round.
        exec("DELETE FROM kreditor");
        const unsigned kreditor = CKreditor().Add(lieferant, CKvApp::GetCurrentUserID());
        // The upper text is set to an empty string on purpose. CONCAT_WS leaves out NULL but keeps
        // empty strings, so the third row's result can begin with a bar.
        exec("UPDATE kreditor SET Obertext='', Rechnungsnummer='RE-5', Waehrungsfaktor=2 WHERE ID=" +
             std::to_string(kreditor));
        suchen(lieferant);
        art(*v, ALR_KREDITOR);
        KV_ASSERT_EQ_SOON(v->m_ListeALR.m_Kreditor.ID, kreditor);
        KV_ASSERT_EQ_SOON(TestScript::Text(*v, IDC_FAKT_RECHNUNGSNUMMER), CString("RE-5"));
        // Must come after the form has loaded the document and before the typing. Earlier, this
        // desk would simply read the new values and no conflict would arise.
        ASSERT_EQ(mysql_query(zweite, Format(c.andererPlatz, kreditor).c_str()), 0) << mysql_error(zweite);
        if (c.meldung[0])
            TestScript::OnMessageBox(IDOK, c.meldung);
        TestScript::Type(*v, c.feld, c.eingabe);
        // Leaving the field triggers the storing, and with it the message in the third round. The
        // focus goes to the upper text, the very field the other desk has changed in the first
        // two.
        TestScript::Focus(*v, IDC_FAKT_OBERTEXT);
        KV_EXPECT_EQ_SOON(value("SELECT CONCAT_WS('|', Obertext, Rechnungsnummer, Waehrungsfaktor) FROM kreditor"),
                          c.danach);
        // The form shows the document as it is now, so leaving the text stores nothing old.
        TestScript::Focus(*v, IDC_FAKT_RECHNUNGSNUMMER);
        EXPECT_EQ(value("SELECT CONCAT_WS('|', Obertext, Rechnungsnummer, Waehrungsfaktor) FROM kreditor"),
                  c.danach);
        // Leaves the kind, so that the next round enters it afresh and loads the newly created
        // document.
        art(*v, ALR_AUFTRAG);
    }
    mysql_close(zweite);
}

// Another desk changes the shown address while it is shown here: "Person ausblenden" writes
// only the address's person, so the other desk's street stays.
TEST_F(FakturierungRoute, HidingThePersonKeepsAnotherDesksWorkOnTheAddress)
{
    // The order of steps makes the test: the screen reads the address, the other desk changes the
    // street, and only then is the person hidden here.
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    // Gives the address a person before the screen reads it. Without one, the 0 expected at the
    // end would already be there and prove nothing.
    exec("UPDATE adressen SET IDPerson=7 WHERE ID=" + std::to_string(a));
    suchen(a);
    KV_ASSERT_EQ_SOON(v->m_Adresse.ID, a);
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    const std::string andere = "UPDATE adressen SET Strasse='Domplatz 1' WHERE ID=" + std::to_string(a);
    // The street changes in the database only; the address held by the view still has the old one.
    // Saving that whole record would undo the other desk's work.
    ASSERT_EQ(mysql_query(zweite, andere.c_str()), 0) << mysql_error(zweite);
    mysql_close(zweite);
    TestScript::Click(*v, IDC_FAKT_PERSON_AUSBLENDEN);
    // Both halves count: 0 shows that the person was taken off, the street that nothing else was
    // written with it.
    KV_EXPECT_EQ_SOON(value("SELECT CONCAT(IDPerson, '|', Strasse) FROM adressen WHERE ID=" + std::to_string(a)),
                      "0|Domplatz 1");
}
