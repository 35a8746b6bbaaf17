// "TBV Access-Daten importieren" from the main menu: the file is asked for once, its customers
// come in, and with marking on a second run imports none of them again. No tool here writes
// Access files, so the file's table comes from the reader's replaceable source.
#include "platform/afx/FileDialog.h"
#include "platform/dao/Database.h"
#include "platform/dao/MemoryRecordset.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

TEST_F(KorvdeskApp, AccessImportFromTheMenuImportsEachCustomerOnce)
{
    {
        CKvApp profile("korvane desk");
        profile.SetRegistryKey("Quillmark");
        profile.WriteProfileInt("Main", "TBV", 2);
    }
    std::vector<std::string> opened;
    kvdao::Database::SetSource([&opened](const std::string& path, const std::string& table) {
        opened.push_back(path + ":" + table);
        return std::make_unique<kvdao::MemoryRecordset>(
            std::vector<std::string>{"K_KdNr", "K_Anrede1", "K_Zusatz1", "K_Vorname1", "K_Nachname1", "K_Firma1",
                                     "K_Straße1", "K_PLZ1", "K_Ort1", "K_Tel_Geschaftl1", "K_Fax_Geschaftl1",
                                     "K_Tel_Auto1", "K_Tel_Privat1", "K_Geburtstag1"},
            std::vector<kvdao::MemoryRecordset::Row>{{{"K_KdNr", "1"}, {"K_Firma1", "Alpha GmbH"}},
                                                     {{"K_KdNr", "2"}, {"K_Nachname1", "Beta"}}});
    });
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame()->GetMenu()->GetMenuState(ID_ACCESS_IMPORTIEREN, MF_BYCOMMAND), UINT(-1));

    TestScript::OnFileDialog([](CFileDialog& dlg) {
        EXPECT_EQ(dlg.GetFilter(), CString("Access-Datei (*.mdb)|*.MDB|"));
        EXPECT_EQ(dlg.GetFileName(), CString("tbvdat"));
        dlg.SetPathName("/daten/tbvdat.mdb");
        return IDOK;
    });
    TestScript::OnMessageBox(IDOK, "Es wurden 2 Adressen importiert");
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCESS_IMPORTIEREN, 0), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");

    // The file chosen is kept; the second run asks for none and finds both customers done.
    TestScript::OnMessageBox(IDOK, "Es wurden 0 Adressen importiert");
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCESS_IMPORTIEREN, 0), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
    EXPECT_EQ(opened, (std::vector<std::string>{"/daten/tbvdat.mdb:KundenStammdaten",
                                                "/daten/tbvdat.mdb:KundenStammdaten"}));
    kvdao::Database::SetSource(nullptr);
}

// Chosen from the menu bar, a file of many customers comes in with a few INSERTs per page of
// them, and the count is told as for a few.
TEST_F(KorvdeskApp, AccessImportOfManyCustomersSendsFewInserts)
{
    {
        // Switched on without marking.
        CKvApp profile("korvane desk");
        profile.SetRegistryKey("Quillmark");
        profile.WriteProfileInt("Main", "TBV", 1);
    }
    const int n = 600;
    std::vector<kvdao::MemoryRecordset::Row> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({{"K_KdNr", std::to_string(i + 1)}, {"K_Vorname1", "Jan"},
                        {"K_Nachname1", "Kunde" + std::to_string(i)}, {"K_PLZ1", "10115"}});
    kvdao::Database::SetSource([&rows](const std::string&, const std::string&) {
        return std::make_unique<kvdao::MemoryRecordset>(
            std::vector<std::string>{"K_KdNr", "K_Anrede1", "K_Zusatz1", "K_Vorname1", "K_Nachname1", "K_Firma1",
                                     "K_Straße1", "K_PLZ1", "K_Ort1", "K_Tel_Geschaftl1", "K_Fax_Geschaftl1",
                                     "K_Tel_Auto1", "K_Tel_Privat1", "K_Geburtstag1"},
            rows);
    });
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());

    TestScript::OnFileDialog([](CFileDialog& dlg) {
        dlg.SetPathName("/daten/tbvdat.mdb");
        return IDOK;
    });
    TestScript::OnMessageBox(IDOK, "Es wurden 600 Adressen importiert");
    const long insertsVorher = programInserts();
    TestScript::ChooseMenu(*frame(), ID_ACCESS_IMPORTIEREN);
    KV_EXPECT_EQ_SOON(value("SELECT COUNT(*) FROM adressen A JOIN personen P ON P.ID=A.IDPerson"), "600");
    EXPECT_LT(programInserts() - insertsVorher, 40) << "INSERT statements for 600 customers";
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang WHERE Titel='Adresse aus Access-Datenbank importiert'"), "600");
    kvdao::Database::SetSource(nullptr);
}
