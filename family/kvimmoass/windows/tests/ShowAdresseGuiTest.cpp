// The address displays show the postal block, the telephone block and the remark of the
// address they are given, and nothing for an address that is not there.
#include "core/tests/CoreDb.h"
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "showtestres.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

using kvafx::TestScript;

namespace
{
// Hosts the three displays in a real dialog and records the messages they send to their parent.
// DoDataExchange binds each member to its control, which has to happen before Show can put text on
// the screen.
class CShowHost : public CDialog
{
  public:
    CShowHost() : CDialog(IDD_SHOWTEST) {}
    CShowAdresse m_adresse;
    CShowTelefonblock m_telefon;
    CShowBemerkung m_bemerkung;
    std::vector<LPARAM> m_personChosen;

  protected:
    // Keeps the LPARAM of each message in order of arrival, so a test can check both how many came
    // and which ID they carried.
    LRESULT OnPerson(WPARAM, LPARAM id)
    {
        m_personChosen.push_back(id);
        return 0;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_SHOW_ADRESSE, m_adresse);
        DDX_Control(dx, IDC_SHOW_TELEFON, m_telefon);
        DDX_Control(dx, IDC_SHOW_BEMERKUNG, m_bemerkung);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShowHost, CDialog)
ON_MESSAGE(WM_SHOWADRESSE_PERSON, OnPerson)
END_MESSAGE_MAP()

class ShowAdresseTest : public CoreDbTest
{
  protected:
    // Stores one address with one contact and then creates the dialog. The insert of the address
    // comes first because the person is assigned by its ID.
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        CAdresse a;
        a.Strasse = "Hauptstr. 1";
        a.Plz = "01067";
        a.Ort = "Dresden";
        a.TelefonVorwahl = "0351";
        a.Telefon = "4711-0";
        a.Bemerkung = "Kunde seit 1998\nzahlt pünktlich";
        ASSERT_NE(a.Insert(), 0);
        m_id = int(a.ID);
        CPerson p;
        p.Anrede = "Herr";
        p.Vorname = "Hans";
        p.Name = "Muster";
        p.Durchwahl = "23";
        p.MobilVorwahl = "0171";
        p.Mobiltelefon = "555";
        p.AssignAdresse(m_id);
        ASSERT_NE(p.Insert(), 0);
        ASSERT_TRUE(m_host.CreateForRun(false));
    }
    void TearDown() override
    {
        // The window is missing when SetUp ended early, hence the check. It is destroyed before
        // the base class takes down the database fixture.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        CoreDbTest::TearDown();
    }
    CShowHost m_host;
    int m_id = 0;
};
} // namespace

TEST_F(ShowAdresseTest, ShowsTheBlocksOfTheGivenAddress)
{
    struct Case
    {
        int id;
        int found;
        const char* adresse;
        const char* telefon;
        const char* bemerkung;
    };
    // The expected texts also fix the formatting: "Herr" is printed as "Herrn" in the postal
    // block, and "0351" with "4711-0" becomes "0351 / 4711-0". ID 0 stands for no address, and
    // m_id + 50 is an ID for which the fixture stored no row.
    const Case cases[] = {
        {m_id, 1, "Herrn\nHans Muster\nHauptstr. 1\n01067 Dresden",
         "Telefon: 0351 / 4711-0\nHans Muster, Durchwahl: 23\nHans Muster, Mobil: 0171 / 555",
         "Kunde seit 1998\nzahlt pünktlich"},
        {0, 0, "", "", ""},
        {m_id + 50, 0, "", "", ""},
    };
    // The known address comes first, so the later cases also prove that Show empties a field that
    // was filled before.
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_host.m_adresse.Show(c.id), c.found) << c.id;
        EXPECT_EQ(m_host.m_telefon.Show(c.id), c.found) << c.id;
        EXPECT_EQ(m_host.m_bemerkung.Show(c.id), c.found) << c.id;
        EXPECT_EQ(TestScript::Text(m_host, IDC_SHOW_ADRESSE), CString(c.adresse)) << c.id;
        EXPECT_EQ(TestScript::Text(m_host, IDC_SHOW_TELEFON), CString(c.telefon)) << c.id;
        EXPECT_EQ(TestScript::Text(m_host, IDC_SHOW_BEMERKUNG), CString(c.bemerkung)) << c.id;
    }
}

// A second contact is added to the fixture's address, then chosen through the block. Choosing has
// to redraw the postal block and notify the parent once.
TEST_F(ShowAdresseTest, ChoosingAnotherContactShowsItAndTellsTheDialog)
{
    CPerson anna;
    anna.Anrede = "Frau";
    anna.Vorname = "Anna";
    anna.Name = "Berg";
    anna.AssignAdresse(m_id);
    ASSERT_NE(anna.Insert(), 0);

    CShowAdresse& block = m_host.m_adresse;
    ASSERT_EQ(block.Show(m_id), 1);
    // Each entry pairs the value that SelectKontaktperson takes with the name to display. Hans was
    // stored before Anna and is expected first.
    const auto persons = block.GetKontaktpersonen();
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[0].second, "Hans Muster");
    EXPECT_EQ(persons[1].second, "Anna Berg");

    block.SelectKontaktperson(persons[1].first);
    EXPECT_EQ(TestScript::Text(m_host, IDC_SHOW_ADRESSE),
              CString("Frau\nAnna Berg\nHauptstr. 1\n01067 Dresden"));
    // The message carries the ID of the address, not that of the chosen person.
    EXPECT_EQ(m_host.m_personChosen, std::vector<LPARAM>{m_id});

    // Show(0) leaves the block without an address, so even a valid contact must not send a second
    // message; the count stays at 1.
    block.Show(0);
    block.SelectKontaktperson(persons[0].first);
    EXPECT_EQ(m_host.m_personChosen.size(), 1u) << "no address shown: nothing to choose";
}
