// The three HTML lists of a selection, byte for byte against their golden pages, on a fixture of
// an address standing twice in the selection with open, done and undated follow-ups and a name
// that HTML treats specially.
#include "addresses/AdressenListe.h"
#include "controls/HtmlReport.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/tests/FibuDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The fixture's selection rows and the calls to AdressenListeSchreiben both use this owner, so the
// lists find exactly the rows inserted in SetUp.
const int kOwner = 7;

// Binary mode keeps line endings as they are on disk, which a byte comparison needs. A file that
// cannot be opened yields an empty string, not an error.
std::string lies(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AdressenListeDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // An ASSERT or skip inside the base SetUp returns from that function alone, so its outcome
        // has to be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each table has to answer 1 before rows go in; the first that does not ends SetUp as a
        // fatal failure, and the test body is not run.
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CAuswahl().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CVorgang().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        CEigenschaft e;
        e.Init("adreigenschaft");
        ASSERT_EQ(e.Exists(1), 1);
        ASSERT_EQ(e.GetText().Exists(1), 1);
        // With strict mode off the server fills columns the INSERTs below leave out with implicit
        // defaults instead of refusing the row; the user row, for one, gives nothing but a name.
        exec("SET SESSION sql_mode=''");
        exec("INSERT INTO user (Name) VALUES ('Ute Bearbeiter')");
        // Read back as text because it goes into the INSERT of the activities through %s.
        const std::string user = value("SELECT MAX(ID) FROM user");
        CVermittler v;
        const unsigned agent = v.Add("Anna", "Berg");

        CAdresse a;
        // The name carries the characters HTML has to escape as well as an umlaut, which has to
        // survive the change from UTF-8 here to the page's code page 1252.
        a.FirmenName = "Müller <&\"> GmbH";
        a.Suchbegriff = "MUELLER";
        a.Strasse = "Hauptstr. 1";
        a.Plz = "50667";
        a.Ort = "Köln";
        a.Telefon = "0221 123";
        a.Kundennummer = "K-1";
        a.URL = "www.example.de";
        a.Bemerkung = "Stammkunde";
        a.Zusatzinformation = "Nur vormittags";
        a.IDVermittler = int(agent);
        const unsigned mueller = a.QuickInsert();
        CPerson p;
        p.Vorname = "Hans";
        p.Name = "Muster";
        p.IDAdr = int(mueller);
        p.QuickInsert();
        e.Add("Messe", mueller);
        e.Add("Kunde", mueller);
        // The second selected address has just a name and a search term, so the pages also cover
        // an address without persons, properties, agent or activities.
        CAdresse b;
        b.FirmenName = "Zeta KG";
        b.Suchbegriff = "ZETA";
        const unsigned zeta = b.QuickInsert();
        // This address exists but is left out of the selection below. Its search term sorts before
        // the others, so if it slipped into a list ordered by that term it would stand first.
        CAdresse c;
        c.FirmenName = "Nicht gewählt";
        c.Suchbegriff = "AAA";
        c.QuickInsert();
        // Four activities of one address: open without a follow-up date but with a text, open with
        // a follow-up, done with a follow-up, and open without a follow-up again. Only 'Angebot'
        // is both dated and still open.
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Zeit, Wiedervorlagedatum, Erledigt, Text) "
                    "VALUES (%u, %s, 'Anruf', 20260110, 93000, 0, 0, 'Rückruf erbeten'), "
                    "(%u, %s, 'Angebot', 20260112, 100000, 20260201, 0, ''), "
                    "(%u, %s, 'Erledigte Wiedervorlage', 20260113, 100000, 20260205, 1, ''), "
                    "(%u, %s, 'Ohne Wiedervorlage', 20260114, 100000, 0, 0, '')",
                    mueller, user.c_str(), mueller, user.c_str(), mueller, user.c_str(), mueller, user.c_str()));
        // Three rows for two addresses: the first address is entered twice on purpose, so the
        // golden pages also fix how a duplicate in the selection is shown.
        exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%d, %u), (%d, %u), (%d, %u)", kOwner, mueller,
                    kOwner, mueller, kOwner, zeta));
        // The paths of finished reports are collected in m_shown instead of going to the navigator
        // set before. The lambda holds this, so TearDown has to put the old navigator back before
        // the fixture goes away.
        m_previous = SetHtmlReportNavigator([this](const CString& path) { m_shown.push_back(path.str()); });
    }
    void TearDown() override
    {
        SetHtmlReportNavigator(m_previous);
        CoreDbTest::TearDown();
    }

    // Being a member, it exists before SetUp runs. The tests find the written pages in the folder
    // "korvane" below its dir().
    PrivateDocuments m_docs;
    HtmlReportNavigator m_previous;
    std::vector<std::string> m_shown;
};
} // namespace

TEST_F(AdressenListeDbTest, EachKindWithEveryOptionOnAndOffMatchesItsGoldenPage)
{
    // golden names the expected page, datei the file the list is written to. Briefkopf and
    // Adresszeile share Adressliste.htm, so each case must read its page before the next one
    // overwrites it. Kurzliste has one golden page for both settings: the options must not change
    // it.
    struct Case
    {
        const char* golden;
        int art;
        bool optionen;
        const char* datei;
    } cases[] = {
        {"kurzliste.htm", CAdressenListeOptionen::Kurzliste, true, "Kurzliste.htm"},
        {"kurzliste.htm", CAdressenListeOptionen::Kurzliste, false, "Kurzliste.htm"},
        {"briefkopf-alle.htm", CAdressenListeOptionen::Briefkopf, true, "Adressliste.htm"},
        {"briefkopf-keine.htm", CAdressenListeOptionen::Briefkopf, false, "Adressliste.htm"},
        {"adresszeile-alle.htm", CAdressenListeOptionen::Adresszeile, true, "Adressliste.htm"},
        {"adresszeile-keine.htm", CAdressenListeOptionen::Adresszeile, false, "Adressliste.htm"},
    };
    const std::filesystem::path golden = std::filesystem::path(KV_SOURCE_DIR) / "addresses/tests/golden";
    for (const Case& c : cases)
    {
        CAdressenListeOptionen o;
        o.art = c.art;
        // Sets all eight switches to the same value. A switch added to the options later has to be
        // added here too, or it keeps its default in both the "alle" and the "keine" pages.
        for (bool* option : {&o.eigenschaften, &o.kundennummer, &o.personen, &o.suchbegriff, &o.vermittler,
                             &o.vorgaenge, &o.wiedervorlagen, &o.zusatzinformationen})
            *option = c.optionen;
        const std::filesystem::path datei = m_docs.dir() / "korvane" / c.datei;
        // Emptied per case so that the comparison below proves exactly one page was shown, and the
        // right one.
        m_shown.clear();
        EXPECT_EQ(AdressenListeSchreiben(o, kOwner), CString(datei.string())) << c.golden;
        EXPECT_EQ(m_shown, std::vector<std::string>{datei.string()}) << c.golden;
        const std::string page = lies(datei);
        EXPECT_EQ(page, lies(golden / c.golden)) << c.golden << " (" << c.optionen << ")";
        // On a mismatch the actual page is left in the build directory under the golden page's
        // name, ready to be compared or taken over. Both Kurzliste cases write to the same name,
        // so the later one wins.
        if (page != lies(golden / c.golden))
            std::ofstream(std::filesystem::path(KV_BINARY_DIR) / c.golden, std::ios::binary) << page;
    }
}

TEST_F(AdressenListeDbTest, AnEmptySelectionGivesTheHeadingAndHeaderRowsOnly)
{
    exec("DELETE FROM auswahl");
    // The options stay at their defaults; the page is therefore expected under the name
    // Adressliste.htm.
    CAdressenListeOptionen o;
    AdressenListeSchreiben(o, kOwner);
    // The page is in code page 1252 while the literals here are UTF-8, so without the conversion
    // the umlaut in the heading would not be found.
    const std::string page = Cp1252ToUtf8(lies(m_docs.dir() / "korvane" / "Adressliste.htm"));
    EXPECT_NE(page.find("<b><big><big>0 Ausgewählte Adressen</b></big></big>"), std::string::npos);
    EXPECT_EQ(page.find("<hr"), std::string::npos);
}
