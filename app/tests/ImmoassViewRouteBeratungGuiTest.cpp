// The buyer's consultation in the real-estate assistant, reached from its screen (Module,
// Immobilienassistent): a co-buyer with his share, the reservations of the property, the
// buyer's tax data and the saved offers.
#include "app/tests/ImmoassBeratungFixture.h"
#include "testsupport/ListRow.h"

using kvafx::TestScript;
using kvtest::ImmoassBeratungRoute;
using kvtest::kAngebotText;

namespace
{
// Expected text of the share check. The tests hand it to OnMessageBox with the button to press.
// Both ends are not treated alike by the input: 0 is refused below although the text names it, and
// so are 100,5, -10 and letters.
const char* const kAnteilFalsch = "Bitte geben Sie einen Anteil zwischen 0 und 100 ein.";
// Reported when loading an offer fails. A refused row brings this box alone; a lost connection
// brings it second, after kVerbindungWeg.
const char* const kNichtGeladen = "Das Angebot konnte nicht geladen werden; die Berechnung ist unverändert.";
// Must come up once per lost connection, however many statements of the step fail afterwards. The
// tests prove that by comparing the number of message boxes before and after.
const char* const kVerbindungWeg = "Die Verbindung zum Datenbankserver ist unterbrochen.";
} // namespace

// Goes through the ways to end the dialog without a co-buyer first and adds one last. All of them
// share one view and one starting state, which works only because each refused case must leave the
// shares and the remembered buyer untouched.
TEST_F(ImmoassBeratungRoute, ACoBuyerIsAddedWithAShareBetweenZeroAndHundred)
{
    const unsigned erster = adresse("Erstkäufer GmbH");
    const unsigned zweiter = adresse("Mitkäufer AG");
    // ID of the row in erwerber, not of the address. The user value "IMMOASS Letzte Erwerber-ID"
    // holds such row IDs, while anteile() prints address IDs, so the two must not be mixed up in
    // the checks.
    const unsigned ersterID = erwerber(erster, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enabled(*v, IDC_IA_ERWERBER_HINZUFUEGEN)) << "one buyer: a co-buyer may be added";
    // Form of anteile(): address ID, colon, share with two decimals, buyers separated by commas. A
    // single buyer with address 7 gives "7:100.00".
    const std::string allein = Format("%u:100.00", erster);
    ASSERT_EQ(anteile(), allein);

    // Each case ends the add-buyer dialog without a buyer added: in the search, or in the share
    // dialog after the search found the co-buyer.
    struct Fall
    {
        const char* name;
        // Dialog in which aktion runs. It also decides whether the loop prepares a search result
        // first.
        UINT dialog;
        // Has to end the dialog itself, since the refused share leaves it open.
        std::function<void(CDialog&)> aktion;
    };
    // Builds the action for a refused share. The answer to the message box is registered before
    // the click, because the box comes up while the click is being handled. After the refusal only
    // IDCANCEL gets out of the dialog. The captured pointer refers to a string literal, so it is
    // still valid when the action runs.
    const auto abgelehnt = [](const char* text) {
        return [text](CDialog& d) {
            TestScript::Type(d, IDC_EN_ANTEIL, text);
            TestScript::OnMessageBox(IDOK, kAnteilFalsch);
            TestScript::Click(d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible()) << text << ": the dialog stays open";
            TestScript::Click(d, IDCANCEL);
        };
    };
    // Numbers are read the German way: the comma separates decimals and the dot only groups
    // digits. So "12.5" loses its dot, becomes 125 and fails the upper limit, whereas "100,5"
    // fails it by a half.
    const Fall faelle[] = {
        {"Abbrechen in the search", IDD_ADRESSESUCHEN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); }},
        {"Abbrechen in the share dialog, which shows the address and 50,00", IDD_IMMOBILIEN_ERWERBER_NEW,
         [](CDialog& d) {
             CString caption;
             d.GetWindowText(caption);
             EXPECT_EQ(caption, CString("Erwerber hinzufügen"));
             EXPECT_NE(d.GetDlgItem(IDC_EN_ADRESSE)->GetWindowText().str().find("Mitkäufer AG"), std::string::npos);
             EXPECT_EQ(TestScript::Text(d, IDC_EN_ANTEIL), CString("50,00"));
             TestScript::Click(d, IDCANCEL);
         }},
        {"share 0", IDD_IMMOBILIEN_ERWERBER_NEW, abgelehnt("0")},
        {"share 100,5", IDD_IMMOBILIEN_ERWERBER_NEW, abgelehnt("100,5")},
        {"share abc", IDD_IMMOBILIEN_ERWERBER_NEW, abgelehnt("abc")},
        {"share -10", IDD_IMMOBILIEN_ERWERBER_NEW, abgelehnt("-10")},
        {"12.5 reads as 125", IDD_IMMOBILIEN_ERWERBER_NEW, abgelehnt("12.5")},
    };
    // The checks at the end of each round are also the precondition of the next one: one buyer
    // with 100 and the same remembered row.
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // The share dialog appears only after the search has found an address, so the hit is
        // prepared here. The first case acts on the search dialog itself and needs none.
        if (f.dialog == IDD_IMMOBILIEN_ERWERBER_NEW)
            suche("Mitkäufer");
        mitDialog(*v, IDC_IA_ERWERBER_HINZUFUEGEN, f.dialog, f.aktion);
        EXPECT_EQ(anteile(), allein);
        // The default -1 keeps a missing user value apart from a real row ID, so a deleted value
        // fails here as well as a changed one.
        EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1), int(ersterID));
    }

    // 33,33 confirmed with Enter in the field: the co-buyer holds 33.33, the first one the rest.
    suche("Mitkäufer");
    mitDialog(*v, IDC_IA_ERWERBER_HINZUFUEGEN, IDD_IMMOBILIEN_ERWERBER_NEW, [](CDialog& d) {
        TestScript::Type(d, IDC_EN_ANTEIL, "33,33");
        TestScript::PressKey(d, VK_RETURN);
        // Enter may have closed the dialog already. OK is clicked only if the key merely left the
        // field, so the test accepts either behaviour and never clicks in a closed dialog.
        if (d.IsWindowVisible())
            TestScript::Click(d, IDOK);
    });
    // The new share is taken from the first buyer: 100 - 33.33 = 66.67, so the two still add up to
    // 100.
    EXPECT_EQ(anteile(), Format("%u:66.67,%u:33.33", erster, zweiter));
    // The row's ID is read back from the table to compare it with what the program remembers. stoi
    // throws if the query returns no number, which fails the test at this point.
    const int neu = std::stoi(value(Format("SELECT ID FROM erwerber WHERE IDAdr=%u AND IDOwner=%u", zweiter, m_user)));
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1), neu);
    // The new buyer becomes the current one everywhere: in the user value, in the address the view
    // holds and in the selected row of the list. These have to change together.
    EXPECT_EQ(v->m_Adresse.ID, zweiter);
    EXPECT_EQ(v->m_ListeErwerber.GetRowID(v->m_ListeErwerber.GetFirstSelectedItem()), unsigned(neu));
    EXPECT_FALSE(enabled(*v, IDC_IA_ERWERBER_HINZUFUEGEN)) << "two buyers: no third";
}

// Nothing is typed here, so the preset 50,00 must be a valid share by itself, and the first buyer
// drops from 100 to 50.
TEST_F(ImmoassBeratungRoute, OpeningTheShareDialogAndConfirmingAtOnceGivesHalf)
{
    const unsigned erster = adresse("Erstkäufer GmbH");
    const unsigned zweiter = adresse("Mitkäufer AG");
    erwerber(erster, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    suche("Mitkäufer");
    mitDialog(*v, IDC_IA_ERWERBER_HINZUFUEGEN, IDD_IMMOBILIEN_ERWERBER_NEW,
              [](CDialog& d) { TestScript::Click(d, IDOK); });
    EXPECT_EQ(anteile(), Format("%u:50.00,%u:50.00", erster, zweiter));
}

// Opens the dialog three times on one property, each time on what the run before left. First buyer
// A reserves, then buyer B takes the second slot and the left reservation is cancelled, and last a
// single row that ends today is tested. Each click on reserve or cancel writes at once, so neither
// Abbrechen nor OK has anything to save or take back.
TEST_F(ImmoassBeratungRoute, ReservationsAreWrittenAtOnceInTwoSlots)
{
    const unsigned a = adresse("Käufer A");
    const unsigned b = adresse("Käufer B");
    const unsigned fremd = adresse("Fremdkunde");
    erwerber(a, 100);
    const unsigned vermittler = vermittlerVera();
    const unsigned park = objekt("Parkstraße", "WE 2");
    CImmoassView* v = mitImmobilie(park);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enabled(*v, IDC_IA_RESERVIERUNG));

    // Last day of a reservation made today, in the form dd.mm.yyyy; the comparison with
    // DATE_FORMAT below relies on that form.
    const std::string bis = heutePlus(8);
    const std::string heute = heutePlus(0);
    // Counts ended reservations too. That is why the checks below expect 1 before anything is
    // reserved and 2 afterwards.
    const auto zeilen = [this, park] { return count("reservierungen", Format("IDImmobilie=%u", park)); };
    // Number of the reservation an address holds on this property. MAX over no rows is NULL, which
    // IFNULL turns into 0, so the text "0" means that the address has no reservation and the
    // result can always be converted to a number.
    const auto nummer = [this, park](unsigned idAdr) {
        return value(Format("SELECT IFNULL(MAX(IDReservierung), 0) FROM reservierungen WHERE IDImmobilie=%u AND "
                            "IDAdr=%u",
                            park, idAdr));
    };
    // As std::string the text can be compared with captions put together from pieces.
    const auto text = [](CDialog& d, int id) { return std::string(TestScript::Text(d, id).str()); };
    // Gives the action the concrete dialog class, because the tests look into m_Liste1 and
    // m_Liste2. The cast to a reference throws if another kind of dialog came up, so a wrong
    // dialog can't go on unnoticed.
    const auto oeffneReservierung = [&](std::function<void(CImmobilienReservierungDlg&)> aktion) {
        mitDialog(*v, IDC_IA_RESERVIERUNG, IDD_IMMOBILIEN_RESERVIERUNG,
                  [aktion](CDialog& d) { aktion(dynamic_cast<CImmobilienReservierungDlg&>(d)); });
    };

    // A reservation of someone else that ended yesterday is no longer running.
    exec(Format("INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, Anteil) "
                "VALUES (%u, %u, %u, 10001, CURDATE() - INTERVAL 1 DAY, 100)",
                park, fremd, vermittler));
    oeffneReservierung([&](CImmobilienReservierungDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Reservierungen bearbeiten"));
        EXPECT_EQ(text(d, IDC_RES_IMMOBILIE), "Parkstraße, WE 2");
        // The caption of a group tells the state of its slot: "bis ... möglich für" is an offer to
        // reserve, "bis ... für" a reservation that exists, and the bare title a slot that can't
        // be used now. The spaces around the text belong to it: the free left slot has none in
        // front, the reserved one does.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), "I. Reservierung bis " + bis + " möglich für");
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung ");
        EXPECT_EQ(d.m_Liste1.GetCount(), 1) << "the buyer to reserve for";
        EXPECT_EQ(d.m_Liste2.GetCount(), 0);
        EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN1));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN1));
        // The right slot opens only once the left one is taken, so at most one slot can be
        // reserved at a time.
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN2));

        // No agent chosen: nothing is written.
        TestScript::OnMessageBox(IDOK, "Bitte wählen Sie zunächst den Vermittler.");
        TestScript::Click(d, IDC_RES_RESERVIEREN1);
        // The one row is the reservation that ended yesterday; the refused click has added none.
        EXPECT_EQ(zeilen(), 1);

        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
        TestScript::Click(d, IDC_RES_RESERVIEREN1);
        EXPECT_EQ(zeilen(), 2);
        // Format treats % as the start of a placeholder, so the percent signs meant for MySQL are
        // doubled: '%%d.%%m.%%Y' arrives as '%d.%m.%Y'.
        EXPECT_EQ(value(Format("SELECT DATE_FORMAT(DatumBis, '%%d.%%m.%%Y') FROM reservierungen WHERE "
                               "IDImmobilie=%u AND IDAdr=%u",
                               park, a)),
                  bis)
            << "today plus the period of 8 days";
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + bis + " für ");
        EXPECT_EQ(d.m_Liste1.GetCount(), 1);
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN1));
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        // The same buyers cannot take the second slot.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung ");
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_EQ(d.m_Liste2.GetCount(), 0);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(zeilen(), 2) << "Abbrechen only closes";
    EXPECT_EQ(v->m_Immobilie.ID, park) << "the view takes the record back after Abbrechen";
    // Read after the dialog has closed and kept for the second run, where buyer B's number has to
    // differ from it.
    const std::string ersteNummer = nummer(a);
    EXPECT_NE(ersteNummer, "0");
    // 10001 is the number of the ended row. Rows with the same number form one reservation, so
    // reusing it would tie the new buyer to the old one.
    EXPECT_NE(ersteNummer, "10001") << "a new reservation never joins another";

    // Other buyers take the second slot under a number of their own; then the first one is
    // cancelled and the second moves to the left.
    exec(Format("UPDATE erwerber SET IDAdr=%u WHERE IDOwner=%u", b, m_user));
    // Filled in by the action and checked after the dialog has closed. Which of the two buyers it
    // is depends on the numbers drawn. The buyer was exchanged in erwerber only; the reservation
    // of A stays in its own table.
    unsigned survivor = 0;
    oeffneReservierung([&](CImmobilienReservierungDlg& d) {
        // A's reservation is shown on the left although A is no longer the current buyer. B is
        // therefore somebody else, and the right slot is offered.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + bis + " für ");
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " möglich für ");
        EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN2));
        EXPECT_EQ(d.m_Liste2.GetCount(), 1);
        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
        TestScript::Click(d, IDC_RES_RESERVIEREN2);
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " für ");
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN2));
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_NE(nummer(b), "0");
        EXPECT_NE(nummer(b), ersteNummer) << "two reservations made in a row get different numbers";

        // Numbers are drawn at random: the left slot holds the smaller one.
        const bool aLinks = std::stoul(nummer(a)) < std::stoul(nummer(b));
        // Example: A drew 12000 and B 15000. A is on the left and is cancelled, B moves there, and
        // as B is the current buyer the right slot isn't offered. With the numbers the other way
        // round A remains, and B may reserve on the right again.
        const unsigned links = aLinks ? a : b;
        const unsigned rechts = aLinks ? b : a;
        const std::string rechtsNummer = nummer(rechts);
        TestScript::Click(d, IDC_RES_AUFHEBEN1);
        EXPECT_EQ(nummer(links), "0") << "the left reservation is gone at once";
        // Moving to the left slot changes only where the reservation is shown; its number stays
        // the same.
        EXPECT_EQ(nummer(rechts), rechtsNummer);
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + bis + " für ");
        EXPECT_EQ(d.m_Liste1.GetCount(), 1);
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN2));
        // The right slot is open again unless the current buyers hold the remaining one.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2),
                  rechts == b ? std::string(" II. Reservierung ") : " II. Reservierung bis " + bis + " möglich für ");
        survivor = rechts;
        // Enter in the list closes; what was made stays.
        TestScript::Focus(d, IDC_RES_LISTE1);
        TestScript::PressKey(d, VK_RETURN);
        if (d.IsWindowVisible())
            TestScript::Click(d, IDOK);
    });
    // The date condition leaves out the row that ended yesterday, which is still in the table.
    // Only the reservation that moved to the left remains.
    EXPECT_EQ(count("reservierungen", Format("IDImmobilie=%u AND DatumBis>=CURDATE()", park)), 1) << "OK only closes";
    EXPECT_NE(nummer(survivor), "0");
    EXPECT_EQ(v->m_Immobilie.ID, park);

    // A reservation running until today still counts on its last day.
    exec(Format("DELETE FROM reservierungen WHERE IDImmobilie=%u", park));
    exec(Format("INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, Anteil) "
                "VALUES (%u, %u, %u, 10002, CURDATE(), 100)",
                park, fremd, vermittler));
    // Yesterday's row left the slot free; today's occupies it. The left caption shows the row's
    // own end date, while the right one offers the full period of 8 days to the current buyer, who
    // isn't the holder.
    oeffneReservierung([&](CImmobilienReservierungDlg& d) {
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + heute + " für ");
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " möglich für ");
        TestScript::Click(d, IDOK);
    });
}

// The dialog shows the state read when it opened. A click on reserve therefore has to look at the
// table again before it writes, or a property could get more reservations than there are slots.
TEST_F(ImmoassBeratungRoute, ASlotAnotherDeskTookWhileTheDialogWasOpenIsNotReservedAgain)
{
    const unsigned a = adresse("Käufer A");
    const unsigned fremd = adresse("Fremdkunde");
    const unsigned dritter = adresse("Drittkunde");
    erwerber(a, 100);
    const unsigned vermittler = vermittlerVera();
    const unsigned park = objekt("Parkstraße", "WE 2");
    CImmoassView* v = mitImmobilie(park);
    ASSERT_NE(v, nullptr);
    const std::string bis = heutePlus(8);
    const auto text = [](CDialog& d, int id) { return std::string(TestScript::Text(d, id).str()); };
    // Writes directly into the table as another desk would, so the open dialog learns nothing of
    // it. The period matches the dialog's own 8 days, and each call gets a number of its own,
    // which makes it a separate reservation.
    const auto andererPlatz = [&](unsigned idAdr, unsigned nummer) {
        exec(Format("INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, "
                    "Anteil) VALUES (%u, %u, %u, %u, CURDATE() + INTERVAL 8 DAY, 100)",
                    park, idAdr, vermittler, nummer));
    };
    // The first slot is taken before the dialog opens, so only the right one is on offer.
    andererPlatz(fremd, 20000);
    mitDialog(*v, IDC_IA_RESERVIERUNG, IDD_IMMOBILIEN_RESERVIERUNG, [&](CDialog& d) {
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " möglich für ");
        ASSERT_TRUE(enabled(d, IDC_RES_RESERVIEREN2));
        // Another desk reserves the property for its buyers while this dialog shows the slot free.
        andererPlatz(dritter, 30000);
        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
        TestScript::Click(d, IDC_RES_RESERVIEREN2);
        EXPECT_EQ(count("reservierungen", Format("IDImmobilie=%u AND IDAdr=%u", park, a)), 0)
            << "no third reservation the dialog could neither show nor cancel";
        // Instead of reserving, the dialog has reread the slots: the right one now shows the other
        // desk's reservation, which can be cancelled from here like one made in this dialog.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " für ");
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN2));
        TestScript::Click(d, IDOK);
    });
    // The two rows are those with the numbers 20000 and 30000.
    EXPECT_EQ(count("reservierungen", Format("IDImmobilie=%u", park)), 2);
}

// Four things in a row on one buyer: the empty start, the arrows, income rows by year, and the
// lock by an entered progression. The income rows saved in one run are the starting point of the
// next.
TEST_F(ImmoassBeratungRoute, TaxDataOfABuyerWithoutRowsOpensEmptyAndOKWritesTheRow)
{
    unsigned idAdr = 0;
    CImmoassView* v = mitKaeufer(idAdr);
    ASSERT_NE(v, nullptr);
    // Condition that picks this buyer's rows; it fits steuerdaten, einkommen and personen alike
    // because each of them has a column IDAdr.
    const std::string adr = Format("IDAdr=%u", idAdr);
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Steuerdaten bearbeiten – Sven Steuer"));
        // The birth date belongs to the person, so it is there although the buyer has no tax data
        // yet.
        EXPECT_EQ(TestScript::Text(d, IDC_STD_GEBURTSDATUM), CString("04.05.1970"));
        EXPECT_TRUE(enabled(d, IDC_STD_GEBURTSDATUM));
        EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString(""));
        EXPECT_EQ(TestScript::Text(d, IDC_STD_PROGRESSION), CString(""));
        EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 0);
        EXPECT_NE(d.GetDlgItem(IDC_STD_ADRESSE)->GetWindowText().str().find("Steuerkunde"), std::string::npos);
        EXPECT_TRUE(enabled(d, IDC_STD_HINZUFUEGEN));
        EXPECT_FALSE(enabled(d, IDC_STD_LOESCHEN)) << "no row selected";

        // Married without a tax-table choice: the first added year is this year, on the splitting table.
        TestScript::Type(d, IDC_STD_FAMILIENSTAND, "verheiratet");
        TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // The row is in the table right after the click, long before OK. The 1 after the colon is
        // the splitting table.
        EXPECT_EQ(value("SELECT CONCAT(Jahr, ':', SteuerTabelle) FROM einkommen WHERE " + adr),
                  Format("%d:1", jetzt()));
        // The income arrow down at 0 continues at 245,000.
        pfeil(d, IDC_STD_EINKOMMEN_SPIN, -1);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_EINKOMMEN), CString("245.000,00"));
        // Each step of the arrow is written too, not only shown in the field.
        EXPECT_EQ(value("SELECT Einkommen FROM einkommen WHERE " + adr), "245000.00");
        // One step is 5,000: from 245,000 up to 250,000.
        pfeil(d, IDC_STD_EINKOMMEN_SPIN, 1);
        EXPECT_EQ(value("SELECT Einkommen FROM einkommen WHERE " + adr), "250000.00");
        // The children arrow never goes below 0.
        pfeil(d, IDC_STD_KINDER_SPIN, -1);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_KINDER), CString("0,0"));
        // One step is half a child, so three of them lead from 0 over 0,5 and 1,0 to 1,5.
        pfeil(d, IDC_STD_KINDER_SPIN, 1);
        pfeil(d, IDC_STD_KINDER_SPIN, 1);
        pfeil(d, IDC_STD_KINDER_SPIN, 1);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_KINDER), CString("1,5"));
        ok(d);
    });
    // "verheiratet" is stored as 0. That 0 is a real choice and not a missing one: without a row
    // the field was empty above, and the next run reads the 0 back as "verheiratet".
    EXPECT_EQ(value("SELECT CONCAT(Familienstand, ':', Kinder) FROM steuerdaten WHERE " + adr), "0:1.50");
    // The arrows changed the one row that Hinzufuegen had made and added none.
    EXPECT_EQ(count("einkommen", adr), 1);

    // Entering an income for a year the list holds updates that row; Hinzufuegen follows the
    // highest year.
    exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen) VALUES (%u, %d, 1000)", idAdr, jetzt() + 5));
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString("verheiratet"));
        EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 2);
        TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // The list holds this year and the fifth year from now. The new row gets the sixth, so the
        // gap between the two isn't filled.
        EXPECT_EQ(count("einkommen", adr + Format(" AND Jahr=%d", jetzt() + 6)), 1);
        // The year typed here belongs to another row than the one just added. Leaving the income
        // field must write to the row of that year, not give the new row a year that exists
        // already.
        TestScript::Type(d, IDC_STD_JAHR, Format("%d", jetzt() + 5).c_str());
        TestScript::Type(d, IDC_STD_EINKOMMEN, "77.000");
        // Moving the focus to any other field is what makes the dialog take over the income just
        // typed. The dot in "77.000" groups digits, so 77000.00 is stored.
        TestScript::Focus(d, IDC_STD_INDEX);
        EXPECT_EQ(count("einkommen", adr + Format(" AND Jahr=%d", jetzt() + 5)), 1) << "one row per year";
        EXPECT_EQ(value("SELECT Einkommen FROM einkommen WHERE " + adr + Format(" AND Jahr=%d", jetzt() + 5)),
                  "77000.00");
        TestScript::Focus(d, IDOK);
        ok(d);
    });
    // This year, the fifth and the sixth from now. The last one would be missing if the typed year
    // had moved it.
    EXPECT_EQ(count("einkommen", adr), 3);

    // An entered progression locks the income controls.
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        TestScript::Type(d, IDC_STD_PROGRESSION, "25");
        // The lock follows when the progression field is left, not while typing, hence the change
        // of focus here and again after clearing the field.
        TestScript::Focus(d, IDC_STD_KINDER);
        for (int id : {IDC_STD_LISTE, IDC_STD_JAHR, IDC_STD_EINKOMMEN, IDC_STD_HINZUFUEGEN, IDC_STD_STEUERTABELLE})
            EXPECT_FALSE(enabled(d, id)) << id;
        TestScript::Type(d, IDC_STD_PROGRESSION, "");
        TestScript::Focus(d, IDC_STD_KINDER);
        EXPECT_TRUE(enabled(d, IDC_STD_HINZUFUEGEN));
        TestScript::Click(d, IDCANCEL);
    });
}

// A couple's address that also holds their tax adviser: whichever person the address has as
// its contact is the one the proposal and the tax data take, and the buyer list and the tax
// dialog's title name him before anything is printed or written.
TEST_F(ImmoassBeratungRoute, TheBuyerListAndTheTaxDialogNameThePersonTheCalculationTakes)
{
    CAdresse paar;
    paar.Strasse = "Lindenweg 3";
    paar.Ort = "Potsdam";
    const unsigned idAdr = paar.QuickInsert(false);
    // Adds a person to the couple's address and returns the new ID.
    auto person = [&](const char* vorname, const char* name, const char* geboren) {
        CPerson p;
        p.IDAdr = int(idAdr);
        p.Anrede = "Herr";
        p.Vorname = vorname;
        p.Name = name;
        p.Geburtsdatum = CDatum(geboren);
        return p.QuickInsert();
    };
    // The order of the inserts matters: Thomas comes first and is thus the person that the last
    // two cases fall back to.
    const unsigned thomas = person("Thomas", "Berger", "01.02.1970");
    const unsigned anna = person("Anna", "Berger", "03.04.1972");
    const unsigned weber = person("Klaus", "Weber", "05.06.1955");
    // Gets no IDAdr, so he doesn't belong to the couple's address. As its contact he must be
    // ignored.
    CPerson fremd;
    fremd.Vorname = "Fritz";
    fremd.Name = "Fremd";
    const unsigned fremdID = fremd.QuickInsert();
    // An ID of 0 means that the insert failed. It also has to be ruled out because 0 stands for
    // "no contact" in the cases below.
    ASSERT_TRUE(thomas && anna && weber && fremdID);
    erwerber(idAdr, 100);
    struct Fall
    {
        const char* name;
        // Written to adressen.IDPerson; 0 means that no contact is chosen.
        unsigned kontakt;
        const char* person;
        const char* geboren;
    };
    const Fall faelle[] = {
        {"the tax adviser chosen as contact", weber, "Klaus Weber", "05.06.1955"},
        {"the wife chosen", anna, "Anna Berger", "03.04.1972"},
        {"no contact chosen: the first person", 0, "Thomas Berger", "01.02.1970"},
        {"a contact of another address: the first person", fremdID, "Thomas Berger", "01.02.1970"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        exec(Format("UPDATE adressen SET IDPerson=%u WHERE ID=%u", f.kontakt, idAdr));
        // A new view for every case, so that the contact changed just before is read afresh.
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        // The list and the button are waited for, as they may be ready only some time after the
        // view has opened.
        KV_EXPECT_EQ_SOON(v->m_ListeErwerber.GetCellText(0, 0), std::string(f.person));
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(*v, IDC_IA_STEUERDATEN); }));
        steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(Format("Steuerdaten bearbeiten – %s", f.person).c_str()));
            EXPECT_EQ(TestScript::Text(d, IDC_STD_GEBURTSDATUM), CString(f.geboren));
            // Cancelling leaves the same data for the next case, which differs only in the
            // contact.
            TestScript::Click(d, IDCANCEL);
        });
    }
}

// The dialog writes every change at once, into three tables. Cancel therefore has to undo added,
// changed and deleted rows alike. The test makes one change of each kind and then compares the
// tables with their state before.
TEST_F(ImmoassBeratungRoute, CancellingTheTaxDataTakesBackIncomesTaxDataAndBirthDate)
{
    unsigned idAdr = 0;
    CImmoassView* v = mitKaeufer(idAdr);
    ASSERT_NE(v, nullptr);
    const std::string adr = Format("IDAdr=%u", idAdr);
    steuerdatenAnlegen(idAdr);
    // Two years with different church tax rates, so a row restored with the wrong rate would show.
    // The 9 of 2024 appears in the dialog as "9 %".
    exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen, Kichensteuersatz) VALUES (%u, 2024, 50000, 9), "
                "(%u, 2025, 52000, 8)",
                idAdr, idAdr));
    // The rows of each table as text, taken before the dialog opens. After Cancel the texts must
    // be equal, so the deleted year has to come back exactly as it was.
    const std::string steuer = zeilen("steuerdaten", adr);
    const std::string einkommen = zeilen("einkommen", adr);
    const std::string person = zeilen("personen", adr);
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString("ledig"));
        EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 2);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_JAHR), CString("2024")) << "the first row is selected";
        EXPECT_EQ(TestScript::Text(d, IDC_STD_KIRCHENSTEUER), CString("9 %"));
        for (int i = 0; i < 3; ++i)
            TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // Two rows from before and three added ones.
        EXPECT_EQ(count("einkommen", adr), 5);
        TestScript::Type(d, IDC_STD_FAMILIENSTAND, "verheiratet");
        TestScript::Type(d, IDC_STD_GEBURTSDATUM, "01.01.1980");
        TestScript::Focus(d, IDC_STD_KINDER);
        // The birth date is stored in personen and is written when its field is left, so Cancel
        // has to reach beyond the tax tables.
        EXPECT_EQ(count("personen", adr + " AND Geburtsdatum='1980-01-01'"), 1);
        // One of the old rows deleted too.
        d.m_ListeEinkommen.UnselectAll();
        // The marks were cleared first so that exactly one row is deleted: 5 - 1 = 4. Row 0 is
        // taken because it existed before the dialog opened.
        d.m_ListeEinkommen.SelectRow(0);
        KV_ASSERT_SOON(enabled(d, IDC_STD_LOESCHEN)) << "a row marked";
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_STD_LOESCHEN);
        EXPECT_EQ(count("einkommen", adr), 4);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(zeilen("steuerdaten", adr), steuer);
    EXPECT_EQ(zeilen("einkommen", adr), einkommen);
    EXPECT_EQ(zeilen("personen", adr), person);
}

// An offer is a row in immobilienangebote plus copies of the calculation in further tables.
// Leaving the name field saves it, either as a new offer or over the selected one. Cancel takes
// back new and overwritten offers, OK keeps them, and a deletion stays in both cases. Four runs of
// the dialog build on each other to show this.
TEST_F(ImmoassBeratungRoute, OffersAreSavedOnLeavingTheNameAndCancelTakesBackWhatItSaved)
{
    unsigned idAdr = 0;
    unsigned park = 0;
    CImmoassView* v = mitAngebotsdaten(idAdr, park);
    ASSERT_NE(v, nullptr);
    const std::string heute = value("SELECT CURDATE()");
    // There is no offer with the ID 0, so this is the text for no rows in each of the tables. It
    // is compared later with offers that must be gone.
    const std::string leer = angebotsZeilen(0);
    // Row counts of one complete offer, in the order angebotsZeilen() prints them. It starts with
    // a space because it is appended to "immobilienangebote:1". Tables for which the test data has
    // no rows count 0.
    const std::string eineKopie = " darlehenangebote:1 zinssatzangebote:2 tilgungssatzangebote:0 mietenangebote:2 "
                                  "werbungskostenangebote:0 vkostenangebote:0 depoteinzahlungangebote:0 "
                                  "steuerdatenangebote:1 einkommenangebote:1 immoerwerbertextangebote:1";
    // Set in the first run and used in all later ones, so it has to live outside the actions.
    unsigned erstes = 0;
    angebote(*v, [&](CImmobilienAngebotDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Angebot speichern / wählen"));
        EXPECT_EQ(d.m_Liste.GetCount(), 0);
        EXPECT_FALSE(enabled(d, IDC_ANG_UEBERNEHMEN));
        EXPECT_FALSE(enabled(d, IDC_ANG_LOESCHEN));
        // Leaving the name empty saves nothing.
        TestScript::Focus(d, IDC_ANG_NAME);
        TestScript::Focus(d, IDC_ANG_LISTE);
        // The condition "1" is true for every row, so this counts the whole table.
        EXPECT_EQ(count("immobilienangebote", "1"), 0);

        TestScript::Type(d, IDC_ANG_NAME, "Erstes");
        // There is no save button to press: moving the focus away from the name does the saving.
        TestScript::Focus(d, IDC_ANG_LISTE);
        // An ASSERT, because the next line takes the ID from the table's only row and would
        // otherwise throw or pick an arbitrary one.
        ASSERT_EQ(count("immobilienangebote", "1"), 1);
        erstes = unsigned(std::stoul(value("SELECT ID FROM immobilienangebote")));
        EXPECT_EQ(value("SELECT CONCAT_WS('|', Angebotsbezeichnung, IDAdr, IDImmobilie, Datum, Bezeichnung) FROM "
                        "immobilienangebote"),
                  Format("Erstes|%u|%u|%s|Parkstraße", idAdr, park, heute.c_str()));
        EXPECT_EQ(angebotsZeilen(erstes), "immobilienangebote:1" + eineKopie);
        EXPECT_EQ(d.m_Liste.GetCount(), 1);
        EXPECT_EQ(d.m_Liste.GetRowID(d.m_Liste.GetFirstSelectedItem()), erstes) << "the saved offer is selected";
        EXPECT_TRUE(enabled(d, IDC_ANG_UEBERNEHMEN));
        EXPECT_TRUE(enabled(d, IDC_ANG_LOESCHEN));

        // Leaving it again with another name updates the same offer, its copies once.
        TestScript::Type(d, IDC_ANG_NAME, kAngebotText);
        TestScript::Focus(d, IDC_ANG_LISTE);
        EXPECT_EQ(count("immobilienangebote", "1"), 1);
        EXPECT_EQ(value("SELECT Angebotsbezeichnung FROM immobilienangebote"), kAngebotText);
        // The same counts as after the first save: the old copies were replaced. If they were only
        // added, there would be four rents and two loans.
        EXPECT_EQ(angebotsZeilen(erstes), "immobilienangebote:1" + eineKopie);

        // Enter in the name moves on; OK closes.
        TestScript::Focus(d, IDC_ANG_NAME);
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.IsWindowVisible());
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(v->m_ListeAngebote.GetCount(), 1) << "OK reloads the view's offers";
    EXPECT_EQ(count("immobilienangebote", "1"), 1);

    // The first offer with its copies as the second run finds it; Cancel has to lead back to
    // exactly this.
    const std::string erstesVorher = angebotsAbbild(erstes);

    // The rents change; a second offer is saved, then the first one is chosen and overwritten.
    exec(Format("UPDATE mieten SET Objekt=999 WHERE IDImmobilie=%u", park));
    unsigned zweites = 0;
    angebote(*v, [&](CImmobilienAngebotDlg& d) {
        EXPECT_EQ(d.m_Liste.GetCount(), 1);
        EXPECT_FALSE(enabled(d, IDC_ANG_UEBERNEHMEN));
        TestScript::Type(d, IDC_ANG_NAME, "Zweites");
        TestScript::Focus(d, IDC_ANG_LISTE);
        zweites = unsigned(std::stoul(value("SELECT MAX(ID) FROM immobilienangebote")));
        // MAX(ID) would also return the first offer if nothing had been saved, so the difference
        // is checked.
        EXPECT_NE(zweites, erstes);
        EXPECT_EQ(d.m_Liste.GetCount(), 2);

        // Loading needs a single offer, deleting works on any number of marked rows.
        markieren(d.m_Liste, {0, 1});
        EXPECT_FALSE(enabled(d, IDC_ANG_UEBERNEHMEN)) << "two rows marked";
        EXPECT_TRUE(enabled(d, IDC_ANG_LOESCHEN));

        d.m_Liste.UnselectAll();
        d.m_Liste.SelectRowByID(erstes);
        // Has to be waited for: leaving the field saves under the name it holds at that moment, so
        // going on too early would save with another name.
        KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_ANG_NAME), CString(kAngebotText));
        TestScript::Focus(d, IDC_ANG_NAME);
        TestScript::Focus(d, IDC_ANG_LISTE);
        // The offer has two rents, and both now carry the 999 set before this run. This shows that
        // overwriting copies the current data afresh and doesn't just change the name.
        EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Objekt ORDER BY ID) FROM mietenangebote WHERE IDAngebot=%u",
                               erstes)),
                  "999.00,999.00")
            << "overwritten with the current calculation";
        EXPECT_EQ(d.m_Liste.GetCount(), 2) << "what is kept aside is not listed";
        // Saved twice in this run: Cancel still brings back the offer as it was when it opened.
        TestScript::Type(d, IDC_ANG_NAME, "Noch einmal");
        TestScript::Focus(d, IDC_ANG_LISTE);
        // The state kept for Cancel must be the one from before the first of the two saves. If the
        // second save replaced it, Cancel would bring back the rents of 999.
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(angebotsZeilen(zweites), leer) << "the new offer is gone with every copy";
    EXPECT_EQ(angebotsAbbild(erstes), erstesVorher) << "the overwritten offer is back as it was";
    // With true the whole tables are counted, whatever offer the rows belong to. One offer with
    // its copies is left, so neither the second offer nor the kept state has remained.
    EXPECT_EQ(angebotsZeilen(0, true), "immobilienangebote:1" + eineKopie) << "nothing kept aside is left";
    EXPECT_EQ(v->m_ListeAngebote.GetCount(), 1);

    // Overwritten and confirmed with OK: the new state stays, and nothing kept aside is left.
    angebote(*v, [&](CImmobilienAngebotDlg& d) {
        d.m_Liste.SelectRowByID(erstes);
        KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_ANG_NAME), CString(kAngebotText));
        TestScript::Focus(d, IDC_ANG_NAME);
        TestScript::Focus(d, IDC_ANG_LISTE);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Objekt ORDER BY ID) FROM mietenangebote WHERE IDAngebot=%u",
                           erstes)),
              "999.00,999.00");
    EXPECT_EQ(angebotsZeilen(0, true), "immobilienangebote:1" + eineKopie);

    // Deleting through the list takes every copy along; Cancel afterwards brings nothing back.
    angebote(*v, [&](CImmobilienAngebotDlg& d) {
        EXPECT_EQ(d.m_Liste.GetCount(), 1) << "the cancelled offer is not listed";
        TestScript::Focus(d, IDC_ANG_LISTE);
        markieren(d.m_Liste, {0});
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_ANG_LOESCHEN);
        EXPECT_EQ(d.m_Liste.GetCount(), 0);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(angebotsZeilen(erstes), leer);
    EXPECT_EQ(v->m_ListeAngebote.GetCount(), 0);
}

// A click into the list does two things at once: it leaves the name, which saves, and it selects a
// row. The test uses real clicks to make sure that the save never hits the offer just chosen.
TEST_F(ImmoassBeratungRoute, ClickingASavedOfferChoosesItWithoutWritingIt)
{
    unsigned idAdr = 0;
    unsigned park = 0;
    CImmoassView* v = mitAngebotsdaten(idAdr, park);
    ASSERT_NE(v, nullptr);
    const unsigned testA = angebotSpeichern(*v, "Test A");
    ASSERT_NE(testA, 0u);
    const std::string testAVorher = angebotsAbbild(testA);
    // Nominal rate of the property's loans. It tells the two states apart: 3.50 is what Test A was
    // saved with, 4.50 the calculation as changed since.
    const std::string zinsen = Format("SELECT GROUP_CONCAT(NominalProzent ORDER BY ID) FROM darlehen WHERE "
                                      "IDImmobilie=%u",
                                      park);
    ASSERT_EQ(value(zinsen), "3.50");
    struct Fall
    {
        const char* name;
        const char* getippt; // typed into the name before the click; null: the name stays empty
    };
    const Fall faelle[] = {
        {"a click while the empty name has the focus", nullptr},
        // The name is left by the click: it is saved as a new offer, Test A stays as it was.
        {"a click after typing a new name", "Test B"},
    };
    for (const Fall& f : faelle)
    {
        // The calculation has moved on since Test A was saved.
        exec(Format("UPDATE darlehen SET NominalProzent=4.5 WHERE IDImmobilie=%u", park));
        // Counted anew in each case, since the second one adds an offer.
        const int angeboteVorher = count("immobilienangebote", "1");
        angebote(*v, [&](CImmobilienAngebotDlg& d) {
            if (f.getippt)
                TestScript::Type(d, IDC_ANG_NAME, f.getippt);
            else
                TestScript::Click(d, IDC_ANG_NAME);
            // The row is looked up by its ID so that the test doesn't depend on the order of the
            // list. -1 means not found and stops before the click.
            int zeile = -1;
            for (int i = 0; i < d.m_Liste.GetCount(); ++i)
                if (d.m_Liste.GetRowID(i) == testA)
                    zeile = i;
            ASSERT_GE(zeile, 0) << f.name;
            // The click has to go to the control itself. Selecting the row through m_Liste would
            // leave the focus in the name and miss the very case tested here.
            auto* liste = dynamic_cast<wxListCtrl*>(d.m_Liste.GetWx());
            kvtest::clickListRow(liste, zeile);
            KV_EXPECT_SOON(wxWindow::FindFocus() == liste) << f.name << ": the click has left the name";
            // A save selects the offer it has saved. In the second case that would be Test B, but
            // the clicked row has to win, so the name must end up as Test A.
            KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_ANG_NAME), CString("Test A")) << f.name;
            KV_EXPECT_SOON(enabled(d, IDC_ANG_UEBERNEHMEN)) << f.name;
            EXPECT_EQ(angebotsAbbild(testA), testAVorher) << f.name << ": choosing writes nothing";
            EXPECT_EQ(count("immobilienangebote", "1"), angeboteVorher + (f.getippt ? 1 : 0))
                << f.name << ": no row kept aside";
            TestScript::Click(d, IDC_ANG_UEBERNEHMEN);
        });
        // The load has turned the 4.50 back into 3.50. With Test A overwritten by the click, 4.50
        // would have been loaded.
        EXPECT_EQ(value(zinsen), "3.50") << f.name << ": Test A is loaded as it was saved";
        EXPECT_EQ(angebotsAbbild(testA), testAVorher) << f.name;
        // Finds rows that belong to no buyer or were saved without a name.
        EXPECT_EQ(count("immobilienangebote", "IDAdr=0 OR Angebotsbezeichnung=''"), 0) << f.name;
        if (f.getippt)
        {
            EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(d.NominalProzent) FROM darlehenangebote d JOIN "
                                   "immobilienangebote i ON d.IDAngebot=i.ID WHERE i.Angebotsbezeichnung='%s'",
                                   f.getippt)),
                      "4.50")
                << f.name << ": the typed name holds the calculation it was left with";
        }
    }
}

// Both ways of choosing an offer must load it completely onto the property it came from. Each
// round first spoils the calculation in several tables, so data that isn't replaced would show.
TEST_F(ImmoassBeratungRoute, AChosenOfferIsLoadedIntoTheCalculation)
{
    unsigned idAdr = 0;
    unsigned park = 0;
    CImmoassView* v = mitAngebotsdaten(idAdr, park);
    ASSERT_NE(v, nullptr);
    const unsigned idAngebot = angebotSpeichern(*v, "Beratung");
    ASSERT_NE(idAngebot, 0u);
    const std::string mieten = value(Format("SELECT GROUP_CONCAT(CONCAT(Jahr, ':', Objekt) ORDER BY ID) FROM mieten "
                                            "WHERE IDImmobilie=%u",
                                            park));
    // Identifies the stages by the loan's bank and not by its ID, as loading creates the loans
    // anew. A loan without stages doesn't appear in this text; such a loan is covered by the check
    // on the old IDs.
    const std::string stufen = Format("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', d.Kreditinstitut, z.Dauer, z.Zinssatz) "
                                      "ORDER BY z.ID), '') FROM zinssatz z JOIN darlehen d ON z.IDDarlehen=d.ID WHERE "
                                      "d.IDImmobilie=%u",
                                      park);
    const std::string stufenVorher = value(stufen);
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilienAngebotDlg&)> waehlen;
    };
    const Fall faelle[] = {
        {"Übernehmen", [](CImmobilienAngebotDlg& d) { TestScript::Click(d, IDC_ANG_UEBERNEHMEN); }},
        {"a double click",
         [](CImmobilienAngebotDlg& d) {
             // The double click is sent as the list event it causes, for row 0, which is the only
             // offer. ProcessEvent returns after the handlers have run, so the load is over by
             // then.
             auto* list = d.GetDlgItem(IDC_ANG_LISTE)->GetWx();
             wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
             e.SetEventObject(list);
             e.m_itemIndex = 0;
             list->GetEventHandler()->ProcessEvent(e);
         }},
    };
    for (const Fall& f : faelle)
    {
        exec(Format("UPDATE mieten SET Objekt=1 WHERE IDImmobilie=%u", park));
        exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut) VALUES (%u, 'Später')", park));
        exec(Format("UPDATE steuerdaten SET Kinder=0 WHERE IDAdr=%u", idAdr));
        exec(Format("UPDATE immoerwerbertext SET EkZusatztext='anders' WHERE IDImmobilie=%u", park));
        // Read after the extra loan was added, so it holds that one as well. The result, such as
        // "5,6", fits directly into the IN (...) of the later check, which expects none of these
        // loans to exist any more.
        const std::string alteDarlehen =
            value(Format("SELECT GROUP_CONCAT(ID) FROM darlehen WHERE IDImmobilie=%u", park));
        angebote(*v, [&](CImmobilienAngebotDlg& d) {
            // A click into the list takes the focus there first.
            TestScript::Focus(d, IDC_ANG_LISTE);
            markieren(d.m_Liste, {0});
            EXPECT_TRUE(enabled(d, IDC_ANG_UEBERNEHMEN)) << f.name;
            f.waehlen(d);
        });
        EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(CONCAT(Jahr, ':', Objekt) ORDER BY ID) FROM mieten WHERE "
                               "IDImmobilie=%u",
                               park)),
                  mieten)
            << f.name;
        EXPECT_EQ(value(stufen), stufenVorher) << f.name << ": one loan with its stages";
        EXPECT_EQ(count("darlehen", Format("IDImmobilie=%u AND ID IN (%s)", park, alteDarlehen.c_str())), 0)
            << f.name << ": the loans have new keys";
        EXPECT_EQ(value(Format("SELECT Kinder FROM steuerdaten WHERE IDAdr=%u", idAdr)), "2.00") << f.name;
        EXPECT_EQ(value(Format("SELECT EkZusatztext FROM immoerwerbertext WHERE IDImmobilie=%u", park)),
                  "Eigenkapital")
            << f.name;
        // Loading writes to the existing property and doesn't create a second one.
        EXPECT_EQ(count("immobilien", "1"), 1) << f.name << ": loaded onto the same property";
        EXPECT_EQ(v->m_Immobilie.ID, park) << f.name;
        EXPECT_EQ(v->m_ListeImmobilien.GetRowID(v->m_ListeImmobilien.GetFirstSelectedItem()), park) << f.name;
        // "immobilienangebote:1" has exactly 20 characters, so only the offer's own row is
        // compared and the counts of its copies are left out.
        EXPECT_EQ(angebotsZeilen(idAngebot).substr(0, 20), "immobilienangebote:1") << f.name << ": the offer stays";
    }
}

// Loading replaces rows in several tables and has to happen completely or not at all. A trigger on
// the rents stops it halfway, once by an error and once by a lost connection.
TEST_F(ImmoassBeratungRoute, ALoadThatFailsLeavesTheCalculationAsItWas)
{
    unsigned idAdr = 0;
    unsigned park = 0;
    CImmoassView* v = mitAngebotsdaten(idAdr, park);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(angebotSpeichern(*v, "Beratung"), 0u);
    // The calculation is made to differ from the saved offer. Otherwise a load that was carried
    // out in part could go unnoticed.
    exec(Format("UPDATE mieten SET Objekt=1 WHERE IDImmobilie=%u", park));
    exec(Format("UPDATE steuerdaten SET Kinder=0 WHERE IDAdr=%u", idAdr));
    struct Fall
    {
        const char* name;
        const char* trigger; // on the rent rows the load writes
        // Decides whether the connection is cut and, with it, whether one or two messages are
        // expected.
        bool verbindungWeg;
    };
    const Fall faelle[] = {
        {"a refused rent row", "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='nein'", false},
        // The row waits on the server, so the connection dies in the middle of the load.
        {"a connection lost at the rents", "SET NEW.Jahr=IF(SLEEP(5)=0, NEW.Jahr, NEW.Jahr)", true},
    };
    for (const Fall& f : faelle)
    {
        // Created only now, after the rents and the offer have been set up, so it affects nothing
        // but the load. It is dropped at the end of each round because the next one uses the same
        // name.
        exec(std::string("CREATE TRIGGER stoerung BEFORE INSERT ON mieten FOR EACH ROW ") + f.trigger);
        const std::string vorher = rechnungsTabellen();
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        // Declared outside the action so that it lives until the dialog has closed; it stays empty
        // in the case without a lost connection.
        std::unique_ptr<kvtest::ConnectionKiller> killer;
        angebote(*v, [&](CImmobilienAngebotDlg& d) {
            TestScript::Focus(d, IDC_ANG_LISTE);
            markieren(d.m_Liste, {0});
            if (f.verbindungWeg)
            {
                TestScript::OnMessageBox(IDOK, kVerbindungWeg);
                // The thread ID is read right before the load, as a new connection gets another
                // one. INFO is the statement's text in MySQL's process list; the pattern fits the
                // rent insert that the trigger holds up.
                killer = std::make_unique<kvtest::ConnectionKiller>(mysql_thread_id(g_pDatenbank->m_pMySQL),
                                                                    "INFO LIKE 'INSERT%mieten%'");
            }
            TestScript::OnMessageBox(IDOK, kNichtGeladen);
            TestScript::Click(d, IDC_ANG_UEBERNEHMEN);
        });
        killer.reset();
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (f.verbindungWeg ? 2 : 1)) << f.name;
        exec("DROP TRIGGER stoerung");
        // Covers the rows the load had already replaced before it reached the rents: they must be
        // back as well.
        EXPECT_EQ(rechnungsTabellen(), vorher) << f.name;
        EXPECT_EQ(v->m_Immobilie.ID, park) << f.name;
    }
}

// The failed save must leave no half offer behind and must not spoil the dialog: the same name can
// be saved again on the new connection.
TEST_F(ImmoassBeratungRoute, ASaveCutOffByALostConnectionKeepsNothingAndTheNextSaveWorks)
{
    unsigned idAdr = 0;
    unsigned park = 0;
    CImmoassView* v = mitAngebotsdaten(idAdr, park);
    ASSERT_NE(v, nullptr);
    // The rent copy waits on the server, so the connection dies in the middle of the save.
    exec("CREATE TRIGGER stoerung BEFORE INSERT ON mietenangebote FOR EACH ROW SET NEW.Jahr=IF(SLEEP(5)=0, "
         "NEW.Jahr, NEW.Jahr)");
    angebote(*v, [&](CImmobilienAngebotDlg& d) {
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, kVerbindungWeg);
        TestScript::OnMessageBox(IDOK, "Das Angebot konnte nicht gespeichert werden.");
        {
            // Lives only in this block, so it has ended before the second save, which runs an
            // insert the same pattern would fit.
            kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->m_pMySQL),
                                            "INFO LIKE 'INSERT%mietenangebote%'");
            TestScript::Type(d, IDC_ANG_NAME, "Unterbrochen");
            // The user leaves the name with a click into the (still empty) list.
            TestScript::Click(d, IDC_ANG_LISTE);
        }
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 2) << "the connection's message once";
        // The left side counts the whole tables, the right side an offer that doesn't exist. They
        // are equal only if every offer table is empty.
        EXPECT_EQ(angebotsZeilen(0, true), angebotsZeilen(0)) << "nothing of the save is kept";
        EXPECT_EQ(d.m_Liste.GetCount(), 0);
        exec("DROP TRIGGER stoerung");
        // The name typed before is still in the field. Going in and out once more is enough to
        // save it, as the check for "Unterbrochen" shows.
        TestScript::Click(d, IDC_ANG_NAME);
        TestScript::Click(d, IDC_ANG_LISTE);
        EXPECT_EQ(count("immobilienangebote", "Angebotsbezeichnung='Unterbrochen'"), 1);
        EXPECT_EQ(d.m_Liste.GetCount(), 1);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(v->m_ListeAngebote.GetCount(), 1);
}

// Adding a co-buyer lowers one share and inserts a row. If the two were not undone together, the
// first buyer would be left with 66.67 and nobody would hold the rest.
TEST_F(ImmoassBeratungRoute, ACoBuyerCutOffByALostConnectionChangesNoShare)
{
    const unsigned erster = adresse("Erstkäufer GmbH");
    const unsigned zweiter = adresse("Mitkäufer AG");
    const unsigned ersterID = erwerber(erster, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    // The new buyer's row waits on the server, so the connection dies after the first
    // buyer's share was lowered.
    exec("CREATE TRIGGER stoerung BEFORE INSERT ON erwerber FOR EACH ROW SET NEW.Anteil=IF(SLEEP(5)=0, NEW.Anteil, "
         "NEW.Anteil)");
    const size_t meldungen = TestScript::MessageBoxTexts().size();
    TestScript::OnMessageBox(IDOK, kVerbindungWeg);
    {
        // The pattern fits the insert only, so the update of the first buyer's share has already
        // gone through when the connection is cut.
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->m_pMySQL), "INFO LIKE 'INSERT%erwerber%'");
        mitkaeuferHinzufuegen(*v, "33,33");
    }
    exec("DROP TRIGGER stoerung");
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1) << "the connection's message once";
    EXPECT_EQ(anteile(), Format("%u:100.00", erster));
    // The remembered buyer may change only after the new row is really there.
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1), int(ersterID));

    // On the new connection the same steps add the co-buyer.
    mitkaeuferHinzufuegen(*v, "33,33");
    EXPECT_EQ(anteile(), Format("%u:66.67,%u:33.33", erster, zweiter));
}

// A reservation has one row per buyer, joined by a common number. With two buyers a cut between
// the inserts could leave half a reservation.
TEST_F(ImmoassBeratungRoute, AReservationCutOffByALostConnectionWritesNoRowOfIt)
{
    const unsigned a = adresse("Käufer A");
    const unsigned b = adresse("Käufer B");
    erwerber(a, 100);
    // The second buyer is what makes the reservation two rows long; the trigger delays only the
    // row with this address.
    erwerber(b, 50);
    vermittlerVera();
    const unsigned park = objekt("Parkstraße", "WE 3");
    CImmoassView* v = mitImmobilie(park);
    ASSERT_NE(v, nullptr);
    // The second buyer's row waits on the server, so the connection dies after the first one.
    exec(Format("CREATE TRIGGER stoerung BEFORE INSERT ON reservierungen FOR EACH ROW SET NEW.Anteil=IF(NEW.IDAdr=%u "
                "AND SLEEP(5)=0, NEW.Anteil, NEW.Anteil)",
                b));
    const auto zeilenDerImmobilie = [this, park] { return count("reservierungen", Format("IDImmobilie=%u", park)); };
    mitDialog(*v, IDC_IA_RESERVIERUNG, IDD_IMMOBILIEN_RESERVIERUNG, [&](CDialog& d) {
        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, kVerbindungWeg);
        {
            kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->m_pMySQL), "INFO LIKE 'INSERT%reservierungen%'");
            TestScript::Click(d, IDC_RES_RESERVIEREN1);
        }
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1) << "the connection's message once";
        EXPECT_EQ(zeilenDerImmobilie(), 0) << "the first buyer's row is not kept alone";
        // The slot must be offered again after the failure, so that the same click can simply be
        // repeated. The agent chosen before is still set.
        EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN1));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN1));
        exec("DROP TRIGGER stoerung");
        TestScript::Click(d, IDC_RES_RESERVIEREN1);
        EXPECT_EQ(zeilenDerImmobilie(), 2);
        // Both rows carry the same number and thus form one reservation.
        EXPECT_EQ(value(Format("SELECT COUNT(DISTINCT IDReservierung) FROM reservierungen WHERE IDImmobilie=%u", park)),
                  "1");
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        TestScript::Click(d, IDOK);
    });
}

// Here the connection is cut between two steps and not during a statement. No message box is
// prepared, unlike in the tests before: the next click is expected to carry on by itself.
TEST_F(ImmoassBeratungRoute, TaxDataAfterADroppedConnectionAreWrittenAndCancelStillTakesAllBack)
{
    unsigned idAdr = 0;
    CImmoassView* v = mitKaeufer(idAdr);
    ASSERT_NE(v, nullptr);
    const std::string adr = Format("IDAdr=%u", idAdr);
    steuerdatenAnlegen(idAdr);
    exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen) VALUES (%u, 2024, 50000)", idAdr));
    // The three tables in one text, compared as a whole at the end.
    const std::string vorher = zeilen("steuerdaten", adr) + zeilen("einkommen", adr) + zeilen("personen", adr);
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        // Written before the connection is cut. Cancel has to take this row back too, although it
        // runs on another connection.
        TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        EXPECT_EQ(count("einkommen", adr), 2);
        exec("KILL CONNECTION " + std::to_string(mysql_thread_id(g_pDatenbank->m_pMySQL)));
        TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // One row from before and one from each click. The year added on the old connection is
        // still there, so it wasn't waiting in an open transaction, which the cut would have
        // rolled back. Cancel therefore has to restore the old state by writing it.
        EXPECT_EQ(count("einkommen", adr), 3) << "written on the new connection";
        TestScript::Type(d, IDC_STD_GEBURTSDATUM, "01.01.1980");
        TestScript::Focus(d, IDC_STD_KINDER);
        EXPECT_EQ(count("personen", adr + " AND Geburtsdatum='1980-01-01'"), 1);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(zeilen("steuerdaten", adr) + zeilen("einkommen", adr) + zeilen("personen", adr), vorher);
}
