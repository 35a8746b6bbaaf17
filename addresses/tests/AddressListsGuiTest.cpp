// The lists of an address's own records: its Word documents, bank accounts, related
// addresses and property texts; and the activities counted per title.
#include "family/kvdata/records/AdressVerbindung.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/records/WordDocs.h"
#include "family/kvimmoass/records/Konto.h"
#include "addresses/ListeAdressVerbindung.h"
#include "addresses/ListeAktivitaeten.h"
#include "addresses/ListeBankverbindung.h"
#include "addresses/ListeEigenschaften.h"
#include "addresses/ListeWordDocs.h"
#include "lists/tests/AddressListsFixture.h"
#include "lists/tests/ListTestHost.h"
#include "platform/afx/Script.h"
#include "lists/tests/resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using kvafx::TestScript;

namespace
{
// Binds the host window template to this test's dialog and list control, so only the list class
// has to be named.
template <typename List> using CHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;
using listtest::AddressListsTest;
using listtest::quoted;
} // namespace

TEST_F(AddressListsTest, WordDocumentsGoWithTheirFilesOnlyWhenTheOwnerSaidYes)
{
    ASSERT_EQ(CWordDocs().Exists(1), 1);
    std::filesystem::path dir = kvtest::uniqueTempDir("worddocs");
    // Writes a small real file and returns its path. It captures dir by reference, so the folder
    // must be set before.
    auto file = [&](const char* name) {
        std::filesystem::path p = dir / name;
        std::ofstream(p) << "Brief";
        return p;
    };
    std::filesystem::path kept = file("behalten.doc"), gone = file("weg.doc"), other = file("fremd.doc");
    // Not documents of their own: a link to one, and a file of another kind.
    std::filesystem::path link = dir / "verweis.doc", fremdart = file("notiz.txt");
    // The link points at a file that another address's row names, so following it on deletion
    // would destroy a foreign document.
    std::filesystem::create_symlink(other, link);
    // Paths are quoted for SQL before they are put in.
    exec(Format("INSERT INTO worddocs (IDAdr, DateiPfad) VALUES (7, '%s'), (7, '%s'), (8, '%s')",
                quoted(kept.string()).c_str(), quoted(gone.string()).c_str(),
                quoted(other.string()).c_str()));
    CHost<CListeWordDocs> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 3) << "0 lists every document";
    host.m_list.LoadData(7);
    ASSERT_EQ(column(host.m_list, 0), (std::vector<std::string>{kept.string(), gone.string()}));

    struct Case
    {
        int answer;
        std::filesystem::path path;
        bool fileStays;
    };
    // No leaves the file on disk, Yes removes it. The order matters: once the first row is
    // deleted, the second path moves up to row 0.
    const Case cases[] = {{IDNO, kept, true}, {IDYES, gone, false}};
    for (const Case& c : cases)
    {
        host.m_list.LoadData(7);
        // The answer is set in advance, and again for each round because the list has just been
        // loaded anew.
        host.m_list.m_nDateienLoeschen = c.answer;
        // Makes sure that the row about to be deleted is the one this case means, before a file is
        // lost for the wrong reason.
        ASSERT_EQ(host.m_list.GetCellText(0, 0), c.path.string());
        host.m_list.SelectRow(0);
        EXPECT_EQ(host.m_list.DeleteSelected(false), 1) << c.path;
        EXPECT_EQ(std::filesystem::exists(c.path), c.fileStays) << c.path;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM worddocs WHERE IDAdr=7"), "0") << "the rows go either way";
    // The document of address 8 was neither loaded nor selected in these rounds, so its file must
    // be untouched.
    EXPECT_TRUE(std::filesystem::exists(other));
    exec(Format("INSERT INTO worddocs (IDAdr, DateiPfad) VALUES (9, '%s'), (9, '%s')",
                quoted(link.string()).c_str(), quoted(fremdart.string()).c_str()));
    // Both rows are deleted with Yes, and yet neither file may go: one is a symbolic link, the
    // other is not a Word document.
    for (const std::filesystem::path& p : {link, fremdart})
    {
        host.m_list.LoadData(9);
        host.m_list.m_nDateienLoeschen = IDYES;
        ASSERT_EQ(host.m_list.GetCellText(0, 0), p.string());
        host.m_list.SelectRow(0);
        // Registered before the deletion, because the message naming the file appears while
        // DeleteSelected is still running; the script answers it with OK.
        kvafx::TestScript::OnMessageBox(IDOK, CString(("Die Datei \"" + p.string() + "\"").c_str()));
        EXPECT_EQ(host.m_list.DeleteSelected(false), 1) << p;
        // is_symlink looks at the link itself, whereas exists follows it to its target, so the
        // link is asked about directly.
        EXPECT_TRUE(std::filesystem::is_symlink(p) || std::filesystem::exists(p))
            << p << ": the file is left alone";
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM worddocs WHERE IDAdr=9"), "0") << "the rows go";
    EXPECT_TRUE(std::filesystem::exists(other)) << "nor is the link's target removed";
    host.DestroyWindow();
    // The folder goes last, after the window is closed and the files have been checked.
    std::filesystem::remove_all(dir);
}

TEST_F(AddressListsTest, BankAccountsOfTheAddressAndOfItsBookkeepingAccountShowOnce)
{
    ASSERT_EQ(CBankverbindung().Exists(1), 1);
    ASSERT_EQ(CKonto().Exists(1), 1);
    unsigned adr = address("MEIER");
    unsigned other = address("SCHULZ");
    CKonto konto;
    konto.Konto = "10001";
    // Ties bookkeeping account 10001 to MEIER. This is the second way a bank account can belong to
    // an address, besides its own IDAdr.
    konto.IDAdr = int(adr);
    ASSERT_NE(konto.QuickInsert(false), 0u);
    auto account = [](unsigned owner, const char* kontoNr, const char* bank) {
        CBankverbindung b;
        b.IDAdr = int(owner);
        b.Konto = kontoNr;
        b.Bank = bank;
        b.Kontonummer = "123";
        return b.QuickInsert(false);
    };
    // Sparkasse is found through the owner, Volksbank through account number 10001. Postbank
    // matches neither way and must stay out.
    account(adr, "10000", "Sparkasse");
    account(other, "10001", "Volksbank"); // belongs to the other address, its account to this one
    account(other, "20000", "Postbank");
    CHost<CListeBankverbindung> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(adr));
    EXPECT_EQ(column(host.m_list, 1), (std::vector<std::string>{"Sparkasse", "Volksbank"}));
    EXPECT_EQ(column(host.m_list, 5), column(host.m_list, 0)) << "first and sixth column both show Konto";
    // Without an address the list is empty, unlike the Word documents, where 0 lists them all.
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}

TEST_F(AddressListsTest, RelatedAddressesShowOnceWithTheRelationsWording)
{
    ASSERT_EQ(CAdressVerbindung().Exists(1), 1);
    ASSERT_EQ(CAdressVerbindungText().Exists(1), 1);
    exec("INSERT INTO adressverbindungtext (ID, Text) VALUES (1, 'Steuerberater'), (2, 'Ehepartner')");
    unsigned meier = address("MEIER");
    unsigned kanzlei = address("KANZLEI", "Kanzlei Recht");
    unsigned frau = address("FRAU");
    // Two persons at an address without a company name: the list must pick one of them and not
    // show a row for each.
    for (auto [vorname, name] : {std::pair{"Erika", "Meier"}, std::pair{"Hans", "Meier"}})
    {
        CPerson p;
        p.IDAdr = int(frau);
        p.Vorname = vorname;
        p.Name = name;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    // MEIER and KANZLEI are linked in both directions with the same text. Seen from MEIER these
    // are two links to one address, which must give one row.
    exec(Format("INSERT INTO adressverbindung (IDAdr1, IDAdr2, IDText) VALUES (%u, %u, 1), (%u, %u, 2), "
                "(%u, %u, 1)",
                meier, kanzlei, meier, frau, kanzlei, meier));
    CHost<CListeAdressVerbindung> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(meier));
    // The wording comes first, so sorting by the shown text puts 'Ehepartner' before
    // 'Steuerberater' although it was stored second.
    EXPECT_EQ(column(host.m_list, 0),
              (std::vector<std::string>{"Ehepartner, Erika Meier", "Steuerberater, Kanzlei Recht"}))
        << "one row per related address, the firm's name or a person's";
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}

TEST_F(AddressListsTest, PropertyTextsAssignedSelectedAndFreeUseAPrivateScratchTable)
{
    CEigenschaft eigenschaft, kriterien;
    eigenschaft.Init("adreigenschaft");
    // The same record class serves both tables; Init decides whether it holds the links of objects
    // or the criteria of a selection.
    kriterien.Init("adrseleigenschaft");
    ASSERT_EQ(eigenschaft.Exists(1), 1);
    ASSERT_EQ(eigenschaft.GetText().Exists(1), 1);
    ASSERT_EQ(kriterien.Exists(1), 1);
    exec("INSERT INTO adreigenschafttext (ID, Text) VALUES (1, 'Kunde'), (2, 'Investor'), (3, 'Mieter'), "
         "(4, 'Bauträger')");
    // Object 7 holds texts 2 and 3, so 1 and 4 are free for it; object 8 holds only text 1, which
    // leaves 2, 3 and 4.
    exec("INSERT INTO adreigenschaft (IDObject, IDText) VALUES (7, 2), (7, 3), (8, 1)");
    // The selection names texts 4 and 1, stored against the alphabet so that the order shown must
    // come from the list.
    exec("INSERT INTO adrseleigenschaft (IDText) VALUES (4), (1)");
    CListRowTable link("adreigenschaft"), selection("adrseleigenschaft");
    CHost<CListeEigenschaften> host;
    ASSERT_TRUE(host.CreateForRun(false));
    // The list gets pointers to both tables, which are declared before the host and so outlive it.
    host.m_list.Init(&link, &selection);
    struct Case
    {
        const char* what;
        std::function<void(CListeEigenschaften&)> load;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"assigned to the object", [](CListeEigenschaften& l) { l.LoadData(7); }, {"Investor", "Mieter"}},
        {"free for the object",
         [](CListeEigenschaften& l) { l.LoadDataUnassigned(7); },
         {"Bauträger", "Kunde"}},
        {"no object", [](CListeEigenschaften& l) { l.LoadData(0); }, {}},
        {"named by the selection", [](CListeEigenschaften& l) { l.LoadData(); }, {"Bauträger", "Kunde"}},
        {"not selected", [](CListeEigenschaften& l) { l.LoadDataUnselected(); }, {"Investor", "Mieter"}},
        {"free for another object",
         [](CListeEigenschaften& l) { l.LoadDataUnassigned(8); },
         {"Bauträger", "Investor", "Mieter"}},
    };
    for (const Case& c : cases)
    {
        // All cases run on the same list one after the other, so each load has to replace what the
        // previous one left behind, also when the result is empty.
        c.load(host.m_list);
        EXPECT_EQ(column(host.m_list, 0), c.shown) << c.what;
    }
    // SHOW TABLES does not list temporary tables, so an empty answer means that no ordinary table
    // of this name was left in the database.
    EXPECT_EQ(value("SHOW TABLES LIKE 'tmpeigenschafttext'"), "")
        << "the scratch table lives only for the connection";
    // The catalogue still has its four texts: working out the free ones must not take rows from
    // the real table.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adreigenschafttext"), "4");
    host.DestroyWindow();
}

TEST_F(AddressListsTest, ActivitiesCountedPerTitleUnderTheOwnersCondition)
{
    unsigned adr = address("MEIER");
    // The last row has no address. It shares the title 'Brief', so it would raise that count to 3
    // if the condition were ignored.
    exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum) VALUES (%u, 'Brief', 20260101), (%u, 'Anruf', "
                "20260102), (%u, 'Brief', 20260103), (0, 'Brief', 20250101)",
                adr, adr, adr));
    CHost<CListeAktivitaeten> counts;
    ASSERT_TRUE(counts.CreateForRun(false));
    counts.m_list.Init();
    // The owner passes a ready condition that goes into the list's own query, so it has to use the
    // alias V for the activities.
    counts.m_list.LoadData(Format(" 1 AND V.IDAdr=%u", adr).c_str());
    EXPECT_EQ(column(counts.m_list, 1), (std::vector<std::string>{"Anruf", "Brief"}));
    // Counts are compared as text and line up with the titles above: one 'Anruf', two 'Brief'.
    EXPECT_EQ(column(counts.m_list, 0), (std::vector<std::string>{"1", "2"}));
    counts.DestroyWindow();
}
