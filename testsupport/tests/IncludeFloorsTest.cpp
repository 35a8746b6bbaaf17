// Every quoted include of the tree against the floors of cmake/floors.txt, the list the build
// adds its folders from: a file may include its own floor and the floors below, never one above,
// nor a higher level of its floor or module; a module includes no other module but an open one
// (addresses/); only korvdesk's app/ reaches the modules from above; window-free parts include
// nothing of the window parts; the installer stands on floor 1 alone and nothing includes it. A
// wrong include becomes a failing test here before it becomes a habit.
#include "testsupport/RunCommand.h"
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
// A folder of the tree with its floor, as cmake/floors.txt lists it (its head says the columns).
struct Part
{
    std::string folder; // a file belongs to the longest listed folder it lies in
    int floor = 0;
    bool windowFree = false;
    std::string module; // floor 5: the module the folder belongs to
    int level = 0;      // the order inside the floor or module; 0: none
    bool testOnly = false; // used by tests only
    bool closed = false;   // used by nothing outside the folder (the installer)
    bool open = false;     // any module may use it
};

// The list's lines as parts; what the list's reader in CMake would refuse goes to errors.
std::vector<Part> readParts(const fs::path& list, std::vector<std::string>& errors)
{
    std::vector<Part> parts;
    std::ifstream in(list);
    if (!in)
        errors.push_back(list.string() + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::istringstream fields(line.substr(0, line.find('#')));
        Part part;
        std::string floor, kind, module = "-", level = "-", flag;
        if (!(fields >> part.folder))
            continue;
        const std::string where = list.filename().string() + ":" + std::to_string(number) + ": ";
        fields >> floor >> kind >> module >> level;
        if (floor.size() != 1 || floor[0] < '1' || floor[0] > '9' || (kind != "window-free" && kind != "window") ||
            (level != "-" && (level.empty() || level.find_first_not_of("0123456789") != std::string::npos)))
        {
            errors.push_back(where + line);
            continue;
        }
        part.floor = floor[0] - '0';
        part.windowFree = kind == "window-free";
        part.module = module == "-" ? "" : module;
        part.level = level == "-" ? 0 : std::stoi(level);
        while (fields >> flag)
        {
            if (flag == "test-only")
                part.testOnly = true;
            else if (flag == "closed")
                part.closed = true;
            else if (flag == "open")
                part.open = true;
            else
                errors.push_back(where + "unknown flag " + flag);
        }
        parts.push_back(part);
    }
    return parts;
}

// The tree's own list, read once.
const std::vector<Part>& treeParts()
{
    static std::vector<std::string> errors;
    static const std::vector<Part> parts = readParts(fs::path(KV_SOURCE_DIR) / KV_FLOORS_LIST, errors);
    for (const std::string& error : errors)
        ADD_FAILURE() << error;
    errors.clear();
    return parts;
}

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

// The part a file belongs to: the longest listed folder it lies in.
const Part* partOf(const std::vector<Part>& parts, const std::string& rel)
{
    const std::string logical = logicalPath(rel);
    const Part* found = nullptr;
    for (const Part& part : parts)
        if (logical.starts_with(part.folder + "/") && (!found || part.folder.size() > found->folder.size()))
            found = &part;
    return found;
}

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

// Why `from` may not include `to`; empty when it may. cmake/KvFloors.cmake holds the libraries'
// links to the same rules.
std::string ruleBroken(const Part& from, bool fromTest, const Part& to, bool toTest)
{
    if (toTest && !fromTest)
        return "uses a test helper outside a test";
    if (&from == &to)
        return "";
    if (to.floor > from.floor)
        return "goes up from floor " + std::to_string(from.floor) + " to floor " + std::to_string(to.floor);
    if (to.closed)
        return "reaches into " + to.folder;
    if (to.testOnly && !fromTest)
        return "uses the test support outside a test";
    if (!from.module.empty() && !to.module.empty() && from.module != to.module && !to.open)
        return "goes from module " + from.module + " into module " + to.module;
    // Tests may use what their program links beside the library under test.
    if (fromTest)
        return "";
    if (from.windowFree && !to.windowFree)
        return "takes a window part into a window-free part";
    if (from.floor == to.floor && from.module == to.module && from.level > 0 && to.level > from.level)
        return "goes up from level " + std::to_string(from.level) + " to level " + std::to_string(to.level) +
               (from.module.empty() ? " on floor " + std::to_string(from.floor) : " in module " + from.module);
    return "";
}

// Every source file below root, build trees and hidden folders left out.
std::vector<fs::path> sourceFiles(const fs::path& root)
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
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(it->path());
    }
    return files;
}

// Every broken rule of the tree below root, one line each: file, include, reason.
std::vector<std::string> checkIncludeFloors(const fs::path& root, const std::vector<Part>& parts)
{
    std::vector<std::string> broken;
    for (const fs::path& file : sourceFiles(root))
    {
        const std::string rel = fs::relative(file, root).generic_string();
        const std::string top = rel.substr(0, rel.find('/'));
        if (rel.find('/') == std::string::npos)
            continue;
        const Part* from = partOf(parts, rel);
        if (!from)
        {
            broken.push_back(rel + ": the folder " + top + " has no floor");
            continue;
        }
        for (const std::string& inc : quotedIncludes(file))
        {
            fs::path target = file.parent_path() / inc;
            if (!fs::exists(target))
                target = root / inc;
            if (!fs::exists(target)) // generated (resource ids of a script) or a system header
                continue;
            const std::string targetRel = fs::relative(fs::canonical(target), fs::canonical(root)).generic_string();
            const Part* to = partOf(parts, targetRel);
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
    std::vector<fs::path> files = sourceFiles(root);
    std::erase_if(files, [&](const fs::path& file) { return isTestPath(fs::relative(file, root).generic_string()); });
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

// CMake wraps long messages: words apart by any white space read as apart by one blank.
std::string oneLine(const std::string& text)
{
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The folders of the list that a map of the tree leaves out; a folder counts as named when it
// stands in backquotes, so `platform/afx` does not name platform/afxbase.
std::vector<std::string> foldersNotNamed(const std::string& map, const std::vector<Part>& parts)
{
    std::vector<std::string> missing;
    for (const Part& part : parts)
        if (map.find("`" + part.folder + "`") == std::string::npos)
            missing.push_back(part.folder);
    return missing;
}

// A small tree of its own for the list's check in CMake: each folder says when it is added; the
// list is out of alphabetical order, so the order seen is the list's.
fs::path writeCMakeFixture()
{
    const fs::path root = kvtest::uniqueTempDir("floorslist");
    if (root.empty())
        return root;
    writeFile(root / "CMakeLists.txt", std::string("cmake_minimum_required(VERSION 3.25)\n"
                                                   "project(floors LANGUAGES NONE)\n"
                                                   "include(") +
                                           KV_SOURCE_DIR + "/cmake/KvFloors.cmake)\n"
                                           "add_library(kv_wx INTERFACE)\n"
                                           "kv_floors_add_all(${CMAKE_SOURCE_DIR}/floors.txt)\n");
    writeFile(root / "floors.txt", "# folder floor kind module level flags\n"
                                   "win        1 window\n"
                                   "base       1 window-free\n"
                                   "mid        2 window-free\n"
                                   "top        3 window\n"
                                   "top/inner  3 window\n"
                                   "shared     5 window      shared - open\n"
                                   "moda       5 window      moda\n"
                                   "modb       5 window      modb\n"
                                   "imm/calc   5 window-free imm    1\n"
                                   "imm/lists  5 window      imm    2\n"
                                   "imm/view   5 window      imm    3\n"
                                   "imm        5 window      imm    3\n");
    const std::pair<const char*, const char*> folders[] = {
        {"win", "add_library(kv_win INTERFACE)\ntarget_link_libraries(kv_win INTERFACE kv_base kv_wx)\n"},
        {"base", "add_library(kv_base INTERFACE)\n"},
        {"mid", "add_library(kv_mid INTERFACE)\ntarget_link_libraries(kv_mid INTERFACE kv_base)\n"},
        {"top", "add_library(kv_top INTERFACE)\ntarget_link_libraries(kv_top INTERFACE kv_mid kv_win)\n"},
        {"top/inner", "add_library(kv_inner INTERFACE)\ntarget_link_libraries(kv_inner INTERFACE kv_top)\n"},
        {"shared", "add_library(kv_shared INTERFACE)\ntarget_link_libraries(kv_shared INTERFACE kv_top)\n"},
        {"moda", "add_library(kv_moda INTERFACE)\ntarget_link_libraries(kv_moda INTERFACE kv_shared kv_top)\n"},
        {"modb", "add_library(kv_modb INTERFACE)\ntarget_link_libraries(kv_modb INTERFACE kv_shared)\n"},
        // One folder builds the libraries of its parts, each part placed by its files.
        {"imm", "add_library(kv_imm_calc INTERFACE calc/Zins.h)\n"
                "target_link_libraries(kv_imm_calc INTERFACE kv_mid)\n"
                "add_library(kv_imm_lists INTERFACE lists/Liste.h)\n"
                "target_link_libraries(kv_imm_lists INTERFACE kv_imm_calc)\n"
                "add_library(kv_imm_view INTERFACE view/View.h)\n"
                "target_link_libraries(kv_imm_view INTERFACE kv_imm_lists kv_shared)\n"},
    };
    for (const auto& [folder, text] : folders)
        writeFile(root / folder / "CMakeLists.txt", std::string("message(STATUS \"added ") + folder + "\")\n" + text);
    for (const char* file : {"imm/calc/Zins.h", "imm/lists/Liste.h", "imm/view/View.h", "spare/Notiz.h"})
        writeFile(root / file, "#pragma once\n");
    return root;
}

kvtest::CommandResult configure(const fs::path& root)
{
    return kvtest::runCommandWithStatus(std::string(KV_CMAKE_COMMAND) + " -S '" + root.string() + "' -B '" +
                                        (root / "build").string() + "' 2>&1");
}
} // namespace

TEST(IncludeFloors, TreeKeepsItsFloors)
{
    const std::vector<std::string> broken = checkIncludeFloors(KV_SOURCE_DIR, treeParts());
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
    writeFile(root / "shell/Dialog.h", "#include \"controls/Table.h\"\n");
    writeFile(root / "immoass/calc/Darlehen.h", "#include \"core/Money.h\"\n");
    writeFile(root / "immoass/property/Immobilie.h", "#include \"immoass/calc/Darlehen.h\"\n");
    writeFile(root / "immoass/lists/ObjektListe.h", "#include \"immoass/property/Immobilie.h\"\n");
    writeFile(root / "immoass/view/ImmoassView.h",
              "#include \"immoass/lists/ObjektListe.h\"\n#include \"addresses/AdresseDoc.h\"\n");
    writeFile(root / "addresses/records/Adresse.h", "#include \"core/Money.h\"\n");
    writeFile(root / "fibu/records/Buchen.h", "#include \"addresses/records/Adresse.h\"\n");
    ASSERT_TRUE(checkIncludeFloors(root, treeParts()).empty()) << joined(checkIncludeFloors(root, treeParts()));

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
        // The controls, lists and shell stack on floor 4 as their libraries do; so do the parts of a
        // module, the longest listed folder deciding.
        {"controls/Spalte.h", "shell/Dialog.h", "goes up from level 1 to level 3 on floor 4"},
        {"immoass/lists/Liste.h", "immoass/view/ImmoassView.h", "goes up from level 3 to level 6 in module immoass"},
        {"immoass/calc/Zins.h", "immoass/property/Immobilie.h", "goes up from level 1 to level 2 in module immoass"},
        {"immoass/calc/Zins.h", "immoass/view/ImmoassView.h", "takes a window part into a window-free part"},
        {"fibu/records/Konto.h", "fibu/FibuView.h", "takes a window part into a window-free part"},
        {"fibu/records/Konto.h", "immoass/calc/Darlehen.h", "goes from module fibu into module immoass"},
    };
    for (const Case& c : cases)
    {
        writeFile(root / c.file, std::string("#include \"") + c.include + "\"\n");
        const std::vector<std::string> broken = checkIncludeFloors(root, treeParts());
        ASSERT_EQ(broken.size(), 1u) << c.file << " -> " << c.include << "\n" << joined(broken);
        EXPECT_EQ(broken[0], std::string(c.file) + ": \"" + c.include + "\" " + c.reason);
        fs::remove(root / c.file);
    }

    writeFile(root / "newfolder/Thing.h", "#pragma once\n");
    const std::vector<std::string> broken = checkIncludeFloors(root, treeParts());
    ASSERT_EQ(broken.size(), 1u) << joined(broken);
    EXPECT_EQ(broken[0], "newfolder/Thing.h: the folder newfolder has no floor");
    fs::remove_all(root);
}

TEST(FloorsList, CMakeAddsTheFoldersInOrderAndRefusesWhatTheListForbids)
{
    const fs::path root = writeCMakeFixture();
    ASSERT_FALSE(root.empty());
    const kvtest::CommandResult clean = configure(root);
    ASSERT_EQ(clean.exitCode, 0) << clean.output;
    std::vector<std::string> added;
    static const std::regex addedLine("-- added (\\S+)");
    for (auto it = std::sregex_iterator(clean.output.begin(), clean.output.end(), addedLine);
         it != std::sregex_iterator(); ++it)
        added.push_back((*it)[1]);
    EXPECT_EQ(added, (std::vector<std::string>{"win", "base", "mid", "top", "top/inner", "shared", "moda", "modb",
                                               "imm"}));
    fs::remove_all(root);

    struct Case
    {
        const char* file; // the text is added at its end
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"base/CMakeLists.txt", "target_link_libraries(kv_base INTERFACE kv_win)\n",
         "kv_base (base) links kv_win (win): takes a window part into a window-free part"},
        {"mid/CMakeLists.txt", "target_link_libraries(kv_mid INTERFACE kv_top)\n",
         "kv_mid (mid) links kv_top (top): goes up from floor 2 to floor 3"},
        {"mid/CMakeLists.txt", "target_link_libraries(kv_mid INTERFACE kv_wx)\n",
         "kv_mid (mid) links kv_wx: takes the window toolkit into a window-free part"},
        {"moda/CMakeLists.txt", "target_link_libraries(kv_moda INTERFACE kv_modb)\n",
         "kv_moda (moda) links kv_modb (modb): goes from module moda into module modb"},
        {"imm/CMakeLists.txt", "target_link_libraries(kv_imm_lists INTERFACE kv_imm_view)\n",
         "kv_imm_lists (imm/lists) links kv_imm_view (imm/view): goes up from level 2 to level 3 in module imm"},
        {"imm/CMakeLists.txt", "add_library(kv_imm_both INTERFACE calc/Zins.h view/View.h)\n",
         "kv_imm_both builds files of imm/calc and of imm/view"},
        {"top/CMakeLists.txt", "add_subdirectory(inner)\n", "top/CMakeLists.txt adds top/inner itself"},
        {"spare/CMakeLists.txt", "", "Folders with a CMakeLists.txt but no line in"},
        {"floors.txt", "gone 1 window\n", "gone: no such folder"},
        {"floors.txt", "spare 1 windowless\n", "spare: the kind is window-free or window, not windowless"},
    };
    for (const Case& c : cases)
    {
        const fs::path tree = writeCMakeFixture();
        ASSERT_FALSE(tree.empty());
        std::ofstream(tree / c.file, std::ios::app) << c.text;
        const kvtest::CommandResult result = configure(tree);
        EXPECT_NE(result.exitCode, 0) << c.file << " + " << c.text;
        EXPECT_NE(oneLine(result.output).find(c.message), std::string::npos) << c.message << "\n" << result.output;
        fs::remove_all(tree);
    }
}

TEST(FloorsMap, ArchitectureNamesEveryListedFolder)
{
    ASSERT_FALSE(treeParts().empty());
    const std::string map = fileText(fs::path(KV_SOURCE_DIR) / "ARCHITECTURE.md");
    const std::vector<std::string> missing = foldersNotNamed(map, treeParts());
    EXPECT_TRUE(missing.empty()) << "ARCHITECTURE.md names no `folder` for:\n" << joined(missing);
    Part afxbase;
    afxbase.folder = "platform/afxbase";
    EXPECT_EQ(foldersNotNamed("`platform/afx`", {afxbase}), std::vector<std::string>{"platform/afxbase"});
}

TEST(WindowsHoldNoSql, TreeLeavesStatementsToTheRecords)
{
    for (const auto& [file, lines] : checkWindowsHoldNoSql(KV_SOURCE_DIR))
        ADD_FAILURE() << file << " is a window file and runs statements itself; move them to the records:\n"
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
