#include "core/tests/CoreDb.h"
#include "platform/kvdata/KvApp.h"
#include "platform/kvdata/User.h"
#include "platform/kvdata/Vorgang.h"
#include "platform/kvimmoass/Adresse.h"
#include "platform/kvimmoass/PAZ.h"
#include "platform/kvimmoass/Person.h"
#include "shell/AccessImport.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
class AccessImportDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("accessimport");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        m_app->SetRegistryKey("Quillmark");
        for (CTabelle* t : std::initializer_list<CTabelle*>{new CAdresse, new CPerson, new CPAZ, new CVorgang,
                                                             new CUser})
        {
            EXPECT_EQ(t->Exists(1), 1);
            delete t;
        }
        // Two customers of a file: one with a customer number, one without.
        kvdao::Database::SetSource([](const std::string&, const std::string& table) {
            std::unique_ptr<kvdao::Recordset> rs;
            if (table == "KundenStammdaten")
                rs = std::make_unique<kvdao::MemoryRecordset>(
                    std::vector<std::string>{"K_KdNr", "K_Anrede1", "K_Zusatz1", "K_Vorname1", "K_Nachname1",
                                             "K_Firma1", "K_Straße1", "K_PLZ1", "K_Ort1", "K_Tel_Geschaftl1",
                                             "K_Fax_Geschaftl1", "K_Tel_Auto1", "K_Tel_Privat1", "K_Geburtstag1"},
                    std::vector<kvdao::MemoryRecordset::Row>{
                        {{"K_KdNr", "4711"}, {"K_Anrede1", "Herr"}, {"K_Vorname1", "Hans"},
                         {"K_Nachname1", "Muster"}, {"K_Ort1", "Köln"}, {"K_Geburtstag1", "04 03 1961"}},
                        {{"K_Anrede1", "Frau"}, {"K_Vorname1", "Anna"}, {"K_Nachname1", "O'Brien"},
                         {"K_Tel_Privat1", "030 1"}}});
            return rs;
        });
    }
    void TearDown() override
    {
        kvdao::Database::SetSource(nullptr);
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        CoreDbTest::TearDown();
    }
    int runImport(const char* path = "/daten/tbvdat.mdb")
    {
        CAccessImport import;
        int count = -1;
        if (import.Open(path))
            count = import.ImportAdressen();
        import.Close();
        return count;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
} // namespace

TEST_F(AccessImportDbTest, RememberedCustomersAreImportedOnce)
{
    m_app->WriteProfileInt("Main", "TBV", 2);
    EXPECT_EQ(runImport(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang WHERE Titel='Adresse aus Access-Datenbank importiert'"), "2");
    EXPECT_EQ(value("SELECT CONCAT(P.Anrede, '|', P.Name, '|', P.Geburtsdatum) FROM personen P WHERE Vorname='Hans'"),
              "Herr|Muster|1961-04-03");
    EXPECT_EQ(value("SELECT COUNT(*) FROM accessimport"), "2");
    EXPECT_EQ(runImport(), 0) << "the second run finds both remembered";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
    EXPECT_EQ(runImport("/anders/tbvdat.mdb"), 2) << "another file's customers are remembered apart";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2") << "the address book finds its addresses";
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
}

TEST_F(AccessImportDbTest, WithoutMarkingEveryRunImports)
{
    EXPECT_EQ(runImport(), 2);
    EXPECT_EQ(value("SHOW TABLES LIKE 'accessimport'"), "");
}

TEST_F(AccessImportDbTest, FilesThatAreNoAccessFilesAreRefused)
{
    kvdao::Database::SetSource(nullptr);
    const std::filesystem::path text = m_dir / "kunden.mdb";
    std::ofstream(text) << "Kunde;Ort\nMuster;Köln\n";
    struct Case
    {
        const char* what;
        std::string path;
    };
    const Case cases[] = {{"missing", (m_dir / "fehlt.mdb").string()}, {"not an Access file", text.string()}};
    for (const Case& c : cases)
    {
        boxes.clear();
        CAccessImport import;
        EXPECT_EQ(import.Open(c.path.c_str()), 0) << c.what;
        import.Close();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_NE(boxes[0].find("Die Access-Datei \"" + c.path + "\" kann nicht gelesen werden."), std::string::npos)
            << boxes[0];
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "0");
}

TEST_F(AccessImportDbTest, MissingTableOrColumnIsNamedAndImportsNothing)
{
    kvdao::Database::SetSource([](const std::string&, const std::string& table) {
        std::unique_ptr<kvdao::Recordset> rs;
        if (table == "KundenStammdaten")
            rs = std::make_unique<kvdao::MemoryRecordset>(std::vector<std::string>{"K_KdNr", "K_Vorname1"},
                                                          std::vector<kvdao::MemoryRecordset::Row>{{{"K_KdNr", "1"}}});
        return rs;
    });
    EXPECT_EQ(runImport(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("kann nicht gelesen werden"), std::string::npos);
    EXPECT_NE(boxes[0].find("K_Anrede1"), std::string::npos) << boxes[0];
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "0");
}
