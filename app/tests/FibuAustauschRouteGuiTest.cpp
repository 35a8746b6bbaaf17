// The data set's exchange with a second database, reached from the bookkeeping start page:
// "Daten exportieren..." writes the booking lines, postings and accounts into it, "Daten
// importieren..." takes them back into the current data set.
#include "core/Datenstamm.h"
#include "fibu/FibuView.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "immoass/exchange/ExchangeRes.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "shell/MainFrameRes.h"
#include "app/tests/FibuStartFixture.h"

#include <cctype>

using kvafx::TestScript;

namespace
{
class FibuAustauschRoute : public kvtest::FibuStart
{
  protected:
    void TearDown() override
    {
        stop();
        if (!m_zweite.empty())
            exec("DROP DATABASE IF EXISTS `" + m_zweite + "`");
        FibuStart::TearDown();
    }
    CFibuView* openFibu()
    {
        // The second database's server is the test server, reached as the main one is.
        CKvApp profile("korvane desk");
        profile.SetRegistryKey("Quillmark");
        KvServerProfile server;
        server.kind = KvServerKind::Foreign;
        server.socket = kvtest::testServerSocket();
        server.user = kvtest::testServerUser();
        EXPECT_TRUE(SaveServerProfile(profile, server));
        return openFibuWith();
    }
    // Clicks the command and runs its dialog on the second database typed as `name`.
    void austausch(CFibuView& view, int befehl, const char* caption, const std::string& name)
    {
        bool geoeffnet = false;
        TestScript::OnDialog(IDD_OBJEKTE_EXPORTIEREN, [&](CDialog& d) {
            geoeffnet = true;
            CString text;
            d.GetWindowText(text);
            EXPECT_EQ(text, CString(caption));
            TestScript::Type(d, IDC_OBJEXP_DATENBASIS, name.c_str());
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(view, befehl);
        EXPECT_TRUE(geoeffnet);
        EXPECT_EQ(m_app->m_pForeignDatenbank, nullptr) << "the second database is closed again";
    }
    std::string tabellen(const std::string& db)
    {
        std::string out;
        for (const char* t : {"buchungszeile", "buchung", "konto"})
            out += value(std::string(
                             "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',ID,Konto) ORDER BY ID),'') FROM `") +
                         db + "`." + t) +
                   ";";
        return out;
    }
    std::string m_zweite;
};
} // namespace

TEST_F(FibuAustauschRoute, TheDataSetGoesOutToASecondDatabaseAndComesBack)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    fibutest::konto("1200", "Bank");
    fibutest::konto("8400", "Erlöse");
    fibutest::buchen("1200", "8400", 100, 1, "05.03.2025");
    fibutest::buchen("1200", "8400", 50, 0, "06.03.2025");
    const std::string suffix = databaseName().substr(databaseName().size() - 8);
    m_zweite = "FIBU_" + suffix;
    for (char& c : m_zweite)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string vorher = tabellen(m_datenstammDb);

    austausch(*view, IDC_FIBU_EXPORTIEREN, "Fibu-Daten exportieren", "fibu_" + suffix);
    EXPECT_EQ(tabellen(m_zweite), vorher);

    // The local data set changes; the import brings back what was exported.
    exec("DELETE FROM `" + m_datenstammDb + "`.buchung WHERE ID>2");
    fibutest::konto("1000", "Kasse");
    ASSERT_NE(tabellen(m_datenstammDb), vorher);
    austausch(*view, IDC_FIBU_IMPORTIEREN, "Fibu-Daten importieren", "fibu_" + suffix);
    EXPECT_EQ(tabellen(m_datenstammDb), vorher);
}
