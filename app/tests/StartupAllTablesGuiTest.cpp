// korvdesk's own first start on an empty server leaves every table that a record class of the
// program reads or writes: a table only a test creates is one a new installation lacks.
#include "app/tests/KorvdeskAppFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Tables a record class keeps for one connection only, made when it first needs them.
bool temporaer(const std::string& quelle, size_t at)
{
    const size_t ende = quelle.find("\n}", at);
    return quelle.substr(at, ende == std::string::npos ? std::string::npos : ende - at).find("SetTemporary(true)") !=
           std::string::npos;
}

// The table names the program's record classes give themselves, with the file that names them.
std::map<std::string, std::string> tabellenDerKlassen()
{
    // A class names its table, or a property table is named where it is set up.
    const std::regex name(R"re((?:m_strTable = |[.>]Init\()"([A-Za-z_0-9]+)")re");
    std::map<std::string, std::string> tabellen;
    for (auto it = fs::recursive_directory_iterator(KV_SOURCE_DIR); it != fs::recursive_directory_iterator(); ++it)
    {
        const fs::path& p = it->path();
        const std::string blatt = p.filename().string();
        if (it->is_directory() && (blatt.rfind("build", 0) == 0 || blatt.rfind(".", 0) == 0))
        {
            it.disable_recursion_pending();
            continue;
        }
        const std::string pfad = fs::relative(p, KV_SOURCE_DIR).string();
        // The installer and the web shop's server are programs of their own; tests and
        // benchmarks are no part of the program.
        if (p.extension() != ".cpp" || pfad.find("tests/") != std::string::npos || pfad.rfind("bench/", 0) == 0 ||
            pfad.rfind("installer/", 0) == 0 || pfad.rfind("things/shop/", 0) == 0)
            continue;
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        const std::string quelle = s.str();
        for (std::sregex_iterator m(quelle.begin(), quelle.end(), name), end; m != end; ++m)
            if (!temporaer(quelle, size_t(m->position())) && (*m)[1].str().rfind("tmp", 0) != 0)
                tabellen.emplace((*m)[1].str(), pfad);
    }
    return tabellen;
}

class StartTabellen : public kvtest::KorvdeskApp
{
};
} // namespace

TEST_F(StartTabellen, EveryTableOfTheRecordClassesExistsAfterTheFirstStart)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    ASSERT_NE(frame(), nullptr);
    const auto tabellen = tabellenDerKlassen();
    ASSERT_GT(tabellen.size(), 100u) << "the sources were found";
    for (const auto& [tabelle, datei] : tabellen)
        EXPECT_TRUE(tableExists(databaseName(), tabelle) || tableExists(m_datenstammDb, tabelle) ||
                    tableExists("plz", tabelle))
            << tabelle << " (" << datei << ")";
}
