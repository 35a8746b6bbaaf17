#include "immoass/property/PDFBlock.h"

#include "immoass/property/ImmoassPDF.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace
{
// Bottom of the area the print block fills; below it the footer has its place.
constexpr float kFooterZone = 100;
// A text that needs more steps than it has characters can never be set; stop there.
constexpr int kMaxMeasureSteps = 100000;

// Most labels carry no mark at all; they are passed on as they are.
bool hatMarke(const std::string& text)
{
    // Two plain searches: a search for either of a set tests every character against the set.
    return text.find('&') != std::string::npos || text.find('<') != std::string::npos;
}

// The entities of the row layout in one pass. Two of them cannot overlap (each begins with the
// only '&' it holds), and no replacement forms a new one: the same as replacing one after the
// other.
std::string entitaeten(const std::string& text, bool quadrat)
{
    size_t pos = text.find('&');
    if (pos == std::string::npos)
        return text;
    std::string aus;
    aus.reserve(text.size());
    size_t von = 0;
    while (pos != std::string::npos)
    {
        const std::string_view rest(text.data() + pos, text.size() - pos);
        const char* ersatz = rest.starts_with("&#x25;") ? "%" : quadrat && rest.starts_with("&sup2;") ? "²" : nullptr;
        if (ersatz)
        {
            aus.append(text, von, pos - von);
            aus += ersatz;
            von = pos + 6;
        }
        pos = text.find('&', pos + 1);
    }
    aus.append(text, von, std::string::npos);
    return aus;
}

// The marks of the row layout: its entities ("&sup2;" only where `quadrat`), and bold marks
// dropped. The entities go first, as they always did.
std::string marken(std::string text, bool quadrat)
{
    if (!hatMarke(text))
        return text;
    text = entitaeten(text, quadrat);
    if (text.find('<') == std::string::npos)
        return text;
    text = ReplaceEachOnce(std::move(text), "<b>", "");
    return ReplaceEachOnce(std::move(text), "</b>", "");
}

std::string percentSquareBold(std::string text)
{
    return marken(std::move(text), true);
}

std::string percentBold(std::string text)
{
    return marken(std::move(text), false);
}

std::string breaks(std::string text)
{
    if (text.find('<') == std::string::npos)
        return text;
    text = ReplaceEachOnce(std::move(text), "<br>", "\n");
    return ReplaceEachOnce(std::move(text), "<BR>", "\n");
}

void regular(CImmoassPDF& d)
{
    d.PdfObjekt->setfont(d.FontNormal, d.Schriftgroesse);
}

void bold(CImmoassPDF& d)
{
    d.PdfObjekt->setfont(d.FontFett, d.Schriftgroesse);
}

void rule(CImmoassPDF& d, float x1, float x2, float y, float width)
{
    d.PdfObjekt->setlinewidth(width);
    d.PdfObjekt->moveto(x1, y);
    d.PdfObjekt->lineto(x2, y);
    d.PdfObjekt->stroke();
}
} // namespace

PDFRow::PDFRow()
{
    std::strcpy(Textausrichtung, "left");
}

PDFRow& PDFRow::operator=(const PDFRow& other)
{
    if (this == &other)
        return *this;
    PDFBlock* keep = Block;
    Typ = other.Typ;
    Anzeige = other.Anzeige;
    Wert = other.Wert;
    Text = other.Text;
    Zusatz = other.Zusatz;
    std::memcpy(Textausrichtung, other.Textausrichtung, sizeof Textausrichtung);
    Hoehe = other.Hoehe;
    Groesse = other.Groesse;
    Fett = other.Fett;
    Farbe = other.Farbe;
    Block = keep;
    return *this;
}

std::string PDFRow::AmountText() const
{
    if (Anzeige == PDFROW_SHOW_ZERO && Wert.value == 0)
        return "0,--";
    // Whole units take nothing but the value from the amount.
    CMoney betrag(Wert.value);
    return betrag.Str(0, false);
}

void PDFRow::SetPrintColorOn()
{
    if (Farbe == 0)
        return;
    float r = (Farbe & 0xFF) / 255.0f, g = ((Farbe >> 8) & 0xFF) / 255.0f,
          b = ((Farbe >> 16) & 0xFF) / 255.0f;
    Block->Dokument->PdfObjekt->setcolor("fill", "rgb", r, g, b, 0);
    Block->Dokument->PdfObjekt->setcolor("stroke", "rgb", r, g, b, 0);
}

void PDFRow::SetPrintColorOff()
{
    if (Farbe == 0)
        return;
    Block->Dokument->PdfObjekt->setcolor("fill", "rgb", 0, 0, 0, 0);
    Block->Dokument->PdfObjekt->setcolor("stroke", "rgb", 0, 0, 0, 0);
}

void PDFRow::PrintClipLine()
{
    if (Farbe == 0)
        return;
    CImmoassPDF& d = *Block->Dokument;
    float y = d.TextY + 3;
    rule(d, d.RechterRand + 6, d.RechterRand + 23, y, 0.5f);
    if (Block->ClipAnfangY == 0)
        Block->ClipAnfangY = y;
    Block->ClipEndeY = y;
}

void PDFRow::Print()
{
    CImmoassPDF& d = *Block->Dokument;
    PDFlib& p = *d.PdfObjekt;
    const float L = d.LinkerRand, R = d.RechterRand;
    if (Typ < PDFROW_LINE)
        d.nl(1.0f);
    const float y = d.TextY;
    auto amountAndUnit = [&](float amountX, float unitX) {
        p.fit_textline(AmountText(), amountX, y, kTextRechts);
        p.fit_textline(Block->Einheit, unitX, y, kTextRechts);
    };
    switch (Typ)
    {
    case PDFROW_TITLE:
        bold(d);
        p.show_xy(Text, d.TextX, y);
        if (d.SchmaleTitellinien)
            rule(d, L, static_cast<float>(p.get_value("textx", 0)), y - 3, 1.0f);
        else
            rule(d, L, L + 330, y - 3, 1.5f);
        regular(d);
        break;
    case PDFROW_TITLE_FULLLINE:
        bold(d);
        p.show_xy(Text, d.TextX, y);
        rule(d, L, R, y - 3, d.SchmaleTitellinien ? 0.5f : 1.5f);
        regular(d);
        break;
    case PDFROW_TEXT:
        p.setfont(Fett ? d.FontFett : d.FontNormal, Groesse > 0 ? Groesse : d.Schriftgroesse);
        d.ShowBoxed(Text, L, y, R - L, Textausrichtung, "");
        d.TextY = d.TiefstesY;
        regular(d);
        break;
    case PDFROW_BOLD_ROW:
    case PDFROW_BOLD:
        bold(d);
        p.fit_textline(Text, L, y, kTextLinks);
        amountAndUnit(R - 30, R);
        regular(d);
        break;
    case PDFROW_ROW:
        d.ShowBoxed(Text, L, y, R - L - 80, "left", "");
        SetPrintColorOn();
        amountAndUnit(R - 30, R);
        PrintClipLine();
        d.TextY = d.TiefstesY;
        SetPrintColorOff();
        break;
    case PDFROW_BOLD_WITH_TEXT:
        bold(d);
        p.show_xy(Text, L, y);
        p.setfont(d.FontNormal, d.Schriftgroesse - 2);
        p.show(Zusatz);
        bold(d);
        amountAndUnit(R - 30, R);
        regular(d);
        break;
    case PDFROW_ROW_WITH_TEXT:
        p.show_xy(Text, L, y);
        p.setfont(d.FontNormal, d.Schriftgroesse - 2);
        p.show(Zusatz);
        regular(d);
        SetPrintColorOn();
        amountAndUnit(R - 30, R);
        PrintClipLine();
        SetPrintColorOff();
        break;
    case PDFROW_TIGHT:
        p.show_xy(Text, L + 10, y);
        amountAndUnit(R - 110, R - 80);
        break;
    case PDFROW_LINE:
        rule(d, L, R, y - 3, 1.0f);
        break;
    case PDFROW_MONEY_LINE:
        rule(d, R - 110, R, y - 3, 1.0f);
        break;
    case PDFROW_MONEY_DOUBLE_LINE:
        rule(d, R - 110, R, y - 3, 1.0f);
        rule(d, R - 110, R, y - 5, 1.0f);
        break;
    case PDFROW_BLANK:
        d.nl(Hoehe);
        break;
    }
}

PDFBlock::PDFBlock(CImmoassPDF* doc) : Dokument(doc)
{
    // Room for a page block's rows, so adding them does not move the ones before again and again.
    Zeilen.reserve(32);
}

namespace
{
bool versteckt(const CMoney& amount, PDFROW_SHOW_TYPE show)
{
    return show == PDFROW_HIDE_ZERO && amount.value == 0;
}
} // namespace

// Rows are built where they stay: a row is large, and moving it in costs as much as filling it.
PDFRow& PDFBlock::neueZeile(PDFROW_TYPE typ)
{
    PDFRow& row = Zeilen.emplace_back();
    row.Typ = typ;
    row.Block = this;
    return row;
}

PDFRow* PDFBlock::geldZeile(PDFROW_TYPE typ, const CMoney& amount, PDFROW_SHOW_TYPE show)
{
    // A hidden row needs no text of its own.
    if (versteckt(amount, show))
        return nullptr;
    PDFRow& row = neueZeile(typ);
    row.Wert = amount;
    row.Anzeige = show;
    return &row;
}

float PDFBlock::AddRow(std::string label, CMoney amount, PDFROW_SHOW_TYPE show, unsigned long colour)
{
    PDFRow* row = geldZeile(PDFROW_ROW, amount, show);
    if (!row)
        return 0;
    row->Text = breaks(percentSquareBold(std::move(label)));
    row->Farbe = colour;
    return Dokument->Zeilenhoehe;
}

float PDFBlock::AddRow(std::string label, CMoney amount, std::string text, PDFROW_SHOW_TYPE show,
                       unsigned long colour)
{
    PDFRow* row = geldZeile(PDFROW_ROW_WITH_TEXT, amount, show);
    if (!row)
        return 0;
    row->Text = percentSquareBold(std::move(label));
    row->Zusatz = percentBold(std::move(text));
    row->Farbe = colour;
    return Dokument->Zeilenhoehe;
}

float PDFBlock::AddBoldRow(std::string label, CMoney amount, std::string text, PDFROW_SHOW_TYPE show)
{
    PDFRow* row = geldZeile(text.empty() ? PDFROW_BOLD : PDFROW_BOLD_WITH_TEXT, amount, show);
    if (!row)
        return 0;
    row->Text = percentSquareBold(std::move(label));
    row->Zusatz = percentBold(std::move(text));
    return Dokument->Zeilenhoehe;
}

float PDFBlock::AddTightRow(std::string label, CMoney amount, PDFROW_SHOW_TYPE show)
{
    PDFRow* row = geldZeile(PDFROW_TIGHT, amount, show);
    if (!row)
        return 0;
    row->Text = std::move(label);
    return Dokument->Zeilenhoehe;
}

void PDFBlock::AddRow(std::string text, bool bold, float size, const char* alignment)
{
    text = percentSquareBold(std::move(text));
    text = ReplaceEachOnce(std::move(text), "\n", "");
    PDFRow& row = neueZeile(PDFROW_TEXT);
    row.Text = breaks(std::move(text));
    row.Fett = bold;
    row.Groesse = size;
    std::strncpy(row.Textausrichtung, alignment ? alignment : "left", sizeof row.Textausrichtung - 1);
    row.Textausrichtung[sizeof row.Textausrichtung - 1] = '\0';
}

void PDFBlock::AddTitle(std::string text, PDFROW_TYPE kind)
{
    text = percentSquareBold(std::move(text));
    neueZeile(kind).Text = std::move(text);
}

void PDFBlock::AddLine()
{
    neueZeile(PDFROW_LINE);
}

void PDFBlock::AddMoneyLine()
{
    neueZeile(PDFROW_MONEY_LINE);
}

void PDFBlock::AddMoneyDoubleLine()
{
    neueZeile(PDFROW_MONEY_DOUBLE_LINE);
}

void PDFBlock::AddBlankRow(float lines)
{
    neueZeile(PDFROW_BLANK).Hoehe = lines;
}

// Extra height of a wrapped row: set blind into boxes one font size taller each time until
// nothing is left over. The result depends on the text, its font, size and line spacing, the
// width and the alignment only, so a text measured for these before is not set again: not for
// the row, nor for the same label on the page object's next page.
float PDFBlock::wrappedExtra(const PDFRow& row)
{
    CImmoassPDF& d = *Dokument;
    const float s = row.Groesse > 0 ? row.Groesse : d.Schriftgroesse;
    const float breite = d.RechterRand - d.LinkerRand;
    const char* mode = row.Typ == PDFROW_ROW ? "left" : row.Textausrichtung;
    d.PdfObjekt->setfont(d.FontNormal, s);
    const CImmoassPDF::Zeilensatz satz{s, breite, d.PdfObjekt->leading(), d.FontNormal, mode};
    if (const float* frueher = d.GemesseneZeile(row.Text, satz))
        return *frueher;
    float box = s;
    for (int step = 0; step < kMaxMeasureSteps; ++step, box += s)
        if (d.PdfObjekt->show_boxed(row.Text, d.LinkerRand, 500, breite, box, mode, "blind") == 0)
            break;
    const float extra = box - s;
    d.ZeileGemessen(row.Text, satz, extra);
    return extra;
}

float PDFBlock::Height()
{
    if (HoehenFunktion)
        return HoehenFunktion(this);
    if (DruckFunktion)
        return Hoehe;
    const float lh = Dokument->Zeilenhoehe;
    float sum = 0;
    bool measured = false;
    for (const auto& row : Zeilen)
    {
        switch (row.Typ)
        {
        case PDFROW_LINE:
        case PDFROW_MONEY_LINE:
        case PDFROW_MONEY_DOUBLE_LINE:
            break;
        case PDFROW_BLANK:
            sum += lh * row.Hoehe;
            break;
        case PDFROW_TEXT:
        case PDFROW_ROW:
            sum += lh + wrappedExtra(row);
            measured = true;
            break;
        default:
            sum += lh;
            break;
        }
    }
    if (measured)
        regular(*Dokument);
    return sum;
}

void PDFBlock::Print()
{
    drucken(Height());
}

bool PDFBlock::misstZeilen() const
{
    if (HoehenFunktion || DruckFunktion)
        return false;
    for (const auto& row : Zeilen)
        if (row.Typ == PDFROW_TEXT || row.Typ == PDFROW_ROW)
            return true;
    return false;
}

void PDFBlock::drucken(float h)
{
    float above = 0, below = 0;
    switch (Ausrichtung)
    {
    case PDFBLOCK_TOP:
        below = Gesamthoehe - h;
        break;
    case PDFBLOCK_CENTER:
        above = below = (Gesamthoehe - h) / 2;
        break;
    case PDFBLOCK_BOTTOM:
        above = Gesamthoehe - h;
        break;
    }
    Dokument->TextY -= above;
    if (DruckFunktion)
        DruckFunktion(this);
    else
        for (auto& row : Zeilen)
            row.Print();
    Dokument->TextY -= below;
}

void PDFPrintBlock::AddBlock(PDFBlock& block, PDFBLOCK_ORIENTATION orientation)
{
    block.Ausrichtung = orientation;
    Bloecke.push_back(block);
}

void PDFPrintBlock::AddBlock(PDFBlock&& block, PDFBLOCK_ORIENTATION orientation)
{
    // A page has a few blocks: room for them at once.
    if (Bloecke.capacity() == 0)
        Bloecke.reserve(4);
    block.Ausrichtung = orientation;
    Bloecke.push_back(std::move(block));
    const PDFBlock& kopie = Bloecke.back();
    block.Dokument = kopie.Dokument;
    block.Einheit = kopie.Einheit;
    block.Ausrichtung = kopie.Ausrichtung;
    block.Hoehe = kopie.Hoehe;
    block.DruckFunktion = kopie.DruckFunktion;
    block.HoehenFunktion = kopie.HoehenFunktion;
    block.Gesamthoehe = kopie.Gesamthoehe;
}

void PDFPrintBlock::Print()
{
    if (Bloecke.empty())
        return;
    CImmoassPDF& d = *Bloecke.front().Dokument;
    const float available = d.TextY - kFooterZone;
    // Each block's height for the current line height: measured once for it, not again for its
    // share of the page and its print.
    std::vector<float> hoehen(Bloecke.size());
    auto total = [&] {
        float s = 0;
        for (size_t k = 0; k < Bloecke.size(); ++k)
            s += hoehen[k] = Bloecke[k].Height();
        return s;
    };
    float sum = total();
    // Shrink the line height while that helps: it stops when the blocks do not get smaller
    // (heights that do not depend on it) and never goes below half its first value.
    const float floor = d.Zeilenhoehe / 2;
    while (available > 0 && sum > available && d.Zeilenhoehe - 0.5f >= floor)
    {
        d.Zeilenhoehe -= 0.5f;
        float smaller = total();
        bool helped = smaller < sum;
        sum = smaller;
        if (!helped)
            break;
    }
    const bool stretch = available > 0 && sum <= available;
    for (size_t k = 0; k < Bloecke.size(); ++k)
    {
        // Blocks that cannot fit keep their own height, so nothing is drawn upwards; with no
        // height at all the free space is shared evenly.
        PDFBlock& b = Bloecke[k];
        if (!stretch)
            b.Gesamthoehe = hoehen[k];
        else if (sum > 0)
            b.Gesamthoehe = hoehen[k] / sum * available;
        else
            b.Gesamthoehe = available / static_cast<float>(Bloecke.size());
    }
    for (size_t k = 0; k < Bloecke.size(); ++k)
    {
        PDFBlock& b = Bloecke[k];
        // A height function is asked again at the print, as ever: it may read the page as the
        // blocks above left it.
        if (b.HoehenFunktion)
        {
            b.Print();
            continue;
        }
        // Measuring leaves the regular font set, and the rows print from there.
        if (b.misstZeilen())
            regular(*b.Dokument);
        b.drucken(hoehen[k]);
    }
}
