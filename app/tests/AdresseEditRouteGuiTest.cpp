// The address editor of the address module, reached from the program: Extras, Benutzerverwaltung,
// and the user's address step.
#include "addresses/resource.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "shell/UserEditDlg.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Fixture for the editor's way from the user administration. Comparing two snapshots shows whether
// a run left the address tables as they were.
class AdresseEditRoute : public KorvdeskApp
{
  protected:
    // Every row of the tables an edit run may touch, in one text.
    std::string snapshot()
    {
        std::string all;
        // The table name goes in front of its rows, so equal rows in different tables can't be
        // mistaken for each other.
        for (const char* table : {"adressen", "personen", "personadresszuordnung", "telefonanruf", "telefonnummer"})
            all += std::string(table) + ":" + rowsOf(table) + "\n";
        return all;
    }
    // The handler is registered before the command that opens the dialog. It runs the steps and
    // then confirms the user dialog, so steps must leave that dialog open.
    void openUserAdministration(std::function<void(CUserEditDlg&)> steps)
    {
        TestScript::OnDialog(IDD_USEREDIT, [steps](CDialog& d) {
            steps(static_cast<CUserEditDlg&>(d));
            TestScript::Click(d, IDOK);
        });
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_BENUTZERVERWALTUNG, 0), 0);
    }
};
} // namespace

TEST_F(AdresseEditRoute, UserAddressStepOpensTheAddressEditor)
{
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);

    CAdresse a;
    a.Suchbegriff = "Muster";
    a.Strasse = "Ring 1";
    a.Plz = "50667";
    a.Ort = "Köln";
    a.TelefonVorwahl = "0221";
    a.Telefon = "123";
    const unsigned adresse = a.QuickInsert(false);
    unsigned eva = 0;
    // The address gets two persons and the variable keeps the key of the last one, so the editor
    // has to follow the user's IDPerson and not take the first person found.
    for (const char* vorname : {"Hans", "Eva"})
    {
        CPerson p;
        p.Vorname = vorname;
        p.Name = "Muster";
        p.IDAdr = int(adresse);
        eva = p.QuickInsert(false);
    }
    exec("UPDATE user SET IDPerson=" + std::to_string(eva) + ", IDAdr=" + std::to_string(adresse) +
         " WHERE Name='chefin'");
    // This user gets neither IDPerson nor IDAdr, which leads the second half of the test to the
    // branch that makes a new address.
    CUser carl;
    carl.Name = "carl";
    carl.SetPassword("carl-Pass1");
    carl.Rights = 1;
    ASSERT_NE(carl.QuickInsert(), 0u);
    // Taken before the first edit; the comparison at the end uses it to show that the confirmed
    // edits reached the tables.
    const std::string vorher = snapshot();
    const std::string chefin = value("SELECT ID FROM user WHERE Name='chefin'");

    openUserAdministration([&](CUserEditDlg& u) {
        // The editor gets the user's address and person; its OK saves them.
        u.m_Liste.SelectRowByID(unsigned(std::stoul(chefin)));
        // Registered before the click below, because that click opens the editor.
        TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& edit) {
            CString caption;
            edit.GetWindowText(caption);
            EXPECT_EQ(caption, CString("Adressdaten bearbeiten"));
            EXPECT_EQ(TestScript::Text(edit, IDC_VORNAME), CString("Eva"));
            EXPECT_EQ(TestScript::Text(edit, IDC_ORT), CString("Köln"));
            TestScript::Type(edit, IDC_STRASSE, "Neumarkt 7");
            TestScript::Click(edit, IDOK);
        });
        TestScript::Click(u, IDC_ADMIN_ADRESSE);
        // The letterhead in the user dialog must show the new street as soon as the editor closes,
        // before the user dialog itself is confirmed.
        EXPECT_NE(TestScript::Text(u, IDC_ADMIN_BRIEFKOPF).Find("Neumarkt 7"), -1);
    });
    EXPECT_EQ(value("SELECT Strasse FROM adressen WHERE ID=" + std::to_string(adresse)), "Neumarkt 7");

    openUserAdministration([&](CUserEditDlg& u) {
        // A user without an address: the new address exists while the editor is open and
        // Cancel takes it away again.
        u.m_Liste.SelectRowByID(carl.ID);
        // A fresh snapshot is needed here: the first edit has already changed the street, so the
        // earlier one would differ even after a perfect Cancel.
        const std::string before = snapshot();
        TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& edit) {
            // Two rows: the address inserted above and the provisional one that belongs to the
            // open editor.
            EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
            TestScript::Type(edit, IDC_VORNAME, "Carla");
            TestScript::Type(edit, IDC_NAME, "Weg");
            // Moving the focus off the name field lets whatever happens on leaving it take place
            // before Cancel, which must still restore the former rows.
            TestScript::Focus(edit, IDC_STRASSE);
            TestScript::Click(edit, IDCANCEL);
        });
        TestScript::Click(u, IDC_ADMIN_ADRESSE);
        EXPECT_EQ(snapshot(), before);

        // Then a new one with its person.
        TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& edit) {
            // The first OK comes with both names empty: the message must appear and the editor
            // must stay open, so that the same dialog can then be filled in.
            TestScript::OnMessageBox(IDOK, "Firmen- oder Nachnamen");
            TestScript::Click(edit, IDOK);
            EXPECT_FALSE(edit.IsEnded()) << "neither name nor firm";
            TestScript::Type(edit, IDC_VORNAME, "Carl");
            TestScript::Type(edit, IDC_NAME, "Neu");
            TestScript::Click(edit, IDOK);
        });
        TestScript::Click(u, IDC_ADMIN_ADRESSE);
    });
    EXPECT_NE(snapshot(), vorher);
    // The join runs through the user's IDPerson, so it finds the name only if the new person was
    // stored and also linked to the user.
    EXPECT_EQ(
        value("SELECT CONCAT(P.Vorname, ' ', P.Name) FROM personen P JOIN user U ON U.IDPerson=P.ID WHERE "
              "U.Name='carl'"),
        "Carl Neu");
}
