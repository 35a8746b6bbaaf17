/*
 * Stores letters and their recipients and lays a letter out as a PDF. CSerienbrief::Add links an
 * address to a letter, and Pdf later loads both again from the IDs in the row. Pdf prints address,
 * reference lines and date at fixed heights, then lets subject, salutation and text follow one
 * another downwards. beginPage and PdfPageFooter enclose each page and must be called in pairs.
 * TextY is the place of the next output, TiefstesY the lowest point the last boxed text reached.
 */
#include "family/kvimmoass/windows/Brief.h"
#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/Serienbrief.h"

#include <sstream>
#include <vector>

namespace
{
// Page geometry of a letter: the address field and the date line stand where window
// envelopes and folding marks expect them.
const float kAnschriftY = 690;
// Heights count from the bottom edge of the page, so moving down means subtracting.
const float kDatumY = 575;
const float kBetreffY = 535;
const float kFolgeseiteY = 780;
const float kUntererRand = 70;
const float kSchrift = 11;
const float kZeile = 13.5f;

// The search goes on behind the inserted text, so the loop ends even when to contains from. from
// must not be empty: an empty text is found at each position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// Empty lines between separators are kept, but a separator at the end adds none: "a\vb\v" gives
// "a" and "b". An empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text, char sep)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line, sep))
        lines.push_back(line);
    return lines;
}
} // namespace

std::string BriefDatumszeile(const std::string& datumszeile, const CDatumZeit& erstellt)
{
    CDatum datum = erstellt;
    if (datum.IsUnset())
        datum.Today();
    return replaceAll(datumszeile, "ERSTELLUNGSDATUM", datum.Str(DATUM_STANDARD));
}

// The order of the Add calls is the column order of the table, which AdresseDbTest compares.
// m_bBriefanredePrivat is not registered and so is not saved.
CBrief::CBrief()
{
    m_strTable = "brief";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Titel", &Titel, 'S', 100);
    m_Felder.Add("Datumszeile", &Datumszeile, 'S', 100);
    m_Felder.Add("Betreff", &Betreff, 'S', 100);
    m_Felder.Add("Text", &Text, 'S', 0);
    m_Felder.Add("Erstellt", &Erstellt, 'T', 0);
    m_Felder.Add("Geaendert", &Geaendert, 'T', 0);
    m_Felder.Add("Briefpapier", &Briefpapier, 'i', 1);
    m_Felder.Add("Kundennummer", &Kundennummer, 'i', 1);
    m_Felder.Add("Bearbeiter", &Bearbeiter, 'i', 1);
    m_Felder.Add("pbp", &pbp, 'i', 1);
    m_Felder.Add("AGB", &AGB, 'i', 1);
}

CSerienbrief::CSerienbrief()
{
    m_strTable = "serienbrief";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDBrief", &IDBrief, 'i', 10, 0, 1);
    m_Felder.Add("Ausgabe", &Ausgabe, 'T', 0);
}

unsigned CSerienbrief::Add(CAdresse& adresse, CBrief& brief)
{
    if (!adresse.ID)
        return 0;
    // The recipient row needs the letter's ID; if the letter cannot be inserted, no recipient is
    // added either.
    if (!brief.ID && !brief.Insert())
        return 0;
    // Clears what the previous recipient left in the fields, so one object can add several
    // recipients in turn.
    CTabelle::Blank();
    IDAdr = int(adresse.ID);
    IDPerson = adresse.GetIDPerson();
    IDBrief = int(brief.ID);
    return unsigned(Insert());
}

std::string CSerienbrief::Briefanrede(CAdresse& adresse)
{
    return m_bBriefanredePrivat ? adresse.GetAnsprachePrivat(0) : adresse.GetAnsprache(0);
}

// Sets font and leading anew for each page, so follow-up pages look like the first. Zeilenhoehe
// must stay equal to the leading.
void CSerienbrief::beginPage()
{
    CPDF::PdfPageHeader();
    PdfObjekt->setfont(FontNormal, kSchrift);
    PdfObjekt->set_value("leading", kZeile);
    Zeilenhoehe = kZeile;
}

// Also ends the page, so nothing can be drawn on it afterwards.
void CSerienbrief::PdfPageFooter(const char* /*url*/)
{
    // A letter carries no product link of its own; its number appears from the second page on.
    TextY = 40;
    PdfObjekt->setfont(FontNormal, 8);
    if (Seitenzaehler > 1)
        PdfObjekt->fit_textline("Seite " + std::to_string(Seitenzaehler), LinkerRand, TextY,
                                "position {0 0}");
    if (m_bPrintedBy)
    {
        PdfObjekt->setfont(FontProdukt, 8);
        PdfObjekt->fit_textline("korvane", RechterRand, TextY, "position {100 0}");
        // The line is built from the right: the product name ends at the margin, and its width w
        // tells where "gedruckt mit" has to end, 3 points before it.
        float w = PdfObjekt->stringwidth("korvane", FontProdukt, 8);
        PdfObjekt->setfont(FontNormal, 8);
        PdfObjekt->fit_textline("gedruckt mit", RechterRand - w - 3, TextY, "position {100 0}");
    }
    PdfObjekt->end_page();
}

void CSerienbrief::Pdf()
{
    CBrief brief;
    CAdresse adresse;
    brief.Seek(IDBrief);
    adresse.Seek(IDAdr);
    adresse.SelectPerson(IDPerson);

    // Both flags must be set before the first page begins: prepareLetterPaper runs next, and the
    // footer reads m_bPrintedBy.
    Briefpapier = brief.Briefpapier != 0;
    m_bPrintedBy = brief.pbp != 0;
    prepareLetterPaper();

    beginPage();
    float y = kAnschriftY;
    // Briefkopf separates its lines with vertical tabs. Four lines stand at 690, 676.5, 663 and
    // 649.5.
    for (const std::string& zeile : splitLines(adresse.Briefkopf(), '\v'))
    {
        PdfObjekt->fit_textline(zeile, LinkerRand, y, "position {0 0}");
        y -= kZeile;
    }

    // Reference lines right of the address field.
    PdfObjekt->setfont(FontNormal, 9);
    y = kAnschriftY;
    // y is captured by reference and moves on after a printed entry, so an empty value leaves no
    // gap: if the customer number is blank, the user stands at 690 instead of 679.
    auto angabe = [&](const std::string& label, const std::string& wert) {
        if (Trim(wert).empty())
            return;
        PdfObjekt->fit_textline(label + ": " + Trim(wert), RechterRand, y, "position {100 0}");
        y -= 11;
    };
    if (brief.Kundennummer)
        angabe("Kundennummer", adresse.Kundennummer);
    // The processing user is the one writing the letter, as in the mail-merge exports.
    if (brief.Bearbeiter)
        angabe("Bearbeiter", CKvApp::GetCurrentUser().str());

    PdfObjekt->setfont(FontNormal, kSchrift);
    PdfObjekt->fit_textline(BriefDatumszeile(brief.Datumszeile, brief.Erstellt), RechterRand, kDatumY,
                            "position {100 0}");

    TextY = kBetreffY;
    // Starts at the subject's height, so that a letter without subject and salutation begins its
    // text there.
    TiefstesY = TextY;
    if (!Trim(brief.Betreff).empty())
    {
        PdfObjekt->setfont(FontFett, kSchrift);
        ShowBoxed(Trim(brief.Betreff), LinkerRand, TextY, RechterRand - LinkerRand, "left", "");
        TextY = TiefstesY;
        nl(2.5f);
    }
    PdfObjekt->setfont(FontNormal, kSchrift);
    std::string anrede = replaceAll(Briefanrede(adresse), "\r\n", "\n");
    if (!Trim(anrede).empty())
    {
        ShowBoxed(anrede, LinkerRand, TextY, RechterRand - LinkerRand, "left", "");
        TextY = TiefstesY;
        nl(2.0f);
    }

    std::string rest = replaceAll(brief.Text, "\r\n", "\n");
    if (brief.AGB)
        rest += "\n\nEs gelten unsere Allgemeinen Geschäftsbedingungen.";
    // The text runs on over as many pages as it needs.
    while (!rest.empty())
    {
        // The extra line height lets a line stand right on the lower margin: at TextY 70 the
        // height is 13.5, just one line, and at 69 the text moves to the next page. A full
        // follow-up page gives 780 - 70 + 13.5 = 723.5.
        float hoehe = TextY - kUntererRand + kZeile;
        // ShowBoxed returns the part of the text that did not fit. Without room for a line the
        // whole rest is carried over unprinted.
        std::string naechster =
            hoehe >= kZeile ? ShowBoxed(rest, LinkerRand, TextY, RechterRand - LinkerRand, hoehe, "left", "")
                            : rest;
        TextY = TiefstesY;
        if (naechster.empty())
            break;
        if (naechster.size() == rest.size() && TextY >= kFolgeseiteY)
            break; // not even one line fits an empty page: stop instead of looping
        rest = naechster;
        // The footer ends the current page and must come before beginPage. The last page gets its
        // footer after the loop.
        PdfPageFooter("");
        beginPage();
        TextY = TiefstesY = kFolgeseiteY;
    }
    PdfPageFooter("");

    // Recorded for undo: a dialog that is cancelled takes the output time back.
    Ausgabe.Now();
    // A row that was not saved has no ID; its letter is printed, but there is no record to update.
    if (ID)
        UpdateChanged();
}
