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
#include <set>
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
    {"^immoass/(calc|pdf|property)/", "immoass (calculations)", 5, true, "immoass"},
    {"^immoass/(view|lists|financingdialogs|exchange)/", "immoass (windows)", 5, false, "immoass"},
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

// The classes platform/afx draws windows with; every class derived from one is a window class.
// The common dialogs stand beside CWnd, documents and the application object are no windows.
const std::vector<std::string> kWindowRoots = {"CWnd", "CFileDialog", "CColorDialog", "CPrintDialog",
                                               "CChoiceDialog"};

std::string fileText(const fs::path& file)
{
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The source files below root that the program is built from, tests and benchmarks left out.
std::vector<fs::path> productSources(const fs::path& root)
{
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory())
        {
            if (isSkippedDir(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        const std::string rel = fs::relative(it->path(), root).generic_string();
        if (it->is_regular_file() && isSource(it->path()) && !isTestPath(rel))
            files.push_back(it->path());
    }
    return files;
}

// The classes a file defines with a body, each with the bases it names (templates and
// namespaces taken off): `class CX : public CY, private CZ<int> {` gives CX -> CY, CZ.
std::vector<std::pair<std::string, std::vector<std::string>>> classHeads(const std::string& text)
{
    static const std::regex head("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:(?!:)([^{};]*)\\{");
    static const std::regex templateArgs("<[^<>]*>");
    static const std::regex base("(\\w+)\\s*$");
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it)
    {
        std::string bases = (*it)[2].str();
        for (std::string flat; (flat = std::regex_replace(bases, templateArgs, "")) != bases;)
            bases = flat;
        std::vector<std::string> names;
        std::istringstream list(bases);
        std::smatch m;
        for (std::string one; std::getline(list, one, ',');)
            if (std::regex_search(one, m, base))
                names.push_back(m[1]);
        found.emplace_back((*it)[1].str(), std::move(names));
    }
    return found;
}

// Every class below root that derives, directly or through others, from a window root.
std::set<std::string> windowClasses(const std::vector<fs::path>& files)
{
    std::multimap<std::string, std::string> derivedOf; // base -> derived
    for (const fs::path& file : files)
        for (const auto& [name, bases] : classHeads(fileText(file)))
            for (const std::string& base : bases)
                derivedOf.emplace(base, name);
    std::set<std::string> windows(kWindowRoots.begin(), kWindowRoots.end());
    std::vector<std::string> open(kWindowRoots.begin(), kWindowRoots.end());
    while (!open.empty())
    {
        const std::string base = open.back();
        open.pop_back();
        for (auto [it, end] = derivedOf.equal_range(base); it != end; ++it)
            if (windows.insert(it->second).second)
                open.push_back(it->second);
    }
    return windows;
}

// A window file has a message map, defines a window class or defines members of one
// (`CX::` at the start of a line); a file that only uses a window class is none.
bool isWindowFile(const std::string& text, const std::set<std::string>& windows)
{
    if (text.find("BEGIN_MESSAGE_MAP") != std::string::npos)
        return true;
    for (const auto& head : classHeads(text))
        if (windows.contains(head.first))
            return true;
    static const std::regex member("(\\w+)::~?\\w+");
    std::istringstream lines(text);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '#' || line.starts_with("//"))
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), member), end; it != end; ++it)
            if (windows.contains((*it)[1].str()))
                return true;
    }
    return false;
}

// A window, view, list or grid shows records and calls their operations; the statements and
// transactions belong to the records floor, where they are tested without a display. The
// lines of a window file that hold SQL text or talk to the connection themselves.
std::vector<std::string> statementLines(const std::string& text)
{
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    static const std::regex sqlText(
        "\\b(SELECT|INSERT|UPDATE|DELETE|REPLACE INTO|WHERE|JOIN|ORDER BY|GROUP BY|START TRANSACTION|COMMIT|"
        "ROLLBACK|CREATE|DROP|ALTER|TRUNCATE|LOCK TABLES|SHOW|VALUES|FROM|LIMIT)\\b"
        "|\\b\\w+\\s*(=|<>|<=|>=|<|>|\\bLIKE|\\bIN)\\s*[('%]");
    static const std::regex statementCall(
        "\\b(NewQuery|Query|Execute|ExecuteSecret|RunSql|CountRows|FetchRow|FetchField|FreeResult|DataSeek|"
        "GetMySQL|HasRow|mysql_\\w+)\\s*\\(|\\bGetRowCount\\s*\\(\\s*\\w|\\b(CQuery|CTransaktion|MYSQL_RES|MYSQL)\\b");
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

// Every line of the tree below root that a window file should leave to the records, by file.
std::map<std::string, std::vector<std::string>> checkWindowsHoldNoSql(const fs::path& root)
{
    const std::vector<fs::path> files = productSources(root);
    const std::set<std::string> windows = windowClasses(files);
    std::map<std::string, std::vector<std::string>> found;
    for (const fs::path& file : files)
    {
        const std::string text = fileText(file);
        if (!isWindowFile(text, windows))
            continue;
        std::vector<std::string> lines = statementLines(text);
        if (!lines.empty())
            found[fs::relative(file, root).generic_string()] = std::move(lines);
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

// Window files that still hold statements. The list only shrinks: a file that is clean must
// come off it, and no file joins it.
const std::set<std::string> kStillToMove = {
    "family/kvdata/windows/Liste.h",
    "fibu/FibuUmbuchenKtoDlg.cpp",
    "fibu/ListeKontenSuche.cpp",
    "immoass/exchange/ImmobilienExportierenDlg.cpp",
    "propadmin/ListeIMEinheiten.cpp",
    "propadmin/ListeIMList.cpp",
    "propadmin/ListeIMVertriebe.cpp",
    "shell/ConnectDlg.cpp",
    "shell/ConnectDlg.h",
    "shell/LoginDlg.cpp",
    "telemarketing/GridTLAnrufe.cpp",
    "telemarketing/TelefonmarketingAdminTools.cpp",
    "things/ThingSelList.cpp",
    "things/ThingsListCommands.cpp",
    "trade/KassenartikelEditDlg.cpp",
};

TEST(WindowsHoldNoSql, TreeLeavesStatementsToTheRecords)
{
    const std::map<std::string, std::vector<std::string>> found = checkWindowsHoldNoSql(KV_SOURCE_DIR);
    for (const auto& [file, lines] : found)
        if (!kStillToMove.contains(file))
            ADD_FAILURE() << file << " is a window file and runs statements itself; move them to the records:\n"
                          << joined(lines);
    for (const std::string& file : kStillToMove)
        if (!found.contains(file))
            ADD_FAILURE() << file << " holds no statements any more; take it off the list of files still to move";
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
    fs::remove(root / "fibu/Dlg.cpp");

    // Lists and grids have no message map: their class, derived from a window through others,
    // makes them window files.
    writeFile(root / "platform/afx/Wnd.h", "class CWnd : public CCmdTarget\n{\n};\n");
    writeFile(root / "platform/afx/Document.h", "class CDocument : public CCmdTarget\n{\n};\n");
    writeFile(root / "family/kvdata/windows/Liste.h", "class CListe\n    : public CWnd\n{\n};\n");
    writeFile(root / "lists/MyList.h", "template <class T>\nclass CMyList : public CListe\n{\n};\n");
    writeFile(root / "platform/grid/GridCtrl.h", "class CGridCtrl : public CWnd\n{\n};\n");
    writeFile(root / "immoass/financingdialogs/GridZins.h", "class CGridZins : public CGridCtrl\n{\n};\n");
    writeFile(root / "lists/ListeKunden.h", "class CListeKunden : public CMyList<CKunde>\n{\n};\n");
    writeFile(root / "family/kvdata/records/Kunde.h", "class CKunde : public CTabelle\n{\n};\n");
    const std::string select = "    m_Liste.LoadQuery(\"SELECT * FROM Kunden WHERE Name LIKE 'A%'\");\n";
    struct FileCase
    {
        const char* file;
        std::string text;
        bool found;
    };
    const FileCase files[] = {
        {"lists/ListeLieferanten.h",
         "class CListeLieferanten final : public CMyList<std::pair<CKunde, int>>, private CNoCopy\n{\n" + select +
             "};\n",
         true},
        {"lists/ListeKunden.cpp", "void CListeKunden::LoadData()\n{\n" + select + "}\n", true},
        {"immoass/financingdialogs/GridZins.cpp",
         "CGridZins::~CGridZins() = default;\nvoid f()\n{\n" + select + "}\n", true},
        {"fibu/ExportDlg.h", "class CExportDlg : public CFileDialog\n{\n" + select + "};\n", true},
        // The record class beside the list builds the list's statement: that is its place.
        {"family/kvdata/records/Kunde.cpp", "std::string CKunde::ListeSql()\n{\n" + select + "}\n", false},
        // Naming a window class or calling its statics makes no window file, nor does a document.
        {"fibu/records/Saldo.cpp", "class CListe;\nvoid CSaldo::Lesen()\n{\n    CListe::Leeren();\n" + select + "}\n",
         false},
        {"trade/RechnungDoc.h", "class CRechnungDoc : public CDocument\n{\n" + select + "};\n", false},
    };
    for (const FileCase& c : files)
    {
        writeFile(root / c.file, c.text);
        const auto found = checkWindowsHoldNoSql(root);
        EXPECT_EQ(found.contains(c.file), c.found) << c.file << "\n" << c.text;
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.file;
        fs::remove(root / c.file);
    }
    fs::remove_all(root);
}
