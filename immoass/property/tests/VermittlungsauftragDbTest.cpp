// The brokerage order and its cancellation notice printed through the dispatcher: wording by
// the number of buyers, object and cost rows, the notary sentence, the fixed signature block
// and the continuation page for long cost lists.
#include "FormularFixture.h"
#include "ProposalLoans.h"
#include "immoass/property/Vermittlungsauftrag.h"

#include <set>

using namespace formtest;

namespace
{
// Addresses for the two buyers and for the agent; only the agent's also has a company, which the
// cancellation notice prints as contact.
const Anschrift kHans{"Hans", "Muster", "Lindenweg 3", "20095", "Hamburg"};
const Anschrift kErika{"Erika", "Beispiel", "Am Deich 9", "28195", "Bremen"};
const Anschrift kBuero{"Nina", "Nord", "Hafenstraße 1", "20457", "Hamburg", "Nord Finanz GmbH", "040999"};

// Words joined by single blanks.
std::string Flach(const std::string& text)
{
    std::string out;
    // Drops a blank at the start or after another blank, so expected sentences can be written with
    // single blanks. One blank at the end stays, and other white space is left as it is.
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    return out;
}

class AuftragDb : public FormDb
{
  protected:
    // Builds the common record with no, one or two buyers. The agent number is given to the first
    // buyer only; the second gets 0, so the notice can only find an agent through the first.
    CImmobilie objekt(int kaeuferAnzahl, int agent = 0)
    {
        CImmobilie i = proptest::letFlat();
        proptest::sampleObject(i);
        i.ID = 95;
        i.Bezeichnung = "Lindenhof";
        i.Einheit = "WE 4";
        i.Ort = "Bremen";
        i.Strasse = "Parkallee 7";
        // The order sentence falls back on this name when the record has no agent address text.
        i.Vermittler = "Max Makler";
        i.Maklergebuehrbezeichnung = "Maklergebühr";
        if (kaeuferAnzahl > 0)
            kaeufer(i, kHans, agent);
        if (kaeuferAnzahl > 1)
            kaeufer(i, kErika, 0, "Frau");
        return i;
    }
    std::string drucken(CImmobilie& i) { return Codes(i, {CVermittlungsauftrag::kSeitencode}); }
};
} // namespace

TEST_F(AuftragDb, TheOrderSentenceFollowsTheBuyersAndTheAgentText)
{
    // The first case uses the agent address text and the singular verb, the second falls back on
    // the agent's name and uses the plural. The empty town must also vanish from the object line
    // together with its comma, so that line then begins with "Lindenhof".
    const struct
    {
        const char* name;
        int kaeufer;
        const char* anschrift; // the agent address text of the record
        const char* ort;
        const char *satz, *objektZeile;
    } cases[] = {
        {"one buyer", 1, "Nord Finanz, Hamburg", "Bremen",
         "Der Erwerber beauftragt hiermit Nord Finanz, Hamburg verbindlich, folgende Eigentumswohnung",
         "Objekt: Bremen, Lindenhof, Parkallee 7"},
        {"two buyers, no agent text", 2, "", "",
         "Die Erwerber beauftragen hiermit Max Makler verbindlich, folgende Eigentumswohnung",
         "Objekt: Lindenhof, Parkallee 7"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = objekt(c.kaeufer);
        i.VermittlerAnschrift = c.anschrift;
        i.Ort = c.ort;
        const std::string file = drucken(i);
        const std::string text = Flach(pdftest::pageText(file, 1));
        EXPECT_NE(text.find(c.satz), std::string::npos) << text;
        const auto l = PageLines(file, 1);
        EXPECT_NE(LineStarting(l, c.objektZeile), nullptr);
        // The buyers' address boxes start on the line of "Erwerber:", the second at x 360.
        const Line* erwerber = LineStarting(l, "Erwerber:");
        // Checked before the words are read, since the positions below are taken through this
        // pointer.
        ASSERT_NE(erwerber, nullptr);
        // words[0] is the label itself, so words[1] is the first word of the first buyer's
        // address.
        EXPECT_NEAR(erwerber->words[1].xMin, 150, 1);
        if (c.kaeufer > 1)
        {
            // Accepts any start from 360 on, as the line's last word need not be the first one of
            // the second box. A smaller value turns into 0 and fails.
            EXPECT_NEAR(erwerber->words.back().xMin >= 360 ? 360 : 0, 360, 1) << erwerber->text;
        }
        else
            EXPECT_LT(erwerber->words.back().xMax, 360);
    }
}

TEST_F(AuftragDb, CostRowsListEveryEntryAndEveryDiscountedLoan)
{
    CImmobilie i = objekt(1);
    // Entries of different years, and even one with amount 0, must all be listed.
    i.addWerbkost(2025, "Fahrtkosten", 120);
    i.addWerbkost(2031, "Beratung", 900);
    i.addWerbkost(0, "Nullposten", 0);
    // Three loans cover the discount row: one with a bank name, one without a discount, and one
    // with a discount but no bank name, which is labelled by its number as "Darlehen 3". The
    // discounts are 2 % of 100000 and 5 % of 40000, both 2000.
    CDarlehen* a = pdftest::annuitaet(i, 100000, 2, 1);
    a->SetDisagioProzent(2);
    pdftest::annuitaet(i, 50000, 2, 2);
    CDarlehen* c = pdftest::annuitaet(i, 40000, 2, 3);
    c->Kreditinstitut = "";
    c->SetDisagioProzent(5);
    // With neither interest financed, the two interest rows must stay away, which is checked at
    // the end.
    i.BauzeitzinsenFinanzieren = 0;
    i.BereitstFinanzieren = 0;
    const auto l = PageLines(drucken(i), 1);
    // Listed in the order in which the rows stand on the page; the loop relies on it for its
    // position check.
    const struct
    {
        const char* zeile;
    } zeilen[] = {
        {"Wohnung: WE 4 EUR 260.000,00"},
        {"Notar und Grundbuch: ca. 1,50 % EUR 4.200,00"},
        {"Fahrtkosten: EUR 120,00"},
        {"Beratung: EUR 900,00"},
        {"Nullposten: EUR"},
        {"Disagio Stadtsparkasse: 2,00 % EUR 2.000,00"},
        {"Disagio Darlehen 3: 5,00 % EUR 2.000,00"},
    };
    const Line* vorher = nullptr;
    for (const auto& z : zeilen)
    {
        SCOPED_TRACE(z.zeile);
        const Line* found = LineStarting(l, z.zeile);
        ASSERT_NE(found, nullptr);
        // LineStarting accepts longer lines, so the full text is compared too and nothing may
        // follow the amount.
        EXPECT_EQ(found->text, z.zeile);
        // An amount of 0 prints as an empty text.
        if (found->words.back().text != "EUR")
        {
            EXPECT_NEAR(found->words.back().xMax, 535, 1);
        }
        if (vorher)
        {
            // y grows upwards, so each row must lie lower than the one before.
            EXPECT_LT(found->y, vorher->y);
        }
        vorher = found;
    }
    EXPECT_EQ(LineStarting(l, "Disagio Darlehen 2"), nullptr);
    EXPECT_EQ(LineStarting(l, "Bauzeitzinsen:"), nullptr);
    EXPECT_EQ(LineStarting(l, "Bereitstellungszinsen:"), nullptr);
    const Line* wohnung = LineStarting(l, "Wohnung:");
    ASSERT_NE(wohnung, nullptr);
    // The line splits into "Wohnung:", "WE", "4", "EUR" and the amount, so index 1 is the start of
    // the unit and index 3 the currency column.
    EXPECT_NEAR(wohnung->words[1].xMin, 245, 1);
    EXPECT_NEAR(wohnung->words[3].xMin, 425, 1);
}

TEST_F(AuftragDb, TheNotarySentenceAndTheSignatureBlockOnBothPages)
{
    // An unset date leaves the gap before the full stop, and the parts for notary and notary's
    // office disappear when their texts are empty. With everything set, 20250305 is printed as
    // "05. März 2025".
    const struct
    {
        const char* name;
        long notar;
        const char *person, *notariat, *zusage;
        const char* satz;
    } cases[] = {
        {"unset date", 0, "", "", "", "Notartermin findet statt am ."},
        {"all set", 20250305, "Dr. Weber", "Mitte", "Stadtsparkasse",
         "Notartermin findet statt am 05. März 2025, Notar Dr. Weber, Notariat Mitte."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = objekt(1);
        i.Notar = c.notar ? CDatum(c.notar) : CDatum();
        i.NotarPerson = c.person;
        i.Notariat = c.notariat;
        i.Finanzierungszusage = c.zusage;
        const std::string file = drucken(i);
        // Page 1 is the order and page 2 the cancellation notice; the signature block has to stand
        // at the same place on both.
        ASSERT_EQ(PdfPages(file), 2);
        EXPECT_NE(Flach(pdftest::pageText(file, 1)).find(c.satz), std::string::npos);
        for (int s = 1; s <= 2; ++s)
        {
            SCOPED_TRACE(s);
            const auto l = PageLines(file, s);
            EXPECT_NE(LineContaining(l, "Seite " + std::to_string(s) + " von 2"), nullptr);
            const Line* ort = LineStarting(l, "Ort, Datum Unterschrift(en) Erwerber");
            ASSERT_NE(ort, nullptr);
            EXPECT_NEAR(ort->y, 112 - 3, 2);
            // "Ort," and "Datum" are the first two words, so index 2 is the start of the signature
            // label.
            EXPECT_NEAR(ort->words[2].xMin, 230, 1);
            const Line* zusage = LineStarting(l, "Finanzierungszusage wurde erteilt von");
            // The first character tells whether the text is empty, so the promise line must appear
            // exactly when a lender is given.
            EXPECT_EQ(zusage != nullptr, *c.zusage != 0);
            if (zusage)
            {
                // The promise line stands 24 below the signature labels.
                EXPECT_NEAR(ort->y - zusage->y, 24, 1);
            }
        }
        const auto l2 = PageLines(file, 2);
        EXPECT_NE(LineStarting(l2, "Widerrufsbelehrung für Verbraucher"), nullptr);
        EXPECT_NE(LineStarting(l2, "Folgen des Widerrufs"), nullptr);
    }
}

TEST_F(AuftragDb, TheNoticeNamesTheFirstBuyersAgentAndItsDeclarationsStayInTheMargin)
{
    // Stores an agent in the database and keeps its number, because the notice looks the contact
    // up by that number.
    const unsigned agent = vermittler("Nina", "Nord", kBuero);
    const struct
    {
        const char* name;
        int kaeufer;
        int agent;
        const char* kontakt;
    } cases[] = {
        {"agent found", 1, int(agent), "uns [Nord Finanz GmbH"},
        {"agent unknown", 1, int(agent) + 500, "uns [] mittels"},
        {"no buyer", 0, 0, "uns [] mittels"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = objekt(c.kaeufer, c.agent);
        const std::string file = drucken(i);
        const std::string text = Flach(pdftest::pageText(file, 2));
        EXPECT_NE(text.find(c.kontakt), std::string::npos) << text;
        // The declarations end at the right edge (the signature line at 230 is longer).
        for (const auto& w : kvtest::PdfWords(file, 2))
            if (w.text.rfind("___", 0) != 0)
            {
                EXPECT_LE(w.xMax, 535.5) << w.text;
            }
        const auto l = PageLines(file, 2);
        const Line* erste = LineStarting(l, "Ich / wir verlange(n) ausdrücklich");
        ASSERT_NE(erste, nullptr);
        // The declarations are indented to x 90, so the first word shows that the wrapped block
        // starts where it should.
        EXPECT_NEAR(erste->words.front().xMin, 90, 1);
    }
}

TEST_F(AuftragDb, ManyCostRowsGoOnToAContinuationPageAboveTheSignatures)
{
    // The page count includes the notice at the end. 30 extra rows push the order onto a second
    // page and 80 onto a fourth, giving 3 and 5 pages in all.
    const struct
    {
        int posten;
        int seiten;
    } cases[] = {{0, 2}, {30, 3}, {80, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.posten);
        CImmobilie i = objekt(2);
        // Each entry's number is also its amount. Counting from 1 gives every row a label of its
        // own and keeps amounts of 0 out.
        for (int n = 1; n <= c.posten; ++n)
            i.addWerbkost(2025, ("Posten " + std::to_string(n)).c_str(), n);
        const std::string file = drucken(i);
        ASSERT_EQ(PdfPages(file), c.seiten);
        // Gathers the numbers found on all order pages. A row lost at a page break makes the set
        // smaller than the number of entries.
        std::set<std::string> posten;
        // Stops before the last page, which is the notice and has no cost rows.
        for (int s = 1; s < c.seiten; ++s)
        {
            SCOPED_TRACE(s);
            const auto l = PageLines(file, s);
            EXPECT_NE(LineContaining(l, "Seite " + std::to_string(s) + " von " + std::to_string(c.seiten)),
                      nullptr);
            // The signatures belong on the last page of the order, so earlier pages must not show
            // them.
            const bool letzte = s == c.seiten - 1;
            const Line* ort = LineStarting(l, "Ort, Datum");
            EXPECT_EQ(ort != nullptr, letzte);
            for (const auto& z : l)
            {
                if (z.text.rfind("Posten ", 0) == 0)
                    posten.insert(z.words[1].text);
                // Nothing but the signature block between y 100 and 140.
                if (z.y > 100 && z.y < 140)
                {
                    EXPECT_TRUE(z.text.rfind("____", 0) == 0 || z.text.rfind("Ort, Datum", 0) == 0) << z.text;
                }
            }
        }
        EXPECT_EQ(posten.size(), size_t(c.posten));
    }
}

TEST_F(AuftragDb, BuildingPeriodAndCommitmentInterestAreListedOnlyWhenFinancedAndNotZero)
{
    // The first four cases combine the two financing switches while both amounts are above 0. The
    // last keeps both switches on but takes the building period away, so the rows must go because
    // of the amounts.
    const struct
    {
        const char* name;
        int bauzeitFinanziert, bereitFinanziert;
        int zinsUndTilgung; // 1: interest until completion, 0: no building period
        bool bauzeitZeile, bereitZeile;
    } cases[] = {
        {"both financed", 1, 1, 1, true, true},
        {"only building-period interest financed", 1, 0, 1, true, false},
        {"only commitment interest financed", 0, 1, 1, false, true},
        {"neither financed", 0, 0, 1, false, false},
        {"financed, but no building period: both 0", 1, 1, 0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = objekt(1);
        // Purchase in April 2025 and completion at the end of 2026 leave a long enough period for
        // both kinds of interest to arise.
        proptest::setDates(i, "01.04.2025", "31.12.2026", "01.01.2027");
        i.ZinsUndTilgung = c.zinsUndTilgung;
        i.BauzeitzinsenArt = 1;
        i.BauzeitzinsenProzent = 4;
        i.BauzeitzinsenFinanzieren = c.bauzeitFinanziert;
        i.BereitstFinanzieren = c.bereitFinanziert;
        // This entry serves as the lower bound for the position of the interest rows.
        i.addWerbkost(2025, "Fahrtkosten", 120);
        CDarlehen* d = pdftest::annuitaet(i, 200000, 2, 1);
        d->SetBereitstProzent(0.25);
        // Commitment interest starts in October 2025, well before completion, so there is a span
        // to charge.
        d->SetBereitstBeginn(CDatum("01.10.2025"));

        // The expected amounts are calculated on a copy, so the record that is printed has not
        // been changed by the calculation.
        CImmobilie rechnung = i;
        const CMoney bauzeit = rechnung.BauzeitZinsen(0);
        const CMoney bereit = rechnung.sumBereitstellungsZinsen(0);
        // Guards the fixture: with amounts of 0 the rows would be missing for the wrong reason.
        // The case without a building period is exempt, since 0 is what it wants.
        if (c.zinsUndTilgung != 0)
        {
            ASSERT_GT(bauzeit.value, 0) << "the fixture must carry building-period interest";
            ASSERT_GT(bereit.value, 0) << "the fixture must carry commitment interest";
        }
        const auto l = PageLines(drucken(i), 1);
        const Line* makler = LineStarting(l, "Maklergebühr:");
        const Line* fahrt = LineStarting(l, "Fahrtkosten:");
        ASSERT_NE(makler, nullptr);
        ASSERT_NE(fahrt, nullptr);
        const struct
        {
            const char* label;
            bool da;
            CMoney betrag;
        } zeilen[] = {{"Bauzeitzinsen:", c.bauzeitZeile, bauzeit}, {"Bereitstellungszinsen:", c.bereitZeile, bereit}};
        // Moves on only when a row is found. If the building-period row is absent, the commitment
        // row is compared directly with the broker's fee.
        const Line* vorher = makler;
        for (const auto& z : zeilen)
        {
            SCOPED_TRACE(z.label);
            const Line* found = LineStarting(l, z.label);
            // Presence is checked in both directions; an expected absence then skips the position
            // checks, which need the row.
            ASSERT_EQ(found != nullptr, z.da);
            if (!found)
                continue;
            // Label, "EUR" at 425 and the amount right-aligned at the right edge, between the
            // broker's fee and the income-related entries.
            CMoney betrag = z.betrag;
            // The whole line is compared, so no percentage or other text may stand between label
            // and currency.
            EXPECT_EQ(found->text, std::string(z.label) + " EUR " + betrag.Str());
            EXPECT_NEAR(found->words[1].xMin, 425, 1);
            EXPECT_NEAR(found->words.back().xMax, 535, 1);
            EXPECT_LT(found->y, vorher->y);
            // A larger y means higher on the page, so the interest rows have to come before the
            // income-related entries.
            EXPECT_GT(found->y, fahrt->y);
            vorher = found;
        }
    }
}
