// A new bookkeeping data set, reached from the program: Module, Finanzbuchhaltung, then the
// start page's "Hinzufügen...": the name rule, editing an existing data set, the chart copy and
// the opening postings, each checked in the databases.
#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "fibu/DatenstammAnlegenDlg.h"
#include "fibu/DatenstammRes.h"
#include "fibu/FibuView.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/MainFrameRes.h"
#include "app/tests/FibuStartFixture.h"
#include "testsupport/ConnectionKiller.h"

#include <functional>

using kvafx::TestScript;

namespace
{
class FibuDatenstammRoute : public kvtest::FibuStart
{
  protected:
    void SetUp() override
    {
        FibuStart::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_suffix = databaseName().substr(databaseName().size() - 8);
    }
    void TearDown() override
    {
        stop();
        for (const std::string& db : m_dropDbs)
            exec("DROP DATABASE IF EXISTS `" + db + "`");
        FibuStart::TearDown();
    }
    // Starts the program on the current data set (with a chart and postings) and opens the
    // bookkeeping module.
    CFibuView* openFibu()
    {
        return openFibuWith([](CDatenstamm& d) { d.CompanyName = "Prüf GmbH"; });
    }
    // A chart of every class the opening postings read, with balances: 1200 debit 1000,
    // 1000 zero, 0400 credit 250, debtor 10001 debit 80, creditor 70001 credit 40.
    void quelleMitSalden()
    {
        konto("1200", "Bank", 1);
        konto("1000", "Kasse", 1);
        konto("0400", "Maschinen", 0);
        konto("8400", "Erlöse", 8);
        konto("10001", "Kunde", 10);
        konto("70001", "Lieferant", 11);
        fibutest::buchen("1200", "8400", 1000, 1, "05.03.2025");
        fibutest::buchen("1000", "8400", 30, 1, "05.03.2025");
        fibutest::buchen("1000", "8400", 30, 0, "06.03.2025");
        fibutest::buchen("0400", "8400", 250, 0, "05.03.2025");
        fibutest::buchen("10001", "8400", 80, 1, "05.03.2025");
        fibutest::buchen("70001", "8400", 40, 0, "05.03.2025");
    }
    static void konto(const char* nummer, const char* name, int art)
    {
        CKonto k;
        k.Konto = nummer;
        k.Bezeichnung = name;
        k.Art = art;
        ASSERT_NE(k.QuickInsert(), 0u);
    }
    // The program on the current data set with balances, and a second registered data set
    // "Alt_..." (m_alt) with empty tables; m_current is the current one's database.
    CFibuView* mitZweitemDatenstamm()
    {
        CFibuView* view = openFibu();
        if (!view)
            return nullptr;
        quelleMitSalden();
        m_alt = "Alt_" + m_suffix;
        registriere(m_alt, "Alt AG");
        m_current = GetFibuDatabase()->m_strName;
        return view;
    }
    // The carry-forward accounts of the three passes.
    void vortragskonten(CDatenstammAnlegenDlg& d)
    {
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, "9000");
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_DEBITOREN, "9008");
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_KREDITOREN, "9009");
    }
    // Types the second data set's name, leaves the field and chooses these rows of the list.
    void bearbeiteAlt(CDatenstammAnlegenDlg& d, std::vector<std::string> rows)
    {
        TestScript::Type(d, IDC_DATENSTAMM_NAME, m_alt.c_str());
        TestScript::Focus(d, IDC_DATENSTAMM_FIRMA);
        waehle(d, rows);
    }
    // A registered data set with its own database, not the current one.
    void registriere(const std::string& name, const char* firma)
    {
        CDatenstamm d;
        d.DatabaseName = name.c_str();
        d.CompanyName = firma;
        d.City = "Bonn";
        d.Forderungskonto = "1410";
        d.Verbindlichkeitenkonto = "1610";
        d.WirtschaftsjahrVon = CDatum("01.07.2025");
        d.WirtschaftsjahrBis = CDatum("30.06.2026");
        ASSERT_NE(d.QuickInsert(), 0u);
        exec("CREATE DATABASE IF NOT EXISTS `" + name + "`");
        m_dropDbs.push_back(name);
        // The same empty tables as the current data set's.
        for (const char* table : {"konto", "buchung", "buchungszeile"})
            exec("CREATE TABLE `" + name + "`." + table + " LIKE `" + GetFibuDatabase()->m_strName + "`." +
                 table);
    }
    // Runs the dialog from the start page; the action drives it and must close it.
    void imDialog(CFibuView& view, std::function<void(CDatenstammAnlegenDlg&)> action)
    {
        bool opened = false;
        TestScript::OnDialog(IDD_DATENSTAMM_ANLEGEN, [&](CDialog& d) {
            opened = true;
            action(dynamic_cast<CDatenstammAnlegenDlg&>(d));
        });
        TestScript::Click(view, IDC_FIBU_HINZUFUEGEN);
        EXPECT_TRUE(opened);
    }
    // Selects the rows of these data sets in the dialog's list, and waits for the controls.
    static void waehle(CDatenstammAnlegenDlg& d, std::vector<std::string> names)
    {
        d.m_Liste.UnselectAll();
        for (int i = 0; i < d.m_Liste.GetCount(); ++i)
            for (const std::string& n : names)
                if (d.m_Liste.GetCellText(i, 0) == n)
                    d.m_Liste.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        const bool one = names.size() == 1;
        EXPECT_TRUE(kvtest::waitFor([&] {
            return (d.GetDlgItem(IDC_DATENSTAMM_KONTENRAHMEN)->IsWindowEnabled() != 0) == one &&
                   (d.GetDlgItem(IDC_DATENSTAMM_JETZT_UEBERNEHMEN)->IsWindowEnabled() != 0) == one;
        }));
    }
    static void check(CDatenstammAnlegenDlg& d, int id, bool on)
    {
        const UINT wanted = on ? BST_CHECKED : BST_UNCHECKED;
        if (d.IsDlgButtonChecked(id) != wanted)
            TestScript::Click(d, id);
        KV_ASSERT_EQ_SOON(d.IsDlgButtonChecked(id), wanted);
    }
    // The lines of a data set as "Konto|Gegenkonto|SollHaben|Betrag|Periode|Datum|Text" by account.
    std::string zeilen(const std::string& db)
    {
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',Konto,Gegenkonto,SollHaben,Betrag,Periode,Datum,Text) "
            "ORDER BY Konto SEPARATOR ';'),'') FROM `" +
            db + "`.buchungszeile");
    }
    std::string registry(const std::string& name)
    {
        return value("SELECT CONCAT_WS('|',CompanyName,City,Forderungskonto,Verbindlichkeitenkonto,"
                     "IFNULL(WirtschaftsjahrVon,'-'),IFNULL(WirtschaftsjahrBis,'-'),IFNULL("
                     "SummenUndSaldenListeVon,'-'),"
                     "IFNULL(GewinnVerlustRechnungBis,'-')) FROM freedatabaselist WHERE DatabaseName='" +
                     Escape(name) + "'");
    }
    // From now on each message box is answered with OK and its text kept in `boxes`.
    static void meldungenSammeln(std::vector<std::string>& boxes)
    {
        SetMessageBoxHandler([&boxes](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return IDOK;
        });
    }
    std::string m_suffix;
    std::string m_alt;
    std::string m_current;
    std::vector<std::string> m_dropDbs;
};

} // namespace

TEST(DatenstammDatum, OnlyTenCharactersMakeADate)
{
    struct Fall
    {
        const char* text;
        long datum;
    } faelle[] = {
        {"01.01.2024", 20240101}, {"1.01.2024", 0}, {"01.01.20244", 0}, {"", 0}, {"31.12.2025", 20251231}};
    for (const Fall& f : faelle)
        EXPECT_EQ(DatenstammDatum(f.text).Long(), f.datum) << f.text;
}

TEST_F(FibuDatenstammRoute, ANameWithBlanksBecomesANewCurrentDataSetWithItsOwnDatabase)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetDlgItem(IDC_FIBU_HINZUFUEGEN)->IsWindowEnabled());
    const std::string name = "Neue_Firma_2024_" + m_suffix;
    m_dropDbs.push_back(name);
    // The INSERT statements the program's connection has sent (the new data set's tables are
    // written through it): the shipped chart's accounts go in one. Not the server's count: the
    // other tests write on the same server meanwhile.
    const long insertsVorher = programInserts();
    ASSERT_GE(insertsVorher, 0);
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Neuen Buchhaltungsdatenstamm anlegen"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_FORDERUNGEN), CString("1400"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_VERBINDLICHKEITEN), CString("1600"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_EB_TEXT), CString("Eröffnungsbilanzwert"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_EB_DATUM).Left(6), CString("01.01."));
        for (int id :
             {IDC_DATENSTAMM_KONTENRAHMEN, IDC_DATENSTAMM_EB_WERTE, IDC_DATENSTAMM_JETZT_UEBERNEHMEN})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled());
        TestScript::Type(d, IDC_DATENSTAMM_NAME, ("Neue Firma 2024 " + m_suffix).c_str());
        TestScript::Type(d, IDC_DATENSTAMM_FIRMA, "Neue Firma GmbH");
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_NAME), CString(name.c_str()));
        TestScript::Type(d, IDC_DATENSTAMM_ORT, "Köln");
        TestScript::Type(d, IDC_DATENSTAMM_BEGINN, "01.01.2024");
        TestScript::Type(d, IDC_DATENSTAMM_ENDE, "31.12.2024");
        // Leaving "beginnt am" overwrote the date of the opening postings.
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_EB_DATUM), CString("01.01.2024"));
        vortragskonten(d);
        // The name the data set gets is told before it is made.
        TestScript::OnMessageBox(IDOK, ("Ein Datenstamm heißt ohne Leerzeichen: er wird als \"" + name +
                                        "\" angelegt.")
                                           .c_str());
        // No chart chosen to copy: the chart that ships with the program is offered.
        TestScript::OnMessageBox(IDYES, "Soll der mitgelieferte Standardkontenrahmen (SKR 03) übernommen werden?");
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(registry(name), "Neue Firma GmbH|Köln|1400|1600|2024-01-01|2024-12-31|2024-01-01|2024-12-31");
    EXPECT_LT(programInserts() - insertsVorher, 20) << "INSERT statements for a new data set with the shipped chart";
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + name + "`.konto"), "52");
    EXPECT_TRUE(tableExists(name, "konto"));
    // Every account has its class, so balance sheet and profit and loss see it; the tax
    // accounts carry their keys and rates, and the revenue and purchase accounts the automatic
    // key of their rate.
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + name + "`.konto WHERE Art<0 OR Art>11"), "0");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,Art,Schluessel,Prozent) ORDER BY Konto SEPARATOR ';') "
                    "FROM `" + name + "`.konto WHERE Schluessel<>0"),
              "1571|1|8|7.00;1577|1|7|16.00;1579|1|9|19.00;1771|1|2|7.00;1775|1|4|19.00;1777|1|3|16.00");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,Art,ASchluessel) ORDER BY Konto SEPARATOR ';') FROM `" +
                    name + "`.konto WHERE Konto IN ('1200','3300','3400','4920','8300','8400')"),
              "1200|1|;3300|3|8;3400|3|9;4920|4|;8300|8|2;8400|8|4");
    EXPECT_TRUE(tableExists(name, "buchungszeile"));
    // The new data set is the current one, remembered and shown.
    ASSERT_NE(GetFibuDatabase(), nullptr);
    EXPECT_EQ(GetFibuDatabase()->m_strName, name);
    EXPECT_EQ(m_app->GetProfileString("Aktienverwaltung", "letzter Datenstamm", ""), CString(name.c_str()));
    EXPECT_EQ(TestScript::Text(*view, IDC_FIBU_DATENSTAMM), CString(name.c_str()));
    CGlobal g;
    EXPECT_EQ(g.GetText(CDatenstammAnlegenDlg::kVortragSachkonten), "9000");
    EXPECT_EQ(g.GetText(CDatenstammAnlegenDlg::kVortragDebitoren), "9008");
    EXPECT_EQ(g.GetText(CDatenstammAnlegenDlg::kVortragKreditoren), "9009");

    // The carry-forward accounts come back; an empty name stores them and creates nothing;
    // Cancel stores nothing.
    const std::string vorher = value("SELECT COUNT(*) FROM freedatabaselist");
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN), CString("9000"));
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, "9100");
        TestScript::Click(d, IDOK);
    });
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, "9200");
        TestScript::Type(d, IDC_DATENSTAMM_NAME, ("Abbruch " + m_suffix).c_str());
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(g.GetText(CDatenstammAnlegenDlg::kVortragSachkonten), "9100");
    EXPECT_EQ(value("SELECT COUNT(*) FROM freedatabaselist"), vorher);
    EXPECT_EQ(GetFibuDatabase()->m_strName, name);
}

TEST_F(FibuDatenstammRoute, AnExistingNameEditsItsRowAndItsOpeningPostingsGoIntoIt)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string& alt = m_alt;
    const std::string& current = m_current;
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        vortragskonten(d);
        TestScript::Type(d, IDC_DATENSTAMM_NAME, alt.c_str());
        TestScript::Focus(d, IDC_DATENSTAMM_FIRMA);
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_FIRMA), CString("Alt AG"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_ORT), CString("Bonn"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_FORDERUNGEN), CString("1410"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_VERBINDLICHKEITEN), CString("1610"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_BEGINN), CString("01.07.2025"));
        EXPECT_EQ(TestScript::Text(d, IDC_DATENSTAMM_ENDE), CString("30.06.2026"));
        TestScript::Type(d, IDC_DATENSTAMM_FIRMA, "Alt und Neu AG");
        // A date of eleven characters is refused by the field and stored empty.
        TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
        TestScript::Type(d, IDC_DATENSTAMM_ENDE, "30.06.20266");
        TestScript::Type(d, IDC_DATENSTAMM_EB_DATUM, "01.01.2025");
        TestScript::Type(d, IDC_DATENSTAMM_EB_TEXT, "EB");
        waehle(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_EB_WERTE, true);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM freedatabaselist WHERE DatabaseName='" + alt + "'"), "1");
    EXPECT_EQ(registry(alt), "Alt und Neu AG|Bonn|1410|1610|2025-07-01|0000-00-00|2025-07-01|0000-00-00");
    // The current data set stays; the opening postings went into the edited one: none for
    // the zero balance of 1000, the credit balance 250,00 with side 0, each pass against its
    // own carry-forward account.
    EXPECT_EQ(GetFibuDatabase()->m_strName, current);
    EXPECT_EQ(zeilen(alt), "0400|9000|0|250.00|1|2025-01-01|EB;10001|9008|1|80.00|1|2025-01-01|EB;"
                           "1200|9000|1|1000.00|1|2025-01-01|EB;70001|9009|0|40.00|1|2025-01-01|EB");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + current + "`.buchungszeile WHERE Text='EB'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.buchung"), "8");
}

// Another desk works on the data set's row while the dialog has it open: its work on other
// fields stays under this desk's new company name; its own new company name or its delete is
// told, nothing of this desk is written and the form shows the row as it now is.
TEST_F(FibuDatenstammRoute, AnEditedDataSetKeepsAnotherDesksWorkOnItsRow)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string alt = m_alt;
    struct Case
    {
        const char* name;
        std::function<bool(CDatenstamm&)> andererPlatz;
        const char* tippe; // the company name this desk types
        const char* zeile; // CompanyName and City afterwards; nullptr: the row is gone
        const char* firma; // what the form shows after a refusal; nullptr: the dialog closed
        const char* meldung;
    } cases[] = {
        {"other field",
         [](CDatenstamm& d) {
             d.City = "Köln";
             return d.UpdateChanged() == 1;
         },
         "Neu AG", "Neu AG|Köln", nullptr, ""},
        {"same field",
         [](CDatenstamm& d) {
             d.CompanyName = "Fremd AG";
             return d.UpdateChanged() == 1;
         },
         "Zweit AG", "Fremd AG|Köln", "Fremd AG", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CDatenstamm& d) { return d.Delete() != 0; }, "Dritt AG", nullptr, "Dritt AG",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string id =
            value("SELECT ID FROM freedatabaselist WHERE DatabaseName='" + Escape(alt) + "'");
        std::vector<std::string> boxes;
        imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
            TestScript::Type(d, IDC_DATENSTAMM_NAME, alt.c_str());
            TestScript::Focus(d, IDC_DATENSTAMM_FIRMA);
            KV_ASSERT_EQ_SOON(TestScript::Text(d, IDC_DATENSTAMM_FORDERUNGEN), CString("1410"));
            CDatenstamm dort;
            ASSERT_TRUE(zweiter.Lesen(dort, unsigned(std::stoul(id))));
            ASSERT_TRUE(c.andererPlatz(dort));
            TestScript::Type(d, IDC_DATENSTAMM_FIRMA, c.tippe);
            meldungenSammeln(boxes);
            TestScript::Click(d, IDOK);
            if (c.firma)
            {
                KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_DATENSTAMM_FIRMA), CString(c.firma));
                TestScript::Click(d, IDCANCEL);
            }
        });
        SetMessageBoxHandler(nullptr);
        if (c.zeile)
            EXPECT_EQ(value("SELECT CONCAT_WS('|',CompanyName,City) FROM freedatabaselist WHERE ID=" + id), c.zeile);
        else
            EXPECT_EQ(value("SELECT COUNT(*) FROM freedatabaselist WHERE ID=" + id), "0");
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}

// The opening postings of hundreds of debtors go in a few INSERT statements.
TEST_F(FibuDatenstammRoute, ManyOpeningBalancesGoInAFewInserts)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string& alt = m_alt;
    std::string konten, buchungen;
    for (int i = 1; i <= 400; ++i)
    {
        konten += Format("%s('2%04d','Kunde %d',10)", i > 1 ? "," : "", i, i);
        buchungen += Format("%s('2%04d','x',0,%d)", i > 1 ? "," : "", i, i);
    }
    exec("INSERT INTO `" + m_current + "`.konto (Konto,Bezeichnung,Art) VALUES " + konten);
    exec("INSERT INTO `" + m_current + "`.buchung (Konto,Gegenkonto,SollHaben,Betrag) VALUES " + buchungen);
    const long insertsVorher = programInserts();
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        vortragskonten(d);
        bearbeiteAlt(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_EB_WERTE, true);
        TestScript::Click(d, IDOK);
    });
    EXPECT_LT(programInserts() - insertsVorher, 20) << "INSERT statements for 404 opening balances";
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.buchungszeile WHERE Gegenkonto='9008'"), "401");
    EXPECT_EQ(value("SELECT CONCAT_WS('|', Konto, Gegenkonto, SollHaben, Betrag) FROM `" + alt +
                    "`.buchung WHERE Konto='20400' OR Gegenkonto='20400' ORDER BY ID"),
              "20400|9008|0|400.00");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.buchung B JOIN `" + alt +
                    "`.buchungszeile Z ON Z.ID=B.IDParent"),
              "808");
}

TEST_F(FibuDatenstammRoute, TheChartIsCopiedOnlyIntoAnEmptyChartAndOnlyFromExactlyOneRow)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string& alt = m_alt;
    const std::string& current = m_current;
    const std::string chart =
        "SELECT GROUP_CONCAT(CONCAT_WS('|',ID,Konto,Bezeichnung,Art) ORDER BY ID) FROM ";
    const std::string source = value(chart + "`" + current + "`.konto");

    // None or two rows chosen: neither the copy nor the postings run, whatever is ticked.
    for (std::vector<std::string> rows :
         {std::vector<std::string>{}, std::vector<std::string>{m_datenstamm, alt}})
        imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
            bearbeiteAlt(d, {m_datenstamm});
            check(d, IDC_DATENSTAMM_KONTENRAHMEN, true);
            check(d, IDC_DATENSTAMM_EB_WERTE, true);
            waehle(d, rows);
            TestScript::Click(d, IDOK);
        });
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.konto"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.buchungszeile"), "0");

    // One row: the chart is copied whole.
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        bearbeiteAlt(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_KONTENRAHMEN, true);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value(chart + "`" + alt + "`.konto"), source);

    // Again into the chart that now holds accounts: refused with the message, nothing copied.
    exec("UPDATE `" + alt + "`.konto SET Bezeichnung='geändert' WHERE Konto='1200'");
    const std::string changed = value(chart + "`" + alt + "`.konto");
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        bearbeiteAlt(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_KONTENRAHMEN, true);
        TestScript::OnMessageBox(
            IDOK,
            ("Der Kontenrahmen von " + alt + " enthält bereits Konten. Es wurde nichts kopiert.").c_str());
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value(chart + "`" + alt + "`.konto"), changed);
}

// A chart copy the server refuses is told once with its reason; the opening postings are not
// made without their chart, and the dialog stays until a copy that goes through.
TEST_F(FibuDatenstammRoute, ARefusedChartCopyIsToldOnceAndNothingFollowsItUntilItGoesThrough)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string& alt = m_alt;
    exec("CREATE TRIGGER `" + alt + "`.kein_konto BEFORE INSERT ON `" + alt +
         "`.konto FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
    std::vector<std::string> boxes;
    meldungenSammeln(boxes);
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, "9000");
        bearbeiteAlt(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_KONTENRAHMEN, true);
        check(d, IDC_DATENSTAMM_EB_WERTE, true);
        TestScript::Click(d, IDOK);
        KV_ASSERT_EQ_SOON(boxes.size(), 1u);
        // Nothing further must be told or done while the dialog waits.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.konto"), "0");
        EXPECT_EQ(zeilen(alt), "") << "no opening postings without their chart";
        exec("DROP TRIGGER `" + alt + "`.kein_konto");
        TestScript::Click(d, IDOK);
    });
    SetMessageBoxHandler({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Die Änderung konnte nicht gespeichert werden.\n\nDer Datenbankserver meldet: gesperrt");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.konto"),
              value("SELECT COUNT(*) FROM `" + m_current + "`.konto"));
    EXPECT_NE(zeilen(alt), "") << "the second OK posts the opening balances";
}

TEST_F(FibuDatenstammRoute, ANameWithQuoteOrBacktickNeverReachesSql)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string vorher = value("SELECT COUNT(*) FROM freedatabaselist");
    for (const char* name : {"O'Brien", "Fir`ma; DROP DATABASE x"})
        imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
            TestScript::Type(d, IDC_DATENSTAMM_NAME, name);
            TestScript::Focus(d, IDC_DATENSTAMM_FIRMA);
            TestScript::OnMessageBox(IDOK, "kein zulässiger Datenbankname");
            TestScript::Click(d, IDOK);
            // The dialog stays open after the refusal.
            EXPECT_TRUE(d.IsWindowVisible());
            TestScript::Click(d, IDCANCEL);
        });
    EXPECT_EQ(value("SELECT COUNT(*) FROM freedatabaselist"), vorher);
    // Other tests make and drop databases meanwhile: only these names are looked for.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'O%Brien%' OR "
                    "SCHEMA_NAME LIKE 'Fir%ma%'"),
              "0");
}

TEST_F(FibuDatenstammRoute, TheButtonTakesChartAndBalancesIntoTheCurrentDataSetWithItsFixedAccounts)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string& alt = m_alt;
    const std::string& current = m_current;
    // The chart and postings move to the other data set; the current one starts empty.
    for (const char* table : {"konto", "buchung"})
        exec("INSERT INTO `" + alt + "`." + table + " SELECT * FROM `" + current + "`." + table);
    for (const char* table : {"konto", "buchung", "buchungszeile"})
        exec("DELETE FROM `" + current + "`." + table);
    exec("UPDATE freedatabaselist SET WirtschaftsjahrVon='2026-01-01' WHERE DatabaseName='" +
         Escape(m_datenstamm) + "'");
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        waehle(d, {alt});
        TestScript::Click(d, IDC_DATENSTAMM_JETZT_UEBERNEHMEN);
        EXPECT_FALSE(d.IsEnded()) << "the dialog stays open";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Konto ORDER BY Konto) FROM `" + current + "`.konto"),
              value("SELECT GROUP_CONCAT(Konto ORDER BY Konto) FROM `" + alt + "`.konto"));
    EXPECT_EQ(zeilen(current), "0400|9000|0|250.00|1|2026-01-01|Eröffnungsbilanzwert;"
                               "10001|9008|1|80.00|1|2026-01-01|Eröffnungsbilanzwert;"
                               "1200|9000|1|1000.00|1|2026-01-01|Eröffnungsbilanzwert;"
                               "70001|9009|0|40.00|1|2026-01-01|Eröffnungsbilanzwert");

    // On a closed current data set the button only says so.
    exec("UPDATE freedatabaselist SET Closed=1 WHERE DatabaseName='" + Escape(m_datenstamm) + "'");
    const std::string vorher = zeilen(current);
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        waehle(d, {alt});
        TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
        TestScript::Click(d, IDC_DATENSTAMM_JETZT_UEBERNEHMEN);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(zeilen(current), vorher);
}

TEST_F(FibuDatenstammRoute, AConnectionDroppedDuringTheOpeningPostingsLeavesNoneOfThem)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    const std::string& alt = m_alt;
    // The posting of 1200 (the second one) takes long enough for the connection to be killed.
    exec("CREATE TRIGGER `" + alt + "`.slow_eb BEFORE INSERT ON `" + alt +
         "`.buchungszeile FOR EACH ROW SET NEW.Text=IF(NEW.Konto='1200' AND SLEEP(5)=0, NEW.Text, NEW.Text)");
    std::vector<std::string> boxes;
    meldungenSammeln(boxes);
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, "9000");
        bearbeiteAlt(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_EB_WERTE, true);
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'INSERT%buchungszeile%1200%'");
        TestScript::Click(d, IDOK);
        killer.join();
        // No second message must follow, and the dialog stays for another try.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_TRUE(d.IsWindowVisible());
        TestScript::Click(d, IDCANCEL);
    });
    SetMessageBoxHandler({});
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_EQ(zeilen(alt), "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + alt + "`.buchung"), "0");
}

TEST_F(FibuDatenstammRoute, APassWithoutCarryForwardAccountIsLeftOutAndTheOthersArePosted)
{
    CFibuView* view = mitZweitemDatenstamm();
    ASSERT_NE(view, nullptr);
    imDialog(*view, [&](CDatenstammAnlegenDlg& d) {
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, "9000");
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_DEBITOREN, "9008");
        TestScript::Type(d, IDC_DATENSTAMM_VORTRAG_KREDITOREN, "");
        TestScript::Type(d, IDC_DATENSTAMM_EB_DATUM, "01.01.2025");
        TestScript::Type(d, IDC_DATENSTAMM_EB_TEXT, "EB");
        bearbeiteAlt(d, {m_datenstamm});
        check(d, IDC_DATENSTAMM_EB_WERTE, true);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(zeilen(m_alt), "0400|9000|0|250.00|1|2025-01-01|EB;10001|9008|1|80.00|1|2025-01-01|EB;"
                             "1200|9000|1|1000.00|1|2025-01-01|EB");
}
