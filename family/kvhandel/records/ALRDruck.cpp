// The printout of a trade document.

#include "core/Escape.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/DruckBloecke.h"
#include "family/kvhandel/records/Ware.h"
#include "family/kvimmoass/records/Adresse.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
// The sub-type matters only for delivery notes. A kind without a case, such as ALR_WARENBESTAND or
// the -1 of a bare CALR, prints as "Beleg".
const char* titel(int type, int sub)
{
    switch (type)
    {
    case ALR_AUFTRAG:
        return "Auftrag";
    case ALR_LIEFERSCHEIN:
        return sub == 1 ? "Auswahllieferschein" : sub == 2 ? "Kollektionslieferschein" : "Lieferschein";
    case ALR_RECHNUNG:
        return "Rechnung";
    case ALR_BESTELLUNG:
        return "Bestellung";
    case ALR_KREDITOR:
        return "Wareneingangsprotokoll";
    case ALR_GUTSCHRIFT:
        return "Gutschrift";
    default:
        return "Beleg";
    }
}

// One printed position: either a row of an order or all linked stock items that share a reference.
struct Zeile
{
    std::string referenz, bezeichnung;
    double menge = 0, preis = 0;
};

// The offsets count from the left margin. With "position {100 0}" the offset is the right edge of
// the text, which lines up the figures. The order must match the texts array built in CALR::Pdf.
const kvhandel::Spalte kSpalten[] = {{"Pos.", 0, "position {0 0}"},
                                     {"Referenz", 30, "position {0 0}"},
                                     {"Bezeichnung", 120, "position {0 0}"},
                                     {"Menge", 330, "position {100 0}"},
                                     {"Einzelpreis", 400, "position {100 0}"},
                                     {"Gesamt", 470, "position {100 0}"}};
} // namespace

namespace kvhandel
{
// Prints nothing and leaves TextY alone when the ID is 0 or the address cannot be loaded.
// Otherwise each part of the letterhead between vertical tabs becomes one line.
void AdressBlock(CPDF& doc, CDatenbank* db, unsigned idAdr)
{
    CAdresse adresse;
    adresse.SetDatabase(db);
    if (!idAdr || adresse.Seek(int(idAdr)) != 1)
        return;
    std::stringstream lines(adresse.Briefkopf());
    std::string line;
    while (std::getline(lines, line, '\v'))
    {
        doc.PdfObjekt->fit_textline(line, doc.LinkerRand, doc.TextY, "position {0 0}");
        doc.nl(1);
    }
}

// The title is taken by value because the number is appended to it: "Rechnung" with 1234 becomes
// "Rechnung Nr. 1234", while number 0 adds nothing. Title and date share one line, left and right
// aligned.
void Kopf(CPDF& doc, CDatenbank* db, unsigned idAdr, std::string titel, long nummer, const CDatum& datum,
          const std::string& obertext)
{
    PDFlib& p = *doc.PdfObjekt;
    AdressBlock(doc, db, idAdr);
    doc.nl(3);
    p.setfont(doc.FontFett, 14);
    if (nummer)
        titel += " Nr. " + std::to_string(nummer);
    p.fit_textline(titel, doc.LinkerRand, doc.TextY, "position {0 0}");
    p.setfont(doc.FontNormal, doc.Schriftgroesse);
    p.fit_textline("Datum: " + datum.StandardText(), doc.RechterRand, doc.TextY, "position {100 0}");
    doc.nl(2);
    if (!obertext.empty())
    {
        doc.ShowBoxed(obertext, doc.LinkerRand, doc.TextY, doc.RechterRand - doc.LinkerRand, "left", "");
        // The boxed text can wrap over several lines, so writing goes on from its lowest point.
        doc.TextY = doc.GetLowestY();
        doc.nl(2);
    }
}

// Switches back to the normal font at the end, since the rows that follow set no font themselves.
void SpaltenKopf(CPDF& doc, std::span<const Spalte> spalten)
{
    PDFlib& p = *doc.PdfObjekt;
    p.setfont(doc.FontFett, doc.Schriftgroesse);
    for (const Spalte& s : spalten)
        p.fit_textline(s.titel, doc.LinkerRand + s.x, doc.TextY, s.position);
    p.setfont(doc.FontNormal, doc.Schriftgroesse);
    doc.nl(1.5f);
}

// The array must hold at least one text per column. TextY stays on the row, so the caller moves to
// the next line.
void TabellenZeile(CPDF& doc, std::span<const Spalte> spalten, const std::string* texts)
{
    // TextY shrinks down the page. With less than three line heights left above the bottom margin,
    // the page gets its footer and the row goes below repeated headings on a new one.
    if (doc.TextY < doc.UntererRand + 3 * doc.Zeilenhoehe)
    {
        doc.PdfPageFooter("");
        doc.PdfPageHeader();
        SpaltenKopf(doc, spalten);
    }
    for (size_t i = 0; i < spalten.size(); ++i)
        doc.PdfObjekt->fit_textline(texts[i], doc.LinkerRand + spalten[i].x, doc.TextY, spalten[i].position);
}

void Schlusstext(CPDF& doc, const std::string& text)
{
    if (text.empty())
        return;
    doc.nl(1);
    doc.ShowBoxed(text, doc.LinkerRand, doc.TextY, doc.RechterRand - doc.LinkerRand, "left", "");
}

void Summen(CPDF& doc, double netto, double mwst, const std::string& mwstText)
{
    // Six line heights are asked for because the gap and the three sums take four, which keeps the
    // block on one page.
    if (doc.TextY < doc.UntererRand + 6 * doc.Zeilenhoehe)
    {
        doc.PdfPageFooter("");
        doc.PdfPageHeader();
    }
    doc.nl(1);
    CMoney betrag[] = {netto, mwst, netto + mwst};
    const std::string label[] = {"Netto", mwstText, "Brutto"};
    for (int i = 0; i < 3; ++i)
    {
        doc.PdfObjekt->fit_textline(label[i], doc.LinkerRand + 330, doc.TextY, "position {0 0}");
        doc.PdfObjekt->fit_textline(betrag[i].Str(2, true), doc.LinkerRand + 470, doc.TextY,
                                    "position {100 0}");
        doc.nl(1);
    }
}
} // namespace kvhandel

void CALR::Pdf()
{
    // CALR itself registers neither Type nor KeineMwSt, so they are looked up by name, and a
    // missing column counts as 0. A document kind that has them must bind them to int members,
    // because the pointer is cast to int.
    const CFeld* typeFeld = GetFeld("Type");
    const int sub = typeFeld && typeFeld->member ? *static_cast<int*>(typeFeld->member) : 0;
    const CFeld* mwstFeld = GetFeld("KeineMwSt");
    const bool keineMwSt = mwstFeld && mwstFeld->member && *static_cast<int*>(mwstFeld->member);

    // The positions: an order's lines, else the items linked to the document, one line per reference.
    std::vector<Zeile> zeilen;
    // The query runs through a separate record, while pos and ware only supply table names.
    CTabelle scratch;
    scratch.SetDatabase(GetDatabase());
    CWare ware;
    CAuftragsPos pos;
    std::string sql;
    if (m_nType == ALR_AUFTRAG)
        sql =
            Format("SELECT Referenz1, Bezeichnung, Menge, Einzelpreis FROM %s WHERE IDAuftrag=%u ORDER BY ID",
                   pos.GetFullTableName(), ID);
    else
    {
        const bool verliehen = m_nType == ALR_LIEFERSCHEIN && (sub == 1 || sub == 2);
        // History rows normally carry the document kind as their type. Lent notes differ: sub-type
        // 1 is linked as 5 and sub-type 2 as 6.
        const int link = verliehen ? 4 + sub : m_nType;
        // With m_bNurOffene an item lent twice and returned once stays (1 < 2), and after the
        // second return it drops out (2 < 2 fails).
        const char* wg = ware.m_Geschichte.GetFullTableName();
        // Lent and back as often as lent on this note: no longer open.
        const std::string offen =
            verliehen && m_bNurOffene
                ? Format(
                      " WHERE (SELECT COUNT(*) FROM %s R WHERE R.IDWare=W.ID AND R.ALRType=%d AND "
                      "R.IDParent=%u) < (SELECT COUNT(*) FROM %s L WHERE L.IDWare=W.ID AND L.ALRType=%d AND "
                      "L.IDParent=%u)",
                      wg, sub == 1 ? int(WG_ZURUECK_AUSWAHL) : int(WG_ZURUECK_KOLLEKTION), ID, wg, link, ID)
                : std::string();
        // An item linked to the document more than once gives several joined rows, so DISTINCT
        // counts it once. MIN picks a single name and price for the whole reference.
        sql = Format(
            "SELECT W.Referenz1, MIN(W.Bezeichnung), COUNT(DISTINCT W.ID), MIN(W.Einzelpreis) FROM %s W "
            "JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND G.IDParent=%u%s GROUP BY W.Referenz1 "
            "ORDER BY W.Referenz1",
            ware.GetFullTableName(), wg, link, ID, offen.c_str());
    }
    // If the query fails, the list stays empty and the document is still printed, with sums of
    // zero.
    if (MYSQL_RES* res = scratch.Query(sql.c_str()))
    {
        while (MYSQL_ROW row = scratch.FetchRow(res))
            zeilen.push_back({row[0] ? row[0] : "", row[1] ? row[1] : "", row[2] ? std::atof(row[2]) : 0,
                              row[3] ? std::atof(row[3]) : 0});
        scratch.FreeResult(res);
    }

    prepareLetterPaper();
    PdfPageHeader();
    kvhandel::Kopf(*this, GetDatabase(), IDParent, titel(m_nType, sub), Nummer.Long(), Datum, Obertext);
    kvhandel::SpaltenKopf(*this, kSpalten);
    double netto = 0;
    int n = 0;
    for (const Zeile& z : zeilen)
    {
        const double gesamt = z.menge * z.preis;
        // The net sum adds the unrounded products; only the printed texts are cut to two places.
        netto += gesamt;
        CMoney preis(z.preis), summe(gesamt);
        const std::string texts[] = {std::to_string(++n),   z.referenz,   z.bezeichnung,
                                     Format("%g", z.menge), preis.Str(2), summe.Str(2)};
        kvhandel::TabellenZeile(*this, kSpalten, texts);
        nl(1);
    }
    // The rate goes by the year of the document, not of the printing, so a later reprint keeps it.
    const double prozent = keineMwSt ? 0 : MwStProzent(Datum.year);
    // VAT is rounded once, on the net total: 99.99 at 19 percent gives 18.9981, printed and added
    // as 19.00.
    kvhandel::Summen(*this, netto, CMoney::RoundCents(netto * prozent / 100),
                     keineMwSt ? std::string("ohne MwSt.") : Format("MwSt. %g %%", prozent));
    kvhandel::Schlusstext(*this, Untertext);
    PdfPageFooter("");
}
