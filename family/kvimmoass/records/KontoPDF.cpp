/*
 * Draws account sheets as PDF pages, for the loaded account or, without one, for each account that
 * has postings. Pdf chooses the accounts and pdfKontoblatt draws one sheet from the rows and sums
 * of loadKontoblatt. Each sheet opens and closes its own pages, so sheets can follow one another
 * in a document. Positions count from the left margin, and TextY holds the current line.
 */
#include "core/Escape.h"
#include "family/kvimmoass/records/Konto.h"

#include <cstdlib>

namespace
{
// Columns of the sheet from the left margin: date, counter account, its name, text, receipt;
// the amounts end at their right edges.
constexpr float kSpalteX[] = {0, 50, 100, 194, 322};
// Each width ends 2 or more short of what follows: the text column starts at 194, is 126 wide and
// so ends at 320, before the receipt at 322.
constexpr float kSpalteBreite[] = {48, 48, 92, 126, 46};
constexpr float kSollRechts = 410;
constexpr float kHabenRechts = 470;
constexpr float kSchrift = 8;

// The longest front of the text that fits the width in the font, cut at a character.
std::string fitted(PDFlib& kit, int font, std::string text, float width)
{
    while (!text.empty() && kit.stringwidth(text, font, kSchrift) > width)
    {
        // Back to the first byte of the last character.
        size_t last = text.size() - 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. For "ü" (C3 BC) the step goes
        // from BC back to C3, so both bytes are cut and no half character remains.
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80)
            --last;
        text.resize(last);
    }
    return text;
}
} // namespace

void CKonto::Pdf()
{
    if (!Konto.IsEmpty())
    {
        pdfKontoblatt();
        return;
    }
    // Without an account the document holds the sheet of every booked account, in the order
    // of their numbers, each from a page of its own.
    std::vector<int> ids;
    // Grouping by ID gives an account one row however many postings it has. The IDs are collected
    // and the result freed before the loop, which loads each account into this same record.
    const std::string buchung = m_Buchung.GetFullTableName();
    MYSQL_RES* res =
        NewQuery("SELECT K.ID FROM %s K, %s B WHERE B.Konto=K.Konto GROUP BY K.ID ORDER BY K.Konto",
                 GetFullTableName(), buchung.c_str());
    while (MYSQL_ROW row = FetchRow(res))
        ids.push_back(row[0] ? std::atoi(row[0]) : 0);
    FreeResult(res);
    for (int id : ids)
        if (Seek(id))
            pdfKontoblatt();
    // A PDF needs at least one page, so without booked accounts an empty one is made.
    if (ids.empty())
    {
        PdfPageHeader();
        PdfPageFooter("");
    }
    // The loop leaves the last account loaded; without blanking it, the next call would print that
    // account alone instead of all.
    Blank();
}

void CKonto::pdfKontoblatt()
{
    Kontoblatt blatt = loadKontoblatt();
    Schriftgroesse = kSchrift;
    Zeilenhoehe = 11;
    const bool allePerioden = m_nPeriodeVon <= 1 && m_nPeriodeBis >= 12;

    // Text is cut to its column so that it cannot run into the next one.
    auto links = [this](int font, const std::string& text, float x, float width) {
        PdfObjekt->setfont(font, kSchrift);
        PdfObjekt->fit_textline(fitted(*PdfObjekt, font, text, width), LinkerRand + x, TextY,
                                "position {0 0}");
    };
    // The reference point is the lower right corner, so amounts of different length line up at
    // their right edge. They are not cut.
    auto rechts = [this](int font, const std::string& text, float x) {
        PdfObjekt->setfont(font, kSchrift);
        PdfObjekt->fit_textline(text, LinkerRand + x, TextY, "position {100 0}");
    };
    auto spaltenkopf = [&] {
        const char* titel[] = {"Datum", "Gegenkonto", "Bezeichnung", "Text", "Beleg-Nr."};
        for (int i = 0; i < 5; ++i)
            links(FontFett, titel[i], kSpalteX[i], kSpalteBreite[i]);
        rechts(FontFett, "Soll", kSollRechts);
        rechts(FontFett, "Haben", kHabenRechts);
        LinieWaagrecht(LinkerRand, RechterRand, 0.5f);
        nl(1.5f);
    };

    PdfPageHeader();
    const std::string firma = GetCompany().str();
    const std::string ort = GetCity().str();
    if (!firma.empty() || !ort.empty())
    {
        links(FontNormal, firma + ", " + ort, 0, RechterRand - LinkerRand);
        nl(2);
    }
    PdfObjekt->setfont(FontFett, 14);
    PdfObjekt->fit_textline("Konto: " + Konto.str() + " " + Bezeichnung.str(), LinkerRand, TextY,
                            "position {0 0}");
    nl(1.5f);
    if (!allePerioden)
    {
        links(FontNormal, Format("Perioden %d bis %d", m_nPeriodeVon, m_nPeriodeBis), 0, 200);
        nl(1);
    }
    nl(1);
    spaltenkopf();

    for (Blattzeile& z : blatt.zeilen)
    {
        // TextY shrinks down the page. With a line height of 11, a new page starts once fewer than
        // 22 units are left above the lower margin; the column heads are repeated there.
        if (TextY < UntererRand + 2 * Zeilenhoehe)
        {
            PdfPageFooter("");
            PdfPageHeader();
            spaltenkopf();
        }
        const std::string texte[] = {kvdate::standardText(z.datum.day, z.datum.month, z.datum.year),
                                     z.gegenkonto, z.bezeichnung, z.text, z.belegnr};
        for (int i = 0; i < 5; ++i)
            links(FontNormal, texte[i], kSpalteX[i], kSpalteBreite[i]);
        // A zero side stays blank, so a posting shows its amount only under debit or credit.
        if (z.soll.value != 0)
            rechts(FontNormal, z.soll.Str(2), kSollRechts);
        if (z.haben.value != 0)
            rechts(FontNormal, z.haben.Str(2), kHabenRechts);
        nl(1);
    }

    // The closing rule and the totals stay together: they need more room than a row, 33 units, and
    // otherwise move to a new page without column heads.
    if (TextY < UntererRand + 3 * Zeilenhoehe)
    {
        PdfPageFooter("");
        PdfPageHeader();
    }
    LinieWaagrecht(LinkerRand, RechterRand, 0.5f);
    nl(1.5f);
    links(FontFett, "Saldo", kSpalteX[3], kSpalteBreite[3]);
    // Right edge at 322 + 46 = 368, left of the debit column that ends at 410.
    rechts(FontFett, blatt.saldo.Str(2, true), kSpalteX[4] + kSpalteBreite[4]);
    rechts(FontFett, blatt.soll.Str(2, true), kSollRechts);
    rechts(FontFett, blatt.haben.Str(2, true), kHabenRechts);
    PdfPageFooter("");
}
