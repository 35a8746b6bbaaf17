#pragma once
// Forms of the proposal printed through the page dispatcher, with the buyers' and agents'
// addresses stored on the test server.

#include "ProposalPageFixture.h"
#include "immoass/property/tests/PropertyFixture.h"
#include "immoass/property/Objektsteckbrief.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"

#include <string>
#include <vector>

namespace formtest
{
using namespace pagetest;

// The file's page count from pdfinfo, -1 when it cannot be read.
inline int PdfPages(const std::string& file)
{
    const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>&1");
    const auto pos = info.find("Pages:");
    return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
}

inline std::vector<Line> PageLines(const std::string& file, int page)
{
    return Lines(kvtest::PdfWords(file, page));
}

// The words of all pages, joined by blanks.
inline std::string AllText(const std::string& file)
{
    std::string out;
    const int pages = PdfPages(file);
    for (int n = 1; n <= pages; ++n)
        for (const auto& w : kvtest::PdfWords(file, n))
            out += w.text + " ";
    return out;
}

// Whether a line passes near (x, y): a pixel of the point or the two next to it in y is not
// white (thin lines are drawn grey).
inline bool Strich(const kvtest::PdfPicture& bild, double x, double y)
{
    for (double d : {-1.0, 0.0, 1.0})
    {
        const kvtest::Rgb c = bild.at(x, y + d);
        if (c.r >= 0 && c.r + c.g + c.b < 3 * 225)
            return true;
    }
    return false;
}

struct Anschrift
{
    const char* vorname;
    const char* name;
    const char* strasse;
    const char* plz;
    const char* ort;
    const char* firma = "";
    const char* telefon = "";
    const char* email = "";
};

class FormDb : public PageDb
{
  protected:
    void SetUp() override
    {
        PageDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Exists makes each table on first use.
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CObjektsteckbrief().Exists(1), 1);
    }

    // An address with its main person, stored; its ID.
    unsigned adresse(const Anschrift& a, int idVermittler = 0)
    {
        CAdresse adr;
        adr.Strasse = a.strasse;
        adr.Plz = a.plz;
        adr.Ort = a.ort;
        adr.FirmenName = a.firma;
        adr.Telefon = a.telefon;
        adr.FirmenEmail = a.email;
        adr.IDVermittler = idVermittler;
        const unsigned id = adr.QuickInsert(false);
        EXPECT_NE(id, 0u) << a.strasse;
        CPerson p;
        p.Vorname = a.vorname;
        p.Name = a.name;
        p.IDAdr = int(id);
        const unsigned idPerson = p.QuickInsert(false);
        EXPECT_NE(idPerson, 0u) << a.name;
        CPAZ paz;
        paz.IDPerson = int(idPerson);
        paz.IDAdr = int(id);
        paz.QuickInsert(false);
        return id;
    }

    // An agent with an address of his firm; the agent's ID.
    unsigned vermittler(const char* vorname, const char* name, const Anschrift& buero)
    {
        CVermittler v;
        v.Vorname = vorname;
        v.Name = name;
        v.IDAdr = buero.strasse ? adresse(buero) : 0;
        return v.QuickInsert(false);
    }

    // A buyer of the property whose record carries the stored address and its person.
    CErwerber* kaeufer(CImmobilie& i, const Anschrift& a, int idVermittler = 0, const char* anrede = "Herrn")
    {
        CErwerber* e = proptest::addBuyer(i, 50);
        e->IDAdr = adresse(a, idVermittler);
        EXPECT_EQ(e->Adresse.Seek(int(e->IDAdr)), 1);
        e->Person.Anrede = anrede;
        e->Person.Vorname = a.vorname;
        e->Person.Name = a.name;
        return e;
    }

    // The proposal of the given page codes, printed by the dispatcher; the file.
    std::string Codes(CImmobilie& i, std::vector<int> codes)
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.Seitencodes = std::move(codes);
        EXPECT_TRUE(doc.MakePdfFile("Formular", false));
        return doc.GetFileName();
    }
};
} // namespace formtest
