// "Bankverbindungen bearbeiten" as the address view opens it: a copy of the address, run
// modally. Each change is written at once; "Abbrechen" takes back everything since the opening.
#include "addresses/BankverbindungEditDlg.h"
#include "addresses/resource.h"
#include "family/kvimmoass/records/Konto.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "shell/tests/PersonenDb.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
// The complete text expected for a bank code of the wrong length; the script is given it together
// with the answer to the box.
const char* const kBlzMeldung = "Achtung!\n\nBankleitzahlen müssen achtstellig eingegeben werden.";

// One address with two accounts, 10000 and 10001. Both bank connections belong to 10000, and the
// first is the payout account. Account 10001 starts without a connection, so a test can add one
// there to show that changes stay within an account.
class BankverbindungEditDlgTest : public PersonenDbTest
{
  protected:
    void SetUp() override
    {
        PersonenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The accounts are reached through this separate database pointer, so it is set before
        // CKonto is first used. TearDown clears it before the base class takes its database down.
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CBankverbindung().Exists(1), 1);
        ASSERT_EQ(CKonto().Exists(1), 1);
        CAdresse a;
        a.FirmenName = "Muster OHG";
        // The person and the accounts refer to this id, so the address has to be inserted first.
        m_adresse = int(a.QuickInsert(false));
        CPerson p;
        p.IDAdr = m_adresse;
        p.Vorname = "Anna";
        p.Name = "Muster";
        p.QuickInsert(false);
        exec(Format("INSERT INTO konto (Konto, Bezeichnung, IDAdr) VALUES ('10000', 'Muster Miete', %d), "
                    "('10001', 'Muster Forderung', %d)",
                    m_adresse, m_adresse));
        // Fixed ids make the mandate reference predictable: account 10000 and id 7 give
        // "10000(7)".
        m_a = add(7, "10000", "Sparkasse Bonn", 1);
        m_b = add(8, "10000", "Volksbank Köln", 0);
    }
    void TearDown() override
    {
        SetFibuDatabasePointer(nullptr);
        PersonenDbTest::TearDown();
    }
    // Returns the id it was given so that callers can keep it in one step. The texts go into the
    // SQL unescaped and must not contain a quote.
    int add(int id, const char* konto, const char* bank, int auszahlung)
    {
        exec(Format(
            "INSERT INTO bankverbindung (ID, IDAdr, Konto, Bank, Auszahlungskonto) VALUES (%d, %d, '%s', "
            "'%s', %d)",
            id, m_adresse, konto, bank, auszahlung));
        return id;
    }
    // Asks the database and not the dialog, so a test can see what has been stored while the
    // dialog is still open.
    std::string column(int id, const char* name)
    {
        return value(Format("SELECT %s FROM bankverbindung WHERE ID=%d", name, id));
    }
    // Runs the dialog on a copy of the address, as the address view does.
    INT_PTR run(std::function<void(CBankverbindungEditDlg&)> steps, int idAdr = -1)
    {
        CBankverbindungEditDlg dlg;
        // The default of -1 stands for the fixture's address and 0 leaves the dialog's address
        // unloaded, that is without an id. Another value is looked up as it is.
        if (idAdr != 0)
        {
            EXPECT_TRUE(dlg.m_Adresse.Seek(idAdr < 0 ? m_adresse : idAdr));
        }
        // DoModal does not return until the dialog closes, so the steps are registered beforehand
        // and run from within it. They have to end with OK or Abbrechen, or the call would not
        // come back.
        TestScript::OnDialog(IDD_BANKVERBINDUNGEDIT,
                             [&](CDialog& d) { steps(static_cast<CBankverbindungEditDlg&>(d)); });
        return dlg.DoModal();
    }
    // Clears the selection first, because the fields open for a single selected row and a leftover
    // row would keep them closed. The ASSERT ends this helper alone; the calling test runs on.
    static void select(CBankverbindungEditDlg& d, int id)
    {
        d.m_ctrlListe.UnselectAll();
        ASSERT_TRUE(d.m_ctrlListe.SelectRowByID(unsigned(id)));
    }
    // Types into the field and leaves it for the list, as a user tabbing on would.
    static void enter(CDialog& d, int id, const char* text)
    {
        TestScript::Type(d, id, text);
        // Leaving the field is what stores it, so column() can be asked right after enter().
        TestScript::Focus(d, IDC_BANK_LISTE);
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    int m_adresse = 0, m_a = 0, m_b = 0;
};
} // namespace

// The message is a notice and not a refusal: the odd bank code is in the database afterwards,
// exactly as it was typed.
TEST_F(BankverbindungEditDlgTest, ABankCodeOfOtherThanEightDigitsIsReportedAndStoredAsTyped)
{
    // Digits are counted, not characters: "123 4567" is eight characters long but has seven digits
    // and is reported. An empty field is accepted without a message.
    struct Case
    {
        const char* typed;
        bool meldung;
    } cases[] = {{"1234567", true}, {"123 4567", true}, {"", false}, {"1234 56", true}, {"37050198", false}};
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        for (const Case& c : cases)
        {
            // The list of message texts grows over the whole test, so each case compares with the
            // count before it: one more where a message is due, none otherwise.
            const size_t before = TestScript::MessageBoxTexts().size();
            // The answer has to be in place before the Tab key, since leaving the field is what
            // brings up the box.
            if (c.meldung)
                TestScript::OnMessageBox(IDOK, kBlzMeldung);
            TestScript::Type(d, IDC_BANK_BANKLEITZAHL, c.typed);
            TestScript::PressKey(d, VK_TAB);
            EXPECT_EQ(TestScript::MessageBoxTexts().size(), before + (c.meldung ? 1 : 0)) << c.typed;
            EXPECT_EQ(column(m_a, "Bankleitzahl"), c.typed);
        }
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(column(m_a, "Bankleitzahl"), "37050198") << "kept by OK";
}

TEST_F(BankverbindungEditDlgTest, EachFieldLeftStoresItsTextUnchanged)
{
    // The texts hold quotes, backslashes, percent signs and four-byte UTF-8 characters, which
    // would show missing escaping or a narrower character set. The IBAN keeps its spaces in the
    // database.
    struct Case
    {
        int control;
        const char* typed;
        const char* column;
    } cases[] = {
        {IDC_BANK_INSTITUT, "Bank O'Hara \\ 100% \xF0\x9F\x8F\xA6", "Bank"},
        {IDC_BANK_KONTOINHABER, "D'Arcy & S\xC3\xB6hne \xF0\x9F\x98\x80", "Kontoinhaber"},
        {IDC_BANK_KONTONUMMER, "12'4%\\", "Kontonummer"},
        {IDC_BANK_IBAN, "DE02 1203 0000 0000 2020 51", "IBAN"},
        {IDC_BANK_BIC, "BYLADEM'%\\", "BIC"},
        {IDC_BANK_FIBUKONTO, "1200'%", "Fibukonto"},
        {IDC_BANK_EINZUGSERM, "01.02.2024", "Einzugserm"},
    };
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        for (const Case& c : cases)
        {
            enter(d, c.control, c.typed);
            // The date is the one field stored in another form: typed as day.month.year, it is
            // read back as year-month-day, so 01.02.2024 becomes 2024-02-01.
            const std::string expected = c.control == IDC_BANK_EINZUGSERM ? "2024-02-01" : c.typed;
            EXPECT_EQ(column(m_a, c.column), expected) << c.column;
        }
        // Although each change is already in the database, the dialog still offers saving and
        // cancelling, because cancelling can take the changes back.
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        EXPECT_TRUE(enabled(d, IDCANCEL));
        TestScript::Click(d, IDOK);
    });
    // Asked again after the dialog has closed, to show that OK does not undo what was written. The
    // date is left out since its stored form differs from the typed one.
    for (const Case& c : cases)
    {
        if (c.control != IDC_BANK_EINZUGSERM)
        {
            EXPECT_EQ(column(m_a, c.column), c.typed) << c.column << " kept by OK";
        }
    }
}

// Entered key by key so that the length limit of the field takes effect: the ninth digit of the
// bank code and the eleventh of the account number are dropped, and the shortened numbers are what
// is stored.
TEST_F(BankverbindungEditDlgTest, BankCodeAndAccountNumberTakeNoMoreThanTheirDigits)
{
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        TestScript::TypeKeys(d, IDC_BANK_BANKLEITZAHL, "123456789");
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_BANKLEITZAHL), CString("12345678"));
        // Moves to the list so that the bank code is stored before the next field is typed into.
        // It has eight digits by now, so no message is due.
        TestScript::Focus(d, IDC_BANK_LISTE);
        TestScript::TypeKeys(d, IDC_BANK_KONTONUMMER, "12345678901");
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_KONTONUMMER), CString("1234567890"));
        TestScript::Focus(d, IDC_BANK_LISTE);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(column(m_a, "Bankleitzahl"), "12345678");
    EXPECT_EQ(column(m_a, "Kontonummer"), "1234567890");
}

// One payout account per account number: marking m_b clears m_a in the same step. Both rows are
// already changed in the database when Abbrechen is clicked, so cancelling has to restore the row
// that was clicked and the one changed along with it.
TEST_F(BankverbindungEditDlgTest, ThePayoutFlagMovesWithinTheAccountAndCancelRestoresBoth)
{
    // A payout connection on the address's other account, which neither the click nor the
    // cancelling may change.
    const int fremd = add(9, "10001", "Andere Bank", 1);
    EXPECT_EQ(run([&](CBankverbindungEditDlg& d) {
                  select(d, m_b);
                  // The field shows more than the bare number, so only its first five characters
                  // are compared.
                  EXPECT_EQ(TestScript::Text(d, IDC_BANK_KONTO).Left(5), CString("10000"));
                  TestScript::Click(d, IDC_BANK_AUSZAHLUNGSKONTO);
                  EXPECT_EQ(column(m_a, "Auszahlungskonto"), "0");
                  EXPECT_EQ(column(m_b, "Auszahlungskonto"), "1");
                  EXPECT_EQ(column(fremd, "Auszahlungskonto"), "1") << "another account keeps its own";
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(column(m_a, "Auszahlungskonto"), "1");
    EXPECT_EQ(column(m_b, "Auszahlungskonto"), "0");
    EXPECT_EQ(column(fremd, "Auszahlungskonto"), "1");
}

// Follows a new connection through its stages: prepared with defaults in the fields, still absent
// from the table after fields are merely visited, inserted by the first change and updated by the
// second.
TEST_F(BankverbindungEditDlgTest, HinzufuegenPreparesANewConnectionThatExistsOnlyAfterAChange)
{
    CAdresse adresse;
    adresse.Seek(m_adresse);
    // The name the dialog is expected to propose as account holder. The check that it contains
    // "Muster" keeps an empty name from making the comparison below meaningless.
    const std::string namen = adresse.GetNachnameVorname(0);
    ASSERT_NE(namen.find("Muster"), std::string::npos);
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        TestScript::Click(d, IDC_BANK_HINZUFUEGEN);
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_INSTITUT), CString(""));
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_KONTOINHABER), CString(namen.c_str()));
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_KONTO).Left(5), CString("10000")) << "the address's account";
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_MANDATSREFERENZ), CString(""));
        EXPECT_TRUE(enabled(d, IDC_BANK_INSTITUT));
        // Entering and leaving a field without typing must not store, not even for the holder,
        // which already has a proposed text.
        for (int feld : {IDC_BANK_INSTITUT, IDC_BANK_KONTOINHABER, IDC_BANK_IBAN})
        {
            TestScript::Focus(d, feld);
            TestScript::Focus(d, IDC_BANK_LISTE);
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM bankverbindung"), "2")
            << "nothing written while nothing changed";
        // The first real change inserts the row, taking the count from 2 to 3. The dialog has to
        // remember the new row from here on, or the next field would add a fourth.
        enter(d, IDC_BANK_INSTITUT, "Postbank");
        EXPECT_EQ(value("SELECT COUNT(*) FROM bankverbindung"), "3");
        enter(d, IDC_BANK_BIC, "PBNKDEFF");
        EXPECT_EQ(value("SELECT COUNT(*) FROM bankverbindung"), "3")
            << "the new row is updated, not added again";
        TestScript::Click(d, IDOK);
    });
    // Holder and account were never typed, so finding them here shows that the proposed values are
    // stored with the row. CONCAT_WS leaves out NULL columns, so one left NULL would shorten the
    // text and fail the comparison.
    EXPECT_EQ(
        value("SELECT CONCAT_WS('|', Bank, BIC, Konto, Kontoinhaber, Auszahlungskonto) FROM bankverbindung "
              "WHERE Bank='Postbank'"),
        "Postbank|PBNKDEFF|10000|" + namen + "|0");
}

// The table is captured as a whole before and compared afterwards, so the deleted rows have to
// come back with their old contents and not just in the same number.
TEST_F(BankverbindungEditDlgTest, CancelAfterDeletingTwoRowsRestoresThem)
{
    const std::string before = rowsOf("bankverbindung");
    EXPECT_EQ(run([&](CBankverbindungEditDlg& d) {
                  d.m_ctrlListe.SelectAll();
                  // The answer to the question is registered first, because the box opens during
                  // the click on delete.
                  TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
                  TestScript::Click(d, IDC_BANK_LOESCHEN);
                  EXPECT_EQ(value("SELECT COUNT(*) FROM bankverbindung"), "0");
                  EXPECT_EQ(d.m_ctrlListe.GetCount(), 0);
                  // With the last rows gone nothing is selected, so the fields have to close.
                  EXPECT_FALSE(enabled(d, IDC_BANK_INSTITUT));
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(rowsOf("bankverbindung"), before);
}

// The reference is derived from account and id and has no say in what is stored: visiting the
// field, typing there, leaving it and pressing OK must all leave the table as it was.
TEST_F(BankverbindungEditDlgTest, TheMandateReferenceIsShownButNeverStored)
{
    const std::string before = rowsOf("bankverbindung");
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_MANDATSREFERENZ), CString("10000(7)"));
        // Made from account and id, so it takes no typing that would then be lost.
        TestScript::TypeKeys(d, IDC_BANK_MANDATSREFERENZ, "M-10001");
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_MANDATSREFERENZ), CString("10000(7)"));
        TestScript::Focus(d, IDC_BANK_LISTE);
        EXPECT_EQ(rowsOf("bankverbindung"), before);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(rowsOf("bankverbindung"), before);
}

// Goes through each way of writing with an address that has no id: adding, changing a field,
// setting the payout flag and OK. A row stored here would belong to no address.
TEST_F(BankverbindungEditDlgTest, AnAddressWithoutIDStoresNothing)
{
    const std::string before = rowsOf("bankverbindung");
    // The 0 after the steps keeps run() from loading an address into the dialog.
    run(
        [&](CBankverbindungEditDlg& d) {
            EXPECT_EQ(d.m_ctrlListe.GetCount(), 0);
            TestScript::Click(d, IDC_BANK_HINZUFUEGEN);
            enter(d, IDC_BANK_INSTITUT, "Nirgendbank");
            TestScript::Click(d, IDC_BANK_AUSZAHLUNGSKONTO);
            TestScript::Click(d, IDOK);
        },
        0);
    EXPECT_EQ(rowsOf("bankverbindung"), before);
}

// The fields show one connection and therefore need exactly one selected row. Deleting works on
// several, so its button stays open when both rows are selected.
TEST_F(BankverbindungEditDlgTest, SelectingARowShowsItAndOpensTheFieldsForOneRowOnly)
{
    run([&](CBankverbindungEditDlg& d) {
        EXPECT_FALSE(enabled(d, IDC_BANK_INSTITUT)) << "nothing selected yet";
        EXPECT_FALSE(enabled(d, IDC_BANK_LOESCHEN));
        select(d, m_b);
        EXPECT_EQ(TestScript::Text(d, IDC_BANK_INSTITUT), CString("Volksbank Köln"));
        EXPECT_TRUE(enabled(d, IDC_BANK_INSTITUT));
        EXPECT_TRUE(enabled(d, IDC_BANK_LOESCHEN));
        d.m_ctrlListe.SelectAll();
        EXPECT_FALSE(enabled(d, IDC_BANK_INSTITUT)) << "two rows";
        EXPECT_TRUE(enabled(d, IDC_BANK_LOESCHEN));
        TestScript::Click(d, IDOK);
    });
}

// A click on the list below its rows leaves no row selected: the fields of a connection close
// again, as they are with nothing selected, and nothing typed there could go astray.
TEST_F(BankverbindungEditDlgTest, AClickBelowTheRowsClosesTheFieldsWithTheSelection)
{
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_b);
        ASSERT_TRUE(enabled(d, IDC_BANK_EINZUGSERM));
        std::string error;
        wxWindow* liste = d.m_ctrlListe.GetWx();
        // The click goes to a point on the screen, not to a function of the list. The offset
        // depends on the list's height and has to end up below the two rows; with many more rows
        // it would hit one.
        ASSERT_TRUE(kvafx::screen::Click(liste, error, false, wxPoint(0, liste->GetSize().y / 4))) << error;
        // The click is handled through the event loop, so the test waits until the selection is
        // gone before it looks at the fields.
        ASSERT_TRUE(kvtest::waitFor([&] { return d.m_ctrlListe.GetSelectedCount() == 0; }));
        for (int feld : {IDC_BANK_EINZUGSERM, IDC_BANK_INSTITUT, IDC_BANK_IBAN, IDC_BANK_LOESCHEN})
            KV_EXPECT_SOON(!enabled(d, feld)) << feld;
        TestScript::Click(d, IDOK);
    });
}

// A new connection that the server refuses is not lost without a word: the user learns once what
// could not be saved and the server's reason.
TEST_F(BankverbindungEditDlgTest, ANewConnectionTheServerRefusesIsReportedOnce)
{
    // The constraint makes the server refuse this one bank name. Its own name is expected in the
    // message, as proof that the server's reason is passed on.
    exec("ALTER TABLE bankverbindung ADD CONSTRAINT keine_postbank CHECK (Bank <> 'Postbank')");
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        TestScript::Click(d, IDC_BANK_HINZUFUEGEN);
        const size_t before = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(
            IDOK, "Ein neuer Eintrag der Tabelle \"bankverbindung\" konnte nicht gespeichert werden.");
        enter(d, IDC_BANK_INSTITUT, "Postbank");
        KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), before + 1);
        const CString shown = TestScript::MessageBoxTexts().back();
        // Find gives -1 for a missing text, and a position above 0 also means that something
        // stands before it: first what could not be saved, then the reason.
        EXPECT_GT(shown.Find("Der Datenbankserver meldet: "), 0) << shown.str();
        EXPECT_GT(shown.Find("keine_postbank"), 0) << "the server's reason: " << shown.str();
        // The refused row must not be told of a second time.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        // By now a quiet interval has passed with events handled, so a delayed second message
        // would have been counted.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), before + 1);
        TestScript::Click(d, IDOK);
    });
    // Still the two rows of the fixture: neither the attempt nor the later OK has stored the
    // refused connection.
    EXPECT_EQ(value("SELECT COUNT(*) FROM bankverbindung"), "2");
}

// A wrong IBAN is refused where it was typed: the message says why, the focus goes back to the
// field and the connection keeps the IBAN it had. Other fields are not stored past it either.
TEST_F(BankverbindungEditDlgTest, AWrongIbanIsRefusedAtTheFieldAndNotStored)
{
    // Starts from a valid IBAN so that the cases can show the old value is kept, which an empty
    // column would not.
    exec(Format("UPDATE bankverbindung SET IBAN='DE89370400440532013000' WHERE ID=%d", m_a));
    // One case per reason for refusal: check digits, length, country and characters. Spaces are
    // not counted and are no wrong characters: the first IBAN has 22 places without them and fails
    // on its check digits, while the hyphen in the last is refused.
    struct Case
    {
        const char* typed;
        const char* meldung;
    } cases[] = {
        {"DE89 3704 0044 0532 0130 01",
         "Die IBAN DE89 3704 0044 0532 0130 01 ist ungültig: die Prüfziffern stimmen nicht."},
        {"DE8937040044053201300",
         "Die IBAN DE8937040044053201300 ist ungültig: eine IBAN aus DE hat 22 Stellen, diese hat 21."},
        {"XX89370400440532013000",
         "Die IBAN XX89370400440532013000 ist ungültig: das Länderkennzeichen XX ist unbekannt."},
        {"DE89-3704", "Die IBAN DE89-3704 ist ungültig: sie darf nur Buchstaben und Ziffern enthalten."},
    };
    run([&](CBankverbindungEditDlg& d) {
        select(d, m_a);
        for (const Case& c : cases)
        {
            const size_t before = TestScript::MessageBoxTexts().size();
            TestScript::OnMessageBox(IDOK, c.meldung);
            enter(d, IDC_BANK_IBAN, c.typed);
            KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), before + 1) << c.typed;
            EXPECT_EQ(TestScript::MessageBoxTexts().back(), CString(c.meldung));
            // The focus returns to the field some time after the box has closed, so it is polled.
            // For a moment no window may have the focus, hence the null check first.
            KV_EXPECT_SOON(CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == IDC_BANK_IBAN)
                << "back at the field: " << c.typed;
            EXPECT_EQ(column(m_a, "IBAN"), "DE89370400440532013000") << c.typed;
        }
        // Leaving another field changed does not store past the wrong IBAN.
        TestScript::OnMessageBox(IDOK, cases[3].meldung);
        // The IBAN field still holds the text of the last case, so leaving the bank name brings
        // the same message again, and the new name must stay out of the database.
        enter(d, IDC_BANK_INSTITUT, "Neue Bank");
        KV_EXPECT_SOON(CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == IDC_BANK_IBAN);
        EXPECT_EQ(column(m_a, "Bank"), "Sparkasse Bonn");

        enter(d, IDC_BANK_IBAN, "de89 3704 0044 0532 0130 00");
        EXPECT_EQ(column(m_a, "IBAN"), "de89 3704 0044 0532 0130 00") << "a right one is stored as typed";
        // The bank name held back earlier is stored as soon as the IBAN is right, without being
        // typed again.
        EXPECT_EQ(column(m_a, "Bank"), "Neue Bank");
        enter(d, IDC_BANK_IBAN, "");
        EXPECT_EQ(column(m_a, "IBAN"), "") << "no IBAN is no wrong IBAN";
        TestScript::Click(d, IDOK);
    });
}
