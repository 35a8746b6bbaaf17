// The proposal's heading taken from the property record.
#include "PrivateFolder.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Immobilie.h"

#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using kvtest::FindWord;

namespace
{
// Builds the record used by both tests. It is returned by value, so a test can change its own copy
// freely. 20 of the 80 square metres are self-used, and the two buyers hold 50 each.
CImmobilie lindenhof()
{
    CImmobilie i;
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 3";
    i.Zusatztext = "Dachgeschoss";
    i.Wohnflaeche = 80;
    i.FlaecheSelbstgenutzt = 20;
    i.Grundflaeche = 120;
    i.KpNeubauGewerbe = 1000;
    i.AnzahlGarage = 1;
    i.AnzahlStellplatz = 2;
    i.AktuelleSeite = 2;
    i.AnzahlSeiten = 5;
    for (const char* name : {"Anton", "Berta"})
    {
        CErwerber* e = i.addErwerber(1);
        // The name is wrapped in std::string because == on two const char* would compare
        // addresses, not letters.
        e->Person.Anrede = std::string(name) == "Anton" ? "Herrn" : "Frau";
        e->Person.Vorname = name;
        e->Person.Name = "Muster";
        e->Anteil = 50;
    }
    return i;
}
} // namespace

TEST(ProposalHeadingOfRecord, TakesWordingAreasAndCounters)
{
    CImmobilie i = lindenhof();
    const ProposalHeading k = ProposalHeadingOf(i);
    EXPECT_EQ(k.Finanzierungsvorschlag, "Finanzierungsvorschlag");
    EXPECT_EQ(k.Erwerber, i.listErwerber(0));
    // Guards the comparison above against two equally empty lists. The percent sign is still an
    // HTML entity here and <BR> closes the buyer's line.
    EXPECT_NE(k.Erwerber.find("Anton Muster, Anteil 50,00 &#x25;<BR>"), std::string::npos);
    EXPECT_EQ(k.Bezeichnung, "Lindenhof");
    EXPECT_EQ(k.Einheit, "WE 3");
    EXPECT_EQ(k.Zusatztext, "Dachgeschoss");
    // lindenhof() sets no such wording, so the word has to come from elsewhere than the fixture's
    // own text.
    EXPECT_EQ(k.WohnflaecheTxt, "Nutzfläche");
    EXPECT_EQ(k.Wohnflaeche.value, 80);
    EXPECT_EQ(k.FlaecheSelbstgenutzt.value, 20);
    EXPECT_EQ(k.Grundflaeche.value, 120);
    // One garage takes the singular, two parking spaces the plural.
    EXPECT_EQ(k.TextGaragenStellplaetze, "1 Garage, 2 Stellplätze");
    EXPECT_EQ(k.Seite, 2);
    EXPECT_EQ(k.Seitenanzahl, 5);
    EXPECT_EQ(k.SeitenzahlenDrucken, 1);
}

TEST(ProposalHeadingOfRecord, PagesPrintTheRecordsHeading)
{
    pdftest::PrivateFolder ordner("kvkopf");

    // Draws on itself instead of on a page bound by Assign, so the heading has to be on this very
    // object.
    class Seite : public CImmoassPDF
    {
      public:
        void Pdf() override
        {
            PdfPageHeader();
            PdfPageFooter();
        }
    } seite;
    CImmobilie i = lindenhof();
    // Has to come before MakePdfFile, which prints the heading. The object holds the address of i,
    // not a copy, so i must live while it is in use.
    seite.SetImmobilie(&i);
    EXPECT_EQ(seite.Immobilie, &i);
    ASSERT_TRUE(seite.MakePdfFile("Kopf", false));
    const auto w = kvtest::PdfWords(seite.GetFileName());
    EXPECT_TRUE(FindWord(w, "Anton"));
    // The comma belongs to the word because the words are matched with their punctuation.
    EXPECT_TRUE(FindWord(w, "Lindenhof,"));
    EXPECT_TRUE(FindWord(w, "Nutzfläche:"));
    EXPECT_TRUE(FindWord(w, "selbstgenutzt"));
    EXPECT_TRUE(FindWord(w, "Grundfläche:"));
    EXPECT_TRUE(FindWord(w, "Stellplätze"));
    EXPECT_TRUE(FindWord(w, "Seite"));

    // Taking the record away also drops the heading formed from it.
    seite.SetImmobilie(nullptr);
    EXPECT_FALSE(seite.Objektkopf);
}
