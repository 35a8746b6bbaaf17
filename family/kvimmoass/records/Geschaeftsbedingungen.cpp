/*
 * Prints the general terms as numbered clauses on as many PDF pages as they need. The clauses come
 * from a text file in which blank lines separate them. TextY carries the writing position through
 * all steps: startPage sets it to the top, each printed box lowers it, and too little room beneath
 * it starts the next page.
 */
#include "family/kvimmoass/records/Geschaeftsbedingungen.h"

#include "platform/afxbase/Resource.h"

#include <fstream>
#include <sstream>

const char* const kGeschaeftsbedingungenTitel = "ALLGEMEINE GESCHÄFTS UND LIEFERBEDINGUNGEN";
const char* const kGeschaeftsbedingungenFehlen = "Die Geschäftsbedingungen sind nicht hinterlegt.";

std::string CGeschaeftsbedingungenPDF::ClausesFile()
{
    // A file that is not found becomes an empty path, which ReadClauses answers with no clauses,
    // and the print then shows the notice instead.
    return kvafx::FindResourceFile("texts/Geschaeftsbedingungen.txt").value_or(std::string());
}

std::vector<std::string> CGeschaeftsbedingungenPDF::ReadClauses(const std::string& file)
{
    std::vector<std::string> clauses;
    if (file.empty())
        return clauses;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return clauses;
    std::string line;
    std::string clause;
    // Empty clauses are dropped, so several blank lines in a row do not use up a number.
    auto finish = [&] {
        if (!clause.empty())
            clauses.push_back(clause);
        clause.clear();
    };
    while (std::getline(in, line))
    {
        // The file is read in binary mode, so the carriage return of a Windows line end is still
        // there and would end up inside the joined text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
        {
            finish();
            continue;
        }
        // Lines of one paragraph run on as one text; the box breaks them anew.
        clause += clause.empty() ? line : " " + line;
    }
    // The last paragraph may end with the file, without a blank line after it.
    finish();
    return clauses;
}

void CGeschaeftsbedingungenPDF::startPage(bool first)
{
    // The first page of the terms takes the first letter paper, whatever page of the whole
    // document it is; the page header would choose by the document's page count.
    const bool letterPaper = Briefpapier;
    // Off only during the header call; the saved value must come back because later pages read the
    // same flag.
    Briefpapier = false;
    PdfPageHeader();
    Briefpapier = letterPaper;
    if (letterPaper)
    {
        // Without a second letter paper the first one serves the following pages too.
        const std::string& second = BriefpapierDatei2.empty() ? BriefpapierDatei : BriefpapierDatei2;
        PrintBriefpapier(first ? BriefpapierDatei : second);
    }
    TextY = first ? 700 : 760;
}

void CGeschaeftsbedingungenPDF::PdfGeschaeftsbedingungen()
{
    if (Briefpapier)
        prepareLetterPaper();
    const std::vector<std::string> clauses = ReadClauses(ClausesFile());
    startPage(true);
    PdfObjekt->setfont(FontFett, 12);
    PdfObjekt->fit_textline(kGeschaeftsbedingungenTitel, HCenter(), TextY, "position {50 0}");
    TextY -= 2 * Zeilenhoehe;
    PdfObjekt->setfont(FontNormal, 9);
    const float width = RechterRand - LinkerRand;
    if (clauses.empty())
        PdfObjekt->fit_textline(kGeschaeftsbedingungenFehlen, LinkerRand, TextY, "position {0 0}");
    for (size_t i = 0; i < clauses.size(); ++i)
    {
        std::string rest = std::to_string(i + 1) + ". " + clauses[i];
        int stuck = 0;
        while (!rest.empty() && stuck < 2)
        {
            // Not even one line fits: the page is closed and the loop tries again with the same
            // rest. stuck keeps its value across this page change, which lets the second failure
            // in a row end the loop.
            const float room = TextY - UntererRand - Zeilenhoehe;
            if (room < PdfObjekt->leading())
            {
                PdfPageFooter("");
                startPage(false);
                PdfObjekt->setfont(FontNormal, 9);
                continue;
            }
            // Reset before each box, so that the value read afterwards belongs to this box and the
            // next text starts one line below it.
            TiefstesY = TextY;
            const std::string before = rest;
            rest = ShowBoxed(rest, LinkerRand, TextY, width, room, "justify", "");
            TextY = TiefstesY - PdfObjekt->leading();
            // A word wider than the page never fits: after a fresh page it is given up.
            stuck = rest == before ? stuck + 1 : 0;
            // At the lower margin room becomes minus Zeilenhoehe, which forces a new page for the
            // next try or, after giving up, for the next clause.
            if (stuck)
                TextY = UntererRand;
        }
        TextY -= PdfObjekt->leading() / 2;
    }
    PdfPageFooter("");
}
