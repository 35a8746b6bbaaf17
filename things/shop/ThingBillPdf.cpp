// The printout of a shop bill: the bill to the customer or the order to the supplier, on the
// firm's letter paper, with the terms of business as further pages.
#include "things/shop/ThingBill.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "family/kvimmoass/records/Geschaeftsbedingungen.h"

namespace
{
const char* const kProductUrl = "https://www.korvane.de";
// Lines end above this base line; below it stand the totals (their rule at 236).
constexpr float kLinesFloor = 250;

// Turns vertical tabs into line breaks. The text is taken by value, so the bill's own fields stay
// as they are.
std::string withLineBreaks(std::string block)
{
    Replace(block, "\x0b", "\r\n");
    return block;
}
} // namespace

// align picks the option by index, so it must be 0, 1 or 2: x is then the left end, the right end
// or the middle of the text.
void CThingBill::textLine(const std::string& text, float x, float y, int align)
{
    static const char* const options[] = {"position {0 0}", "position {100 0}", "position {50 0}"};
    if (!text.empty())
        PdfObjekt->fit_textline(text, x, y, options[align]);
}

void CThingBill::rule(float x1, float x2, float y, float width, bool blue)
{
    PdfObjekt->setlinewidth(width);
    PdfObjekt->setcolor("stroke", "rgb", 0, 0, blue ? 0.6f : 0, 0);
    PdfObjekt->moveto(x1, y);
    PdfObjekt->lineto(x2, y);
    PdfObjekt->stroke();
    // Back to black for both, so that whatever is drawn after a blue rule does not turn blue.
    PdfObjekt->setcolor("fill", "rgb", 0, 0, 0, 0);
    PdfObjekt->setcolor("stroke", "rgb", 0, 0, 0, 0);
}

// Needs m_Columns filled by Pdf. The rule runs from the first column's x to the last one's, which
// is the right margin, and the bold font stays set for whoever draws next.
void CThingBill::tableTitle()
{
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    for (const Column& c : m_Columns)
        textLine(c.title, c.x, TextY, c.align);
    if (!m_Columns.empty())
        rule(m_Columns.front().x, m_Columns.back().x, TextY - Zeilenhoehe / 4, 1.0f, false);
    nl(1.0f);
}

void CThingBill::pageBreak()
{
    // The lines go on on a new page (letter paper of the following pages) under the titles.
    PdfObjekt->end_page();
    PdfPageHeader();
    TextY = TiefstesY = 680;
    tableTitle();
}

// Prints from the top down, with TextY as the current base line, which shrinks towards the foot of
// the page. Columns are chosen first, since each page break repeats their titles; then come head,
// lines, totals and terms.
void CThingBill::Pdf()
{
    const float L = LinkerRand;
    const float R = RechterRand;
    CGlobal firma(0);
    firma.SetDatabase(CTabelle::GetDatabase());

    TextY = TiefstesY = 680;
    Briefpapier = true;
    prepareLetterPaper();
    Seitenzaehler = 0;
    Zeilenhoehe = 12;
    m_Columns.clear();
    if (IsOrder)
        m_Columns = {{L, "Artikelnr.", 0}, {L + 85, "Menge", 2}, {L + 111, "Bezeichnung", 0}, {R, " ", 1}};
    else
        m_Columns = {{L, "Position", 0}, {L + 60, "Menge", 2}, {L + 81, "Bezeichnung", 0}, {R, "Preis €", 1}};

    PdfPageHeader();
    // Set again so that the content starts at the same height whatever the page header did to
    // them.
    TextY = TiefstesY = 680;

    if (IsOrder)
    {
        PdfObjekt->setfont(FontFett, Schriftgroesse);
        textLine("Lieferanschrift:", L + 300, 705, 0);
        PdfObjekt->setfont(FontNormal, Schriftgroesse);
        ShowBoxed(withLineBreaks(LAnschrift), L + 300, 690, 300, "left", "");
    }
    else
    {
        PdfObjekt->setfont(FontFett, 8);
        textLine("Bearbeiter:", R - 130, 680, 0);
        PdfObjekt->setfont(FontNormal, 8);
        textLine(firma.GetText("THINGS Shop Bearbeiter"), R, 680, 1);
    }

    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    const std::string address = IsOrder ? firma.GetText("THINGS Shop Lieferantenanschrift") : Anschrift;
    ShowBoxed(withLineBreaks(address), L, 690, 300, "left", "");

    PdfObjekt->setfont(FontFett, 16);
    textLine(Format(IsOrder ? "Auftrag %s" : "Rechnung %s", BillNo.c_str()), L, 560, 0);
    if (IsOrder)
        textLine("Kundennr: " + firma.GetText("THINGS Shop Kundennummer"), L + 190, 560, 0);
    textLine(Format("%02d.%02d.%04d", Datum.day, Datum.month, Datum.year), R, 560, 1);

    TextY = 560;
    nl(1.0f);
    rule(L, R, TextY + 6, 2.0f, true);
    nl(1.0f);

    PdfObjekt->setfont(FontFett, Schriftgroesse);
    // ShowBoxed reports through TiefstesY how far down its text reached. It is set to the current
    // line before the call, and TextY goes on from it afterwards; the other boxes below work the
    // same way.
    TiefstesY = TextY;
    ShowBoxed(
        IsOrder ? "Bitte lieferen Sie zu Lasten unseres Kundenkontos Sie an die obige Lieferanschrift:"
                : "Wir lieferten Ihnen zu unseren beigefügten allgemeinen Geschäfts- und Lieferbedingungen:",
        L, TextY, R - L, "left", "");
    TextY = TiefstesY - 1.5f * Zeilenhoehe;
    if (!IntroText.empty() && Seitenzaehler < 2)
    {
        PdfObjekt->setfont(FontNormal, Schriftgroesse);
        TiefstesY = TextY;
        ShowBoxed(IntroText, L, TextY, R - L, "left", "");
        TextY = TiefstesY - 1.5f * Zeilenhoehe;
    }
    tableTitle();

    // Starts at zero for each printout; the loop fills it and PdfTotals prints from it, so the
    // totals have to come after the lines.
    m_Sum = 0;
    while (const int position = NextLine())
    {
        m_nPosition = position;
        // The supplier is not sent the shipping costs, known by having no thing and exactly this
        // name. Orders print no position numbers, so no gap shows.
        if (IsOrder && m_Pos.IDThing == 0 && m_Pos.Name == "Versandkosten")
            continue;
        const float nameX = IsOrder ? L + 116 : L + 81;
        PdfObjekt->setfont(IsOrder ? FontNormal : FontFett, Schriftgroesse);
        // Measured in the font the name is drawn in, bold on a bill and normal on an order, since
        // the font decides where it wraps.
        const float nameHeight = GetHeightWhenShowBoxed(m_Pos.Name, nameX, TextY, 300, "left");
        const float extra = nameHeight > PdfObjekt->leading() ? nameHeight - PdfObjekt->leading() : 0;
        // Keeps a wrapped name on one page. With a leading of 12, a name 36 high has 24 extra: at
        // TextY 280 that gives 280 - 12 - 24 = 244, below 250, so a new page starts, while a name
        // of one line would stay at 268.
        if (TextY - Zeilenhoehe - extra < kLinesFloor)
            pageBreak();
        // Needed after a page break too, which leaves the bold font of the titles set.
        PdfObjekt->setfont(FontNormal, Schriftgroesse);
        nl(1.0f);
        TiefstesY = TextY;
        if (IsOrder)
        {
            textLine(m_Pos.GetSupplierCodes(), L, TextY, 0);
            textLine(m_Pos.Menge.Short(), L + 85, TextY, 2);
            ShowBoxed(m_Pos.Name, nameX, TextY, 300, "left", "");
        }
        else
        {
            textLine(std::to_string(position), L + 19, TextY, 2);
            textLine(m_Pos.Menge.Short(), L + 59, TextY, 2);
            PdfObjekt->setfont(FontFett, Schriftgroesse);
            ShowBoxed(m_Pos.Name, nameX, TextY, 300, "left", "");
            PdfObjekt->setfont(FontNormal, Schriftgroesse);
            // The printed totals are summed from these line amounts and not asked of GetNet, so
            // they match what stands on the paper: 2 at 12.50 adds 25.00.
            m_LineTotal = m_Pos.Menge * m_Pos.Preis;
            textLine(m_LineTotal.Str(), R, TextY, 1);
            m_Sum += m_LineTotal;
        }
        // Takes the next line below the last row of a wrapped name.
        TextY = TiefstesY;
    }
    UntererRand += 20;
    PdfTotals();

    // PdfTotals has ended the last page of the bill, so the terms begin on a page of their own.
    // Assign comes before the letter paper setting, which is meant to hold for the terms alone.
    CGeschaeftsbedingungenPDF terms;
    terms.Assign(this);
    // A letter paper that could not be read was reported once, above; the terms print plain.
    terms.Briefpapier = !BriefpapierDatei.empty();
    terms.PdfGeschaeftsbedingungen();
}

// Draws the totals, the closing text and the foot on the page still open, and ends that page.
// Needs m_Sum and the fonts from Pdf.
void CThingBill::PdfTotals()
{
    const float L = LinkerRand;
    const float R = RechterRand;
    const float h = Zeilenhoehe;
    // A fixed place under the floor of 250 that the lines keep to, so the totals stand at the same
    // height on short and long bills.
    TextY = 230;
    rule(L, R, TextY + h - 6, 2.0f, true);
    TextY -= h;
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    if (!IsOrder)
    {
        textLine("Gesamt", R - 150, TextY, 0);
        textLine(m_Sum.Str(), R, TextY, 1);
        TextY -= h;
        const double rate = MwStProzent(Datum.year);
        // Worked out from the printed sum: 200.00 at 19 percent gives 38.00 and a total of 238.00.
        CMoney vat(m_Sum * rate / 100.0);
        textLine(Format("MwSt. %.0f%%", rate), R - 150, TextY, 0);
        textLine(vat.Str(), R, TextY, 1);
        TextY -= h;
        rule(R - 150, R, TextY + h - 6, 1.0f, false);
        TextY -= h;
        textLine("Gesamtbetrag", R - 150, TextY, 0);
        CMoney gross(m_Sum + vat);
        textLine(gross.Str(), R, TextY, 1);
    }
    TextY -= h;
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    // An order replaces any closing text the caller has set, and the member keeps this one
    // afterwards.
    if (IsOrder)
        ClosingText = "Wir bedanken uns im Voraus für eine reibungslose Auftragsabwicklung.";
    if (!ClosingText.empty())
    {
        TiefstesY = TextY;
        ShowBoxed(ClosingText, L, TextY, R - L, "left", "");
        TextY = TiefstesY;
    }
    TextY -= h;
    // The foot stands at 100 unless the closing text reaches too far down. If that text ends at
    // 100, TextY is 88 here and the foot moves to 76.
    if (TextY > 100)
        TextY = 100;
    else
        TextY -= 12;
    // Set before the link is added, so that no frame is drawn around it.
    PdfObjekt->set_border_style("solid", 0);
    // The clickable area begins left of both texts below and ends just past the right margin, so
    // it covers them together.
    PdfObjekt->add_weblink(R - 90, TextY - 5, R + 2, TextY + 12, kProductUrl);
    PdfObjekt->setfont(FontNormal, 8);
    textLine("gedruckt mit", R - 47, TextY, 1);
    PdfObjekt->setfont(FontProdukt, 8);
    textLine("korvane", R, TextY, 1);
    PdfObjekt->end_page();
}
