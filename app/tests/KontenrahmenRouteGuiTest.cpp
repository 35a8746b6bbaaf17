// The chart of accounts editor reached from the program: Module, Finanzbuchhaltung, then the
// start page's "Kontenrahmen bearbeiten..." or the booking entry's "Kontenrahmen...".
#include "core/Datenstamm.h"
#include "fibu/BuchenRes.h"
#include "fibu/FibuView.h"
#include "fibu/KontenBuchen.h"
#include "fibu/KontenrahmenRes.h"
#include "fibu/Kontoauszug.h"
#include "fibu/KontoEigenschaften.h"
#include "fibu/PageKontoUmziehen.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/XlsSchreiber.h"
#include "platform/afx/FileDialog.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/notebook.h>
#include <wx/window.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Shared steps of the tests below. A test calls openFibu() for a known chart, keeps konten() as a
// snapshot, works the editor inside imEditor() and then compares the database with the snapshot or
// with literal values. The checks read the tables through SQL, so they see what was really stored
// and not only what the controls show.
class KontenrahmenRoute : public KorvdeskApp
{
  protected:
    void TearDown() override
    {
        // The program is stopped before its static state is reset. The current user and the rights
        // cache are set through static calls, so what one test leaves there would otherwise still
        // hold for the next one.
        stop();
        CKvApp::SetUser("");
        CElementRights::ClearCache();
        KorvdeskApp::TearDown();
    }
    // Starts the program on a data set with four accounts, 4400 and 1200 booked.
    CFibuView* openFibu()
    {
        // Both answers have to be arranged before start(), because the dialogs they deal with come
        // up while the program is starting.
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        CDatenstamm d;
        d.DatabaseName = m_datenstamm.c_str();
        d.CompanyName = "Prüf GmbH";
        d.City = "Köln";
        d.QuickInsert();
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FINANZBUCHHALTUNG, 0), 0);
        CFibuView* view = openedView<CFibuView>(m_app->m_pFibuTemplate);
        if (view)
        {
            // Only 4400 and 1200 get a booking; 4410 and 1000 stay unbooked. The list filter for
            // booked accounts depends on this difference, and so does the expected first list of
            // 1200 and 4400.
            fibutest::konto("4400", "Wareneingang");
            fibutest::konto("4410", "Wareneingang neu");
            fibutest::konto("1200", "Bank");
            fibutest::konto("1000", "Kasse");
            fibutest::buchen("4400", "1200", 100, 0, "05.01.2026");
        }
        // Null when the program did not start or the view did not open; callers assert on it
        // before they go on.
        return view;
    }
    // The tables of the data set live in a database of their own, so statements name it
    // explicitly. A table written without this prefix, such as autokorrektur, is looked up in the
    // connection's default database.
    std::string db(const char* table) const { return "`" + m_datenstammDb + "`." + table; }
    // Every column of every account, to compare the chart before and after.
    std::string konten()
    {
        // CONCAT_WS leaves out NULL arguments, so a NULL column would shift the ones after it and
        // different rows could read alike. The inner IFNULL keeps its place with '-'. The outer
        // one turns the NULL that GROUP_CONCAT yields for an empty table into an empty string.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',ID,Konto,Bezeichnung,Art,IFNULL(Schluessel,'-'),"
                     "IFNULL(Prozent,'-'),IFNULL(IDAdr,'-'),IFNULL(Erfassungsdatum,'-'),IFNULL(LastChange,'-'),"
                     "IFNULL(ASchluessel,'-')) ORDER BY ID SEPARATOR ';'),'') FROM " +
                     db("konto"));
    }
    // The chart as "Konto|Bezeichnung|Art" by number.
    std::string kontenrahmen()
    {
        // Leaves out the ID and the dates, which a test cannot know beforehand, so the result can
        // be compared with a literal.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',Konto,Bezeichnung,Art) ORDER BY Konto SEPARATOR "
                     "';'),'') FROM " +
                     db("konto"));
    }
    std::string anzahl(const char* nummer)
    {
        return value("SELECT COUNT(*) FROM " + db("konto") + " WHERE Konto='" + nummer + "'");
    }
    // An entered line, and with mitBuchung its booking, on the two accounts as they stand.
    static void zeile(const char* konto, const char* gegen, bool mitBuchung)
    {
        // The ASSERT macros return from this helper only; a failed insert is reported, but the
        // calling test carries on.
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = gegen;
        z.Betrag = 10;
        z.Datum = CString("05.01.2026");
        z.Periode = 1;
        ASSERT_NE(z.QuickInsert(), 0u);
        if (!mitBuchung)
            return;
        CBuchung b;
        b.Konto = konto;
        b.Gegenkonto = gegen;
        b.Betrag = 10;
        b.Datum = CString("05.01.2026");
        b.Periode = 1;
        ASSERT_NE(b.QuickInsert(), 0u);
    }
    // The column may be any SQL expression: "Art" gives the stored value, a comparison gives "1"
    // or "0". Several rows with the number would come back separated by commas. A missing account
    // and a NULL value both read as an empty string.
    std::string konto(const char* nummer, const char* column)
    {
        return value(std::string("SELECT IFNULL(GROUP_CONCAT(") + column + " ORDER BY ID),'') FROM " + db("konto") +
                     " WHERE Konto='" + nummer + "'");
    }
    // Runs the action in the editor opened from the start page; the action closes it.
    void imEditor(CFibuView& view, std::function<void(CKontoEigenschaften&, CPageKonto&)> action)
    {
        // The handler is registered before the click, since the sheet is worked while the click is
        // still running. The flag catches the case that no sheet came up, in which the checks
        // inside the action would be skipped without a failure.
        bool opened = false;
        TestScript::OnDialog<CKontoEigenschaften>([&](CKontoEigenschaften& sheet) {
            opened = true;
            action(sheet, sheet.m_PageKonto);
        });
        TestScript::Click(view, IDC_FIBU_KONTENRAHMEN);
        EXPECT_TRUE(opened);
    }
    // The numbers in the order of the rows, so a comparison checks the sorting as well as the
    // content.
    static std::vector<std::string> liste(CPageKonto& page)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < page.m_Liste.GetCount(); ++i)
            rows.push_back(page.m_Liste.GetCellText(i, 0));
        return rows;
    }
    // Gives -1 for an account that is not listed, which includes an unbooked one as long as the
    // list is limited to booked accounts.
    static int zeile(CPageKonto& page, const char* nummer)
    {
        for (int i = 0; i < page.m_Liste.GetCount(); ++i)
            if (page.m_Liste.GetCellText(i, 0) == nummer)
                return i;
        return -1;
    }
    // Selects the row and then waits until the number field shows the account. The fields may
    // follow the selection with a delay, and typing before that could still meet the account
    // selected earlier.
    static void waehlen(CPageKonto& page, const char* nummer)
    {
        const int row = zeile(page, nummer);
        ASSERT_GE(row, 0) << nummer;
        page.m_Liste.SelectRow(row);
        KV_ASSERT_EQ_SOON(text(page, IDC_PAGE_KONTO_KONTO), CString(nummer));
    }
    // The control must exist, as the pointer is used without a test. Where a control is expected
    // to be missing, as with ID_APPLY_NOW, GetDlgItem is asked directly.
    static bool enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static CString text(CWnd& page, int id) { return TestScript::Text(page, id); }
};
} // namespace

TEST_F(KontenrahmenRoute, ANewAccountIsStoredWhenItsNumberIsLeftAndOnlyBookedAccountsAreListed)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string vorher = konten();
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Kontenrahmen Bearbeiten"));
        // The page count and the tab titles are read from the wxWidgets control behind the sheet,
        // so the cast has to succeed before anything is asked of it.
        auto* book = dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->GetPageCount(), 2u);
        EXPECT_EQ(book->GetPageText(0), wxString("Alle Konten"));
        EXPECT_EQ(book->GetPageText(1), wxString("Autokorrektur"));
        // Cancel is enabled only once there is a change to take back. The tests use its state as
        // the sign of whether the editor has recorded something.
        EXPECT_FALSE(enabled(sheet, IDCANCEL));
        EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
        EXPECT_EQ(liste(page), (std::vector<std::string>{"1200", "4400"}));
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_KONTO));

        // A new entry opens the number field, while Delete stays off because no row is stored yet.
        // An Art of -1 means that no class is chosen.
        TestScript::Click(page, IDC_PAGE_KONTO_HINZUFUEGEN);
        EXPECT_TRUE(enabled(page, IDC_PAGE_KONTO_KONTO));
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_LOESCHEN));
        EXPECT_EQ(page.m_ctrlKontenart.GetArt(), -1);
        TestScript::Type(page, IDC_PAGE_KONTO_KONTO, "4990");
        // No class chosen: the number's class, and the user is told.
        TestScript::OnMessageBox(IDOK, "Für das Konto 4990 war keine Art des Kontos gewählt; es gehört jetzt zu "
                                       "\"Klasse 4, Betriebliche Aufwendungen\".");
        // Moving the focus away from the number is what stores the account. The message comes up
        // during this call, so its answer had to be scripted before it.
        TestScript::Focus(page, IDC_PAGE_KONTO_BEZEICHNUNG);
        EXPECT_EQ(anzahl("4990"), "1");
        // The class follows from the first digit: 4990 gives 4.
        EXPECT_EQ(konto("4990", "Art"), "4");
        // The expression is 1 only if both dates are today's; one wrong date makes it 0.
        EXPECT_EQ(konto("4990", "Erfassungsdatum=CURDATE() AND LastChange=CURDATE()"), "1");
        EXPECT_TRUE(enabled(sheet, IDCANCEL));
        EXPECT_EQ(text(sheet, IDOK), CString("S&peichern"));
        // Unbooked, so gone from the list; the fields go with it.
        EXPECT_EQ(liste(page), (std::vector<std::string>{"1200", "4400"}));
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_BEZEICHNUNG));
        // Switches the filter for booked accounts off, which brings the new 4990 into view at its
        // sorted place.
        TestScript::Click(page, IDC_PAGE_KONTO_NUR_BEBUCHTE);
        EXPECT_EQ(liste(page), (std::vector<std::string>{"1000", "1200", "4400", "4410", "4990"}));

        // A number taken by another account is refused: the page shows the record again.
        TestScript::Click(page, IDC_PAGE_KONTO_HINZUFUEGEN);
        // 1200 belongs to the bank account. After the number is left, the count must still be 1,
        // so the entry has neither added a second row nor replaced the first.
        TestScript::Type(page, IDC_PAGE_KONTO_KONTO, "1200");
        TestScript::Focus(page, IDC_PAGE_KONTO_BEZEICHNUNG);
        EXPECT_EQ(anzahl("1200"), "1");

        TestScript::Click(sheet, IDCANCEL);
    });
    // The snapshot covers IDs and dates too, so Cancel has to remove 4990 without leaving any
    // trace in the other rows.
    EXPECT_EQ(konten(), vorher);
}

TEST_F(KontenrahmenRoute, EachFieldIsStoredAtOnceAndCancelRestoresTheChart)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string vorher = konten();
    // Kept to show that renumbering in the number field leaves the bookings on the old number,
    // unlike the separate dialog behind IDC_PAGE_KONTO_UMZIEHEN.
    const std::string buchungen = value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto)) FROM " + db("buchung"));
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        // With the filter on, the unbooked 1000 and 4410 could not be selected further down.
        TestScript::Click(page, IDC_PAGE_KONTO_NUR_BEBUCHTE);
        waehlen(page, "4400");
        EXPECT_EQ(text(page, IDC_PAGE_KONTO_BEZEICHNUNG), CString("Wareneingang"));
        EXPECT_EQ(page.m_ctrlKontenart.GetArt(), 4);
        EXPECT_TRUE(enabled(page, IDC_PAGE_KONTO_UMZIEHEN));
        EXPECT_FALSE(enabled(sheet, IDCANCEL)) << "selecting changes nothing";

        // The key switches the percentage on and off as it is typed.
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_PROZENT));
        // The focus is not moved between typing and checking, so the percentage field has to react
        // to the text itself and not to the key field being left.
        TestScript::Type(page, IDC_PAGE_KONTO_SCHLUESSEL, "9");
        EXPECT_TRUE(enabled(page, IDC_PAGE_KONTO_PROZENT));
        TestScript::Type(page, IDC_PAGE_KONTO_SCHLUESSEL, "");
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_PROZENT));
        TestScript::Type(page, IDC_PAGE_KONTO_SCHLUESSEL, "9");

        // A German percentage is stored as typed and comes back with two decimals.
        TestScript::Type(page, IDC_PAGE_KONTO_PROZENT, "19,5");
        TestScript::Focus(page, IDC_PAGE_KONTO_BEZEICHNUNG);
        EXPECT_EQ(konto("4400", "Prozent"), "19.50");
        EXPECT_EQ(konto("4400", "Schluessel"), "9");
        // Going to another account and back makes the page fill its fields from the record again.
        // The 19,50 therefore comes from the stored 19.50 and is not the 19,5 still standing in
        // the field.
        waehlen(page, "1200");
        waehlen(page, "4400");
        EXPECT_EQ(text(page, IDC_PAGE_KONTO_PROZENT), CString("19,50"));
        EXPECT_EQ(text(page, IDC_PAGE_KONTO_SCHLUESSEL), CString("9"));

        // The class is stored as soon as it is chosen.
        TestScript::Type(page, IDC_PAGE_KONTO_ART, "Klasse 3, Wareneingangs- und Bestandkonten");
        EXPECT_EQ(konto("4400", "Art"), "3");

        // A new number moves the account row, not its bookings.
        const std::string id = konto("4400", "ID");
        TestScript::Type(page, IDC_PAGE_KONTO_KONTO, "4405");
        TestScript::Focus(page, IDC_PAGE_KONTO_BEZEICHNUNG);
        // The same ID under the new number shows that the row was changed in place and not deleted
        // and inserted anew.
        EXPECT_EQ(konto("4405", "ID"), id);
        EXPECT_EQ(anzahl("4400"), "0");
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto)) FROM " + db("buchung")), buchungen);

        // Enter moves on to the next field and never closes the sheet.
        TestScript::Focus(page, IDC_PAGE_KONTO_KONTO);
        // IsEnded() is checked first, because Enter could also have triggered the sheet's default
        // button. After that the focus must have gone from the number to the name.
        TestScript::PressKey(sheet, 0x0D);
        EXPECT_FALSE(sheet.IsEnded());
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_PAGE_KONTO_BEZEICHNUNG);

        // Several rows: no fields, no renumbering, but deleting (the click goes to the list first).
        TestScript::Focus(page, IDC_PAGE_KONTO_LISTE);
        // SetItemState adds a row to the selection, where waehlen() is used to go to a single one.
        // 4405 is still selected from before, so two more rows make three.
        page.m_Liste.SetItemState(zeile(page, "1000"), LVIS_SELECTED, LVIS_SELECTED);
        page.m_Liste.SetItemState(zeile(page, "4410"), LVIS_SELECTED, LVIS_SELECTED);
        ASSERT_EQ(page.m_Liste.GetSelectedCount(), 3u);
        // Only this first check waits for the page to react to the new selection; the following
        // ones rely on the controls having been switched together.
        KV_EXPECT_SOON(!enabled(page, IDC_PAGE_KONTO_KONTO));
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_ART));
        EXPECT_FALSE(enabled(page, IDC_PAGE_KONTO_UMZIEHEN));
        EXPECT_TRUE(enabled(page, IDC_PAGE_KONTO_LOESCHEN));
        // Takes 4405 out of the selection again, so that Delete meets 1000 and 4410 only.
        page.m_Liste.SetItemState(zeile(page, "4405"), 0, LVIS_SELECTED);

        // The number of messages before the click. Exactly one more afterwards means one question
        // for the whole selection and not one for each account.
        const size_t fragen = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Konten wirklich gelöscht werden?");
        TestScript::Click(page, IDC_PAGE_KONTO_LOESCHEN);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), fragen + 1);
        EXPECT_EQ(anzahl("1000"), "0");
        EXPECT_EQ(anzahl("4410"), "0");
        EXPECT_EQ(liste(page), (std::vector<std::string>{"1200", "4405"}));

        EXPECT_TRUE(enabled(sheet, IDCANCEL));
        TestScript::Click(sheet, IDCANCEL);
    });
    // Cancel has to undo quite different steps here: changed fields, a new number and two deleted
    // rows, which must return with their old IDs and dates.
    EXPECT_EQ(konten(), vorher);
}

TEST_F(KontenrahmenRoute, TheClassComboSelectsByClassAndFollowsTheUsersRights)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // Only "lehrling" is created here. "chefin" has to exist by the time SetUser() is asserted
    // further down.
    for (auto [name, rights] : {std::pair{"lehrling", 3u}})
    {
        CUser user;
        user.Name = name;
        user.Rights = rights;
        ASSERT_NE(user.QuickInsert(), 0u);
    }
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        CComboKontenart& combo = page.m_ctrlKontenart;
        // Twelve entries stand for the Art values 0 to 11, which makes 12 the first value beyond
        // the list.
        ASSERT_EQ(combo.GetCount(), 12);
        struct Case
        {
            int art;
            int expected;
            const char* text;
        };
        // Covers the ends of the range and both neighbours outside it. SelectArt(12) must clear
        // the selection and read back as -1; after the case before it, a leftover 11 would show at
        // once.
        const Case cases[] = {
            {0, 0, "Klasse 0, Anlage- und Kapitalkonten"},
            {8, 8, "Klasse 8, Erlöskonten"},
            {10, 10, "Debitoren"},
            {11, 11, "Kreditoren"},
            {-1, -1, ""},
            {12, -1, ""},
        };
        for (const Case& c : cases)
        {
            combo.SelectArt(c.art);
            EXPECT_EQ(combo.GetArt(), c.expected) << c.art;
            // The control's text counts only while an entry is selected; otherwise an empty text
            // is compared, whatever the control may still hold.
            EXPECT_EQ(combo.GetCurSel() >= 0 ? combo.GetWindowText() : CString(), CString(c.text)) << c.art;
        }

        waehlen(page, "4400");
        // The right is stored for this one control within its dialog. The cache is cleared
        // afterwards so that the next check reads the new entry.
        ASSERT_TRUE(CElementRights().SetRights(IDC_PAGE_KONTO_ART, CKvApp::GetDlgID(&combo), 1, 5));
        CElementRights::ClearCache();
        struct Recht
        {
            const char* user;
            bool enabled;
        };
        // The order matters: the combo is first disabled for "lehrling" and must then come back
        // for "chefin", so a control that stays locked after a change of user is noticed.
        for (const Recht& r : {Recht{"lehrling", false}, Recht{"chefin", true}})
        {
            ASSERT_TRUE(CKvApp::SetUser(r.user));
            // wxWidgets normally sends its update events when the program is idle. They are
            // requested by hand here, so the check does not depend on when that happens.
            page.GetWx()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            page.GetWx()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            EXPECT_EQ(combo.IsWindowEnabled() != 0, r.enabled) << r.user;
        }
        TestScript::Click(sheet, IDOK);
    });
}

TEST_F(KontenrahmenRoute, TheBookingEntryOpensTheEditorAndItsChangesStay)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    bool opened = false;
    // The handlers are nested like the dialogs. The one for the sheet is registered inside the
    // booking entry, just before the button that opens the sheet is clicked.
    TestScript::OnDialog(IDD_KONTEN_BUCHEN, [&](CDialog& d) {
        TestScript::OnDialog<CKontoEigenschaften>([&](CKontoEigenschaften& sheet) {
            opened = true;
            CPageKonto& page = sheet.m_PageKonto;
            waehlen(page, "1200");
            // The name is typed and OK clicked without leaving the field first, so closing the
            // sheet has to store a field that still has the focus.
            TestScript::Type(page, IDC_PAGE_KONTO_BEZEICHNUNG, "Sparkasse");
            TestScript::Click(sheet, IDOK);
        });
        EXPECT_TRUE(enabled(d, IDC_BUCHEN_KONTENRAHMEN));
        TestScript::Click(d, IDC_BUCHEN_KONTENRAHMEN);
        // The booking entry is closed only after the editor is done. The new name is read from the
        // database once both dialogs are gone.
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_BUCHEN);
    EXPECT_TRUE(opened);
    EXPECT_EQ(konto("1200", "Bezeichnung"), "Sparkasse");
}

TEST_F(KontenrahmenRoute, RenumberingMovesTheAccountWithItsBookingsAndStaysAfterCancel)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* what;
        const char* neu;
        const char* name;      // the name field after leaving the number
        const char* zeilen;    // the booking lines' accounts afterwards
        const char* altBleibt; // the old row's count afterwards
    };
    const Case cases[] = {
        {"a free four-digit number", "4420", "Wareneingang", "4420/1200;904420/1200;1200/904420", "0"},
        {"a five-digit number rewrites the plain form only", "44200", "Wareneingang",
         "44200/1200;904400/1200;1200/904400", "0"},
        {"an existing account takes the bookings", "4410", "Wareneingang neu", "4410/1200;904410/1200;1200/904410",
         "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Renumbering stays in the database even after Cancel, so each case empties the three
        // tables and builds its accounts and lines again.
        exec("DELETE FROM " + db("buchungszeile"));
        exec("DELETE FROM " + db("buchung"));
        exec("DELETE FROM " + db("konto"));
        fibutest::konto("4400", "Wareneingang");
        fibutest::konto("4410", "Wareneingang neu");
        fibutest::konto("1200", "Bank");
        // The plain number once with a booking, and the longer form once as account and once as
        // counter account. The order of insertion is the order of the expected text, which is
        // sorted by ID.
        zeile("4400", "1200", true);
        zeile("904400", "1200", false);
        zeile("1200", "904400", false);
        imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
            waehlen(page, "4400");
            TestScript::OnDialog(IDD_KONTO_UMZIEHEN, [&](CDialog& d) {
                CString caption;
                d.GetWindowText(caption);
                EXPECT_EQ(caption, CString("Konto 4400 umziehen"));
                TestScript::Type(d, IDC_KONTO_UMZIEHEN_KONTO, c.neu);
                // Leaving the number makes the dialog fill in the name: the old account's for a
                // free number, the existing account's for 4410.
                TestScript::Focus(d, IDC_KONTO_UMZIEHEN_BEZEICHNUNG);
                EXPECT_EQ(TestScript::Text(d, IDC_KONTO_UMZIEHEN_BEZEICHNUNG), CString(c.name));
                TestScript::Click(d, IDOK);
            });
            TestScript::Click(page, IDC_PAGE_KONTO_UMZIEHEN);
            // After the dialog the list must have followed the account: one selected row, and it
            // carries the new number.
            ASSERT_EQ(page.m_Liste.GetSelectedCount(), 1u);
            EXPECT_EQ(page.m_Liste.GetCellText(page.m_Liste.GetNextItem(-1, LVNI_SELECTED), 0), c.neu);
            // Nothing of it is recorded for Cancel, which takes back a later change only.
            waehlen(page, "1200");
            // An ordinary change made after the renumbering. It gives Cancel something to take
            // back, so the test can tell the two kinds of change apart; leaving the field stores
            // it.
            TestScript::Type(page, IDC_PAGE_KONTO_BEZEICHNUNG, "Bank neu");
            TestScript::Focus(page, IDC_PAGE_KONTO_KONTO);
            EXPECT_EQ(konto("1200", "Bezeichnung"), "Bank neu");
            TestScript::Click(sheet, IDCANCEL);
        });
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto) ORDER BY ID SEPARATOR ';') FROM " +
                        db("buchungszeile")),
                  c.zeilen);
        // There is just one booking per case, so the query needs neither grouping nor an order.
        EXPECT_EQ(value("SELECT CONCAT(Konto,'/',Gegenkonto) FROM " + db("buchung")), std::string(c.neu) + "/1200");
        EXPECT_EQ(anzahl("4400"), c.altBleibt);
        EXPECT_EQ(anzahl(c.neu), "1");
        // "Bank neu" was undone, while the checks above have shown the renumbering still in place.
        EXPECT_EQ(konto("1200", "Bezeichnung"), "Bank");
    }
}

TEST_F(KontenrahmenRoute, RenumberingRefusesANumberThatIsNoAccountNumber)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string vorher = konten();
    const std::string buchungen = value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto)) FROM " + db("buchung"));
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        waehlen(page, "4400");
        // One text with quotes and letters, one number with three digits, one with six and one
        // with a letter inside. The cases accepted in the test before have four and five digits,
        // so 440 and 440000 lie just outside on either side.
        for (const char* neu : {"44' OR '1'='1", "440", "440000", "44a0"})
        {
            SCOPED_TRACE(neu);
            TestScript::OnDialog(IDD_KONTO_UMZIEHEN, [&](CDialog& d) {
                // The message is scripted twice because the number is checked twice: when Tab
                // leaves the field and again on OK. The second check matters as the text is still
                // there after the first message.
                TestScript::OnMessageBox(IDOK, "Kontonummer ungültig!");
                TestScript::Type(d, IDC_KONTO_UMZIEHEN_KONTO, neu);
                TestScript::PressKey(d, VK_TAB);
                TestScript::OnMessageBox(IDOK, "Kontonummer ungültig!");
                TestScript::Click(d, IDOK);
                // A refused OK must leave the dialog open, which is why Cancel is needed to end
                // it.
                EXPECT_FALSE(d.IsEnded());
                TestScript::Click(d, IDCANCEL);
            });
            TestScript::Click(page, IDC_PAGE_KONTO_UMZIEHEN);
        }
        // Closed with OK on purpose. After Cancel an unchanged chart could also mean that a wrong
        // change had merely been taken back.
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(konten(), vorher);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto)) FROM " + db("buchung")), buchungen);
}

TEST_F(KontenrahmenRoute, TheAutocorrectPageKeepsEachUsersOwnEntriesAndCancelRestoresThem)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CAutokorrektur().Exists(0), 1) << "made by the start";
    const unsigned ich = CKvApp::GetCurrentUserID();
    // No user with this ID is created; it only has to differ from the current one, as the owner of
    // an entry that must stay untouched.
    const unsigned andere = ich + 100;
    exec("DELETE FROM autokorrektur");
    // Both owners have the code 'mfg'. A change that looked for the code alone would hit the other
    // user's entry as well.
    exec("INSERT INTO autokorrektur (IDOwner,Code,Text) VALUES (" + std::to_string(ich) +
         ",'mfg','Mit freundlichen Grüßen'),(" + std::to_string(ich) + ",'ag','Aktiengesellschaft'),(" +
         std::to_string(andere) + ",'mfg','Gruß')");
    // Includes ID and owner, so an entry that was deleted and inserted again under a new ID would
    // show up as a difference.
    auto eintraege = [&] {
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|',ID,IDOwner,Code,Text) ORDER BY ID SEPARATOR ';') FROM "
                     "autokorrektur");
    };
    const std::string vorher = eintraege();
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto&) {
        CPageAutokorrektur& page = sheet.m_PageAutokorrektur;
        ASSERT_TRUE(sheet.SetActivePage(1));
        // Two of the three rows belong to the current user. They are sorted by code, so 'ag' comes
        // first although it was inserted second.
        KV_ASSERT_EQ_SOON(page.m_Liste.GetCount(), 2);
        EXPECT_EQ(page.m_Liste.GetCellText(0, 0), "ag");
        EXPECT_EQ(page.m_Liste.GetCellText(1, 0), "mfg");
        EXPECT_EQ(page.m_Liste.GetCellText(1, 1), "Mit freundlichen Grüßen");
        EXPECT_FALSE(enabled(page, IDC_AUTOKORREKTUR_CODE));

        // Renaming: the entry found by its old code, of this user only.
        page.m_Liste.SelectRow(1);
        KV_EXPECT_EQ_SOON(text(page, IDC_AUTOKORREKTUR_CODE), CString("mfg"));
        TestScript::Type(page, IDC_AUTOKORREKTUR_CODE, "gruss");
        TestScript::Focus(page, IDC_AUTOKORREKTUR_TEXT);
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Code ORDER BY Code) FROM autokorrektur WHERE IDOwner=" +
                        std::to_string(ich)),
                  "ag,gruss");
        // The other user's text is still there after the rename. The subquery would yield two
        // lines of work for one code if the owner were ignored, so this check and the one above
        // belong together.
        EXPECT_EQ(value("SELECT Text FROM autokorrektur WHERE IDOwner=" + std::to_string(andere)), "Gruß");
        EXPECT_TRUE(enabled(sheet, IDCANCEL));

        // A new entry is stored when its code is left; its text when that is left.
        TestScript::Click(page, IDC_AUTOKORREKTUR_HINZUFUEGEN);
        TestScript::Type(page, IDC_AUTOKORREKTUR_CODE, "bz");
        TestScript::Focus(page, IDC_AUTOKORREKTUR_TEXT);
        // The brackets make an empty text visible. If the column were NULL, CONCAT would give NULL
        // and not "[]".
        EXPECT_EQ(value("SELECT CONCAT('[',Text,']') FROM autokorrektur WHERE Code='bz'"), "[]");
        TestScript::Type(page, IDC_AUTOKORREKTUR_TEXT, "Bezahlt");
        TestScript::Focus(page, IDC_AUTOKORREKTUR_CODE);
        EXPECT_EQ(value("SELECT Text FROM autokorrektur WHERE Code='bz'"), "Bezahlt");
        std::vector<std::string> codes;
        for (int i = 0; i < page.m_Liste.GetCount(); ++i)
            codes.push_back(page.m_Liste.GetCellText(i, 0));
        // The renamed entry and the new one must both have moved to their sorted places.
        EXPECT_EQ(codes, (std::vector<std::string>{"ag", "bz", "gruss"}));

        TestScript::Click(sheet, IDCANCEL);
    });
    // Cancel has to take back a rename as well as an added entry with its later text.
    EXPECT_EQ(eintraege(), vorher);
}

TEST_F(KontenrahmenRoute, TheMonitorPrintsTheChartInTheListsOrderWithHeadingsOnEveryPage)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string pdf = PrivateTempDir() + "/Kontenrahmen.pdf";
    auto drucken = [&](bool nachName) {
        // The file of an earlier run is removed first, so finding it afterwards proves that this
        // run has printed. Removing a file that does not exist is no error.
        std::filesystem::remove(pdf);
        imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
            if (nachName)
            {
                // A click on the name column's header.
                NMLISTVIEW nm{};
                // The header click is sent as a notification built by hand. Column 1 is the name,
                // and iItem is -1 because no row is meant.
                nm.hdr.idFrom = IDC_PAGE_KONTO_LISTE;
                nm.hdr.code = UINT(LVN_COLUMNCLICK);
                nm.iItem = -1;
                nm.iSubItem = 1;
                CWnd::Notify(page.m_Liste.GetWx(), WM_NOTIFY, LVN_COLUMNCLICK, reinterpret_cast<LPARAM>(&nm));
                EXPECT_EQ(page.m_strSortierung, CString("Bezeichnung"));
            }
            TestScript::Click(page, IDC_PAGE_KONTO_MONITOR);
            TestScript::Click(sheet, IDOK);
        });
        EXPECT_TRUE(std::filesystem::exists(pdf));
    };
    auto zeilen = [&](int seite) {
        std::vector<std::pair<double, std::string>> words;
        // Puts the words into reading order with a single number. PDF coordinates grow upwards, so
        // the height is negated and weighs 1000 times as much as the x position. "Konto" at y 718,
        // x 75 gives -717925, "1000" at y 698, x 75 gives -697925, and "Kasse" at x 125 gives
        // -697875: heading, number, name. Words of one line need the same yMin for this.
        for (const kvtest::PdfWord& w : kvtest::PdfWords(pdf, seite))
            words.emplace_back(-w.yMin * 1000 + w.xMin, w.text);
        std::sort(words.begin(), words.end());
        std::vector<std::string> texts;
        for (auto& w : words)
            texts.push_back(w.second);
        return texts;
    };

    // By number, then by name: the first column's x at the left edge, the names 50 points on.
    drucken(false);
    // The words come singly, so the name "Wareneingang neu" takes up two entries. The page footer
    // comes last because it stands lowest.
    EXPECT_EQ(zeilen(1), (std::vector<std::string>{"Konto", "Bezeichnung", "1000", "Kasse", "1200", "Bank", "4400",
                                                   "Wareneingang", "4410", "Wareneingang", "neu", "Seite", "1",
                                                   "korvane"}));
    for (const kvtest::PdfWord& w : kvtest::PdfWords(pdf, 1))
    {
        if (w.text == "Konto")
        {
            EXPECT_NEAR(w.xMin, 75, 1);
            EXPECT_NEAR(w.yMin, 718, 4);
        }
        if (w.text == "1000")
        {
            EXPECT_NEAR(w.yMin, 698, 4);
        }
        if (w.text == "Kasse")
        {
            EXPECT_NEAR(w.xMin, 125, 1);
        }
    }
    drucken(true);
    // Sorted by name, Bank comes before Kasse, so 1200 now stands ahead of 1000; the other two
    // keep their order.
    EXPECT_EQ(zeilen(1), (std::vector<std::string>{"Konto", "Bezeichnung", "1200", "Bank", "1000", "Kasse", "4400",
                                                   "Wareneingang", "4410", "Wareneingang", "neu", "Seite", "1",
                                                   "korvane"}));

    // An empty chart: one page with the headings only.
    exec("DELETE FROM " + db("konto"));
    drucken(false);
    EXPECT_EQ(zeilen(1), (std::vector<std::string>{"Konto", "Bezeichnung", "Seite", "1", "korvane"}));
    EXPECT_TRUE(zeilen(2).empty());

    // 41 lines fill the first page down to y 100: a second page follows with its headings only.
    for (int i = 0; i < 41; ++i)
        fibutest::konto(std::to_string(3000 + i).c_str(), "Konto");
    // The chart was emptied before, so the numbers 3000 to 3040 are all there is to print.
    drucken(false);
    std::vector<std::string> erste = zeilen(1);
    EXPECT_EQ(std::count(erste.begin(), erste.end(), "3040"), 1);
    // 3040 is the last account and still stands on the first page. The page break therefore
    // follows the line that fills the page and does not wait for another account to need room.
    EXPECT_EQ(zeilen(2), (std::vector<std::string>{"Konto", "Bezeichnung", "Seite", "2", "korvane"}));
    EXPECT_TRUE(zeilen(3).empty());
}

TEST_F(KontenrahmenRoute, TheImportReplacesTheAccountsBelow5000AndCancelBringsTheOldChartBack)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // Two further accounts below 5000 that the workbook also names, and one above the limit that
    // the import has to leave alone.
    fibutest::konto("1579", "Vorsteuer alt");
    fibutest::konto("0861", "Alt 861");
    fibutest::konto("8400", "Erlöse");
    const std::string xls = (m_dir / "konten.xls").string();
    using kvtest::XlsZelle;
    // Each row stands for a rule. 1000 brings its own Art, 861 and 862 have lost their leading
    // zero as numbers, "1.200" is a text with a point, 1300 has no name, and 1400 contains
    // characters that need escaping in SQL. 5000 ends the reading, so 1100 after it must not
    // arrive.
    ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(
        xls, {{std::string("Konto"), std::string("Bezeichnung"), std::string("Art")},
              {1000.0, std::string("Kasse neu"), 1.0},
              {1579.0, std::string("Vorsteuer neu")},
              {4999.0, std::string("Letztes")},
              {861.0, std::string("Neu 861")},
              {862.0, std::string("Zweites")},
              {std::string("1.200"), std::string("Punkt")},
              {1300.0},
              {1400.0, std::string("Quote \" und \\ Backslash")},
              {5000.0, std::string("Halt")},
              {1100.0, std::string("nach dem Halt")}}));
    const std::string vorher = konten();
    const std::filesystem::path ordner = m_dir;
    // The working directory belongs to the whole process, so it is kept here and put back after
    // the editor is closed.
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(ordner);
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        TestScript::OnFileDialog([&](CFileDialog& d) {
            EXPECT_EQ(d.GetFilter(), CString("XLS Dateien (*.xls)|*.xls||"));
            // As a picker that wanders through the folders.
            std::filesystem::current_path("/");
            d.SetPathName(xls.c_str());
            return IDOK;
        });
        // The count is taken right before the import so that only its own statements are in the
        // difference. A negative value would mean that no count could be had.
        const long insertsVorher = programInserts();
        ASSERT_GE(insertsVorher, 0);
        TestScript::Click(page, IDC_PAGE_KONTO_IMPORT);
        EXPECT_EQ(programInserts() - insertsVorher, 1) << "the accounts go in one statement";
        // 4400 and 4410 are gone, as the workbook lacks them. 1000 and 1200 take the new names,
        // whereas 1579 and 0861 keep their old ones despite the workbook. 862 becomes 0862, and
        // where no Art is given the first digit decides: 0 for 0862, 4 for 4999. 8400 lies above
        // the limit and stays.
        EXPECT_EQ(kontenrahmen(),
                  "0861|Alt 861|0;0862|Zweites|0;1000|Kasse neu|1;1200|Punkt|1;"
                  "1400|Quote \" und \\ Backslash|1;1579|Vorsteuer alt|1;4999|Letztes|4;8400|Erlöse|8");
        EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
        EXPECT_TRUE(enabled(sheet, IDCANCEL));
        TestScript::Click(sheet, IDCANCEL);
    });
    // The file dialog's handler has changed to "/", so the import itself must have returned to the
    // folder that was current before.
    EXPECT_EQ(std::filesystem::current_path(), ordner);
    std::filesystem::current_path(start);
    EXPECT_EQ(konten(), vorher);
    // The working file is gone from the private folder.
    for (const auto& e : std::filesystem::directory_iterator(PrivateTempDir()))
        EXPECT_NE(e.path().extension(), ".csv") << e.path();
}

TEST_F(KontenrahmenRoute, AWorkbookThatCannotBeTakenOverChangesNothingAndSaysWhy)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string kaputt = (m_dir / "kaputt.xls").string();
    // Plain text under the name of a workbook. The temporary stream closes at the end of the
    // statement, so the file is complete before it is used.
    std::ofstream(kaputt) << "Konto;Bezeichnung\n1000;Kasse\n";
    const std::string ohneZeilen = (m_dir / "leer.xls").string();
    // The row with 5000 comes first and ends the reading, so the otherwise usable 1000 behind it
    // is not reached.
    ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(ohneZeilen, {{std::string("Konto"), std::string("Bezeichnung")},
                                                             {5000.0, std::string("Halt")},
                                                             {1000.0, std::string("Kasse")}}));
    const std::string ohneTitel = (m_dir / "ohnetitel.xls").string();
    ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(ohneTitel, {{std::string("Nr"), std::string("Name")},
                                                            {1000.0, std::string("Kasse")}}));
    // "Kasse" stands in two rows: one value cannot be spread over two accounts.
    const std::string verbunden = (m_dir / "verbunden.xls").string();
    // The merged range covers the rows 1 to 2 of column 1, counted from zero: the names of 1000
    // and 1010.
    ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(
        verbunden, {{std::string("Konto"), std::string("Bezeichnung")}, {1000.0, std::string("Kasse")}, {1010.0}},
        {{1, 2, 1, 1}}));
    struct Case
    {
        const char* what;
        std::string file;
        const char* message;
    };
    // A file that cannot be converted, one that cannot be read and one without usable rows have
    // different messages. "fehlt.xls" is deliberately not written anywhere.
    const Case cases[] = {
        {"not a workbook", kaputt, "Konnte Konvertierung nicht vornehmen"},
        {"no file", (m_dir / "fehlt.xls").string(), "Konnte XLS-Datei nicht einlesen"},
        {"no row below 5000", ohneZeilen, "Es wurden keine Konten importiert."},
        {"no titles", ohneTitel, "Es wurden keine Konten importiert."},
        {"a cell merged across rows", verbunden, "Konnte Konvertierung nicht vornehmen"},
    };
    const std::string vorher = konten();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
            TestScript::OnFileDialog([&](CFileDialog& d) {
                d.SetPathName(c.file.c_str());
                return IDOK;
            });
            TestScript::OnMessageBox(IDOK, c.message);
            TestScript::Click(page, IDC_PAGE_KONTO_IMPORT);
            // Nothing was recorded, so there is nothing to cancel. The sheet is then closed with
            // OK, which keeps Cancel from hiding a partial import.
            EXPECT_FALSE(enabled(sheet, IDCANCEL));
            TestScript::Click(sheet, IDOK);
        });
        EXPECT_EQ(konten(), vorher);
    }
}

TEST_F(KontenrahmenRoute, AConnectionLostOrAStepRefusedDuringRenumberingOrImportIsToldOnceAndChangesNothing)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // A FOR EACH ROW trigger fires only for rows that are really touched, so the renumbering needs
    // a matching line in buchungszeile.
    zeile("904400", "1200", false);
    const std::string xls = (m_dir / "konten.xls").string();
    ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(xls, {{std::string("Konto"), std::string("Bezeichnung")},
                                                      {1000.0, std::string("Kasse neu")},
                                                      {1100.0, std::string("Postbank")}}));
    static constexpr const char* kVerbindung = "Die Verbindung zum Datenbankserver ist unterbrochen.";
    struct Fall
    {
        const char* name;
        bool import;
        // SLEEP(5) holds the statement long enough to be found and killed; SIGNAL makes the server
        // refuse it at once with a text of its own.
        const char* trigger; // makes the statement wait on the server, so it can be killed, or refuses it
        const char* laeuft;  // the statement to kill; none for a refusal
        const char* meldung;
    } faelle[] = {
        {"renumbering", false, "BEFORE UPDATE ON buchungszeile FOR EACH ROW SET @langsam=SLEEP(5)",
         "(INFO LIKE 'UPDATE%buchungszeile%' OR INFO LIKE '%langsam%')", kVerbindung},
        {"import", true, "BEFORE INSERT ON konto FOR EACH ROW SET @langsam=SLEEP(5)",
         "(INFO LIKE 'INSERT%' OR INFO LIKE '%langsam%')", kVerbindung},
        {"refused renumbering", false,
         "BEFORE UPDATE ON buchungszeile FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'",
         nullptr, "Die Änderung konnte nicht gespeichert werden.\n\nDer Datenbankserver meldet: gesperrt"},
    };
    // Chart, bookings and entered lines in one text. Renumbering touches all three, so a step that
    // was left half done would show in at least one part.
    auto abbild = [&] {
        return konten() + "#" +
               value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto) ORDER BY ID) FROM " + db("buchung")) + "#" +
               value("SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto) ORDER BY ID) FROM " + db("buchungszeile"));
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const std::string vorher = abbild();
        imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
            waehlen(page, "4400");
            // Created only after the account is selected, right before the step under test. The
            // trigger is named with the database prefix because MySQL requires it to be in the
            // same database as its table.
            exec(std::string("CREATE TRIGGER ") + db("langsam") + " " + f.trigger);
            const size_t meldungen = TestScript::MessageBoxTexts().size();
            // The server's ID for the connection the program uses. It is read before the step,
            // since a reconnect would bring a new ID.
            const unsigned long thread = mysql_thread_id(CKonto().GetDatabase()->GetMySQL());
            if (f.import)
            {
                TestScript::OnFileDialog([&](CFileDialog& d) {
                    d.SetPathName(xls.c_str());
                    return IDOK;
                });
                // The killer has to be waiting before the click, because the click does not return
                // until the statement has ended.
                kvtest::ConnectionKiller killer(thread, f.laeuft);
                TestScript::OnMessageBox(IDOK, f.meldung);
                TestScript::Click(page, IDC_PAGE_KONTO_IMPORT);
                killer.join();
                EXPECT_FALSE(enabled(sheet, IDCANCEL));
            }
            else
            {
                TestScript::OnDialog(IDD_KONTO_UMZIEHEN, [&](CDialog& d) {
                    TestScript::Type(d, IDC_KONTO_UMZIEHEN_KONTO, "4420");
                    {
                        // Stays empty for the refusal, where there is no statement to kill. The
                        // block limits the killer's life to the OK click.
                        std::optional<kvtest::ConnectionKiller> killer;
                        if (f.laeuft)
                            killer.emplace(thread, f.laeuft);
                        TestScript::OnMessageBox(IDOK, f.meldung);
                        TestScript::Click(d, IDOK);
                        if (killer)
                            killer->join();
                    }
                    // After the failure the dialog must still be open with the user's entry, so it
                    // takes Cancel to leave it.
                    EXPECT_FALSE(d.IsEnded());
                    TestScript::Click(d, IDCANCEL);
                });
                TestScript::Click(page, IDC_PAGE_KONTO_UMZIEHEN);
            }
            // Removed before the next case, which creates a trigger of the same name and must not
            // meet the delay of this one.
            exec("DROP TRIGGER " + db("langsam"));
            EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1) << "the message once";
            TestScript::Click(sheet, IDOK);
        });
        EXPECT_EQ(abbild(), vorher);
    }
}

TEST_F(KontenrahmenRoute, AnAddressIsAssignedToTheAccountAndADoubleClickOpensItsStatement)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    CAdresse adresse;
    adresse.Suchbegriff = "Lieferant Nord";
    adresse.FirmenName = "Nordhandel";
    adresse.Ort = "Kiel";
    ASSERT_NE(adresse.Insert(), 0);
    const unsigned idAdr = adresse.ID;
    const std::string vorher = konten();
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        waehlen(page, "4400");
        // Stands in for the user's choice: the handler puts the dialog on the new address and ends
        // it with OK.
        TestScript::OnDialog<CAdresseSuchen>([idAdr](CAdresseSuchen& d) {
            ASSERT_TRUE(d.m_Adresse.Seek(int(idAdr)));
            d.EndDialog(IDOK);
        });
        TestScript::Click(page, IDC_PAGE_KONTO_ADRESSE_ZUORDNEN);
        // Checked without moving the focus, so the assignment has to be stored as soon as the
        // address dialog is closed.
        EXPECT_EQ(konto("4400", "IDAdr"), std::to_string(idAdr));
        EXPECT_NE(std::string(page.m_ctrlAdresse.GetShownText().GetString()).find("Nordhandel"), std::string::npos);
        EXPECT_TRUE(enabled(sheet, IDCANCEL));

        // A double click on the account opens its statement.
        waehlen(page, "4400");
        bool auszug = false;
        TestScript::OnDialog<CKontoauszug>([&](CKontoauszug& d) {
            auszug = true;
            EXPECT_EQ(TestScript::Text(d, IDC_KONTOAUSZUG_KONTO), CString("4400"));
            TestScript::Click(d, IDOK);
        });
        // The double click is sent as a notification too. The row is looked up by number just
        // before, because its index depends on which accounts the list currently shows.
        NMLISTVIEW nm{};
        nm.hdr.idFrom = IDC_PAGE_KONTO_LISTE;
        nm.hdr.code = UINT(NM_DBLCLK);
        nm.iItem = zeile(page, "4400");
        CWnd::Notify(page.m_Liste.GetWx(), WM_NOTIFY, NM_DBLCLK, reinterpret_cast<LPARAM>(&nm));
        EXPECT_TRUE(auszug);
        TestScript::Click(sheet, IDCANCEL);
    });
    // IDAdr is part of the snapshot, so Cancel must have removed the assignment as well. The
    // address itself was inserted before the snapshot and is not compared.
    EXPECT_EQ(konten(), vorher);
}

TEST_F(KontenrahmenRoute, TheMissingAccountsAreTheBookedNumbersTheChartLacks)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string vorher = konten();
    imEditor(*view, [&](CKontoEigenschaften& sheet, CPageKonto& page) {
        ASSERT_TRUE(enabled(page, IDC_PAGE_KONTO_FEHLENDE));
        // No text is given here, so the message is read afterwards from the end of the collected
        // texts and compared there.
        TestScript::OnMessageBox(IDOK);
        TestScript::Click(page, IDC_PAGE_KONTO_FEHLENDE);
        ASSERT_FALSE(TestScript::MessageBoxTexts().empty());
        EXPECT_EQ(TestScript::MessageBoxTexts().back(), CString("Alle bebuchten Konten stehen im Kontenrahmen."));

        // As account and as counter account; an entered line without its booking does not count.
        zeile("8400", "1576", true);
        zeile("4400", "8400", true);
        zeile("9999", "1200", false);
        TestScript::OnMessageBox(IDOK);
        TestScript::Click(page, IDC_PAGE_KONTO_FEHLENDE);
        EXPECT_EQ(TestScript::MessageBoxTexts().back(),
                  CString("Diese bebuchten Konten fehlen im Kontenrahmen:\n1576\n8400"));
        EXPECT_FALSE(enabled(sheet, IDCANCEL)) << "listing is no change";
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(konten(), vorher);
}
