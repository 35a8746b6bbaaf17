// Invoices posted to the debtor accounts, reached from the program: Module, Finanzbuchhaltung,
// then the start page's "Debitoren buchen" and "Debitorenbuchungen löschen", with the bookings
// and the invoice positions checked in the databases.
#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "fibu/DebitorenBuchen.h"
#include "fibu/FibuView.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/MainFrameRes.h"
#include "app/tests/FibuStartFixture.h"
#include "testsupport/ConnectionKiller.h"

#include <algorithm>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
class FibuDebitorenRoute : public kvtest::FibuStart
{
  protected:
    void TearDown() override
    {
        SetMessageBoxHandler({});
        FibuStart::TearDown();
    }
    // The program on a data set whose fiscal year runs through 2006 and 2007, with revenue,
    // the tax keys 3 (16 %) and 4 (19 %) and the debtor account of customer A.
    CFibuView* openFibu()
    {
        CFibuView* view = openFibuWith([](CDatenstamm& d) {
            d.WirtschaftsjahrVon = CDatum("01.01.2006");
            d.WirtschaftsjahrBis = CDatum("31.12.2007");
        });
        if (!view)
            return nullptr;
        EXPECT_EQ(CRechnungY().Exists(0), 1) << "made by the start";
        EXPECT_EQ(CRechnungsposition().Exists(0), 1) << "made by the start";
        konto("8400", "Erlöse", 8, 0, 0, 0);
        konto("1775", "Umsatzsteuer 16 %", 1, 3, 16, 0);
        konto("1776", "Umsatzsteuer 19 %", 1, 4, 19, 0);
        m_kundeA = adresse("Kunde A");
        konto("10001", "Kunde A", 10, 0, 0, int(m_kundeA));
        return view;
    }
    static void konto(const char* nummer, const char* name, int art, int schluessel, double prozent,
                      int idAdr)
    {
        CKonto k;
        k.Konto = nummer;
        k.Bezeichnung = name;
        k.Art = art;
        k.Schluessel = schluessel;
        k.Prozent = prozent;
        k.IDAdr = idAdr;
        ASSERT_NE(k.QuickInsert(), 0u);
    }
    static unsigned adresse(const char* suchbegriff)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        return a.QuickInsert();
    }
    // An invoice with one position; the position's ID.
    static unsigned rechnung(unsigned idAdr, int nummer, const char* datum, int gutschrift,
                             const char* bezeichnung, double menge, double preis, const char* erloeskonto)
    {
        CRechnungY r;
        r.IDParent = idAdr;
        r.Rechnungsnummer = nummer;
        r.Datum = CDatum(datum);
        r.Gutschrift = gutschrift;
        const unsigned id = r.QuickInsert();
        EXPECT_NE(id, 0u);
        CRechnungsposition p;
        p.IDParent = id;
        p.Bezeichnung = bezeichnung;
        p.Menge = menge;
        p.Einzelpreis = preis;
        p.Erloeskonto = erloeskonto;
        const unsigned pos = p.QuickInsert();
        EXPECT_NE(pos, 0u);
        return pos;
    }
    // Invoices 1001 to 1003 of customer A, "Erste", "Zweite" and "Dritte"; the second one's position.
    unsigned dreiRechnungen()
    {
        rechnung(m_kundeA, 1001, "01.03.2007", 0, "Erste", 1, 100, "8400");
        const unsigned zweite = rechnung(m_kundeA, 1002, "02.03.2007", 0, "Zweite", 1, 50, "8400");
        rechnung(m_kundeA, 1003, "03.03.2007", 0, "Dritte", 1, 10, "8400");
        return zweite;
    }
    std::string db(const char* table) const { return "`" + m_datenstammDb + "`." + table; }
    // The booking lines as "Konto|Gegenkonto|SollHaben|Betrag|Periode|Datum|Text|Belegnr" in entry order.
    std::string zeilen()
    {
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',Konto,Gegenkonto,SollHaben,Betrag,Periode,Datum,Text,"
            "Belegnr) ORDER BY ID SEPARATOR ';'),'') FROM " +
            db("buchungszeile"));
    }
    // Each position's link is the ID of an existing booking line (or 0): "ID:ok" / "ID:0".
    std::string links()
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT(P.ID, ':', IF(P.IDBuchungszeile=0, '0', IF(Z.ID IS NULL, 'lost', "
            "'ok'))) ORDER BY P.ID) FROM rechnungspositionen P LEFT JOIN " +
            db("buchungszeile") + " Z ON Z.ID=P.IDBuchungszeile");
    }
    static std::string saldo(const char* nummer)
    {
        CKonto k;
        if (!k.FindKonto(nummer))
            return "fehlt";
        return Format("%.2f", k.GetSaldo(0, 0, false).value);
    }
    // Clicks the command and answers the one message box it must show with that text.
    void befehl(CFibuView& view, int id, const std::string& meldung)
    {
        TestScript::OnMessageBox(IDOK, meldung.c_str());
        TestScript::Click(view, id);
        const auto& texts = TestScript::MessageBoxTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), CString(meldung.c_str()));
    }
    // From now on each message box is answered with OK and its text kept in `boxes`.
    static void meldungenSammeln(std::vector<std::string>& boxes)
    {
        SetMessageBoxHandler([&boxes](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return IDOK;
        });
    }
    // Clicks the command while the data set's booking lines refuse the write that meets the
    // condition (NEW or OLD row); the texts of every message box it showed.
    std::vector<std::string> verweigert(CFibuView& view, int id, const char* wann,
                                        const std::string& bedingung)
    {
        exec("CREATE TRIGGER " + db("verweigert") + " BEFORE " + wann + " ON " + db("buchungszeile") +
             " FOR EACH ROW BEGIN IF " + bedingung +
             " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF; END");
        std::vector<std::string> boxes;
        meldungenSammeln(boxes);
        TestScript::Click(view, id);
        KV_EXPECT_SOON(!boxes.empty());
        // No further message must follow.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        SetMessageBoxHandler({});
        exec("DROP TRIGGER " + db("verweigert"));
        return boxes;
    }
    unsigned m_kundeA = 0;
};
} // namespace

TEST(DebitorBuchung, GrossAmountAndText)
{
    struct Fall
    {
        double netto, prozent, brutto;
    } faelle[] = {{100, 19, 119},     {100, 16, 116}, {-100, 19, -119},
                  {33.33, 19, 39.66}, {10, 7, 10.7},  {0, 19, 0}};
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(DebitorBrutto(f.netto, f.prozent), f.brutto) << f.netto << " " << f.prozent;
    struct Text
    {
        const char* in;
        const char* out;
    } texte[] = {{"<b>Beratung</b><br>", "Beratung"},
                 {"<i>Wartung</i> und <b>Pflege</b>", "Wartung und Pflege"},
                 {"Zeile<br>Zeile", "ZeileZeile"},
                 {"<B>groß</B>", "<B>groß</B>"},
                 {"a < b", "a < b"}};
    for (const Text& t : texte)
        EXPECT_EQ(DebitorText(t.in), CString(t.out)) << t.in;
}

TEST_F(FibuDebitorenRoute, InvoicesArePostedOnceRemovedAndPostedAgain)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    struct Fall
    {
        int nummer;
        const char* datum;
        int gutschrift;
        const char* bezeichnung;
        double menge, preis;
        const char* zeile; // the booking line; empty: not posted
    } faelle[] = {
        {1001, "31.12.2006", 0, "Beratung 2006", 1, 100,
         "10001|308400|1|116.00|12|2006-12-31|Beratung 2006|1001"},
        {1002, "01.01.2007", 0, "<b>Beratung</b><br>", 2, 50,
         "10001|408400|1|119.00|1|2007-01-01|Beratung|1002"},
        {1003, "01.02.2007", 1, "Gutschrift", 2, 50, "10001|408400|1|-119.00|2|2007-02-01|Gutschrift|1003"},
        {999, "01.06.2005", 0, "Vorjahr", 1, 10, ""},
        {2001, "02.01.2008", 0, "Folgejahr", 1, 10, ""},
    };
    std::string erwartet;
    for (const Fall& f : faelle)
    {
        rechnung(m_kundeA, f.nummer, f.datum, f.gutschrift, f.bezeichnung, f.menge, f.preis, "8400");
        if (*f.zeile)
            erwartet += (erwartet.empty() ? "" : ";") + std::string(f.zeile);
    }
    const std::string positionen = value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM rechnungspositionen");

    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "3 Rechnungspositionen wurden gebucht.");
    EXPECT_EQ(zeilen(), erwartet);
    // The three of the fiscal year are linked to their lines, the others are not.
    const std::string linked = links();
    EXPECT_EQ(std::count(linked.begin(), linked.end(), 'k'), 3) << linked;
    EXPECT_EQ(linked.find("lost"), std::string::npos);
    // Debit minus credit by hand: 116 + 119 - 119 on the debtor; net 100 + 100 - 100 and the
    // tax 16 and 19 - 19 credited.
    EXPECT_EQ(saldo("10001"), "116.00");
    EXPECT_EQ(saldo("8400"), "-100.00");
    EXPECT_EQ(saldo("1775"), "-16.00");
    EXPECT_EQ(saldo("1776"), "0.00");

    // A second run posts nothing.
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN,
           "Es waren keine noch nicht verbuchten Rechnungspositionen vorhanden");
    EXPECT_EQ(zeilen(), erwartet);

    // The removal takes the lines and their postings and clears the links.
    befehl(*view, IDC_FIBU_DEBITOREN_LOESCHEN, "Bei 3 Rechnungspositionen wurden die Buchungen gelöscht.");
    EXPECT_EQ(zeilen(), "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung")), "0");
    EXPECT_EQ(value("SELECT SUM(IDBuchungszeile) FROM rechnungspositionen"), "0");
    EXPECT_EQ(saldo("10001"), "0.00");
    befehl(*view, IDC_FIBU_DEBITOREN_LOESCHEN,
           "Es waren keine bereits verbuchten Rechnungspositionen vorhanden");

    // And they can be posted again.
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "3 Rechnungspositionen wurden gebucht.");
    EXPECT_EQ(zeilen(), erwartet);
    EXPECT_EQ(saldo("8400"), "-100.00");
}

TEST_F(FibuDebitorenRoute, MissingRevenueAccountsOrDebtorAccountsAndAClosedDataSetBlockBothCommands)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    rechnung(m_kundeA, 1001, "01.03.2007", 0, "Beratung", 1, 100, "8400");
    // A position without revenue account, even of another year, blocks both commands.
    const unsigned ohne = rechnung(m_kundeA, 990, "01.03.2005", 0, "Ohne Konto", 1, 10, " ");
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN,
           "Folgende Rechnungspositionen haben kein Erlöskonto\n\n990 Ohne Konto\n");
    befehl(*view, IDC_FIBU_DEBITOREN_LOESCHEN,
           "Folgende Rechnungspositionen haben kein Erlöskonto\n\n990 Ohne Konto\n");
    EXPECT_EQ(zeilen(), "");
    exec("UPDATE rechnungspositionen SET Erloeskonto='8400' WHERE ID=" + std::to_string(ohne));

    // An address without account is listed once, however many invoices it has.
    const unsigned b = adresse("Kunde B");
    rechnung(b, 2001, "01.04.2007", 0, "Ware", 1, 10, "8400");
    rechnung(b, 2002, "01.05.2007", 0, "Ware", 1, 10, "8400");
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "Folgende Rechnungen haben kein Debitorkonto\n\n2001 Kunde B\n");
    EXPECT_EQ(zeilen(), "");
    konto("10002", "Kunde B", 10, 0, 0, int(b));
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "3 Rechnungspositionen wurden gebucht.");

    // A closed data set refuses both.
    exec("UPDATE freedatabaselist SET Closed=1");
    const std::string vorher = zeilen();
    befehl(*view, IDC_FIBU_DEBITOREN_LOESCHEN, "Dieser Datenstamm ist geschlossen!");
    rechnung(m_kundeA, 1005, "01.06.2007", 0, "Neu", 1, 10, "8400");
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "Dieser Datenstamm ist geschlossen!");
    EXPECT_EQ(zeilen(), vorher);
}

TEST_F(FibuDebitorenRoute, RefusedPositionsAreNamed)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    rechnung(m_kundeA, 1001, "01.03.2007", 0, "Beratung", 1, 100, "8400");
    // A five-digit revenue account makes a counter account of seven characters, which the
    // posting refuses.
    rechnung(m_kundeA, 1002, "02.03.2007", 0, "Ware", 1, 50, "84000");
    const std::string liste = "Folgende Rechnungspositionen konnten nicht gebucht werden\n\n1002 Ware\n";
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "1 Rechnungspositionen wurden gebucht.\n\n" + liste);
    // Only the refused one is left: it is named, not passed off as nothing to post.
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, liste);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Belegnr ORDER BY ID) FROM " + db("buchungszeile")), "1001");
}

TEST_F(FibuDebitorenRoute, AConnectionDroppedWhileLinkingLeavesThatPositionWhollyUnposted)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const unsigned zweite = dreiRechnungen();
    // The second position's link takes long enough for the connection to be killed meanwhile.
    exec("CREATE TRIGGER slow_link BEFORE UPDATE ON rechnungspositionen FOR EACH ROW SET "
         "NEW.IDBuchungszeile=IF(NEW.ID=" +
         std::to_string(zweite) + " AND SLEEP(5)=0, NEW.IDBuchungszeile, NEW.IDBuchungszeile)");
    std::vector<std::string> boxes;
    meldungenSammeln(boxes);
    {
        // Only the second position's update sleeps: the first one, caught by a busy watcher, is not it.
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'UPDATE%rechnungspositionen%' AND STATE='User sleep'");
        TestScript::Click(*view, IDC_FIBU_DEBITOREN_BUCHEN);
        killer.join();
    }
    // No further message must follow.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    exec("DROP TRIGGER slow_link");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_EQ(boxes[1], "2 Rechnungspositionen wurden gebucht.\n\nFolgende Rechnungspositionen konnten nicht "
                        "gebucht werden\n\n1002 Zweite\n");
    // The second position has neither a line nor a link; the others both.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Belegnr ORDER BY ID) FROM " + db("buchungszeile")), "1001,1003");
    EXPECT_EQ(value("SELECT IDBuchungszeile FROM rechnungspositionen WHERE ID=" + std::to_string(zweite)),
              "0");
    EXPECT_EQ(links().find("lost"), std::string::npos);
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung")), "6");
}

TEST_F(FibuDebitorenRoute, APostingTheServerRefusesIsNamedOnceAndTheOthersArePosted)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const unsigned zweite = dreiRechnungen();
    const std::vector<std::string> boxes =
        verweigert(*view, IDC_FIBU_DEBITOREN_BUCHEN, "INSERT", "NEW.Belegnr='1002'");
    EXPECT_EQ(boxes,
              std::vector<std::string>{"2 Rechnungspositionen wurden gebucht.\n\nFolgende "
                                       "Rechnungspositionen konnten nicht gebucht werden\n\n1002 Zweite\n"});
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Belegnr ORDER BY ID) FROM " + db("buchungszeile")), "1001,1003");
    EXPECT_EQ(value("SELECT IDBuchungszeile FROM rechnungspositionen WHERE ID=" + std::to_string(zweite)),
              "0");
}

TEST_F(FibuDebitorenRoute, ARemovalTheServerRefusesIsToldOnceStopsThereAndKeepsThatPositionWhole)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    dreiRechnungen();
    befehl(*view, IDC_FIBU_DEBITOREN_BUCHEN, "3 Rechnungspositionen wurden gebucht.");
    const std::string verweigerung =
        "Die Änderung konnte nicht gespeichert werden.\n\nDer Datenbankserver meldet: gesperrt";
    // Each case starts where the one before it left the postings.
    struct Fall
    {
        const char* belegnr; // the line whose removal is refused
        std::vector<std::string> boxes;
        const char* zeilen; // the lines left, each with its postings and link
    } faelle[] = {
        {"1001", {verweigerung}, "1001,1002,1003"},
        {"1002", {verweigerung, "Bei 1 Rechnungspositionen wurden die Buchungen gelöscht."}, "1002,1003"},
    };
    for (const Fall& f : faelle)
    {
        EXPECT_EQ(verweigert(*view, IDC_FIBU_DEBITOREN_LOESCHEN, "DELETE",
                             std::string("OLD.Belegnr='") + f.belegnr + "'"),
                  f.boxes)
            << f.belegnr;
        const std::string zeilen =
            value("SELECT GROUP_CONCAT(Belegnr ORDER BY ID) FROM " + db("buchungszeile"));
        EXPECT_EQ(zeilen, f.zeilen) << f.belegnr;
        const long anzahl = std::count(zeilen.begin(), zeilen.end(), ',') + 1;
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung")), std::to_string(3 * anzahl)) << f.belegnr;
        const std::string linked = links();
        EXPECT_EQ(std::count(linked.begin(), linked.end(), 'k'), anzahl) << f.belegnr << " " << linked;
        EXPECT_EQ(linked.find("lost"), std::string::npos) << f.belegnr;
    }
}
