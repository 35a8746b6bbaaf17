// Every quoted include of the tree against the floors: a file may include its own floor and
// the floors below, never one above; a module includes no other module but addresses/; only
// korvdesk's app/ reaches the modules from above; window-free parts include nothing of the
// window parts; the installer stands on floor 1 alone and nothing includes it. A wrong
// include becomes a failing test here before it becomes a habit.
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Part
{
    const char* pattern; // on the path below the tree, with tests/, fuzz/ and tools/ taken out
    const char* name;
    int floor;
    bool windowFree;
    const char* module = ""; // floor 5: the module the part belongs to
    bool testOnly = false;   // included by tests only
    bool closed = false;     // included by nothing outside the part (the installer)
    int level = 0;           // order inside the module: its parts of a higher level are out of reach
};

constexpr const char* kAnyModule = "addresses"; // the lowest module: any module may include it
constexpr int kModuleFloor = 5;

// A part is a folder: its name says the floor, so a new file is placed by where it is put,
// never by its name. The *base and records folders hold window-free parts. First match wins.
const std::vector<Part> kParts = {
    {"^platform/afxbase/", "platform/afxbase", 1, true},
    {"^platform/afx/", "platform/afx", 1, false},
    {"^platform/winbase/", "platform/winbase", 1, true},
    {"^platform/win/", "platform/win", 1, false},
    {"^platform/net/", "platform/net", 1, true},
    {"^platform/pdf/", "platform/pdf", 1, true},
    {"^platform/chart/", "platform/chart", 1, true},
    {"^platform/grid/", "platform/grid", 1, false},
    {"^platform/image/", "platform/image", 1, false},
    {"^platform/mail/", "platform/mail", 1, true},
    {"^platform/phone/", "platform/phone", 1, true},
    {"^platform/word/", "platform/word", 1, true},
    {"^platform/dao/", "platform/dao", 1, true},
    {"^core/", "core", 2, true},
    {"^family/[a-z]+/records/", "family (records)", 3, true},
    {"^family/[a-z]+/windows/", "family (windows)", 3, false},
    {"^controls/", "controls", 4, false},
    {"^lists/", "lists", 4, false},
    {"^shell/", "shell", 4, false},
    // A module's records folder holds the statements its windows call; it opens no window.
    {"^addresses/records/", "addresses/records", 5, true, "addresses"},
    {"^addresses/", "addresses", 5, false, "addresses"},
    // Each folder of the assistant is a library linking only the ones before it.
    {"^immoass/calc/", "immoass/calc", 5, true, "immoass", false, false, 1},
    {"^immoass/property/", "immoass/property", 5, true, "immoass", false, false, 2},
    {"^immoass/lists/", "immoass/lists", 5, false, "immoass", false, false, 3},
    {"^immoass/exchange/", "immoass/exchange", 5, false, "immoass", false, false, 4},
    {"^immoass/financingdialogs/", "immoass/financingdialogs", 5, false, "immoass", false, false, 5},
    {"^immoass/view/", "immoass/view", 5, false, "immoass", false, false, 6},
    // The records of the units and of the catalogue use the controls' table and picture classes.
    {"^propadmin/records/", "propadmin/records", 5, false, "propadmin"},
    {"^propadmin/", "propadmin", 5, false, "propadmin"},
    {"^telemarketing/", "telemarketing", 5, false, "telemarketing"},
    {"^fibu/records/", "fibu/records", 5, true, "fibu"},
    {"^fibu/", "fibu", 5, false, "fibu"},
    {"^trade/records/", "trade/records", 5, true, "trade"},
    {"^trade/", "trade", 5, false, "trade"},
    {"^things/shop/", "things/shop", 5, true, "things"},
    {"^things/records/", "things/records", 5, false, "things"},
    {"^things/", "things", 5, false, "things"},
    // korvdesk's application object registers the modules, so it sits above them.
    {"^app/", "app", 6, false},
    {"^installer/", "installer", 1, false, "", false, true},
    {"^testsupport/", "testsupport", 1, false, "", true},
    // Benchmarks time whole paths, the program's first start and its fixtures among them.
    {"^bench/", "bench", 6, false},
};

bool isSource(const fs::path& p)
{
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".c";
}

// Build trees and hidden folders hold generated or foreign files.
bool isSkippedDir(const fs::path& dir)
{
    const std::string name = dir.filename().string();
    return name.starts_with(".") || name.starts_with("build") || fs::exists(dir / "CMakeCache.txt");
}

bool isTestPath(const std::string& rel)
{
    static const std::regex rx("(^|/)(tests|fuzz)/");
    return std::regex_search(rel, rx) || rel.starts_with("bench/");
}

// tests/, fuzz/ and tools/ follow the floor of the folder they sit in.
std::string logicalPath(const std::string& rel)
{
    static const std::regex rx("/(tests|fuzz|tools)/");
    return std::regex_replace(rel, rx, "/");
}

struct PartTable
{
    explicit PartTable(const std::vector<Part>& parts) : parts(parts)
    {
        for (const Part& part : parts)
            patterns.emplace_back(part.pattern);
    }
    const Part* partOf(const std::string& rel) const
    {
        const std::string logical = logicalPath(rel);
        for (size_t i = 0; i < parts.size(); ++i)
            if (std::regex_search(logical, patterns[i]))
                return &parts[i];
        return nullptr;
    }
    const std::vector<Part>& parts;
    std::vector<std::regex> patterns;
};

std::vector<std::string> quotedIncludes(const fs::path& file)
{
    static const std::regex rx("^\\s*#\\s*include\\s*\"([^\"]+)\"");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, rx))
            found.push_back(m[1]);
    return found;
}

// Why `from` may not include `to`; empty when it may.
std::string ruleBroken(const Part& from, bool fromTest, const Part& to, bool toTest)
{
    if (toTest && !fromTest)
        return "uses a test helper outside a test";
    if (&from == &to)
        return "";
    if (to.floor > from.floor)
        return "goes up from floor " + std::to_string(from.floor) + " to floor " + std::to_string(to.floor);
    if (to.closed)
        return "reaches into " + std::string(to.name);
    if (to.testOnly && !fromTest)
        return "uses the test support outside a test";
    if (from.floor == kModuleFloor && to.floor == kModuleFloor && *from.module && *to.module &&
        std::string(from.module) != to.module && std::string(to.module) != kAnyModule)
        return "goes from module " + std::string(from.module) + " into module " + to.module;
    if (from.windowFree && !to.windowFree && !fromTest)
        return "takes a window part into a window-free part";
    if (*from.module && std::string(from.module) == to.module && to.level > from.level)
        return "goes up inside module " + std::string(from.module) + " from " + from.name + " to " + to.name;
    return "";
}

// Every broken rule of the tree below root, one line each: file, include, reason.
std::vector<std::string> checkIncludeFloors(const fs::path& root, const std::vector<Part>& parts)
{
    const PartTable table(parts);
    std::vector<std::string> broken;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory())
        {
            if (isSkippedDir(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(it->path()))
            continue;
        const std::string rel = fs::relative(it->path(), root).generic_string();
        const std::string top = rel.substr(0, rel.find('/'));
        if (rel.find('/') == std::string::npos)
            continue;
        const Part* from = table.partOf(rel);
        if (!from)
        {
            broken.push_back(rel + ": the folder " + top + " has no floor");
            continue;
        }
        for (const std::string& inc : quotedIncludes(it->path()))
        {
            fs::path target = it->path().parent_path() / inc;
            if (!fs::exists(target))
                target = root / inc;
            if (!fs::exists(target)) // generated (resource ids of a script) or a system header
                continue;
            const std::string targetRel = fs::relative(fs::canonical(target), fs::canonical(root)).generic_string();
            const Part* to = table.partOf(targetRel);
            if (!to)
                continue;
            const std::string why = ruleBroken(*from, isTestPath(rel), *to, isTestPath(targetRel));
            if (!why.empty())
                broken.push_back(rel + ": \"" + inc + "\" " + why);
        }
    }
    return broken;
}

// A window, view or list (a file with a message map) shows records and calls their operations;
// the statements and transactions belong to the records floor, where they are tested without a
// display. The lines of such a file that hold SQL text or talk to the connection themselves.
std::vector<std::string> statementLines(const fs::path& file)
{
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    static const std::regex sqlText(
        "\\b(SELECT|INSERT|UPDATE|DELETE|REPLACE INTO|WHERE|JOIN|ORDER BY|GROUP BY|START TRANSACTION|COMMIT|"
        "ROLLBACK|CREATE|DROP|ALTER|TRUNCATE|LOCK TABLES|SHOW|VALUES|FROM|LIMIT)\\b"
        "|\\b\\w+\\s*(=|<>|<=|>=|<|>|\\bLIKE|\\bIN)\\s*[('%]");
    static const std::regex statementCall(
        "\\b(NewQuery|Query|Execute|ExecuteSecret|RunSql|CountRows|FetchRow|FetchField|FreeResult|DataSeek|"
        "GetMySQL|HasRow|mysql_\\w+)\\s*\\(|\\bGetRowCount\\s*\\(\\s*\\w|\\b(CQuery|CTransaktion|MYSQL_RES|MYSQL)\\b");
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("BEGIN_MESSAGE_MAP") == std::string::npos)
        return {};
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0 || line.compare(first, 1, "#") == 0)
            continue;
        bool sql = false;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it)
            sql = sql || std::regex_search((*it)[1].str(), sqlText);
        std::string code = std::regex_replace(line, literal, "\"\"");
        code = code.substr(0, code.find("//"));
        if (sql || std::regex_search(code, statementCall))
            found.push_back(std::to_string(number) + ": " + line.substr(first));
    }
    return found;
}

// Every line of the tree below root that a file with a message map should leave to the records.
std::map<std::string, std::vector<std::string>> checkWindowsHoldNoSql(const fs::path& root)
{
    std::map<std::string, std::vector<std::string>> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory())
        {
            if (isSkippedDir(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        const std::string rel = fs::relative(it->path(), root).generic_string();
        if (!it->is_regular_file() || !isSource(it->path()) || isTestPath(rel))
            continue;
        std::vector<std::string> lines = statementLines(it->path());
        if (!lines.empty())
            found[rel] = std::move(lines);
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}
} // namespace

TEST(IncludeFloors, TreeKeepsItsFloors)
{
    const std::vector<std::string> broken = checkIncludeFloors(KV_SOURCE_DIR, kParts);
    EXPECT_TRUE(broken.empty()) << joined(broken);
}

TEST(IncludeFloors, CheckerFindsEveryKindOfWrongInclude)
{
    const fs::path root = kvtest::uniqueTempDir("floors");
    ASSERT_FALSE(root.empty());
    writeFile(root / "platform/afxbase/String.h", "#pragma once\n");
    writeFile(root / "platform/afx/Wnd.h", "#include \"platform/afxbase/String.h\"\n");
    writeFile(root / "core/Money.h", "#include \"platform/afxbase/String.h\"\n");
    writeFile(root / "controls/Table.h", "#include \"core/Money.h\"\n");
    writeFile(root / "addresses/AdresseDoc.h", "#include \"controls/Table.h\"\n");
    writeFile(root / "fibu/FibuView.h", "#include \"addresses/AdresseDoc.h\"\n");
    writeFile(root / "immoass/calc/Zinssatz.h", "#include \"core/Money.h\"\n");
    writeFile(root / "immoass/property/Immobilie.h", "#include \"immoass/calc/Zinssatz.h\"\n");
    writeFile(root / "immoass/lists/ListeMieten.h", "#include \"immoass/property/Immobilie.h\"\n");
    writeFile(root / "immoass/view/ImmoassView.h", "#include \"immoass/lists/ListeMieten.h\"\n");
    writeFile(root / "app/KorvdeskApp.h", "#include \"fibu/FibuView.h\"\n");
    writeFile(root / "testsupport/TempPath.h", "#pragma once\n");
    writeFile(root / "installer/Setup.h", "#include \"platform/afxbase/String.h\"\n");
    writeFile(root / "platform/win/WinApp.h", "#include \"platform/afx/Wnd.h\"\n");
    writeFile(root / "family/kvdata/records/Buchung.h", "#include \"core/Money.h\"\n");
    writeFile(root / "family/kvdata/windows/KvApp.h", "#include \"family/kvdata/records/Buchung.h\"\n");
    writeFile(root / "family/kvhandel/records/Artikel.h", "#include \"family/kvdata/records/Buchung.h\"\n");
    writeFile(root / "core/tests/CoreDb.h", "#include \"core/Money.h\"\n");
    writeFile(root / "core/tests/MoneyTest.cpp",
              "#include \"core/Money.h\"\n#include \"testsupport/TempPath.h\"\n#include \"local.h\"\n");
    ASSERT_TRUE(checkIncludeFloors(root, kParts).empty()) << joined(checkIncludeFloors(root, kParts));

    struct Case
    {
        const char* file;
        const char* include;
        const char* reason;
    };
    const Case cases[] = {
        {"core/Datum.h", "controls/Table.h", "goes up from floor 2 to floor 4"},
        {"platform/afxbase/File.h", "core/Money.h", "goes up from floor 1 to floor 2"},
        {"trade/RechnungDoc.h", "fibu/FibuView.h", "goes from module trade into module fibu"},
        {"addresses/AdresseView.h", "fibu/FibuView.h", "goes from module addresses into module fibu"},
        {"shell/MainFrame.h", "fibu/FibuView.h", "goes up from floor 4 to floor 5"},
        {"core/Tabelle.h", "platform/afx/Wnd.h", "takes a window part into a window-free part"},
        {"installer/Wizard.h", "core/Money.h", "goes up from floor 1 to floor 2"},
        {"core/Feld.h", "installer/Setup.h", "reaches into installer"},
        {"core/Val.h", "testsupport/TempPath.h", "uses the test support outside a test"},
        {"core/Zeit.h", "core/tests/CoreDb.h", "uses a test helper outside a test"},
        // Any file put into a records folder is window-free, whatever its name.
        {"family/kvhandel/records/Ware.h", "family/kvdata/windows/KvApp.h",
         "takes a window part into a window-free part"},
        {"family/kvdata/records/Neu.h", "platform/afx/Wnd.h", "takes a window part into a window-free part"},
        {"family/kvdata/windows/Liste.h", "controls/Table.h", "goes up from floor 3 to floor 4"},
        {"platform/winbase/Registry.h", "platform/win/WinApp.h", "takes a window part into a window-free part"},
        // Inside a module the folders stand on each other in one direction, tests with them.
        {"immoass/calc/Darlehen.h", "immoass/property/Immobilie.h",
         "goes up inside module immoass from immoass/calc to immoass/property"},
        {"immoass/lists/tests/ListeTest.cpp", "immoass/view/ImmoassView.h",
         "goes up inside module immoass from immoass/lists to immoass/view"},
    };
    for (const Case& c : cases)
    {
        writeFile(root / c.file, std::string("#include \"") + c.include + "\"\n");
        const std::vector<std::string> broken = checkIncludeFloors(root, kParts);
        ASSERT_EQ(broken.size(), 1u) << c.file << " -> " << c.include << "\n" << joined(broken);
        EXPECT_EQ(broken[0], std::string(c.file) + ": \"" + c.include + "\" " + c.reason);
        fs::remove(root / c.file);
    }

    writeFile(root / "newfolder/Thing.h", "#pragma once\n");
    const std::vector<std::string> broken = checkIncludeFloors(root, kParts);
    ASSERT_EQ(broken.size(), 1u) << joined(broken);
    EXPECT_EQ(broken[0], "newfolder/Thing.h: the folder newfolder has no floor");
    fs::remove_all(root);
}

TEST(WindowsHoldNoSql, TreeLeavesStatementsToTheRecords)
{
    const std::map<std::string, std::vector<std::string>> found = checkWindowsHoldNoSql(KV_SOURCE_DIR);
    for (const auto& [file, lines] : found)
        ADD_FAILURE() << file << " has a message map and runs statements itself; move them to the records:\n"
                      << joined(lines);
}

TEST(WindowsHoldNoSql, CheckerFindsSqlTextAndStatementCalls)
{
    const fs::path root = kvtest::uniqueTempDir("nosql");
    ASSERT_FALSE(root.empty());
    const std::string map = "BEGIN_MESSAGE_MAP(CDlg, CDialog)\nEND_MESSAGE_MAP()\n";
    struct Case
    {
        const char* line;
        bool found;
    };
    const Case cases[] = {
        {"m_Liste.LoadQuery(Format(\"SELECT * FROM %s ORDER BY Name\", t.GetFullTableName()));", true},
        {"\"A.ID=B.IDAdr ORDER BY A.Name\",", true},
        {"m_Buchung.Delete(Format(\"IDParent=%u\", id).c_str());", true},
        {"where += \" AND Name LIKE '\" + EscapeLike(text) + \"%'\";", true},
        {"CTransaktion transaktion(m_Tabelle.GetDatabase());", true},
        {"MYSQL_RES* res = m_Tabelle.Query(sql.c_str());", true},
        {"while (MYSQL_ROW row = m_Tabelle.FetchRow(res))", true},
        {"const unsigned n = mysql_num_rows(res);", true},
        {"MYSQL* connection = db->GetMySQL();", true},
        {"if (m_Tabelle.GetRowCount(res) == 0)", true},
        {"CQuery rows(m_Tabelle);", true},
        // Calling the records' operations and showing what they answer is the window's job.
        {"if (!CBuchung::Korrigieren(db, alt, zeile)) AfxMessageBox(\"Die Buchung wurde nicht geändert.\");", false},
        {"m_Liste.LoadQuery(m_Adresse.ListeSql(m_strSuchbegriff));", false},
        {"for (int r = 1; r < m_Grid.GetRowCount(); ++r)", false},
        {"// SELECT from the list: the user picks a row", false},
        {"SetWindowText(\"Summe = \" + summe.Str());", false},
        {"AfxMessageBox(\"Bitte wählen Sie ein Konto aus.\");", false},
    };
    for (const Case& c : cases)
    {
        writeFile(root / "fibu/Dlg.cpp", map + c.line + "\n");
        const auto found = checkWindowsHoldNoSql(root);
        EXPECT_EQ(found.contains("fibu/Dlg.cpp"), c.found) << c.line;
    }
    // Without a message map the same line is the records' business.
    writeFile(root / "fibu/Dlg.cpp", "MYSQL_RES* res = m_Tabelle.Query(\"SELECT 1\");\n");
    writeFile(root / "fibu/tests/DlgGuiTest.cpp", map + "m_Tabelle.Execute(\"DELETE FROM t\");\n");
    EXPECT_TRUE(checkWindowsHoldNoSql(root).empty());
    fs::remove_all(root);
}
