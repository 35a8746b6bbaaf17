// The financing calculator driven as a user would: loans added, typed and deleted, the
// repayment panels switched, and the equity rules of the loan list.
#include "core/Global.h"
#include "core/UserVal.h"
#include "core/tests/CoreDb.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/financingdialogs/HypoListDlg.h"
#include "immoass/financingdialogs/HypoRechnerDlg.h"
#include "immoass/property/tests/PrivateFolder.h"
#include "platform/winbase/DesktopOpen.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/financingdialogs/ImmobilienBSVAnnuitaetDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenCopyDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenskonditionenEditDlg.h"
#include "immoass/financingdialogs/ImmobilienEigenkapitalAufteilenDlg.h"
#include "immoass/financingdialogs/TexteEditDlg.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Werbungskosten.h"
#include "immoass/financingdialogs/FinanzierungUebernahme.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/afx/Frame.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/tests/TestUsers.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Gives the tests a property of 20,000 land and 180,000 building price, a first loan of 150,000
// and the user chefin logged in. run opens the calculator in a main frame, hands the host, the
// loan list and the loan form to the test's action and returns the modal result. spalte and value
// read the database, so a test can compare what was stored with what the panels show.
class HypoRechnerTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base set-up ends just that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("SET SESSION sql_mode=''");
        // The tables have to be there before the first insert. Costs, rents, hint texts and bank
        // conditions are not among them; the tests that use those call Exists themselves.
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        CDarlehen().Exists(1);
        CZinssatz().Exists(1);
        CTilgungssatz().Exists(1);
        CVKosten().Exists(1);
        CGlobal().Exists(1);
        CUserVal().Exists(1);
        CImmoErwerberText().Exists(1);
        // chefin holds the maximum rights and gast the level 1. The tests of company-wide defaults
        // switch between the two.
        addTestUser("chefin", CUser::kMaxRightsLevel);
        addTestUser("gast", 1);
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
        m_immobilie.Bezeichnung = "Parkstraße";
        m_immobilie.KpGrund = 20000;
        m_immobilie.KpNeubau = 180000;
        // The loan below needs the property's ID, so the property is inserted first.
        ASSERT_NE(m_immobilie.QuickInsert(), 0u);
        m_erstes = darlehen("Erste Bank", 150000);
    }
    void TearDown() override
    {
        CKvApp::SetUser("");
        CoreDbTest::TearDown();
    }

    // Inserts a loan with 4 % interest, 2 % repayment and 10 years fixed and returns its ID. Later
    // expectations such as "4.00" and "2.00" come from these values.
    unsigned darlehen(const char* bank, double brutto)
    {
        CDarlehen d;
        d.IDImmobilie = int(m_immobilie.ID);
        d.Kreditinstitut = bank;
        d.Brutto = brutto;
        d.NominalProzent = 4;
        d.TilgungProzent = 2;
        d.Festschreibung = 10;
        return d.QuickInsert();
    }
    // Runs the calculator on the property; the action drives it and must close it.
    INT_PTR run(std::function<void(CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg&)> action)
    {
        // The calculator covers the main frame's client area, as in the program; the bare
        // template is too small for its panels.
        CMDIFrameWnd* main = new CMDIFrameWnd;
        EXPECT_TRUE(main->Create(nullptr, "Hauptfenster im Test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 1000)));
        main->ShowWindow(SW_SHOW);
        // Destroys the main frame on every way out of run, provided it is still alive by then.
        struct Closer
        {
            CMDIFrameWnd* frame;
            ~Closer()
            {
                if (kvafx::IsLiveFrame(frame))
                    frame->DestroyWindow();
            }
        } closer{main};
        CHypoRechnerDlg dlg;
        // The calculator works on the fixture's own property object, so a test can inspect or
        // reload m_immobilie around a run.
        dlg.m_pImmobilie = &m_immobilie;
        // The test of the equity text looks for its row under this buyer id.
        m_erwerber.ID = 7;
        dlg.m_pErwerber = &m_erwerber;
        // The script has to be registered before DoModal, which returns once the action has closed
        // the dialog. The reference cast throws if a different class opens under this id.
        TestScript::OnDialog(IDD_HYPO_RECHNER, [&](CDialog& d) {
            auto& host = dynamic_cast<CHypoRechnerDlg&>(d);
            action(host, *host.m_pListDlg, *host.m_pInputDlg);
        });
        return dlg.DoModal();
    }
    // The value comes back as the server's text, with the decimals of the column: an amount of
    // zero reads "0.00".
    std::string spalte(unsigned id, const char* column)
    {
        return value(Format("SELECT %s FROM darlehen WHERE ID=%u", column, id));
    }
    // Leaves a field by focusing another and waits for what the store writes.
    void verlassen(CWnd& panel, int naechstes, const std::function<bool()>& fertig)
    {
        // Moving the focus is what makes the panel store, so naechstes must be a field other than
        // the one just typed into. The condition is polled, because the write may follow after the
        // focus has moved.
        TestScript::Focus(panel, naechstes);
        EXPECT_TRUE(kvtest::waitFor(fertig));
    }
    static unsigned gewaehlt(CHypoListDlg& l)
    {
        // No selected row gives 0, which is no loan's ID.
        const int row = l.m_Liste.GetFirstSelectedItem();
        return row < 0 ? 0 : l.m_Liste.GetRowID(row);
    }

    CImmobilie m_immobilie;
    CAdresse m_erwerber;
    unsigned m_erstes = 0;
};
} // namespace

// Adds a loan, types it field by field and deletes it. After each field the stored column and a
// dependent field are compared, and at the end the list's texts. The deletion is tried with Nein
// first and then with Ja.
TEST_F(HypoRechnerTest, AnAddedLoanIsTypedFieldByFieldAndDeletedOnlyWhenConfirmed)
{
    const INT_PTR result = run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        TestScript::Click(l, IDC_HL_HINZUFUEGEN);
        KV_ASSERT_EQ_SOON(l.m_Liste.GetCount(), 2);
        // The new loan's ID is known through the selection alone, so the next check makes sure
        // that the selection has really left the first loan.
        const unsigned neu = gewaehlt(l);
        ASSERT_NE(neu, m_erstes) << "the new loan is selected";
        EXPECT_EQ(spalte(neu, "Brutto"), "0.00");
        EXPECT_EQ(spalte(neu, "NominalProzent"), "4.00") << "it repeats the selected loan's conditions";
        EXPECT_EQ(TestScript::Text(f, IDC_HI_TITEL), CString("Darlehen 2)"));
        EXPECT_EQ(TestScript::Text(f, IDC_HI_BRUTTO), CString("0,00"));

        // Each field is left after typing; the derived amounts, the list and the row follow.
        struct Schritt
        {
            // The field feld receives getippt. The column spalte must then hold gespeichert, and
            // the field zeigt must show angezeigt, which may be an amount derived from the input.
            int feld;
            const char* getippt;
            const char* spalte;
            const char* gespeichert;
            int zeigt;
            const char* angezeigt;
        } schritte[] = {
            {IDC_HI_BRUTTO, "50.000", "Brutto", "50000.00", IDC_HI_NETTO, "50.000,00"},
            {IDC_HI_DISAGIO_PRZ, "3", "DisagioProzent", "3.00", IDC_HI_DISAGIO, "1.500,00"},
            {IDC_HI_DISAGIO_PRZ, "3", "DisagioProzent", "3.00", IDC_HI_NETTO, "48.500,00"},
            {IDC_HI_BEARBEITUNG_PRZ, "1", "BearbeitungProzent", "1.00", IDC_HI_BEARBEITUNG, "500,00"},
            {IDC_HI_DISAGIO, "1.000", "DisagioProzent", "2.00", IDC_HI_DISAGIO_PRZ, "2,00"},
            {IDC_HI_KREDITINSTITUT, "Neue Bank", "Kreditinstitut", "Neue Bank", IDC_HI_TITEL, "Darlehen 2)"},
            {IDC_HI_FESTSCHREIBUNG, "15", "Festschreibung", "15", IDC_HI_FESTSCHREIBUNG, "15"},
            {IDC_HI_ST, "keine Zahl", "Sondertilgung", "0.00", IDC_HI_STTEXT, "Sondertilgung aus..."},
        };
        // The steps build on one another. With 50,000 gross, 3 % disagio gives 1,500 and a net of
        // 48,500, and a fee of 1 % gives 500. Typing 1,000 as the disagio amount then turns the
        // percentage into 2. A text that is no number is stored as 0.00.
        for (const Schritt& s : schritte)
        {
            TestScript::Type(f, s.feld, s.getippt);
            const std::string soll = s.gespeichert;
            // The focus goes to the field ZINSNF, or to the gross amount if ZINSNF were the field
            // under test, so that the typed field is really left.
            verlassen(f, s.feld == IDC_HI_ZINSNF ? IDC_HI_BRUTTO : IDC_HI_ZINSNF,
                      [&] { return spalte(neu, s.spalte) == soll; });
            // Compared again after the wait, so that a timeout reports the value found along with
            // the typed text.
            EXPECT_EQ(spalte(neu, s.spalte), soll) << s.getippt;
            EXPECT_TRUE(kvtest::waitFor([&] { return TestScript::Text(f, s.zeigt) == CString(s.angezeigt); }))
                << s.getippt << ": " << TestScript::Text(f, s.zeigt).GetString();
        }
        EXPECT_EQ(l.m_Liste.GetCellText(1, 0), "2) Neue Bank");
        // The net is 50,000 less the disagio of 1,000; the processing fee of 500 is not taken off.
        EXPECT_EQ(l.m_Liste.GetCellText(1, 1), "49.000,00");
        EXPECT_EQ(l.m_Liste.GetCellText(1, 2), "50.000,00");

        int antwort = IDNO;
        // The handler holds antwort by reference, so changing the variable later changes the reply
        // without installing a new handler.
        SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return antwort;
        });
        TestScript::Click(l, IDC_HL_LOESCHEN);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Sollen die markierten Zeilen wirklich gelöscht werden?");
        EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen"), "2") << "Nein deletes nothing";
        antwort = IDYES;
        TestScript::Click(l, IDC_HL_LOESCHEN);
        // Asks for this one ID, so deleting the wrong loan would show here, although the row count
        // in the list would still be 1.
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM darlehen WHERE ID=%u", neu)), "0");
        EXPECT_EQ(l.m_Liste.GetCount(), 1);
        EXPECT_EQ(gewaehlt(l), m_erstes) << "the first row is selected again";
        // The form has to follow the selection back to the remaining loan.
        EXPECT_EQ(TestScript::Text(f, IDC_HI_KREDITINSTITUT).str(), "Erste Bank");
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK);
}

// Draws the list into an image and looks at its pixels: the head must have white corners and one
// long dark line under the titles.
TEST_F(HypoRechnerTest, TheLoanListsHeadIsWhiteAndUnderlinedInTheTextColour)
{
    const INT_PTR result = run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        // The toolkit draws a list only once it has laid it out at its size.
        ASSERT_TRUE(kvtest::waitForPainted(l.m_Liste.GetWx()));
        const wxImage image = kvtest::renderWindow(l.m_Liste.GetWx());
        ASSERT_TRUE(image.IsOk());
        // Limits instead of exact colours: a pixel counts as dark when all three channels are
        // below 60, and as white when all are above 240.
        auto dark = [&](int x, int y) {
            return image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
        };
        auto white = [&](int x, int y) {
            return image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240 && image.GetBlue(x, y) > 240;
        };
        // The underline is the head's only dark line running across the titles; the list is as
        // wide as the main window, its titles take their own widths.
        int titles = 0;
        // The summed column widths say how long the underline should roughly be, however wide the
        // list itself is.
        for (int c = 0; c < l.m_Liste.GetColumnCount(); ++c)
            titles += l.m_Liste.GetColumnWidth(c);
        int underline = -1;
        // Searches the top 40 pixel rows at most and stops at the first match.
        for (int y = 0; y < std::min(40, image.GetHeight()) && underline < 0; ++y)
        {
            // The longest dark run of the row: the line stops short of the head's right end.
            int run = 0, longest = 0;
            // Five pixels at either side are left out, so a frame at the edge does not count. A
            // light pixel resets run, while longest keeps the best stretch of the row.
            for (int x = 5; x < image.GetWidth() - 5; ++x)
            {
                run = dark(x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            // With titles 900 wide in an image of 1280, a run of more than 450 pixels is needed,
            // which the strokes of letters do not reach. The smaller of the two widths keeps the
            // limit reachable when the columns are wider than the image.
            if (longest > std::min(titles, image.GetWidth()) / 2)
                underline = y;
        }
        // The value -1 for no line fails here, and so does a dark line within the first five rows,
        // which would be a border and not an underline.
        ASSERT_GE(underline, 5) << "no line under the titles";
        EXPECT_TRUE(white(1, 1)) << "the head is white, without raised edges";
        EXPECT_TRUE(white(image.GetWidth() - 2, 1));
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK);
}

// Renders the list, the form and the repayment panel and probes points at their edges for pure
// white, then probes the host around them for a colour that is not white.
TEST_F(HypoRechnerTest, ThePanelsPaintTheirWhiteBackgroundOverTheHostsPicture)
{
    const INT_PTR result = run([&](CHypoRechnerDlg& host, CHypoListDlg& l, CHypoInputDlg& f) {
        // The panel is dereferenced below, so the test stops here if the form has none.
        ASSERT_NE(f.m_pTilgDlg, nullptr);
        // The host covers the module area, which holds both panels whole; the toolkit paints
        // only what can be seen of a window.
        CRect liste, formular;
        l.GetWindowRect(&liste);
        f.GetWindowRect(&formular);
        // GetWindowRect gives screen coordinates; the host's size and the probe points below need
        // them relative to the host.
        host.ScreenToClient(&liste);
        host.ScreenToClient(&formular);
        // The host reaches 20 pixels beyond the form's right edge and beyond the lower of the two
        // bottom edges. The flags keep its place and stacking order.
        host.SetWindowPos(nullptr, 0, 0, formular.right + 20, std::max(liste.bottom, formular.bottom) + 20,
                          SWP_NOMOVE | SWP_NOZORDER);
        CWnd* tilg = f.m_pTilgDlg.get();
        for (CWnd* panel : {static_cast<CWnd*>(&l), static_cast<CWnd*>(&f), tilg})
            ASSERT_TRUE(kvtest::waitForPainted(panel->GetWx())) << "the panels reach the display";
        // Exact white is required here: 255 in all three channels.
        auto weiss = [](const wxImage& image, const wxPoint& p) {
            return image.GetRed(p.x, p.y) == 255 && image.GetGreen(p.x, p.y) == 255 && image.GetBlue(p.x, p.y) == 255;
        };
        // Points outside every control of the panel; the list's right edge lies under the form.
        const auto links = [](int, int h) { return std::vector<wxPoint>{{1, 1}, {1, h / 2}, {1, h - 2}}; };
        // Like links, but two pixels inside the right edge: near the top, at half height and near
        // the bottom.
        const auto rechts = [](int w, int h) { return std::vector<wxPoint>{{w - 2, 1}, {w - 2, h / 2}, {w - 2, h - 2}}; };
        const struct
        {
            const char* name;
            CWnd* panel;
            std::function<std::vector<wxPoint>(int, int)> punkte;
        } panels[] = {{"loan list", &l, links}, {"loan form", &f, rechts}, {"repayment panel", tilg, links}};
        for (const auto& p : panels)
        {
            // Adds the panel's name to a failure, since the loop runs the same checks for all
            // three.
            SCOPED_TRACE(p.name);
            const wxImage image = kvtest::renderWindow(p.panel->GetWx());
            ASSERT_TRUE(image.IsOk());
            for (const wxPoint& pt : p.punkte(image.GetWidth(), image.GetHeight()))
                EXPECT_TRUE(weiss(image, pt)) << pt.x << "," << pt.y << ": " << int(image.GetRed(pt.x, pt.y)) << " "
                                              << int(image.GetGreen(pt.x, pt.y)) << " " << int(image.GetBlue(pt.x, pt.y));
        }
        // Around the panels the host shows its picture, or its colour without one, not white.
        const wxImage image = kvtest::renderWindow(host.GetWx());
        ASSERT_TRUE(image.IsOk());
        EXPECT_FALSE(weiss(image, {5, 5}));
        // The second point lies at the left border of the host, at a height where the list is
        // already showing beside it.
        EXPECT_FALSE(weiss(image, {10, liste.top + 20}));
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK);
}

// Without a loan the form shows zeros and locks its fields, and neither Escape nor Return may end
// the calculator.
TEST_F(HypoRechnerTest, APropertyWithoutLoansShowsAnEmptyDisabledFormThatOnlyCloses)
{
    // Removes the fixture's loan before the calculator opens, so the form has never shown one.
    exec("DELETE FROM darlehen");
    const INT_PTR result = run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        EXPECT_EQ(l.m_Liste.GetCount(), 0);
        EXPECT_EQ(TestScript::Text(f, IDC_HI_TITEL), CString("Darlehen"));
        EXPECT_EQ(TestScript::Text(f, IDC_HI_BRUTTO), CString("0,00"));
        // Position -1 means that nothing is chosen in the box.
        EXPECT_EQ(f.m_Tilgungsart.GetCurSel(), -1) << "no repayment kind";
        ASSERT_NE(f.m_pTilgDlg, nullptr);
        for (int id : {IDC_TA_TILGUNG, IDC_TA_LAUFZEIT, IDC_TA_KAPITALDIENST, IDC_TA_SONDERTILGPA})
            EXPECT_FALSE(f.m_pTilgDlg->GetDlgItem(id)->IsWindowEnabled()) << "the empty annuity panel, " << id;
        for (int id : {IDC_HI_BRUTTO, IDC_HI_KREDITINSTITUT, IDC_HI_ANNUITAET, IDC_HI_TILGUNGSPLAN, IDC_HI_NOMINAL})
            EXPECT_FALSE(f.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(f.GetDlgItem(IDC_HI_SCHLIESSEN)->IsWindowEnabled());
        // An Escape that closed the calculator would give IDCANCEL instead of the IDOK expected at
        // the end.
        TestScript::PressKey(f, VK_ESCAPE);
        TestScript::PressKey(f, VK_RETURN);
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK) << "only Schließen ends it";
}

// Checks how a term in months is split for display, that a typed term is stored as a rate, and
// that a click on a repayment kind replaces the panel and is written at once.
TEST_F(HypoRechnerTest, EachRepaymentKindShowsItsPanelInPlaceAndStoresItsFields)
{
    const INT_PTR result = run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
        // The fixture's loan sets no repayment kind, so the calculator starts with the annuity
        // panel.
        ASSERT_NE(dynamic_cast<CHypoTilgAnDlg*>(f.m_pTilgDlg.get()), nullptr);

        // Whole years of the term, the rest in months beside them.
        struct Laufzeit
        {
            // 305 months are 25 x 12 + 5, shown as 25 with the label "Jahre, 5 Monate". 301 tests
            // the singular, and 300 leaves no months to name.
            int monate;
            const char* jahre;
            const char* label;
        } laufzeiten[] = {{305, "25", "Jahre, 5 Monate"}, {301, "25", "Jahre, 1 Monat"}, {300, "25", "Jahre"}};
        for (const Laufzeit& l : laufzeiten)
        {
            f.m_Darlehen.SetGesamtMonate(l.monate);
            // The term is read back before the display is checked, so a fault in the conversion is
            // told apart from one in the label.
            ASSERT_EQ(f.m_Darlehen.GetGesamtMonate(), l.monate);
            // The loan object was changed behind the panel's back, so the panel has to be told to
            // show it again.
            f.m_pTilgDlg->ShowDarlehen();
            EXPECT_EQ(TestScript::Text(*f.m_pTilgDlg, IDC_TA_LAUFZEIT), CString(l.jahre)) << l.monate;
            EXPECT_EQ(TestScript::Text(*f.m_pTilgDlg, IDC_TA_LAUFZEIT_LABEL), CString(l.label)) << l.monate;
        }
        TestScript::Type(*f.m_pTilgDlg, IDC_TA_LAUFZEIT, "30");
        TestScript::Focus(*f.m_pTilgDlg, IDC_TA_SONDERTILGPA);
        CDarlehen gespeichert;
        EXPECT_TRUE(kvtest::waitFor([&] {
            // Reads the row anew on each poll. The two start dates are copied from the form's
            // loan, so that the term of the stored rate is counted from the same start; 30 years
            // then give 360 months.
            gespeichert.Seek(int(m_erstes));
            gespeichert.SetDisagioBeginn(f.m_Darlehen.GetDisagioBeginn());
            gespeichert.SetBeginn(f.m_Darlehen.GetBeginn());
            return gespeichert.GetGesamtMonate() == 360;
        })) << "typing 30 years stores the rate of a 360-month term";

        // Each kind replaces the panel at the same place and is stored at the click.
        struct Art
        {
            // Clicking link must store tilgungsart and leave a panel for which passt is true. The
            // list runs 1, 2, 3 and then back to 0, so that each click is a real change of kind.
            int link;
            const char* tilgungsart;
            std::function<bool(CHypoTilgDlg*)> passt;
        } arten[] = {
            {IDC_HI_ENDFAELLIG, "1", [](CHypoTilgDlg* p) { return dynamic_cast<CHypoTilgEndDlg*>(p) != nullptr; }},
            {IDC_HI_TILGUNGSDARLEHEN, "2", [](CHypoTilgDlg* p) { return dynamic_cast<CHypoTilgTiDlg*>(p) != nullptr; }},
            {IDC_HI_BSV, "3", [](CHypoTilgDlg* p) { return dynamic_cast<CHypoTilgBSVDlg*>(p) != nullptr; }},
            {IDC_HI_ANNUITAET, "0", [](CHypoTilgDlg* p) { return dynamic_cast<CHypoTilgAnDlg*>(p) != nullptr; }},
        };
        for (const Art& a : arten)
        {
            TestScript::Click(f, a.link);
            EXPECT_EQ(spalte(m_erstes, "Tilgungsart"), a.tilgungsart);
            // The click replaces the object behind m_pTilgDlg. It is therefore fetched from the
            // form again each time; a pointer kept from before the click would dangle.
            ASSERT_TRUE(a.passt(f.m_pTilgDlg.get())) << a.tilgungsart;
            // In the repayment column, under its kind links, beside the form's middle column.
            const wxPoint at = f.m_pTilgDlg->GetWx()->GetPosition();
            // The left edge must agree with the column's heading and the top must lie below the
            // kind links, so a panel created at the origin would fail.
            EXPECT_EQ(at.x, f.GetDlgItem(IDC_HI_TILGUNG_HEAD)->GetWx()->GetRect().x) << a.tilgungsart;
            EXPECT_GT(at.y, f.GetDlgItem(IDC_HI_ANNUITAET)->GetWx()->GetRect().GetBottom()) << a.tilgungsart;
            EXPECT_TRUE(f.m_pTilgDlg->IsWindowVisible());
            if (a.link == IDC_HI_TILGUNGSDARLEHEN)
            {
                TestScript::Click(*f.m_pTilgDlg, IDC_TT_HALBJAEHRLICH);
                // The half-yearly choice is stored as 2.
                EXPECT_TRUE(kvtest::waitFor([&] { return spalte(m_erstes, "Tilgungsverrechnung") == "2"; }));
            }
            if (a.link == IDC_HI_BSV)
            {
                TestScript::Type(*f.m_pTilgDlg, IDC_TB_TILGUNG, "3,5");
                TestScript::Focus(*f.m_pTilgDlg, IDC_TB_RATE);
                // One typed rate reaches two columns of different precision: 3,5 reads back as
                // "3.50000000" here and as "3.50" in TilgungProzent.
                EXPECT_TRUE(kvtest::waitFor([&] { return spalte(m_erstes, "BSV_Tilgung") == "3.50000000"; }));
                EXPECT_EQ(spalte(m_erstes, "TilgungProzent"), "3.50") << "the rate field writes both rates";
            }
            if (a.link == IDC_HI_ENDFAELLIG)
            {
                TestScript::Type(*f.m_pTilgDlg, IDC_TE_LVTEXT, "Police 7");
                TestScript::Focus(*f.m_pTilgDlg, IDC_TE_BEITRAG);
                // A text field of the panel is stored on leaving it as well, not just the rates.
                EXPECT_TRUE(kvtest::waitFor([&] { return spalte(m_erstes, "LVText") == "Police 7"; }));
            }
        }
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK);
}

// Types the equity as an amount and as a percentage, then ties it to the incidental costs and
// releases it again, comparing the property, the fields and the user's stored settings.
TEST_F(HypoRechnerTest, TheEquityRulesResizeTheLoansAndFollowTheIncidentalCosts)
{
    const INT_PTR result = run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        // This is the object the calculator itself changes, so its equity can be read without
        // loading the property again.
        CImmobilie& i = *l.m_pImmobilie;
        const std::string objektkosten = TestScript::Text(l, IDC_HL_OBJEKTKOSTEN).str();
        // 20,000 land and 180,000 building price.
        EXPECT_EQ(objektkosten, "200.000,00");

        TestScript::Type(l, IDC_HL_EK, "50.000");
        TestScript::Focus(l, IDC_HL_MINDEST);
        EXPECT_EQ(TestScript::Text(l, IDC_HL_EK), CString("50.000,00"));
        EXPECT_EQ(i.Eigenkapital(), CMoney(50000.0)) << "the main loan takes up the rest";
        // The form must show the new gross amount without a click on the list, and the property's
        // own loan requirement gives the expected figure.
        EXPECT_EQ(TestScript::Text(f, IDC_HI_BRUTTO), CString(CMoney(i.Darlehensbedarf()).Str(2, true)))
            << "the form shows the resized loan";

        TestScript::Type(l, IDC_HL_EK_PRZ, "25");
        TestScript::Focus(l, IDC_HL_MINDEST);
        // 25 % of 200,000 is again 50,000, so the percentage must lead to the same equity as the
        // amount typed before.
        EXPECT_EQ(i.Eigenkapital(), CMoney(50000.0)) << "25 % of 200.000,00";

        // Ticking the rule makes the equity follow the costs. The fields that would set it by hand
        // are locked, and rounding is switched off and locked too.
        TestScript::Click(l, IDC_HL_EK_NK);
        for (int id : {IDC_HL_EK_PRZ, IDC_HL_EK, IDC_HL_MINDEST, IDC_HL_RUNDEN})
            EXPECT_FALSE(l.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_FALSE(l.IsDlgButtonChecked(IDC_HL_RUNDEN));
        CUserVal nutzer(CKvApp::GetCurrentUserID());
        // The default of -1 is neither 0 nor 1, so a setting that was never written fails the
        // check.
        EXPECT_EQ(nutzer.GetZahl("IMMOASS Eigenkapital in Hoehe der Nebenkosten", -1), 1);
        EXPECT_EQ(nutzer.GetZahl("IMMOASS Darlehen runden", -1), 0);
        EXPECT_EQ(i.Eigenkapital(), i.NebenkostenOhneKueche());
        EXPECT_EQ(TestScript::Text(l, IDC_HL_EK), TestScript::Text(l, IDC_HL_NEBENKOSTEN));

        // The second click releases the four controls again and stores the rule as 0.
        TestScript::Click(l, IDC_HL_EK_NK);
        for (int id : {IDC_HL_EK_PRZ, IDC_HL_EK, IDC_HL_MINDEST, IDC_HL_RUNDEN})
            EXPECT_TRUE(l.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(nutzer.GetZahl("IMMOASS Eigenkapital in Hoehe der Nebenkosten", -1), 0);
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK);
}

// The debt service is a month's payment of interest and repayment. 500 x 12 = 6,000 is 6 % of
// 100,000; less 2 % interest, 4 % repayment remain. The other way round, 2 % and 3 % make 5,000 a
// year, or 416.67 a month.
TEST_F(HypoRechnerTest, TheBuildingSocietyRateDialogTurnsTheDebtServiceIntoTheRateAndBack)
{
    // Written before the calculator opens, so that it starts with the building society panel and a
    // rate of zero.
    exec(Format("UPDATE darlehen SET Tilgungsart=3, BSV_Darlehen=100000, BSV_Nominal=2, BSV_Tilgung=0 WHERE ID=%u",
                m_erstes));
    const INT_PTR result = run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
        ASSERT_NE(dynamic_cast<CHypoTilgBSVDlg*>(f.m_pTilgDlg.get()), nullptr);
        bool gesehen = false;
        // Registered before the click that opens the dialog; gesehen proves afterwards that the
        // script ran at all.
        TestScript::OnDialog(IDD_BSV_ANNUITAET, [&](CDialog& d) {
            gesehen = true;
            EXPECT_EQ(TestScript::Text(d, IDC_BSVA_DARLEHEN).str(), "100.000,00");
            EXPECT_EQ(TestScript::Text(d, IDC_BSVA_KAPITALDIENST).str(), "0,00") << "a zero rate";
            TestScript::Type(d, IDC_BSVA_KAPITALDIENST, "500");
            TestScript::Focus(d, IDC_BSVA_TILGUNG);
            EXPECT_EQ(TestScript::Text(d, IDC_BSVA_TILGUNG).str(), "4,00");
            TestScript::Type(d, IDC_BSVA_TILGUNG, "3");
            TestScript::Focus(d, IDC_BSVA_KAPITALDIENST);
            EXPECT_EQ(TestScript::Text(d, IDC_BSVA_KAPITALDIENST).str(), "416,67");
            // Back to 4 %, so that the value handed over differs from the zero in the row and from
            // the 3 % tried in between.
            TestScript::Type(d, IDC_BSVA_TILGUNG, "4");
            TestScript::Focus(d, IDC_BSVA_KAPITALDIENST);
            EXPECT_EQ(TestScript::Text(d, IDC_BSVA_KAPITALDIENST).str(), "500,00");
            // The script counts on Return leaving the dialog open: the OK click after it still
            // needs a dialog to end.
            TestScript::PressKey(d, VK_RETURN);
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(*f.m_pTilgDlg, IDC_TB_TILGUNG_LINK);
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(TestScript::Text(*f.m_pTilgDlg, IDC_TB_TILGUNG).str(), "4,00");
        EXPECT_EQ(spalte(m_erstes, "BSV_Tilgung"), "4.00000000") << "the panel stores what the dialog computed";
        // The panel writes the rate into both columns, as it does for a rate typed into its own
        // field.
        EXPECT_EQ(spalte(m_erstes, "TilgungProzent"), "4.00");
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(result, IDOK);
}

// Splits an equity of 50,000 once as chefin and once as gast. Both must store the parts of the
// property, but the new name may become the company's default just for chefin.
TEST_F(HypoRechnerTest, TheEquitySplitShowsTheLiquidPartAndOnlyTheAdministratorSetsTheDefaultNames)
{
    struct Fall
    {
        const char* nutzer;
        const char* vorgabe; // the company's second name afterwards
    } faelle[] = {{"chefin", "Muskelhypothek"}, {"gast", "Eigenleistung"}};
    for (const Fall& fall : faelle)
    {
        // Clears the defaults and the property's own split, so that the second user starts from
        // the same state as the first.
        exec("DELETE FROM global WHERE Wert LIKE 'IMMOASS Eigenkapital aufteilen%'");
        exec(Format("UPDATE immobilien SET EkText2='', EkText3='', EkBetrag2=0, EkBetrag3=0 WHERE ID=%u", m_immobilie.ID));
        // The update above went past the object, so the property is read again before the
        // calculator works on it.
        ASSERT_EQ(m_immobilie.Seek(int(m_immobilie.ID)), 1);
        ASSERT_TRUE(CKvApp::SetUser(fall.nutzer));
        run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
            TestScript::Type(l, IDC_HL_EK, "50.000");
            TestScript::Focus(l, IDC_HL_MINDEST);
            bool gesehen = false;
            TestScript::OnDialog(IDD_EK_AUFTEILEN, [&](CDialog& d) {
                gesehen = true;
                // With both name columns empty and no company default stored, the dialog offers
                // its built-in names.
                EXPECT_EQ(TestScript::Text(d, IDC_EKA_TEXT2).str(), "Eigenleistung");
                EXPECT_EQ(TestScript::Text(d, IDC_EKA_TEXT3).str(), "vorfinanzierte Eigenheimzulage");
                TestScript::Type(d, IDC_EKA_BETRAG2, "10.000");
                TestScript::Focus(d, IDC_EKA_BETRAG3);
                TestScript::Type(d, IDC_EKA_BETRAG3, "5.000");
                TestScript::Focus(d, IDC_EKA_TEXT2);
                // 50,000 - 10,000 - 5,000 leaves 35,000, while the total stays as it was.
                EXPECT_EQ(TestScript::Text(d, IDC_EKA_LIQUIDE).str(), "35.000,00");
                EXPECT_EQ(TestScript::Text(d, IDC_EKA_GESAMT).str(), "50.000,00");
                TestScript::Type(d, IDC_EKA_TEXT2, "Muskelhypothek");
                TestScript::Focus(d, IDC_EKA_BETRAG2);
                // The name was stored when its field was left, so Escape takes nothing back here.
                TestScript::PressKey(d, VK_ESCAPE);
            });
            TestScript::Click(l, IDC_HL_AUFTEILEN);
            EXPECT_TRUE(gesehen) << fall.nutzer;
            TestScript::Click(f, IDC_HI_SCHLIESSEN);
        });
        // Joins the four columns into one text, so that a single comparison covers both names and
        // both amounts.
        const std::string spalten =
            value(Format("SELECT CONCAT(EkText2, '|', EkBetrag2, '|', EkText3, '|', EkBetrag3) FROM immobilien WHERE ID=%u",
                         m_immobilie.ID));
        EXPECT_EQ(spalten, "Muskelhypothek|10000.00|vorfinanzierte Eigenheimzulage|5000.00")
            << fall.nutzer << ": Escape keeps what was written";
        // GetText falls back to "Eigenleistung" when no default is stored. For gast this shows
        // that the new name was not written as the company's default.
        EXPECT_EQ(CGlobal().GetText("IMMOASS Eigenkapital aufteilen Text2", "Eigenleistung"), fall.vorgabe)
            << fall.nutzer;
    }
}

// Opens the equity text twice. Cancel must remove the row that opening inserted; OK must keep it,
// with the text freed of blanks and line breaks at both ends.
TEST_F(HypoRechnerTest, TheEquityTextRowComesWithOpeningGoesWithCancelAndIsTrimmedOnOk)
{
    const std::string zeilen = "SELECT COUNT(*) FROM immoerwerbertext";
    run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        TestScript::OnDialog(IDD_EK_TEXT, [&](CDialog& d) {
            EXPECT_EQ(value(zeilen), "1") << "opening makes the row of property and buyer";
            // Abbrechen is locked until something has been typed, so the next two lines also show
            // that typing frees it.
            EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
            TestScript::Type(d, IDC_EKT_TEXT, "egal");
            EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(l, IDC_HL_EK_TEXT);
        EXPECT_EQ(value(zeilen), "0") << "Cancel takes the row back";

        TestScript::OnDialog(IDD_EK_TEXT, [&](CDialog& d) {
            // Blanks and both kinds of line break surround the text; the blanks between its words
            // must survive.
            TestScript::Type(d, IDC_EKT_TEXT, " \n Mittel der Eltern \r\n ");
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(l, IDC_HL_EK_TEXT);
        // The buyer id 7 is the one run gives to the calculator, so the row must carry both the
        // property and the buyer.
        EXPECT_EQ(value(Format("SELECT EkZusatztext FROM immoerwerbertext WHERE IDImmobilie=%u AND IDAdr=7",
                               m_immobilie.ID)),
                  "Mittel der Eltern");
        EXPECT_EQ(value(zeilen), "1");
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
}

// Edits the text twice: OK stores it, and Escape must then leave the stored text alone.
TEST_F(HypoRechnerTest, TheFinancingTextIsTakenOnOkAndLeftOnEscape)
{
    run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        struct Fall
        {
            // ok chooses between OK and Escape. The second case types "verworfen" and still
            // expects the text of the first, so the order of the two matters.
            bool ok;
            const char* danach;
        } faelle[] = {{true, "Zins fest bis 2036"}, {false, "Zins fest bis 2036"}};
        for (const Fall& fall : faelle)
        {
            TestScript::OnDialog(IDD_TEXTEDIT_STD, [&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "Erläuterungen zur Finanzierung bearbeiten (Dieser Text erscheint "
                                                   "im Ausdruck unter den Tabellen)");
                EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled()) << "only Escape or the close box cancel";
                TestScript::Type(d, IDC_TES_TEXT, fall.ok ? "Zins fest bis 2036" : "verworfen");
                if (fall.ok)
                    TestScript::Click(d, IDOK);
                else
                    TestScript::PressKey(d, VK_ESCAPE);
            });
            TestScript::Click(l, IDC_HL_FIN_TEXT);
            // Read from the database right after the dialog has closed, while the calculator is
            // still open: the text does not wait for Schließen.
            EXPECT_EQ(value(Format("SELECT FinanzText FROM immobilien WHERE ID=%u", m_immobilie.ID)), fall.danach);
        }
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
}

// Runs the text dialog alone, without the calculator. The row count shows an insert when the title
// is left, an update when the body is left, and what Escape or OK makes of the row.
TEST_F(HypoRechnerTest, AHintTextIsInsertedWhenAFieldIsLeftAndCancelRemovesIt)
{
    ASSERT_EQ(CTexte().Exists(1), 1);
    const std::string zeilen = "SELECT COUNT(*) FROM texte";
    struct Fall
    {
        // The cancelled case comes first and must leave the table empty, or the counts of the
        // second case would be one too high.
        bool ok;
        const char* danach;
    } faelle[] = {{false, "0"}, {true, "1"}};
    for (const Fall& fall : faelle)
    {
        // A new dialog for each case starts with an empty record, so leaving the first field
        // inserts a row instead of updating one.
        CTexteEditDlg dlg;
        TestScript::OnDialog(IDD_TEXTE_EDIT, [&](CDialog& d) {
            TestScript::Type(d, IDC_TXE_TITEL, "Mietgarantie");
            TestScript::Focus(d, IDC_TXE_TEXT);
            EXPECT_EQ(value(zeilen), "1") << "the first field left inserts the text";
            TestScript::Type(d, IDC_TXE_TEXT, "Die Miete ist garantiert.");
            TestScript::Focus(d, IDC_TXE_TITEL);
            EXPECT_EQ(value(zeilen), "1") << "the second one updates it";
            if (fall.ok)
                TestScript::Click(d, IDOK);
            else
                TestScript::PressKey(d, VK_ESCAPE);
        });
        dlg.DoModal();
        EXPECT_EQ(value(zeilen), fall.danach);
    }
    // After both cases there is a single row, the one of the OK case, and it holds both fields.
    EXPECT_EQ(value("SELECT CONCAT(Titel, '|', Text) FROM texte"), "Mietgarantie|Die Miete ist garantiert.");
}

// Feeds finished cell edits straight to the grid in its three modes and checks the rows in the
// database. A repayment stage set to zero years must disappear.
TEST_F(HypoRechnerTest, TheRateGridWritesEachEditAndDeletesAStageOfZeroYears)
{
    CZinssatz z;
    for (double satz : {3.5, 4.0})
    {
        // The record is reused, so it is emptied before the second stage is filled in.
        z.Blank();
        z.IDDarlehen = int(m_erstes);
        z.Dauer = 5;
        z.Zinssatz = satz;
        z.QuickInsert();
    }
    CTilgungssatz t;
    t.IDDarlehen = int(m_erstes);
    t.Dauer = 10;
    t.Prozent = 2;
    const unsigned stufe = t.QuickInsert();

    // A dialog with OK and a disabled Abbrechen carries the grid.
    CDialog d(IDD_EK_TEXT);
    // The dialog is created but not run, so the test can call the grid itself; it has to destroy
    // the window at the end.
    ASSERT_TRUE(d.CreateForRun(false));
    struct Fall
    {
        // Mode 0 edits interest stages, 1 repayment stages and 2 the yearly amounts. Row 0 is the
        // title, so row 2 is the second stage. A case without a text checks just the number of
        // rows.
        int mode;
        unsigned owner;
        int row, column;
        const char* text;
        const char* query;
        // A null pointer here means that the expected text contains the property's ID and is put
        // together in the loop.
        const char* expected;
    } faelle[] = {
        {0, m_erstes, 2, 1, "4,25", "SELECT GROUP_CONCAT(Dauer, ':', Zinssatz ORDER BY ID) FROM zinssatz", "5:3.50,5:4.25"},
        {1, m_erstes, 1, 0, "0", "SELECT COUNT(*) FROM tilgungssatz", "0"},
        {2, m_immobilie.ID, 1, 0, "2030", "SELECT CONCAT(Jahr, ':', IDParent) FROM vkosten", nullptr},
        {0, 999, 0, 0, nullptr, nullptr, nullptr},
    };
    CVKosten v;
    v.IDParent = m_immobilie.ID;
    // Stored with 2026; the edit in mode 2 must turn it into 2030 and keep the owner.
    v.Jahr = 2026;
    v.QuickInsert();
    for (const Fall& fall : faelle)
    {
        CGridZinssatz grid;
        // The control id depends on the mode. Each grid lives for one pass, so the two cases of
        // mode 0 do not meet.
        ASSERT_TRUE(grid.Create(CRect(0, 0, 300, 200), &d, 5000 + UINT(fall.mode)));
        grid.SetMode(fall.mode);
        grid.Load(fall.owner);
        if (!fall.text)
        {
            EXPECT_EQ(grid.GetRowCount(), 1) << "a loan without stages: the title row only";
            continue;
        }
        const int vorher = grid.GetRowCount();
        // Stands for the user finishing an edit in a cell. Column 0 holds the years, or the year
        // in mode 2, and column 1 the rate.
        grid.OnEndEditCell(fall.row, fall.column, fall.text);
        const std::string expected =
            fall.expected ? fall.expected : Format("2030:%u", m_immobilie.ID);
        EXPECT_EQ(value(fall.query), expected) << "mode " << fall.mode;
        // Zero years remove the stage, both from the grid and from the table; the ID kept in stufe
        // shows that it is the right one.
        if (fall.mode == 1)
        {
            EXPECT_EQ(grid.GetRowCount(), vorher - 1) << "the deleted stage is gone from the grid";
            EXPECT_EQ(value(Format("SELECT COUNT(*) FROM tilgungssatz WHERE ID=%u", stufe)), "0");
        }
    }
    EXPECT_EQ(TestScript::Text(d, IDOK).str(), "S&peichern") << "an accepted edit relabels OK";
    EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    d.DestroyWindow();
}

// Creates the repayment plan as a PDF, reads its text back and checks that the current directory
// is unchanged. A second run without a usable folder must end in one message and open nothing.
TEST_F(HypoRechnerTest, TheRepaymentPlanGoesToThePrivateFolderAndLeavesTheWorkingDirectory)
{
    const std::filesystem::path arbeitsverzeichnis = std::filesystem::current_path();
    std::string geoeffnet;
    // Takes the place of the desktop's viewer: it notes the path and reports success. The previous
    // handler is kept in vorher and put back at the end.
    const DesktopOpenHandler vorher = SetDesktopOpenHandler([&](const std::string& path) {
        geoeffnet = path;
        return true;
    });
    {
        // The private folder belongs to this inner block, so it is gone before the second part of
        // the test begins.
        pdftest::PrivateFolder ordner("tilgungsplan");
        run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
            TestScript::Click(f, IDC_HI_TILGUNGSPLAN);
            TestScript::Click(f, IDC_HI_SCHLIESSEN);
        });
        EXPECT_EQ(std::filesystem::path(geoeffnet).filename(), "Tilgungsplan.pdf");
        // A search from the back limited to position 0 finds the root just when the path begins
        // with it.
        EXPECT_EQ(geoeffnet.rfind(ordner.root, 0), 0u) << geoeffnet << " lies in the private folder";
        // The error output is merged in, so a failing conversion shows its reason in the messages
        // below.
        const std::string text = kvtest::runCommand("pdftotext '" + geoeffnet + "' - 2>&1");
        EXPECT_NE(text.find("Tilgungsplan Darlehen 1"), std::string::npos) << text;
        EXPECT_NE(text.find("Erste Bank"), std::string::npos) << text;
        EXPECT_NE(text.find("2003"), std::string::npos) << "a yearly row: " << text;
    }
    EXPECT_EQ(std::filesystem::current_path(), arbeitsverzeichnis);

    // Without a private folder: the message, nothing written or opened.
    geoeffnet.clear();
    setenv("XDG_RUNTIME_DIR", "/nonexistent/korvane-test", 1);
    setenv("TMPDIR", "/nonexistent/korvane-test", 1);
    // Called after both variables point to a folder that does not exist, so that the folder found
    // earlier is not used again.
    ResetPrivateTempDir();
    // Emptied, so that the count below covers just the second run.
    boxes.clear();
    run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
        TestScript::Click(f, IDC_HI_TILGUNGSPLAN);
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    unsetenv("TMPDIR");
    ResetPrivateTempDir();
    SetDesktopOpenHandler(vorher);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Konnte Temporärverzeichnis nicht ermitteln!");
    // The path was cleared before the second run, so a non-empty text would mean that a file was
    // opened all the same.
    EXPECT_TRUE(geoeffnet.empty());
}

// The rounding box must show and change the user's stored setting, and an equity that rounded
// loans cannot reach must end with the figure that was reached.
TEST_F(HypoRechnerTest, RoundingShowsTheStoredSettingAndAnUnreachableEquityEnds)
{
    // Stored before the calculator opens, since the box takes its state from there.
    CUserVal(CKvApp::GetCurrentUserID()).Set("IMMOASS Darlehen runden", 1);
    run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        EXPECT_TRUE(l.IsDlgButtonChecked(IDC_HL_RUNDEN)) << "the box shows the stored setting";
        // The first click switches the stored setting off; the second one, further down, switches
        // it on again for the rounding part.
        TestScript::Click(l, IDC_HL_RUNDEN);
        EXPECT_EQ(CUserVal(CKvApp::GetCurrentUserID()).GetZahl("IMMOASS Darlehen runden", -1), 0);

        // Loans rounded to whole thousands cannot give an equity between them: the loop ends
        // and shows the equity it reached.
        TestScript::Click(l, IDC_HL_RUNDEN);
        TestScript::Type(l, IDC_HL_EK, "50.500");
        TestScript::Focus(l, IDC_HL_MINDEST);
        EXPECT_NE(TestScript::Text(l, IDC_HL_EK).str(), "50.500,00");
        // The field must agree with the property's real equity and not repeat the typed 50.500,00.
        EXPECT_EQ(TestScript::Text(l, IDC_HL_EK).str(), CMoney(l.m_pImmobilie->Eigenkapital()).Str(2, true));
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
}

// Runs six cases against the same two bank conditions and the same loan: adding and cancelling,
// changing, stepping the years, and taking a condition over with and without a payout rate.
TEST_F(HypoRechnerTest, BankConditionsAreKeptUndoneOnCancelAndTakenOverIntoTheLoan)
{
    ASSERT_EQ(CDarlehenskondition().Exists(1), 1);
    struct Bedingung
    {
        // The condition of "Sparkasse" has the lower effective rate, 3.8 against 4.2, and is row 0
        // of the list in the cases below. The second has no bank name and a payout of 0.
        const char* bank;
        double auszahlung, nominal, effektiv;
        int laufzeit;
    } bedingungen[] = {{"Sparkasse", 98, 3.5, 3.8, 10}, {"", 0, 4.0, 4.2, 1}};
    for (const Bedingung& b : bedingungen)
    {
        CDarlehenskondition k;
        k.Kreditinstitut = b.bank;
        k.Auszahlung = b.auszahlung;
        k.NominalZinssatz = b.nominal;
        k.EffektivZinssatz = b.effektiv;
        k.Laufzeit = b.laufzeit;
        ASSERT_NE(k.QuickInsert(), 0u);
    }
    // Puts the stock into one text, by rising effective rate. At the start it reads
    // "Sparkasse:3.50:10,:4.00:1".
    const std::string bestand =
        "SELECT GROUP_CONCAT(Kreditinstitut, ':', NominalZinssatz, ':', Laufzeit ORDER BY EffektivZinssatz) "
        "FROM darlehenskonditionen";
    const std::string anfang = value(bestand);
    const auto markieren = [](CImmobilienDarlehenskonditionenEditDlg& d, int row) {
        // The old marks go first, because the helper wants exactly one row marked before it waits
        // for the take-over button.
        d.m_Liste.UnselectAll();
        d.m_Liste.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        KV_ASSERT_SOON(d.GetDlgItem(IDC_DK_UEBERNEHMEN)->IsWindowEnabled()) << "one condition marked";
    };
    struct Fall
    {
        const char* name;
        // aktion drives the dialog and has to close it, or the calculator's own script could not
        // go on.
        std::function<void(CImmobilienDarlehenskonditionenEditDlg&)> aktion;
        const char* konditionen; // nullptr: as at the start
        const char* disagio;
        const char* bank;
    } faelle[] = {
        {"added, cancelled before a field was left",
         [](CImmobilienDarlehenskonditionenEditDlg& d) {
             TestScript::Click(d, IDC_DK_HINZUFUEGEN);
             TestScript::Type(d, IDC_DK_KREDITINSTITUT, "Neue Bank");
             // The typed field was never left, so the cancel meets an addition that has not gone
             // through a field's store.
             TestScript::PressKey(d, VK_ESCAPE);
         },
         nullptr, "0.00", "Erste Bank"},
        {"added, cancelled after a field was left",
         [&](CImmobilienDarlehenskonditionenEditDlg& d) {
             TestScript::Click(d, IDC_DK_HINZUFUEGEN);
             TestScript::Type(d, IDC_DK_KREDITINSTITUT, "Neue Bank");
             TestScript::Focus(d, IDC_DK_AUSZAHLUNG);
             // Leaving the bank name has stored the new condition beside the two old ones;
             // Abbrechen must take this row away again.
             EXPECT_EQ(value("SELECT COUNT(*) FROM darlehenskonditionen"), "3") << "the row is there";
             TestScript::Click(d, IDCANCEL);
         },
         nullptr, "0.00", "Erste Bank"},
        {"changed, OK without taking over",
         [&](CImmobilienDarlehenskonditionenEditDlg& d) {
             markieren(d, 0);
             TestScript::Type(d, IDC_DK_NOMINAL, "3,6");
             // Leaving the nominal rate stores the change. OK then keeps it, while the loan stays
             // as it was because nothing was taken over.
             TestScript::Focus(d, IDC_DK_EFFEKTIV);
             TestScript::Click(d, IDOK);
         },
         "Sparkasse:3.60:10,:4.00:1", "0.00", "Erste Bank"},
        {"years stepped down to nothing",
         [&](CImmobilienDarlehenskonditionenEditDlg& d) {
             markieren(d, 1);
             // The second condition runs for 1 year, so one step down gives 0, which the field
             // shows as blank and the row stores as 0.
             TestScript::ClickSpinArrow(d, IDC_DK_LAUFZEIT_SPIN, false);
             EXPECT_EQ(TestScript::Text(d, IDC_DK_LAUFZEIT).str(), "");
             EXPECT_EQ(TestScript::Text(d, IDOK).str(), "S&peichern");
             TestScript::Click(d, IDOK);
         },
         "Sparkasse:3.60:10,:4.00:0", "0.00", "Erste Bank"},
        {"payout 98 taken over",
         [&](CImmobilienDarlehenskonditionenEditDlg& d) {
             markieren(d, 0);
             // A payout of 98 leaves 100 - 98 = 2 % disagio for the loan, and the bank's name goes
             // along with it.
             TestScript::Click(d, IDC_DK_UEBERNEHMEN);
         },
         "Sparkasse:3.60:10,:4.00:0", "2.00", "Sparkasse"},
        {"payout 0 taken over: no disagio, the bank name stays",
         [&](CImmobilienDarlehenskonditionenEditDlg& d) {
             markieren(d, 1);
             // A payout of 0 counts as not given: the disagio becomes 0 and not 100. The empty
             // bank name does not overwrite the one taken over in the case before.
             TestScript::Click(d, IDC_DK_UEBERNEHMEN);
         },
         "Sparkasse:3.60:10,:4.00:0", "0.00", "Sparkasse"},
    };
    // The cases share the tables, so the expected values carry earlier changes along: the 3.60 of
    // the third case and the 0 years of the fourth appear in those that follow. Changing the order
    // changes the expectations.
    for (const Fall& fall : faelle)
    {
        run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
            bool gesehen = false;
            TestScript::OnDialog(IDD_DARLEHENSKONDITIONEN, [&](CDialog& d) {
                gesehen = true;
                fall.aktion(dynamic_cast<CImmobilienDarlehenskonditionenEditDlg&>(d));
            });
            TestScript::Click(f, IDC_HI_KONDITION);
            // Without this check a dialog that never opened would pass the cases that expect no
            // change.
            EXPECT_TRUE(gesehen) << fall.name;
            TestScript::Click(f, IDC_HI_SCHLIESSEN);
        });
        EXPECT_EQ(value(bestand), fall.konditionen ? fall.konditionen : anfang) << fall.name;
        EXPECT_EQ(spalte(m_erstes, "DisagioProzent"), fall.disagio) << fall.name;
        EXPECT_EQ(spalte(m_erstes, "Kreditinstitut"), fall.bank) << fall.name;
    }
}

// Another desk works on the loan, on a connection of its own, after this desk read it: taking a
// bank condition over writes only the columns the condition sets, over what this desk read; a
// refusal or a deleted loan is told, nothing is brought back, and the loan holds the row as it is.
TEST_F(HypoRechnerTest, ATakenOverConditionKeepsAnotherDesksWorkOnTheLoan)
{
    // A connection of its own, so that the writes of the other desk do not run through this desk's
    // database object.
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    CDatenbank& zweite = arbeitsplatz.Datenbank();
    struct Fall
    {
        const char* name;
        // What the other desk does between this desk's read and the take-over.
        std::function<void(CDarlehen&)> anderer;
        const char* zeile;   // Sondertilgung:DisagioProzent:Kreditinstitut at the end; empty: gone
        double disagioHier;  // the loan's disagio here afterwards
        const char* meldung; // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk stored a special repayment",
         [](CDarlehen& b) {
             b.Sondertilgung = 5000;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "5000.00:2.00:Sparkasse", 2, nullptr},
        {"the other desk stored its own disagio",
         [](CDarlehen& b) {
             b.DisagioProzent = 7;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "0.00:7.00:Erste Bank", 7, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the loan", [](CDarlehen& b) { EXPECT_EQ(b.Delete(""), 1); }, "", 2,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // A new loan for each case, so that a change or a deletion in one does not reach the next.
        const unsigned id = darlehen("Erste Bank", 150000);
        CDarlehen hier;
        // Read before the other desk writes. From then on this copy is out of date, which is the
        // situation under test.
        ASSERT_EQ(hier.Seek(int(id)), 1);
        CDarlehen b;
        // Has to come before Seek, so that both the read and the later write use the second
        // connection.
        b.SetDatabase(&zweite);
        ASSERT_EQ(b.Seek(int(id)), 1);
        f.anderer(b);
        boxes.clear();
        CImmobilienDarlehenskonditionenEditDlg dlg(nullptr);
        dlg.m_Kondition.Kreditinstitut = "Sparkasse";
        // A payout of 98 means a disagio of 2, which collides with the 7 of the second case but
        // not with the special repayment of the first.
        dlg.m_Kondition.Auszahlung = 98;
        dlg.m_Kondition.NominalZinssatz = 3.5;
        dlg.m_Kondition.Laufzeit = 10;
        // Called directly on the loan; the dialog object is used without being opened.
        dlg.UebernehmenIn(hier);
        // MAX gives one row even when no loan matches, and IFNULL turns its NULL into an empty
        // text, so a deleted loan compares equal to "".
        EXPECT_EQ(value(Format("SELECT IFNULL(MAX(CONCAT_WS(':', Sondertilgung, DisagioProzent, Kreditinstitut)), "
                               "'') FROM darlehen WHERE ID=%u",
                               id)),
                  f.zeile);
        // After the refused write this desk's loan holds the other desk's 7. After the deletion it
        // keeps the 2 that was set here, though there is no row any more.
        EXPECT_DOUBLE_EQ(CMoney(hier.DisagioProzent).value, f.disagioHier);
        ASSERT_EQ(boxes.size(), f.meldung ? 1u : 0u) << ::testing::PrintToString(boxes);
        if (f.meldung)
        {
            // Compares just the beginning, so the rest of the message is free to differ.
            EXPECT_EQ(boxes[0].rfind(f.meldung, 0), 0u) << boxes[0];
        }
    }
}

// A value is typed and, without leaving the field first, another loan is picked in the list. The
// value must be stored with the loan it was typed for, although an equity rule may write the loans
// at the same moment.
TEST_F(HypoRechnerTest, AValueTypedInTheRepaymentPanelSurvivesAListClickUnderAnEquityRule)
{
    const unsigned zweites = darlehen("Zweite Bank", 20000);
    // The minimum equity of 10 % is written past the object, so the property is read again before
    // the calculator opens.
    exec(Format("UPDATE immobilien SET MindesteigenkapitalProzent=10 WHERE ID=%u", m_immobilie.ID));
    ASSERT_EQ(m_immobilie.Seek(int(m_immobilie.ID)), 1);
    run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        ASSERT_NE(dynamic_cast<CHypoTilgAnDlg*>(f.m_pTilgDlg.get()), nullptr);
        TestScript::Type(*f.m_pTilgDlg, IDC_TA_SONDERTILGPA, "5");
        l.m_Liste.UnselectAll();
        // Marks the second loan from code, with the typed value still waiting in the panel.
        l.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        KV_EXPECT_EQ_SOON(spalte(m_erstes, "SondertilgPa"), "5.00");
        // The form must have moved on to the second loan while the value went to the first.
        EXPECT_EQ(f.m_Darlehen.ID, zweites);
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
}

// Adds two years to the yearly amounts and deletes one of them, first answering Nein and then Ja.
TEST_F(HypoRechnerTest, TheYearlyAmountsGridAddsTheNextFreeYearAndDeletesOnlyWhenConfirmed)
{
    // The purchase date fixes the first year the grid offers: 15 March 2026 gives 2026.
    m_immobilie.Kauf = CDatum(20260315L);
    m_immobilie.QuickUpdate();
    const std::string jahre = Format("SELECT IFNULL(GROUP_CONCAT(Jahr ORDER BY Jahr), '') FROM vkosten WHERE IDParent=%u",
                                     m_immobilie.ID);
    run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
        EXPECT_EQ(f.m_Grid.GetRowCount(), 1) << "the title row only";
        TestScript::Click(f, IDC_HI_GRID_HINZU);
        TestScript::Click(f, IDC_HI_GRID_HINZU);
        EXPECT_EQ(value(jahre), "2026,2027") << "the purchase year, then the year after the last row";
        // The title row and the two years just added.
        EXPECT_EQ(f.m_Grid.GetRowCount(), 3);

        int antwort = IDNO;
        SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return antwort;
        });
        // Marks both columns of row 2. Row 0 is the title, so this is the second year, 2027.
        f.m_Grid.SetSelectedRange(2, 0, 2, 1);
        TestScript::Click(f, IDC_HI_GRID_LOESCHEN);
        EXPECT_EQ(value(jahre), "2026,2027") << "Nein keeps the row";
        antwort = IDYES;
        f.m_Grid.SetSelectedRange(2, 0, 2, 1);
        TestScript::Click(f, IDC_HI_GRID_LOESCHEN);
        EXPECT_EQ(value(jahre), "2026");
        EXPECT_EQ(f.m_Grid.GetRowCount(), 2);
        // One question for each of the two clicks, the refused one included.
        EXPECT_EQ(boxes.size(), 2u);
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
}

// Cuts the connection in the middle of a store. The user must be told once, the row must keep its
// old value, and the form must keep the typed text until a later store writes it.
TEST_F(HypoRechnerTest, ALostConnectionDuringAStoreIsToldOnceAndTheTypedTextIsStoredAtTheNextEvent)
{
    // Slows down just the update that carries this bank name. SLEEP holds it for 5 seconds, long
    // enough to be found running and cut; both branches return the name unchanged, so the trigger
    // alters no data.
    exec("CREATE TRIGGER langsame_bank BEFORE UPDATE ON darlehen FOR EACH ROW SET NEW.Kreditinstitut="
         "IF(NEW.Kreditinstitut='Abbruch Bank', IF(SLEEP(5)=0, NEW.Kreditinstitut, NEW.Kreditinstitut), "
         "NEW.Kreditinstitut)");
    run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
        TestScript::Type(f, IDC_HI_KREDITINSTITUT, "Abbruch Bank");
        {
            // Receives the id of the calculator's connection and the pattern of the slow
            // statement, so that no other connection or statement is hit.
            kvtest::ConnectionKiller killer(mysql_thread_id(m_db.GetMySQL()), "INFO LIKE 'UPDATE%Abbruch Bank%'");
            TestScript::Focus(f, IDC_HI_BRUTTO);
            EXPECT_TRUE(kvtest::waitFor([&] { return !boxes.empty(); }));
            // Waits for the helper to finish before the checks and the next statements use the
            // database.
            killer.join();
        }
        // The loss must not be told a second time.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        ASSERT_EQ(boxes.size(), 1u) << "told once";
        EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
        // The cut update left nothing behind: the row still has the old name, while the form has
        // the new one.
        EXPECT_EQ(spalte(m_erstes, "Kreditinstitut"), "Erste Bank");
        EXPECT_EQ(TestScript::Text(f, IDC_HI_KREDITINSTITUT).str(), "Abbruch Bank") << "the form keeps the text";

        // Removed first, or the next store of this name would sleep for 5 seconds again.
        exec("DROP TRIGGER langsame_bank");
        // A different field is changed on purpose. Leaving it must also write the bank name that
        // was not stored before.
        TestScript::Type(f, IDC_HI_BRUTTO, "140.000");
        TestScript::Focus(f, IDC_HI_ZINSNF);
        EXPECT_TRUE(kvtest::waitFor([&] { return spalte(m_erstes, "Kreditinstitut") == "Abbruch Bank"; }))
            << "the next store writes it";
        EXPECT_EQ(spalte(m_erstes, "Brutto"), "140000.00");
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
}

// Types three loan conditions as gast and as chefin. The loan takes them from both, but the
// company's defaults change just for chefin.
TEST_F(HypoRechnerTest, TheCompanyDefaultsOfTheLoanFormAreWrittenOnlyWithTheMaximumRights)
{
    struct Fall
    {
        const char* nutzer;
        // The three expected defaults. For gast they equal the fallbacks given to GetBetrag and
        // GetZahl below, meaning that nothing was stored.
        const char* zinsNf;
        const char* nominal;
        int festschreibung;
    } faelle[] = {{"gast", "4,5", "0", 0}, {"chefin", "6,5", "4,25", 12}};
    // gast has to come first: after chefin's pass the defaults exist, and the fallbacks would no
    // longer show that gast wrote none.
    for (const Fall& fall : faelle)
    {
        ASSERT_TRUE(CKvApp::SetUser(fall.nutzer));
        run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& f) {
            const struct
            {
                int feld;
                const char* text;
            } eingaben[] = {{IDC_HI_ZINSNF, "6,5"}, {IDC_HI_NOMINAL, "4,25"}, {IDC_HI_FESTSCHREIBUNG, "12"}};
            for (const auto& e : eingaben)
            {
                TestScript::Type(f, e.feld, e.text);
                // Leaving the field is what stores it. The gross amount is not among the typed
                // fields, so it can serve as the target each time.
                TestScript::Focus(f, IDC_HI_BRUTTO);
            }
            EXPECT_TRUE(kvtest::waitFor([&] { return spalte(m_erstes, "Festschreibung") == "12"; }))
                << fall.nutzer << ": the loan takes the typed values in any case";
            EXPECT_EQ(spalte(m_erstes, "ZinsNfProzent"), "6.50") << fall.nutzer;
            TestScript::Click(f, IDC_HI_SCHLIESSEN);
        });
        CGlobal firma;
        // The expected text is converted by CMoney as well, so "6,5" is compared as the number
        // 6.5.
        EXPECT_DOUBLE_EQ(firma.GetBetrag("IMMOASS Default Zins nach Festschreibung", 4.5).value, CMoney(fall.zinsNf).value)
            << fall.nutzer;
        EXPECT_DOUBLE_EQ(firma.GetBetrag("IMMOASS Default Nominalzinsatz", 0.0).value, CMoney(fall.nominal).value)
            << fall.nutzer;
        EXPECT_EQ(firma.GetZahl("IMMOASS Default Festschreibung", 0), fall.festschreibung) << fall.nutzer;
    }
}


// Assigns this property's loans, their rate stages and the financing text to marked properties. An
// unmarked one must keep its loans, and the source must stay as it was.
TEST_F(HypoRechnerTest, TheFinancingGoesToTheMarkedPropertiesOnlyWithTheirOwnEquity)
{
    // Each target reloads its costs and rents; their tables exist in the program from its start.
    ASSERT_EQ(CWerbungskosten().Exists(1), 1);
    ASSERT_EQ(CMietJahr().Exists(1), 1);
    CZinssatz stufe;
    // The source's single rate stage hangs on its first loan; its copy at the target is recognised
    // by the rate of 3.5.
    stufe.IDDarlehen = int(m_erstes);
    stufe.Dauer = 5;
    stufe.Zinssatz = 3.5;
    ASSERT_NE(stufe.QuickInsert(), 0u);
    const unsigned zweites = darlehen("Zweite Bank", 20000);
    m_immobilie.FinanzText = "Hinweis zur Finanzierung";
    ASSERT_TRUE(m_immobilie.QuickUpdate());
    // Creates a property with one loan of 100,000 and one rate stage of 6 %, so that what is
    // replaced can be told from what is copied.
    const auto objekt = [](const char* name, double neubau, const char* bank) {
        CImmobilie i;
        i.Bezeichnung = name;
        i.KpGrund = 20000;
        i.KpNeubau = neubau;
        const unsigned id = i.QuickInsert();
        CDarlehen d;
        d.IDImmobilie = int(id);
        d.Kreditinstitut = bank;
        d.Brutto = 100000;
        const unsigned alt = d.QuickInsert();
        CZinssatz z;
        z.IDDarlehen = int(alt);
        z.Zinssatz = 6;
        z.QuickInsert();
        return id;
    };
    // The target costs 300,000 and the source 200,000, so copying the loans unchanged would raise
    // the target's equity by the difference.
    const unsigned ziel = objekt("Ziel", 280000, "Alte Bank");
    const unsigned fremd = objekt("Fremd", 180000, "Fremde Bank");
    // Reads a property with its costs, rents and loans, which are loaded before its equity is
    // asked for.
    const auto geladen = [](unsigned id) {
        CImmobilie i;
        EXPECT_TRUE(i.Seek(int(id)));
        i.SetWerbungskosten();
        i.SetMieteinnahmen();
        i.SetDarlehen();
        return i;
    };
    // Measured before any assignment, as the figure the target has to reach at the end.
    const double eigenkapital = geladen(m_immobilie.ID).Eigenkapital().value;
    const std::string quelleVorher = value(
        Format("SELECT GROUP_CONCAT(Kreditinstitut, ':', Brutto ORDER BY ID) FROM darlehen WHERE IDImmobilie=%u",
               m_immobilie.ID));

    const auto banken = [this](unsigned id) {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(Kreditinstitut ORDER BY ID), '') FROM darlehen "
                            "WHERE IDImmobilie=%u",
                            id));
    };
    // Finds the stages through their loans, so a stage whose loan has been deleted does not
    // appear.
    const auto stufen = [this](unsigned id) {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(z.Zinssatz ORDER BY z.ID), '') FROM zinssatz z "
                            "JOIN darlehen d ON d.ID=z.IDDarlehen WHERE d.IDImmobilie=%u",
                            id));
    };
    struct Fall
    {
        const char* name;
        bool ok; // OK in the selection, else Abbrechen
        // The names to mark in the selection. The source itself may be among them and must come
        // through unchanged.
        std::vector<std::string> marken;
        const char* zielBanken;
        const char* zielStufen;
    } const faelle[] = {
        {"Abbrechen assigns nothing", false, {"Ziel"}, "Alte Bank", "6.00"},
        {"only the property itself changes nothing", true, {"Parkstraße"}, "Alte Bank", "6.00"},
        {"the marked property takes the loans with their stages", true, {"Ziel", "Parkstraße"},
         "Erste Bank,Zweite Bank", "3.50"},
    };
    // The first two cases must leave the target as it is, because the third relies on "Alte Bank"
    // and its 6 % stage still being there to be replaced.
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        bool gefragt = false;
        TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& d) {
            gefragt = true;
            EXPECT_EQ(TestScript::Text(d, IDC_IMMOSEL_TITEL).str(),
                      "Folgenden Objekten die vorgegebene Finanzierung zuweisen");
            auto& auswahl = dynamic_cast<CImmobilienSelectDlg&>(d);
            // Clears whatever the list has marked on opening, then marks the rows whose first
            // column carries one of the wanted names.
            auswahl.m_Liste.UnselectAll();
            for (int r = 0; r < auswahl.m_Liste.GetCount(); ++r)
                for (const std::string& name : f.marken)
                    if (auswahl.m_Liste.GetCellText(r, 0) == name)
                        auswahl.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(d, f.ok ? IDOK : IDCANCEL);
        });
        run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& form) {
            TestScript::Click(l, IDC_HL_ZUWEISEN);
            TestScript::Click(form, IDC_HI_SCHLIESSEN);
        });
        // Proves that the selection came up, which matters most for the two cases that expect no
        // change.
        EXPECT_TRUE(gefragt);
        EXPECT_EQ(banken(ziel), f.zielBanken);
        EXPECT_EQ(stufen(ziel), f.zielStufen);
        EXPECT_EQ(banken(fremd), "Fremde Bank") << "an unmarked property keeps its loans";
        EXPECT_EQ(stufen(fremd), "6.00");
        EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Kreditinstitut, ':', Brutto ORDER BY ID) FROM darlehen "
                               "WHERE IDImmobilie=%u",
                               m_immobilie.ID)),
                  quelleVorher);
    }
    EXPECT_EQ(value(Format("SELECT FinanzText FROM immobilien WHERE ID=%u", ziel)), "Hinweis zur Finanzierung");
    // Counts over both of the source's loans: the copy must neither move the stage away nor add a
    // second one here.
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM zinssatz WHERE IDDarlehen IN (%u, %u)", m_erstes, zweites)), "1")
        << "the source keeps its own stage";
    // The larger price of the target is taken up by its first loan: its equity is the source's.
    EXPECT_NEAR(geladen(ziel).Eigenkapital().value, eigenkapital, 0.01);
}

// Builds a property whose equity moves with each write of a loan, so the adjustment can never
// finish by itself, and checks that it stops at its limit with consistent figures.
TEST_F(HypoRechnerTest, AnEquityThatNeverSettlesEndsAfterABoundedNumberOfPasses)
{
    // Every write of a loan adds a cost row a little larger than the rounding step, so the loan
    // rounded to thousands changes and is written again on every pass, and the equity reached
    // differs each time and never meets the target. (A store writes only a changed amount: a
    // cost below the step would let it settle, one of whole thousands would meet the target.)
    ASSERT_EQ(CWerbungskosten().Exists(1), 1);
    ASSERT_EQ(CMietJahr().Exists(1), 1);
    // The AFTER UPDATE trigger leaves one row per written loan, which also makes the number of
    // writes countable afterwards.
    exec(Format("CREATE TRIGGER darlehen_kostet AFTER UPDATE ON darlehen FOR EACH ROW "
                "INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) "
                "VALUES (NEW.IDImmobilie, 2024, 'Durchlauf', 1001)"));
    CUserVal(CKvApp::GetCurrentUserID()).Set("IMMOASS Darlehen runden", 1);
    run([&](CHypoRechnerDlg&, CHypoListDlg& l, CHypoInputDlg& f) {
        TestScript::Type(l, IDC_HL_EK, "70.500");
        TestScript::Focus(l, IDC_HL_MINDEST);
        EXPECT_EQ(TestScript::Text(l, IDC_HL_EK).str(), CMoney(l.m_pImmobilie->Eigenkapital()).Str(2, true))
            << "the figures reached are shown";
        TestScript::Click(f, IDC_HI_SCHLIESSEN);
    });
    const int writes = std::stoi(value("SELECT COUNT(*) FROM werbungskosten WHERE Bezeichnung='Durchlauf'"));
    // A small count would mean that the adjustment settled early and that the limit was never put
    // to the test.
    EXPECT_GT(writes, 50) << "the equity really did not settle";
    // Allows up to three loan writes for each permitted pass.
    EXPECT_LE(writes, 3 * CHypoListDlg::kMaxDurchlaeufe);
}

// Plays sequences of calculating, changing the buyer, selecting objects and setting the company
// switch, and checks for each selection whether the question appears and what AskTakeOver returns.
TEST_F(HypoRechnerTest, TheTakeOverQuestionIsAskedOncePerCalculationAndOnlyWhenTheSwitchSaysSo)
{
    enum Art
    {
        Rechnen,  // a calculation shown for the current object
        Erwerber, // the view shows the buyer with this address id
        Waehlen,  // the object with this id is selected
        Schalter, // the company switch is set to this value
    };
    struct Schritt
    {
        // One step of a sequence. The fields after wert matter just for Waehlen, and their
        // defaults describe a selection without a question and without a take-over.
        Art art;
        unsigned wert = 0;
        int antwort = 0;        // Waehlen: 0 = no question expected, else IDOK or IDCANCEL
        bool haken = false;     // tick "Diese Frage nicht mehr stellen" before answering
        bool uebernehmen = false; // Waehlen: the expected result
    };
    struct Fall
    {
        const char* name;
        const char* benutzer;
        std::vector<Schritt> schritte;
        int schalterDanach; // -1: the key was never written
    } const faelle[] = {
        {"no calculation never asks", "chefin", {{Waehlen, 2}, {Waehlen, 3}}, -1},
        {"calculated A, B asks; after Nein, C does not",
         "chefin",
         {{Rechnen}, {Waehlen, 2, IDCANCEL}, {Waehlen, 3}},
         -1},
        {"the same object again does not ask and keeps the calculation",
         "chefin",
         {{Rechnen}, {Waehlen, 1}, {Waehlen, 2, IDOK, false, true}},
         -1},
        {"ticked and Ja takes over once, then never asks until the switch is 1",
         "chefin",
         {{Rechnen},
          {Waehlen, 2, IDOK, true, true},
          {Rechnen},
          {Waehlen, 3},
          {Schalter, 1},
          {Waehlen, 3, IDOK, false, true}},
         1},
        {"another buyer between calculation and change", "chefin", {{Rechnen}, {Erwerber, 8}, {Waehlen, 2}}, -1},
        {"a user without the maximum rights is asked but cannot change the switch",
         "gast",
         {{Rechnen}, {Waehlen, 2, IDOK, true, true}, {Rechnen}, {Waehlen, 3, IDCANCEL}},
         -1},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // With the key removed, a case begins in the state where the question is allowed, and a
        // later check can tell whether the key was written.
        exec("DELETE FROM global WHERE Wert='IMMOASS Finanzierungskonditionen übernehmen'");
        ASSERT_TRUE(CKvApp::SetUser(f.benutzer));
        CFinanzierungUebernahme u;
        // All cases start with buyer 7 and object 1, so selecting object 1 again counts as no
        // change.
        u.ResetForObject(7);
        u.SetCurrentObject(1);
        for (const Schritt& s : f.schritte)
        {
            switch (s.art)
            {
            case Rechnen:
                u.SetCalculated();
                break;
            case Erwerber:
                // Another buyer makes an earlier calculation void: the following selection expects
                // no question.
                u.ResetForObject(int(s.wert));
                break;
            case Schalter:
                // Written for owner 0, the company's own entry, which is also the one read at the
                // end of the case.
                CGlobal(0).Set(CImmobilienDarlehenCopyDlg::kFragen, int(s.wert));
                break;
            case Waehlen: {
                bool gefragt = false;
                // Without an expected question no script is registered, and gefragt stays false.
                if (s.antwort)
                    TestScript::OnDialog(IDD_DARLEHEN_COPY, [&](CDialog& d) {
                        gefragt = true;
                        EXPECT_EQ(d.GetWx()->GetLabel(), "korvane Service");
                        CWnd* box = d.GetDlgItem(IDC_DC_NICHT_FRAGEN);
                        EXPECT_EQ(box->IsWindowEnabled(), std::string(f.benutzer) == "chefin");
                        // gast finds the box locked, so haken has no effect there. This is why the
                        // question comes again after the next calculation in that case.
                        if (s.haken && box->IsWindowEnabled())
                            TestScript::Click(d, IDC_DC_NICHT_FRAGEN);
                        TestScript::Click(d, s.antwort);
                    });
                // A question answered with Abbrechen and no question at all both return false;
                // gefragt, checked next, tells them apart.
                EXPECT_EQ(u.AskTakeOver(s.wert), s.uebernehmen) << "object " << s.wert;
                EXPECT_EQ(gefragt, s.antwort != 0) << "object " << s.wert;
                break;
            }
            }
        }
        const std::string schalter =
            value("SELECT Zahl FROM global WHERE Wert='IMMOASS Finanzierungskonditionen übernehmen' AND IDOwner=0");
        // A key that was never written yields no row and therefore an empty text, which the table
        // states as -1.
        EXPECT_EQ(schalter, f.schalterDanach < 0 ? "" : std::to_string(f.schalterDanach));
    }
}

// While the form is open another desk changes the same loan or the property. Different columns
// must both survive. For the same column, or a deleted loan, the other desk wins and one message
// appears here.
TEST_F(HypoRechnerTest, TheFormAndItsPanelStoreOnlyWhatThisDeskTypedOverAnotherDesksWork)
{
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    CDatenbank& zweite = arbeitsplatz.Datenbank();
    struct Fall
    {
        const char* name;
        std::function<void(CDarlehen&, CImmobilie&)> anderer; // the other desk, on its own connection
        // Chooses where this desk types: the repayment rate becomes 3, or the bank name becomes
        // "Sparkasse".
        bool panel;          // typed into the repayment panel's rate, else the form's bank name
        const char* zeile;   // Kreditinstitut:SondertilgPa:TilgungProzent at the end; empty: gone
        const char* objekt;  // the property's name at the end
        const char* meldung; // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk stored a panel field and the property's name",
         [](CDarlehen& b, CImmobilie& p) {
             b.SondertilgPa = 5;
             EXPECT_EQ(b.UpdateChanged(), 1);
             p.Bezeichnung = "Parkallee";
             EXPECT_EQ(p.UpdateChanged(), 1);
         },
         false, "Sparkasse:5.00:2.00", "Parkallee", nullptr},
        {"the other desk stored the bank while the panel is typed into",
         [](CDarlehen& b, CImmobilie&) {
             b.Kreditinstitut = "Volksbank";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         true, "Volksbank:0.00:3.00", "Parkstraße", nullptr},
        {"the other desk stored the same field",
         [](CDarlehen& b, CImmobilie&) {
             b.Kreditinstitut = "Volksbank";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         false, "Volksbank:0.00:2.00", "Parkstraße",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the loan", [](CDarlehen& b, CImmobilie&) { EXPECT_EQ(b.Delete(""), 1); }, false,
         "", "Parkstraße", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Each case gets a new loan and the property's original name back, and the reload brings
        // m_immobilie in line with both statements.
        exec(Format("DELETE FROM darlehen WHERE IDImmobilie=%u", m_immobilie.ID));
        exec(Format("UPDATE immobilien SET Bezeichnung='Parkstraße' WHERE ID=%u", m_immobilie.ID));
        ASSERT_EQ(m_immobilie.Seek(int(m_immobilie.ID)), 1);
        const unsigned id = darlehen("Erste Bank", 150000);
        // Reads the three watched columns as one text; a deleted loan gives an empty one.
        const auto zeile = [&] {
            return value(Format("SELECT IFNULL(MAX(CONCAT_WS(':', Kreditinstitut, SondertilgPa, TilgungProzent)), "
                                "'') FROM darlehen WHERE ID=%u",
                                id));
        };
        boxes.clear();
        run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& form) {
            // The form must have read the loan before the other desk writes, or it would already
            // start from the new values and there would be no conflict.
            KV_ASSERT_EQ_SOON(form.m_Darlehen.ID, id);
            ASSERT_NE(dynamic_cast<CHypoTilgAnDlg*>(form.m_pTilgDlg.get()), nullptr);
            CDarlehen b;
            // The loan and the property of the other desk both use the second connection, set
            // before they are read.
            b.SetDatabase(&zweite);
            ASSERT_EQ(b.Seek(int(id)), 1);
            CImmobilie p;
            p.SetDatabase(&zweite);
            ASSERT_EQ(p.Seek(int(m_immobilie.ID)), 1);
            f.anderer(b, p);
            if (f.panel)
                TestScript::Type(*form.m_pTilgDlg, IDC_TA_TILGUNG, "3");
            else
                TestScript::Type(form, IDC_HI_KREDITINSTITUT, "Sparkasse");
            // Leaving the field stores it; then another of the form's fields is left, too.
            TestScript::Click(form, IDC_HI_BRUTTO);
            const size_t gemeldet = f.meldung ? 1 : 0;
            // Waits for the row and the number of messages together, since the store and its
            // message follow the change of focus.
            KV_EXPECT_SOON(zeile() == f.zeile && boxes.size() == gemeldet) << zeile();
            // Leaving one more field stores again. After a refusal this must neither repeat the
            // message nor write the refused value.
            TestScript::Click(form, IDC_HI_NOMINAL);
            // True just for the refused case that still has a row: the form must now show the
            // other desk's bank name.
            if (f.meldung && *f.zeile)
            {
                KV_EXPECT_EQ_SOON(std::string(TestScript::Text(form, IDC_HI_KREDITINSTITUT)), "Volksbank");
            }
            TestScript::Click(form, IDC_HI_SCHLIESSEN);
        });
        // Checked again after closing, because a late store on the way out could still overwrite
        // the other desk's work.
        EXPECT_EQ(zeile(), f.zeile);
        EXPECT_EQ(value(Format("SELECT Bezeichnung FROM immobilien WHERE ID=%u", m_immobilie.ID)), f.objekt);
        ASSERT_EQ(boxes.size(), f.meldung ? 1u : 0u) << ::testing::PrintToString(boxes);
        if (f.meldung)
        {
            EXPECT_EQ(boxes[0].rfind(f.meldung, 0), 0u) << boxes[0];
        }
    }
}

// The view's record first holds one property and then takes over the row of another from the list.
// A store from the form must write neither the first property's leftover value nor old values over
// another desk's changes.
TEST_F(HypoRechnerTest, TheFormStoresOverThePropertyAsTheListReadItWhenTheViewTookItsRowOver)
{
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    const unsigned id = m_immobilie.ID;
    exec(Format("UPDATE immobilien SET Finanzierung='F-Park' WHERE ID=%u", id));
    // The view showed another property before; the row copy leaves that one's Finanzierung in
    // the view's record.
    CImmobilie vorher;
    vorher.Bezeichnung = "Nebenhaus";
    vorher.Finanzierung = "F-Neben";
    const unsigned idVorher = vorher.QuickInsert();
    ASSERT_NE(idVorher, 0u);
    // From here m_immobilie carries "F-Neben", the value that must not reach the other property.
    ASSERT_EQ(m_immobilie.Seek(int(idVorher)), 1);
    // The list reads the property's row and the view takes it over, as a click on the row does.
    CImmobilie zeile;
    ASSERT_EQ(zeile.Seek(int(id)), 1);
    // Assigns from a pointer to the list's row, which is the way of copying under test, and not
    // from a freshly read record.
    m_immobilie = &zeile;
    ASSERT_EQ(m_immobilie.ID, id);
    // Then another desk renames the property and changes its land price.
    CImmobilie p;
    // The other desk reads the property over its own connection, after this desk's copy was made,
    // and then changes the name and the land price.
    ASSERT_TRUE(arbeitsplatz.Lesen(p, id));
    p.Bezeichnung = "Parkallee";
    p.KpGrund = 25000;
    ASSERT_EQ(p.UpdateChanged(), 1);
    boxes.clear();
    run([&](CHypoRechnerDlg&, CHypoListDlg&, CHypoInputDlg& form) {
        KV_ASSERT_EQ_SOON(form.m_Darlehen.ID, m_erstes);
        TestScript::Type(form, IDC_HI_KREDITINSTITUT, "Sparkasse");
        // Leaving the field stores the loan and the property.
        TestScript::Click(form, IDC_HI_BRUTTO);
        KV_EXPECT_SOON(spalte(m_erstes, "Kreditinstitut") == "Sparkasse");
        TestScript::Click(form, IDC_HI_SCHLIESSEN);
    });
    EXPECT_EQ(spalte(m_erstes, "Kreditinstitut"), "Sparkasse");
    // The name and the price are the other desk's and Finanzierung is the property's own. Old
    // values from here would show as "Parkstraße" or 20000.00, the leftover as "F-Neben".
    EXPECT_EQ(value(Format("SELECT CONCAT_WS(':', Bezeichnung, KpGrund, Finanzierung) FROM immobilien WHERE ID=%u", id)),
              "Parkallee:25000.00:F-Park");
    // The property shown before must not have been written either.
    EXPECT_EQ(value(Format("SELECT CONCAT_WS(':', Bezeichnung, Finanzierung) FROM immobilien WHERE ID=%u", idVorher)),
              "Nebenhaus:F-Neben");
    // Nothing collided, since this desk changed just the loan's bank name, so no message may
    // appear.
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}
