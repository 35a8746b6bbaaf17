// The depreciation bases page through the page dispatcher, read back from the PDF: which
// building parts get a block, their rows and wording, and no page for a property without price.
#include "ProposalLoans.h"
#include "ProposalPageFixture.h"
#include "immoass/property/Bemessungsgrundlagen.h"
#include "immoass/property/KostenUndDarlehensbedarf.h"
#include "immoass/property/tests/BeispielImmobilie.h"

#include <functional>

using namespace pagetest;
using kvtest::PdfWords;

namespace
{
// The sample sets the notary rate to 0, so the 1.5 % has to be assigned after it or the notary
// rows would have no amount. The broker rate stays 0, which is why the first case expects no
// broker row.
CImmobilie basisObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 96;
    i.NotarProzent = 1.5;
    return i;
}

// The cases pick titles by index, so a new title belongs at the end or the indexes must follow.
// Each case looks for all eight and expects those it does not list to be absent.
const char* const kTitel[] = {
    "Bemessungsgrundlage für lineare Abschreibung",
    "Bemessungsgrundlage für lineare Neubauabschreibung",
    "Bemessungsgrundlage für Sonderabschreibung Neubau, §7b EStG",
    "Bemessungsgrundlage für Gewerbeneubauabschreibung",
    "Bemessungsgrundlage für Aussenanlagen",
    "Bemessungsgrundlage für Abschreibung der Sanierungskosten",
    "Bemessungsgrundlage für Abschreibung der Denkmalschutzkosten",
    "Bemessungsgrundlage für Abschreibung des Erhaltungsaufwands",
};

class BemessungDb : public PageDb
{
  protected:
    // Prints the pages of the given codes into one document and returns its file name. The page
    // count is left in seiten, which holds the value of the latest call.
    std::string drucken(CImmobilie& i, std::vector<int> codes)
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.Seitencodes = std::move(codes);
        EXPECT_TRUE(doc.MakePdfFile("Bemessung", false));
        seiten = doc.GetSeitenanzahl();
        return doc.GetFileName();
    }
    int seiten = 0;
};
} // namespace

TEST_F(BemessungDb, EachBuildingPartWithABaseGetsItsBlock)
{
    const struct
    {
        const char* name;
        std::function<void(CImmobilie&)> setzen;
        std::vector<const char*> titel;
        std::vector<const char*> zeilen;
        std::vector<const char*> fehlt;
    } cases[] = {
        {"only the old building", [](CImmobilie&) {}, {kTitel[0]},
         {"Kaufpreis Altbausubstanz 200.000,-- EUR", "Notar- und Gerichtskosten ohne Kapitalbeschaffungskosten"},
         {"./. Mehrwertsteuer", "Maklergebühr"}},
        {"redevelopment area",
         [](CImmobilie& i) {
             // The same 100000 as in the listed-building case below; only the Foerdergebiet switch
             // turns the block and its rows from Denkmalschutzkosten into Sanierungskosten.
             i.Denkmal = 100000;
             i.Foerdergebiet = 1;
         },
         {kTitel[0], kTitel[5]},
         {"Sanierungskosten 100.000,-- EUR", "auf Sanierungskosten entfallende Notar- und Gerichtskosten"},
         {"Denkmalschutzkosten"}},
        {"listed building",
         [](CImmobilie& i) { i.Denkmal = 100000; },
         {kTitel[0], kTitel[6]},
         {"Denkmalschutzkosten 100.000,-- EUR"},
         {}},
        {"commercial new build with a broker",
         [](CImmobilie& i) {
             i.KpNeubauGewerbe = 100000;
             // A broker rate above 0 brings the broker row, and the label set here replaces the
             // usual wording in it.
             i.MaklerProzent = 3;
             i.Maklergebuehrbezeichnung = "Vermittlungsprovision";
         },
         {kTitel[0], kTitel[3]},
         {"Herstellungskosten gewerblicher Neubau 100.000,-- EUR", "Vermittlungsprovision (anteilig)"},
         {}},
        {"special depreciation of a new build",
         [](CImmobilie& i) {
             // Without an old building its block must vanish. 250000 for 100 m² gives the 2.500
             // per m² of the expected row, below the maximum of 4.000 named in the base row.
             i.KpAltbau = 0;
             i.KpNeubau = 250000;
             i.Wohnflaeche = 100;
             i.Neubau_7b = 1;
             i.JahrBauantrag = 2024;
         },
         {kTitel[1], kTitel[2]},
         {"Herstellungskosten Neubau (2.500,-- EUR/m²) 250.000,-- EUR",
          "Bemessungsgrundlage (maximal EUR 4.000,--/m²)"},
         {"Altbausubstanz"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = basisObjekt();
        c.setzen(i);
        const auto l = Lines(PdfWords(drucken(i, {CBemessungsgrundlagen::kSeitencode})));
        for (const char* t : kTitel)
        {
            // This compares pointers, not text. It works because the cases hold the very pointers
            // stored in kTitel; a title written out as a literal in a case could count as not
            // expected.
            const bool erwartet = std::find(c.titel.begin(), c.titel.end(), t) != c.titel.end();
            EXPECT_EQ(LineStarting(l, t) != nullptr, erwartet) << t;
        }
        for (const char* z : c.zeilen)
            EXPECT_NE(LineContaining(l, z), nullptr) << z;
        for (const char* z : c.fehlt)
            EXPECT_EQ(LineContaining(l, z), nullptr) << z;
        int basen = 0;
        for (const Line& z : l)
        {
            EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
            // Adds 1 for a row that starts with the word and also names EUR. The block titles
            // start the same way but contain no EUR, so only the base rows are counted.
            basen += z.text.rfind("Bemessungsgrundlage ", 0) == 0 && z.text.find("EUR") != std::string::npos;
        }
        EXPECT_EQ(basen, int(c.titel.size())) << "one base row per block";
    }
}

TEST_F(BemessungDb, WithoutAnObjectPriceThereIsNoPageAndNoNumberForIt)
{
    for (bool preis : {true, false})
    {
        SCOPED_TRACE(preis);
        CImmobilie i = basisObjekt();
        if (!preis)
        {
            i.KpAltbau = 0;
            i.KpGrund = 0;
        }
        // The cost page is requested in both runs, so the document still has a page when the bases
        // page drops out, and its numbering can be checked.
        const std::string datei =
            drucken(i, {CBemessungsgrundlagen::kSeitencode, CKostenUndDarlehensbedarf::kSeitencode});
        const int erwartet = preis ? 2 : 1;
        EXPECT_EQ(seiten, erwartet);
        // The expected count is also the number of the last page: its footer must read 2 of 2 with
        // a price and 1 of 1 without, so a dropped page leaves no gap.
        const std::string letzte = pdftest::pageText(datei, erwartet);
        EXPECT_NE(letzte.find(Format("Seite %d von %d", erwartet, erwartet)), std::string::npos) << letzte;
        // With a price the bases page comes first; without one page 1 is already the cost page and
        // must not carry the title.
        EXPECT_EQ(pdftest::pageText(datei, 1).find(kTitel[0]) != std::string::npos, preis);
    }
}
