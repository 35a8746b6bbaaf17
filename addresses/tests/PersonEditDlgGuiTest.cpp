// The person editor as the address view's person list opens it: the person loaded, the editor
// run modally. Every field is written when it is left; "Abbrechen" gives the person row back.
#include "addresses/PersonEditDlg.h"
#include "addresses/resource.h"
#include "platform/afx/Script.h"
#include "shell/AdminDlgRes.h"
#include "shell/tests/ListClick.h"
#include "shell/tests/PersonenDb.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LostAccount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Drives the modal person editor by scripted steps and checks the database behind it. The fixture
// stores a person with two linked addresses whose contact is somebody else; run() loads the
// person, registers the steps and enters the modal loop, so the steps execute inside DoModal. A
// field is typed into and then left by moving the focus, which writes its column, and the row is
// compared while the editor is still open and again after it has ended. Cancelling has to put the
// person's row back, while links and contacts changed meanwhile stay. Answers to further dialogs
// and message boxes are registered before the click that opens them.
class PersonEdit : public PersonenDbTest
{
  protected:
    void SetUp() override
    {
        PersonenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Later tests build on these values: the title bar shows "Dr. Hans Alt" and the letter
        // salutation "Sehr geehrter Herr Alt,".
        CPerson p;
        p.Anrede = "Herr";
        p.Vorname = "Hans";
        p.Name = "Alt";
        p.Titel = "Dr.";
        p.Geburtsdatum = "03.04.1960";
        m_person = p.QuickInsert(false);
        // This person is the first contact of both addresses, so a change of contact to the edited
        // person can be seen. With it the table holds two persons, the number later tests compare
        // with.
        CPerson other;
        other.Name = "Andere";
        m_other = other.QuickInsert(false);
        // The order matters: the tests take list row 0 for Bonn and row 1 for Celle, matching the
        // indexes of m_adressen.
        for (const char* ort : {"Bonn", "Celle"})
        {
            CAdresse a;
            a.FirmenName = std::string("Markt ") + ort;
            a.Strasse = "Markt 1";
            a.Plz = "53111";
            a.Ort = ort;
            a.SelectPerson(int(m_other));
            m_adressen.push_back(a.QuickInsert(false));
        }
        // The links are written by plain SQL, so the starting state does not depend on the code
        // under test.
        assign(m_adressen[0], "geschäftlich");
        assign(m_adressen[1], "privat");
    }
    void assign(unsigned adresse, const char* art)
    {
        exec("INSERT INTO personadresszuordnung (IDPerson, IDAdr, Adressart) VALUES (" +
             std::to_string(m_person) + ", " + std::to_string(adresse) + ", '" + art + "')");
    }
    std::string personRow()
    {
        // Joins the person's columns into one string to compare before and after. CONCAT_WS leaves
        // out a NULL together with its separator, so a column that turns from NULL into an empty
        // text changes the string as well: "a|b" becomes "a||b".
        return value(
            "SELECT CONCAT_WS('|', ID, IDAdr, Anrede, Titel, Vorname, Name, MobilVorwahl, Mobiltelefon, "
            "Email, Ansprache, AnsprachePrivat, Geburtsdatum, GeburtstagWichtig) FROM personen WHERE ID=" +
            std::to_string(m_person));
    }
    std::string column(const char* name)
    {
        // Reads over the fixture's own connection, so it shows what is stored and not what the
        // editor holds in memory.
        return value(std::string("SELECT ") + name + " FROM personen WHERE ID=" + std::to_string(m_person));
    }
    std::string kontaktperson(unsigned adresse)
    {
        // The contact is a column of the address row and independent of the links in
        // personadresszuordnung.
        return value("SELECT IDPerson FROM adressen WHERE ID=" + std::to_string(adresse));
    }
    // Runs the editor on the person as the person list of the address view does.
    INT_PTR run(std::function<void(CPersonEditDlg&)> steps)
    {
        CPersonEditDlg dlg(nullptr);
        // The person has to be loaded before DoModal, as the editor works on its m_Person. EXPECT
        // is used because an ASSERT cannot stand in a method that returns a value.
        EXPECT_TRUE(dlg.m_Person.GetPerson(int(m_person)));
        // DoModal returns when the dialog ends, so the steps have to finish with a click on OK or
        // "Abbrechen". The reference to steps stays valid because run() does not return earlier.
        TestScript::OnDialog(IDD_PERSONEDIT, [&](CDialog& d) { steps(static_cast<CPersonEditDlg&>(d)); });
        return dlg.DoModal();
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    unsigned m_person = 0, m_other = 0;
    std::vector<unsigned> m_adressen;
};
} // namespace

TEST_F(PersonEdit, EachControlLeftStoresItsColumn)
{
    // Percent sign, apostrophe and backslash must arrive in the column unchanged. The birth date
    // is the one value converted: "01.02.1970" is stored as 1970-02-01. The letter salutation
    // stands after the names, because a stored name changes it.
    struct Case
    {
        int control;
        const char* typed;
        const char* column;
        std::string stored;
    } cases[] = {
        {IDC_PERSON_ANREDE, "Frau", "Anrede", "Frau"},
        {IDC_PERSON_TITEL, "Prof. 100%", "Titel", "Prof. 100%"},
        {IDC_PERSON_VORNAME, "Ann'e \\x", "Vorname", "Ann'e \\x"},
        {IDC_PERSON_NAME, "O'Brien", "Name", "O'Brien"},
        {IDC_PERSON_GEBURTSDATUM, "01.02.1970", "Geburtsdatum", "1970-02-01"},
        {IDC_PERSON_EMAIL, "ann@example.org", "Email", "ann@example.org"},
        {IDC_PERSON_MOBILVORWAHL, "0175", "MobilVorwahl", "0175"},
        {IDC_PERSON_MOBILTELEFON, "1234567", "Mobiltelefon", "1234567"},
        {IDC_PERSON_BRIEFANREDE, "Liebe Ann,", "Ansprache", "Liebe Ann,"},
        {IDC_PERSON_BRIEFANREDEPRIVAT, "Hallo Ann", "AnsprachePrivat", "Hallo Ann"},
    };
    EXPECT_EQ(run([&](CPersonEditDlg& d) {
                  for (const Case& c : cases)
                  {
                      TestScript::Type(d, c.control, c.typed);
                      // Leaving the field triggers the write. The address list takes the focus
                      // because it is none of the controls in the table.
                      TestScript::Focus(d, IDC_PERSON_ADRESSEN);
                      EXPECT_EQ(column(c.column), c.stored) << c.column;
                  }
                  // The check box stores on the click itself, without the focus being moved on.
                  TestScript::Click(d, IDC_PERSON_WICHTIG);
                  EXPECT_EQ(column("GeburtstagWichtig"), "1");
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
    // Reading everything once more shows that neither a later field nor OK has overwritten a
    // column stored earlier.
    for (const Case& c : cases)
        EXPECT_EQ(column(c.column), c.stored) << c.column << " kept by OK";
}

TEST_F(PersonEdit, ABirthDateInAnyOtherFormIsStoredEmpty)
{
    // Two digits for day and month and four for the year are needed. The valid date stands between
    // the others, so "01.02.70" has to clear a date that really was stored.
    struct Case
    {
        const char* typed;
        bool empty;
    } cases[] = {{"1.2.1970", true}, {"01.02.1970", false}, {"01.02.70", true}, {"", true}};
    run([&](CPersonEditDlg& d) {
        for (const Case& c : cases)
        {
            TestScript::Type(d, IDC_PERSON_GEBURTSDATUM, c.typed);
            TestScript::Focus(d, IDC_PERSON_VORNAME);
            // A new record per case reads the row from the database again.
            CPerson stored;
            stored.GetPerson(int(m_person));
            EXPECT_EQ(stored.Geburtsdatum.IsUnset(), c.empty) << c.typed;
        }
        TestScript::Click(d, IDOK);
    });
}

TEST_F(PersonEdit, ANewNameChangesTheShownLetterSalutation)
{
    run([&](CPersonEditDlg& d) {
        // The set-up gives no salutation, so the one shown is built from "Herr" and the name; the
        // "Dr." does not enter it.
        EXPECT_EQ(TestScript::Text(d, IDC_PERSON_BRIEFANREDE), CString("Sehr geehrter Herr Alt,"));
        EXPECT_EQ(TestScript::Text(d, IDC_PERSON_GEBURTSDATUM), CString("03.04.1960"));
        TestScript::Type(d, IDC_PERSON_NAME, "Neu");
        // Typing alone is not enough: the salutation is compared after the name has been left and
        // stored.
        TestScript::Focus(d, IDC_PERSON_VORNAME);
        EXPECT_EQ(TestScript::Text(d, IDC_PERSON_BRIEFANREDE), CString("Sehr geehrter Herr Neu,"));
        TestScript::Click(d, IDOK);
    });
}

// The title names whose data are edited, and a changed name as soon as it is stored.
TEST_F(PersonEdit, TheTitleNamesThePersonAndFollowsAStoredName)
{
    auto titel = [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        return caption.str();
    };
    run([&](CPersonEditDlg& d) {
        EXPECT_EQ(titel(d), "Personendaten bearbeiten – Dr. Hans Alt");
        // The cases build on each other, each starting from the names the previous one stored. The
        // last empties the title, which must not leave a blank in front of "Eva".
        struct Case
        {
            int control;
            const char* typed;
            const char* title;
        } cases[] = {
            {IDC_PERSON_NAME, "Neu", "Personendaten bearbeiten – Dr. Hans Neu"},
            {IDC_PERSON_VORNAME, "Eva", "Personendaten bearbeiten – Dr. Eva Neu"},
            {IDC_PERSON_TITEL, "", "Personendaten bearbeiten – Eva Neu"},
        };
        for (const Case& c : cases)
        {
            TestScript::Type(d, c.control, c.typed);
            // The e-mail field is not among the cases, so each typed field is really left.
            TestScript::Focus(d, IDC_PERSON_EMAIL);
            EXPECT_EQ(titel(d), c.title) << c.typed;
        }
        TestScript::Click(d, IDOK);
    });
}

TEST_F(PersonEdit, SelectingAnAddressMakesThePersonItsContactAtOnce)
{
    run([&](CPersonEditDlg& d) {
        // Opening the editor selects the first row, and that alone replaces the former contact of
        // the Bonn address. Celle keeps the other person until its row is selected.
        EXPECT_EQ(kontaktperson(m_adressen[0]), std::to_string(m_person)) << "the first row is selected";
        EXPECT_EQ(kontaktperson(m_adressen[1]), std::to_string(m_other));
        EXPECT_NE(TestScript::Text(d, IDC_PERSON_BRIEFKOPF).Find("Bonn"), -1);
        // The first row is still selected; it is cleared so that the letter head and the buttons
        // refer to row 1 alone.
        d.m_ctrlListe.UnselectAll();
        d.m_ctrlListe.SelectRow(1);
        EXPECT_EQ(kontaktperson(m_adressen[1]), std::to_string(m_person));
        EXPECT_NE(TestScript::Text(d, IDC_PERSON_BRIEFKOPF).Find("Celle"), -1);
        EXPECT_TRUE(enabled(d, IDC_PERSON_BEARBEITEN));
        EXPECT_TRUE(enabled(d, IDC_PERSON_LOESCHEN));
        EXPECT_TRUE(enabled(d, IDC_PERSON_ZUORDNEN));
        EXPECT_TRUE(enabled(d, IDC_PERSON_HINZUFUEGEN));
        TestScript::Click(d, IDCANCEL);
    });
    // "Abbrechen" restores the person's row; the contact belongs to the address row and therefore
    // stays changed.
    EXPECT_EQ(kontaktperson(m_adressen[1]), std::to_string(m_person)) << "not the person's own change";
}

TEST_F(PersonEdit, LoeschenRemovesTheMarkedAssignmentsOnly)
{
    // Counted at run time, because the comparison at the end is about no address being lost,
    // whatever their number.
    const std::string adressen = value("SELECT COUNT(*) FROM adressen");
    run([&](CPersonEditDlg& d) {
        d.m_ctrlListe.SelectAll();
        // The answer is registered with the text expected, and before the click, since the box is
        // shown and answered inside it.
        TestScript::OnMessageBox(IDNO, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_PERSON_LOESCHEN);
        EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "2") << "answered no";
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_PERSON_LOESCHEN);
        EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "0");
        EXPECT_EQ(d.m_ctrlListe.GetCount(), 0);
        // With the list empty nothing is marked any more, so the button has to lock itself.
        EXPECT_FALSE(enabled(d, IDC_PERSON_LOESCHEN));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "0") << "kept on Abbrechen";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), adressen) << "the addresses stay";
}

TEST_F(PersonEdit, AbbrechenRestoresThePersonRowExactly)
{
    const std::string before = personRow();
    EXPECT_EQ(run([&](CPersonEditDlg& d) {
                  // Several columns are stored one after the other, so cancelling has to undo a
                  // series of writes and not just the last one. "1.1.1" is not a valid date form
                  // and empties the column, which must come back as the 1960 date.
                  TestScript::Type(d, IDC_PERSON_NAME, "Zwischen");
                  TestScript::Focus(d, IDC_PERSON_VORNAME);
                  TestScript::Type(d, IDC_PERSON_VORNAME, "Jo");
                  TestScript::Focus(d, IDC_PERSON_BRIEFANREDE);
                  TestScript::Type(d, IDC_PERSON_BRIEFANREDE, "Moin,");
                  TestScript::Focus(d, IDC_PERSON_GEBURTSDATUM);
                  TestScript::Type(d, IDC_PERSON_GEBURTSDATUM, "1.1.1");
                  TestScript::Focus(d, IDC_PERSON_TITEL);
                  TestScript::Type(d, IDC_PERSON_TITEL, "Mag.");
                  TestScript::Click(d, IDC_PERSON_WICHTIG);
                  // Makes sure the steps really changed the row; otherwise the comparison after
                  // "Abbrechen" would prove nothing.
                  EXPECT_NE(personRow(), before);
                  // An assignment made meanwhile stays.
                  CPerson person;
                  // The link is made through a record loaded separately, so the editor's own
                  // person object has no part in it.
                  person.GetPerson(int(m_person));
                  CPAZ().Add(person, int(m_adressen[1]), "Ferienhaus", false);
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(personRow(), before);
    // The new kind is a link of its own beside the two there were.
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "3");
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung WHERE Adressart='Ferienhaus'"), "1");
    // The row has to be restored in place: the count is still the edited person and the other one.
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), "2") << "no person added";
}

TEST_F(PersonEdit, ATypedTitleJoinsTheComboAfterLeavingIt)
{
    run([&](CPersonEditDlg& d) {
        // The other person has no title, so "Dr." is the single entry.
        EXPECT_EQ(d.m_ctrlTitel.GetCount(), 1) << "only the titles persons carry";
        EXPECT_GE(d.m_ctrlTitel.FindStringExact(-1, "Dr."), 0);
        TestScript::Type(d, IDC_PERSON_TITEL, "Dipl.-Ing.");
        // Leaving the field stores the title and refills the list from the persons. "Dr." drops
        // out as its one bearer has changed, and the typed text must survive the refill.
        TestScript::Focus(d, IDC_PERSON_VORNAME);
        EXPECT_GE(d.m_ctrlTitel.FindStringExact(-1, "Dipl.-Ing."), 0);
        EXPECT_LT(d.m_ctrlTitel.FindStringExact(-1, "Dr."), 0) << "no person carries it any more";
        EXPECT_EQ(TestScript::Text(d, IDC_PERSON_TITEL), CString("Dipl.-Ing."));
        TestScript::Click(d, IDOK);
    });
}

TEST_F(PersonEdit, ReturnMovesOnAndOnlyOkEnds)
{
    EXPECT_EQ(run([&](CPersonEditDlg& d) {
                  TestScript::Focus(d, IDC_PERSON_VORNAME);
                  // In an ordinary dialog Return presses the default button and would end it; here
                  // it has to move the focus instead.
                  TestScript::PressKey(d, VK_RETURN);
                  EXPECT_FALSE(d.IsEnded());
                  EXPECT_NE(CWnd::GetFocus(), d.GetDlgItem(IDC_PERSON_VORNAME));
                  TestScript::Type(d, IDC_PERSON_VORNAME, "Bleibt");
                  // OK follows the typing with no step that leaves the field, so the last input
                  // has to be stored by OK as well.
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(column("Vorname"), "Bleibt");
}

TEST_F(PersonEdit, BearbeitenEditsTheOneSelectedAddress)
{
    // The address editor knows the persons of an address by their own address column.
    exec("UPDATE personen SET IDAdr=" + std::to_string(m_adressen[1]) +
         " WHERE ID=" + std::to_string(m_person));
    run([&](CPersonEditDlg& d) {
        // Editing works on a single address, so two marked rows lock the button while one frees
        // it.
        d.m_ctrlListe.SelectAll();
        EXPECT_FALSE(enabled(d, IDC_PERSON_BEARBEITEN)) << "two rows";
        d.m_ctrlListe.UnselectAll();
        d.m_ctrlListe.SelectRow(1);
        ASSERT_TRUE(enabled(d, IDC_PERSON_BEARBEITEN));
        // The inner editor runs inside the click below. Its town shows that the selected row was
        // passed on and not the first one.
        TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& edit) {
            EXPECT_EQ(TestScript::Text(edit, IDC_ORT), CString("Celle"));
            TestScript::Type(edit, IDC_STRASSE, "Neuweg 2");
            TestScript::Click(edit, IDOK);
        });
        TestScript::Click(d, IDC_PERSON_BEARBEITEN);
        EXPECT_EQ(value("SELECT Strasse FROM adressen WHERE ID=" + std::to_string(m_adressen[1])),
                  "Neuweg 2");
        // After the inner OK the list must still point to the edited row, and the letter head must
        // show the new street.
        EXPECT_EQ(d.m_ctrlListe.GetFirstSelectedItem(), 1) << "the row is selected again";
        EXPECT_NE(TestScript::Text(d, IDC_PERSON_BRIEFKOPF).Find("Neuweg 2"), -1);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), "2") << "no person added";
}

TEST_F(PersonEdit, ADroppedConnectionDuringASaveKeepsTheEditorOpenAndAbbrechenReplays)
{
    // The editor's records run on a connection of their own whose account goes away for a
    // while, so the layer's reconnect fails as it would with a server out of reach.
    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    // The fixture's own connection is untouched by the loss, so column() and personRow() can still
    // read meanwhile. Declared between the account and the dialog, this object outlives the
    // records that use it and goes before the account.
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(account.connection()), 1);

    const std::string before = personRow();
    // run() is not used here, because the database has to be set between building the dialog and
    // loading the person.
    CPersonEditDlg dlg(nullptr);
    // All three records are moved to the second connection; one left behind would go on working
    // after the loss.
    dlg.m_Person.SetDatabase(&db);
    dlg.m_PAZ.SetDatabase(&db);
    dlg.m_Adresse.SetDatabase(&db);
    ASSERT_TRUE(dlg.m_Person.GetPerson(int(m_person)));
    TestScript::OnDialog(IDD_PERSONEDIT, [&](CDialog& d) {
        // One change is stored while the connection still works, so that "Abbrechen" has something
        // to take back.
        TestScript::Type(d, IDC_PERSON_NAME, "Erst");
        TestScript::Focus(d, IDC_PERSON_VORNAME);
        ASSERT_EQ(column("Name"), "Erst");

        account.Lose();
        // The number of boxes so far is the base for checking that a single one is added.
        const size_t shown = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        TestScript::Type(d, IDC_PERSON_VORNAME, "Zweit");
        TestScript::Focus(d, IDC_PERSON_EMAIL);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(column("Vorname"), "Hans") << "not written";
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), shown + 1) << "the layer's message, once";

        // The server is back: "Abbrechen" replays what the database took.
        account.Restore();
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The stored "Erst" is undone and the "Zweit" that failed leaves no trace.
    EXPECT_EQ(personRow(), before);
}

// "Zuordnen..." asks for the kind, then for the address; either dialog cancelled assigns
// nothing, and the same address with the same kind is assigned once.
TEST_F(PersonEdit, ZuordnenAssignsAnAddressOfAKindOnce)
{
    exec("INSERT INTO adressen (FirmenName, Suchbegriff, Ort) VALUES ('Markt Aachen', 'Aachen', 'Aachen')");
    // Taken before the editor opens, so the cancelled attempt and both full rounds count together.
    const std::string vorher = value("SELECT COUNT(*) FROM personadresszuordnung");
    run([&](CPersonEditDlg& d) {
        // No answer is registered for the address search, as cancelling the kind must end the
        // action before it.
        TestScript::OnDialog(IDD_ADRESSARTEDIT, [](CDialog& art) { TestScript::Click(art, IDCANCEL); });
        TestScript::Click(d, IDC_PERSON_ZUORDNEN);
        // The second round repeats the same kind and address and must find the link already there.
        for (int i = 0; i < 2; ++i)
        {
            TestScript::OnDialog(IDD_ADRESSARTEDIT, [](CDialog& art) {
                TestScript::Type(art, IDC_ADRESSART, "Lieferant");
                TestScript::Click(art, IDOK);
            });
            // Both answers are registered before the one click, which opens the two dialogs in
            // turn.
            TestScript::OnDialog(IDD_ADRESSESUCHEN, [](CDialog& suche) {
                TestScript::Type(suche, IDC_ADR_SUCHBEGRIFF, "Aachen");
                doubleClickRow(suche, IDC_ADR_LISTE, 0);
            });
            TestScript::Click(d, IDC_PERSON_ZUORDNEN);
        }
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), std::to_string(std::stoi(vorher) + 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung WHERE Adressart='Lieferant' AND IDPerson=" +
                    std::to_string(m_person)),
              "1");
}

// "Hinzufügen..." opens the address editor on a new address of the person; "Abbrechen" there
// leaves neither the address nor the assignment, "OK" keeps both.
TEST_F(PersonEdit, HinzufuegenCreatesANewAddressUnlessCancelled)
{
    const std::string adressen = value("SELECT COUNT(*) FROM adressen");
    const std::string zuordnungen = value("SELECT COUNT(*) FROM personadresszuordnung");
    struct Case
    {
        int button;
        int more;
    };
    // The cancelled round comes first and has to leave the counts as they were, so the same
    // starting numbers serve the second round: plus 0, then plus 1.
    for (const Case& c : {Case{IDCANCEL, 0}, Case{IDOK, 1}})
    {
        run([&](CPersonEditDlg& d) {
            TestScript::OnDialog(IDD_ADRESSARTEDIT, [](CDialog& art) {
                TestScript::Type(art, IDC_ADRESSART, "Ferienhaus");
                TestScript::Click(art, IDOK);
            });
            TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& edit) {
                // The new address is already in the table while its editor is open, in both
                // rounds. Cancelling therefore has to remove a row, not just refrain from writing
                // one.
                EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), std::to_string(std::stoi(adressen) + 1));
                TestScript::Type(edit, IDC_FIRMENNAME, "Haus am See");
                TestScript::Click(edit, c.button);
            });
            TestScript::Click(d, IDC_PERSON_HINZUFUEGEN);
            // The person editor ends with OK in both rounds; what differs is the button pressed in
            // the inner editor.
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), std::to_string(std::stoi(adressen) + c.more))
            << c.button;
        EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"),
                  std::to_string(std::stoi(zuordnungen) + c.more))
            << c.button;
    }
    // The join shows that the link leads to the new address and carries the kind typed before it.
    EXPECT_EQ(value("SELECT Adressart FROM personadresszuordnung Z JOIN adressen A ON A.ID=Z.IDAdr WHERE "
                    "A.FirmenName='Haus am See'"),
              "Ferienhaus");
}
