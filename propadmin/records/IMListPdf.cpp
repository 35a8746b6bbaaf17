/*
 * Lays out the list as a PDF: it chooses the paper from the column widths, then prints heading,
 * texts, rows and footnotes from top to bottom. The print methods share the cursor TextY, which
 * falls as the page fills, and TiefstesY, from which printing goes on below boxed text. Pdf must
 * run first, because it sets the margins, the scale and the footnote marks that the others read.
 * Rows come out either as one table or in groups by object, and in groups the column heads also
 * start the sums that the rows fill and the group's end prints.
 */
#include "core/CleanForFilename.h"
#include "core/Escape.h"
#include "core/Val.h"
#include "core/Zeit.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMSpaltenkatalog.h"

#include <algorithm>

namespace
{
// Alignment of a cell: 1 right, 2 centred, anything else left; -1 takes the format's own.
int ausrichtung(const CTableColumn& spalte)
{
    // A column's own flag wins over its type: with Type 3, a flag of 0 stays left, while -1 falls
    // through to the switch and gives 1, right.
    if (spalte.Flags != -1)
        return spalte.Flags;
    switch (spalte.Type)
    {
    case 1:
    case 3:
    case 4:
    case 8:
        return 1;
    case 6:
    case 7:
        return 2;
    default:
        return 0;
    }
}

// Line breaks a page break left at the start of the rest.
std::string ohneZeilenanfang(std::string rest)
{
    // Removes up to two line breaks, written as CR LF or as LF alone. From "\n\n\nText" one break
    // is left, so a wider gap in the text still shows on the new page.
    for (char c : {'\r', '\n', '\r', '\n'})
        if (!rest.empty() && rest.front() == c)
            rest.erase(0, 1);
    return rest;
}
} // namespace

bool CIMList::MakeListPdf(bool open)
{
    return MakePdfFile(CleanForFilename(Titel).c_str(), open);
}

// Works on a copy, so Stichtag keeps its value and a list without a usable key date shows the day
// of each printing.
CDatum CIMList::stichtagOderHeute() const
{
    CDatum d = Stichtag;
    if (d.IsUnset() || !d.IsValid())
        d.Today();
    return d;
}

void CIMList::Pdf()
{
    CTable& tabelle = *m_Table.get();
    float breite = 0;
    for (int i = 0; i < tabelle.GetColumnCount(); ++i)
        breite += float(tabelle.GetColumn(UINT(i))->Width);
    // The limits 525 and 782 are the paper widths 555 and 812 less 15 on both sides. Column widths
    // of 800 in total give 472 and so the upright page. The factor 0.59 only matters for this
    // choice, since it cancels out in the scale: 525 usable points over 800 give 0.656, and a
    // column of width 100 gets about 66 points.
    const float w = breite * 0.59f;
    if (w <= 525)
    {
        Papierbreite = 555;
        Papierhoehe = 812;
        m_TabellenAnfang = 777;
    }
    else if (w <= 782)
    {
        Papierbreite = 812;
        Papierhoehe = 555;
        m_TabellenAnfang = 520;
    }
    else
    {
        Papierbreite = 1110;
        Papierhoehe = 812;
        m_TabellenAnfang = 777;
    }
    Zeilenhoehe = 8;
    Schriftgroesse = 8;
    LinkerRand = 15;
    RechterRand = Papierbreite - 15;
    // The columns always fill the usable width.
    m_Skala = w > 0 ? (RechterRand - LinkerRand) * 0.59f / w : 0;
    // These members outlive a print. Empty heights make PrintColumnHeads measure the titles again,
    // which a changed scale requires.
    m_Summen.clear();
    m_KopfHoehen.clear();
    // The marks stay the same on every page.
    m_FussnoteNummer.clear();
    m_FussnoteText.clear();
    CIMListCol spalte;
    spalte.SetDatabase(GetDatabase());
    std::vector<std::string> namen;
    for (int i = 0; i < tabelle.GetColumnCount(); ++i)
        namen.push_back(tabelle.GetColumn(UINT(i))->Field);
    // PrintColumnHeads looks up the marks by column index, so GetFootnotes has to give one entry
    // per name in the same order, with an empty number where a column has no note.
    for (auto& [nummer, text] : spalte.GetFootnotes(int(ID), namen))
    {
        m_FussnoteNummer.push_back(std::move(nummer));
        m_FussnoteText.push_back(std::move(text));
    }

    PdfPageHeader();
    PrintObertext();
    // A list without columns prints its heading and texts only.
    if (tabelle.GetColumnCount() > 0)
    {
        // In groups the heads are printed by PrintGroupedRows instead, once per object.
        if (!ObjekteZusammenfassen)
            PrintColumnHeads();
        if (ObjekteZusammenfassen)
            PrintGroupedRows();
        else
            PrintRows();
        PrintFootnotes();
    }
    PrintUntertext();
    // Puts the last footer at the height neueSeite uses, wherever the text ended.
    TextY = 45;
    PdfPageFooter("");
}

void CIMList::PdfPageHeader()
{
    PDFlib& p = *PdfObjekt;
    p.begin_page(Papierbreite, Papierhoehe);
    ++Seitenzaehler;
    TextX = LinkerRand;
    TextY = m_TabellenAnfang;
    // The lowest point starts again at the top; the old page's value would send the text after the
    // next box far down the new page.
    TiefstesY = TextY;

    p.setfont(FontFett, 14);
    // The title is cut 100 points before the right margin to leave room for the print date on the
    // same line.
    ClipText(Titel, LinkerRand, TextY, RechterRand - LinkerRand - 100, 14, "left", "");
    p.setfont(FontNormal, 8);
    CDatum heute;
    heute.Today();
    CZeit jetzt;
    jetzt.Now();
    p.fit_textline(::Format("Stand %s, %s", heute.StandardText().c_str(), jetzt.Str(0)), RechterRand, TextY,
                   "position {100 0}");
    nl(2);
    p.setfont(FontFett, 14);
    p.fit_textline(::Format("Objektübersicht zum Stichtag: %s", stichtagOderHeute().StandardText().c_str()),
                   LinkerRand, TextY, "position {0 0}");
    nl(2);
    p.setfont(FontNormal, 8);
}

// Leaves TextY at the top and the normal font at size 8, so a caller that was printing in another
// font must set it again.
void CIMList::neueSeite()
{
    TextY = 45;
    PdfPageFooter("");
    PdfPageHeader();
}

void CIMList::printTextBlock(const std::string& text)
{
    if (text.empty())
        return;
    PDFlib& p = *PdfObjekt;
    p.setfont(FontNormal, 10);
    // The box reaches from TextY down to 60, above the footer: at TextY 400 it is 340 high.
    // ShowBoxed returns what did not fit, and the loop carries that over to further pages.
    std::string rest = ShowBoxed(text, LinkerRand, TextY, RechterRand - LinkerRand, TextY - 60, "left", "");
    while (!rest.empty())
    {
        const std::string weiter = ohneZeilenanfang(rest);
        neueSeite();
        p.setfont(FontNormal, 10);
        rest = ShowBoxed(weiter, LinkerRand, TextY, RechterRand - LinkerRand, TextY - 60, "left", "");
        // A full page that takes nothing would never end.
        if (rest == weiter)
            break;
    }
    TextY = TiefstesY;
    nl(2);
    p.setfont(FontNormal, 8);
}

void CIMList::PrintColumnHeads()
{
    PDFlib& p = *PdfObjekt;
    CTable& tabelle = *m_Table.get();
    const int spalten = tabelle.GetColumnCount();
    if (ObjekteZusammenfassen)
    {
        // Fresh sums for each object, one per column. This also drops the sums of a group too
        // small to have had them printed.
        m_Summen.assign(size_t(spalten), CVal());
        // Units without an object get neither an address line nor column titles.
        if (m_GruppenObjekt.ID == 0)
            return;
        // The limit is higher than the 90 used after a row, because address, titles and the first
        // rows need more room.
        if (TextY < 120)
            neueSeite();
        else
            nl(2);
        p.setfont(FontFett, 12);
        // An empty postcode would leave two spaces, as in "Hauptstr. 1 in  Bonn"; they become one.
        const std::string kopf =
            ReplaceAll(::Format("%s in %s %s", m_GruppenObjekt.Strasse.c_str(), m_GruppenObjekt.Plz.c_str(),
                                m_GruppenObjekt.Ort.c_str()),
                       "  ", " ");
        nl(1);
        ClipText(kopf, LinkerRand, TextY, RechterRand - 200, 14, "left", "");
        nl(1);
    }
    float x = LinkerRand;
    p.setfont(FontFett, 8);
    // The titles break the same on every page and whatever their alignment: measured once.
    if (m_KopfHoehen.size() != size_t(spalten))
    {
        m_KopfHoehen.clear();
        for (int i = 0; i < spalten; ++i)
        {
            const CTableColumn& s = *tabelle.GetColumn(UINT(i));
            m_KopfHoehen.push_back(
                GetHeightWhenShowBoxed(s.Title, x, TextY, float(s.Width) * m_Skala - 2, "center"));
        }
    }
    float h = 0;
    for (float hoehe : m_KopfHoehen)
        h = std::max(h, hoehe);
    for (int i = 0; i < spalten; ++i)
    {
        const CTableColumn& s = *tabelle.GetColumn(UINT(i));
        const float breite = float(s.Width) * m_Skala;
        // The yes/no columns hold text cells but keep their catalogue format here.
        const int format = CIMSpaltenkatalog::IstJaNein(s.Field) ? 5 : s.Type;
        const char* modus = format == 0 || format == 2 ? "left" : "center";
        // With heights of 10 and 20, the shorter title starts 10 lower and both end 20 below
        // TextY.
        const float hh = m_KopfHoehen[size_t(i)];
        // All titles end on the same line.
        ShowBoxed(s.Title, x, TextY - (h - hh), breite - 2, modus, "");
        const std::string& nummer = m_FussnoteNummer[size_t(i)];
        if (!nummer.empty())
        {
            p.setfont(FontNormal, 5);
            // textx and texty are where the last text output ended, so the mark follows the
            // title's last character. Nothing may be printed between the title and this call.
            p.fit_textline(nummer + ")", float(p.get_value("textx", 0)), float(p.get_value("texty", 0)) + 3,
                           "position {0 0}");
            p.setfont(FontFett, 8);
            x += breite + 2;
        }
        else
            x += breite;
    }
    TextY = TiefstesY;
    nl(0.5f);
    PrintLine(2);
    nl(2);
    p.setfont(FontNormal, 8);
}

void CIMList::PrintLine(float width)
{
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(width);
    p.setcolor("stroke", "rgb", 0, 0, 0.6f, 0);
    p.setlinecap(1);
    p.moveto(LinkerRand, TextY);
    p.lineto(RechterRand, TextY);
    p.stroke();
    // Width and stroke colour go back to 1 and black, so later lines do not inherit the thick blue
    // one.
    p.setlinewidth(1);
    p.setcolor("stroke", "rgb", 0, 0, 0, 0);
}

void CIMList::printCells(const std::vector<std::string>& texte)
{
    CTable& tabelle = *m_Table.get();
    float x = LinkerRand;
    for (int i = 0; i < tabelle.GetColumnCount(); ++i)
    {
        // A missing text counts as empty, and x moves on regardless, so later cells stay under
        // their titles.
        printCell(i, x, size_t(i) < texte.size() ? texte[size_t(i)] : std::string());
        x += float(tabelle.GetColumn(UINT(i))->Width) * m_Skala;
    }
}

void CIMList::printCells(const CTableRow& zeile)
{
    CTable& tabelle = *m_Table.get();
    const std::string leer;
    // Most cells are shown as they stand; the others are formatted into this one.
    std::string anzeige;
    float x = LinkerRand;
    for (int i = 0; i < tabelle.GetColumnCount(); ++i)
    {
        const CVal* zelle = zeile.GetCell(UINT(i));
        // The buffer is reused for the next cell, so printCell has to be done with the text when
        // it returns.
        printCell(i, x, zelle ? zelle->DisplayText(anzeige) : leer);
        x += float(tabelle.GetColumn(UINT(i))->Width) * m_Skala;
    }
}

void CIMList::printCell(int i, float x, const std::string& text)
{
    if (text.empty())
        return;
    PDFlib& p = *PdfObjekt;
    const CTableColumn& s = *m_Table.get()->GetColumn(UINT(i));
    const float w = float(s.Width) * m_Skala;
    // For a column at x 100 with a width of 50, right-aligned text ends at 148, centred text has
    // its middle at 125, and left-aligned text is cut after 48 points.
    switch (ausrichtung(s))
    {
    case 1:
        p.fit_textline(text, x + w - 2, TextY, "position {100 0}");
        break;
    case 2:
        p.fit_textline(text, x + w / 2, TextY, "position {50 0}");
        break;
    default:
        // Cut at the column's edge.
        ClipText(text, x, TextY, w - 2, p.fontsize(), "left", "");
    }
}

void CIMList::printBand()
{
    PDFlib& p = *PdfObjekt;
    // The line width stays as the band has always left it for what follows on the page.
    p.setlinewidth(0.5f);
    p.setcolor("fill", "rgb", 220 / 255.0f, 219 / 255.0f, 222 / 255.0f, 0);
    // From 4 below the text line to 10 above it, with its half-point outline in the band's own
    // colour: that is a fill a quarter point wider on every side, and the stroke colour stays.
    p.rect(LinkerRand - 0.25f, TextY - 4.25f, RechterRand - LinkerRand + 0.5f, 14.5f);
    p.fill();
    // Text is painted in the fill colour, so without the return to black the row would be printed
    // in the band's grey.
    p.setcolor("fill", "rgb", 0, 0, 0, 0);
}

void CIMList::PrintRows()
{
    PDFlib& p = *PdfObjekt;
    CTable& tabelle = *m_Table.get();
    const int zeilen = tabelle.GetRowCount();
    p.setfont(FontNormal, 8);
    int band = 0;
    // The last row is held back and printed below in bold under a line. A list of one row
    // therefore skips the loop.
    for (int r = 0; r + 1 < zeilen; ++r)
    {
        // The band comes before the cells, as it would otherwise cover their text.
        if (band % 2 == 0)
            printBand();
        ++band;
        printCells(*tabelle.GetRow(UINT(r)));
        if (TextY < 90)
        {
            nl(1);
            PrintLine(2);
            nl(2);
            neueSeite();
            PrintColumnHeads();
            band = 0;
        }
        else
            nl(2);
    }
    // Without rows, zeilen - 1 would be -1 and turn into a huge index.
    if (zeilen == 0)
        return;
    // Takes back part of the step after the last row, so the line sits close beneath it.
    nl(-1);
    PrintLine(2);
    nl(1.5f);
    p.setfont(FontFett, 8);
    printCells(*tabelle.GetRow(UINT(zeilen - 1)));
    if (TextY < 90)
        neueSeite();
    else
        nl(2);
}

void CIMList::PrintGroupedRows()
{
    PDFlib& p = *PdfObjekt;
    CTable& tabelle = *m_Table.get();
    const int zeilen = tabelle.GetRowCount();
    m_GruppenEinheit.SetDatabase(GetDatabase());
    m_GruppenObjekt.SetDatabase(GetDatabase());
    m_GruppenObjekt.Blank();
    p.setfont(FontNormal, 8);
    int band = 0;
    int einheiten = 0;
    int objektVorher = 0;
    // A change of object starts a new group, so the rows must arrive sorted by object: A, A, B, A
    // would print A twice. The row's Tag is the unit's ID, from which the object is found. The
    // last row is left out and not printed here.
    for (int r = 0; r + 1 < zeilen; ++r)
    {
        const CTableRow& zeile = *tabelle.GetRow(UINT(r));
        m_GruppenEinheit.Seek(zeile.Tag);
        m_GruppenObjekt.Seek(m_GruppenEinheit.IDIMObjekt);
        const int objekt = int(m_GruppenObjekt.ID);
        if (objekt != objektVorher)
        {
            if (objektVorher)
            {
                nl(-1);
                PrintLine(2);
                nl(1.5f);
                // A single unit gets no sums, since they would only repeat its row.
                if (einheiten >= 2)
                    PrintGroupSums();
            }
            // The order matters: the heads read the object sought above and reset the sums, so the
            // previous group's sums must already be printed.
            PrintColumnHeads();
            einheiten = 0;
            band = 0;
            objektVorher = objekt;
        }
        if (band % 2 == 0)
            printBand();
        ++band;
        ++einheiten;
        // While the first rows belong to no object, no heads have been printed and the sums are
        // empty; the size check keeps the index in range.
        if (m_Summen.size() == size_t(tabelle.GetColumnCount()))
            for (int i = 0; i < tabelle.GetColumnCount(); ++i)
                if (tabelle.GetColumn(UINT(i))->Sum)
                    if (const CVal* zelle = zeile.GetCell(UINT(i)))
                        m_Summen[size_t(i)] + *zelle;
        printCells(zeile);
        if (TextY < 90)
        {
            // The group goes on without new heads. Calling PrintColumnHeads here would wipe the
            // sums gathered so far.
            neueSeite();
            band = 0;
        }
        else
            nl(2);
    }
    if (zeilen == 0)
        return;
    nl(-1);
    PrintLine(2);
    nl(1.5f);
    if (einheiten >= 2)
        PrintGroupSums();
    if (TextY < 90)
        neueSeite();
    else
        nl(2);
}

void CIMList::PrintGroupSums()
{
    if (m_Summen.empty())
        return;
    PdfObjekt->setfont(FontFett, 8);
    std::vector<std::string> texte;
    for (const CVal& summe : m_Summen)
        texte.push_back(summe.GetDisplayText());
    printCells(texte);
    if (TextY < 90)
        neueSeite();
    else
        nl(2);
    // Empty sums make a second call print nothing until PrintColumnHeads sets them up for the next
    // object.
    m_Summen.clear();
}

void CIMList::PrintFootnotes()
{
    PDFlib& p = *PdfObjekt;
    for (size_t i = 0; i < m_FussnoteNummer.size(); ++i)
    {
        const std::string& nummer = m_FussnoteNummer[i];
        if (nummer.empty())
            continue;
        p.setfont(FontNormal, 5);
        // The small mark is raised by 3 and the text starts 6 points further right, clear of it.
        // On a following page the text goes on without the mark.
        p.fit_textline(nummer + ")", LinkerRand, TextY + 3, "position {0 0}");
        p.setfont(FontNormal, 8);
        std::string rest =
            ShowBoxed(m_FussnoteText[i], LinkerRand + 6, TextY, RechterRand - LinkerRand, TextY - 60, "left", "");
        while (!rest.empty())
        {
            const std::string weiter = ohneZeilenanfang(rest);
            neueSeite();
            p.setfont(FontNormal, 8);
            rest = ShowBoxed(weiter, LinkerRand + 6, TextY, RechterRand - LinkerRand, TextY - 60, "left", "");
            if (rest == weiter)
                break;
        }
        TextY = TiefstesY;
        nl(2);
    }
}
