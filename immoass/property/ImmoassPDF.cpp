/*
 * Prints the frame shared by the proposal's pages: header, title, object lines, background,
 * footer, and the money rows and marks between them. Assign binds a page to its document; then the
 * header begins the PDF page and leaves TextY below the heading, the page prints downwards from
 * there, and the footer ends the page. The heading data is shared by pointer, and the background
 * image handle is kept on the document. KopfEndeY repeats the header's vertical steps without
 * printing, so a change of spacing in printTitle or printObjectLines has to be made there too.
 */
#include "immoass/property/ImmoassPDF.h"
#include "core/Escape.h"
#include "immoass/property/GespeichertesBild.h"
#include "immoass/property/ImmoTabelle.h"
#include "family/kvimmoass/records/Adresse.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace
{
const char* const kProductPage = "https://www.korvane.de/Baufinanzierungssoftware.php";
// Both proposal headers and the measuring in KopfEndeY start from this y, counted from the bottom
// of the page; on a height of 842 it lies 87 points below the top edge.
const float kKopfY = 755;

// The CMoney holds an area here, not an amount.
std::string quadratmeter(CMoney m)
{
    return std::string(m.Str(2, false)) + " m²";
}

// The area line's value: the living area and the part the owner uses himself.
std::string flaechenText(const ProposalHeading& k)
{
    // Areas of 120 and 40 give "120 m², davon 40 m² selbstgenutzt", with each number as Str(2,
    // false) writes it; a zero own part drops the whole second half.
    std::string flaeche = quadratmeter(k.Wohnflaeche);
    if (k.FlaecheSelbstgenutzt.value != 0)
        flaeche += ", davon " + quadratmeter(k.FlaecheSelbstgenutzt) + " selbstgenutzt";
    return flaeche;
}

// The format must hold exactly two %f, width first. A full page of 595 by 842 gives 58 characters
// with the longest format used here; snprintf would cut anything beyond 95.
std::string boxOptions(const char* format, float w, float h)
{
    char options[96];
    std::snprintf(options, sizeof options, format, w, h);
    return options;
}
} // namespace

// These constants can be used from other source files only because the header declares them
// extern; a const at namespace scope is otherwise local to its file.
const std::string kTextLinks = "position {0 0}";
const std::string kTextRechts = "position {100 0}";

std::string ReplaceEachOnce(std::string text, const std::string& from, const std::string& to)
{
    Replace(text, from, to);
    return text;
}

// The paper is A4 in points. RechterRand is an x coordinate, not a margin width: 520 leaves 75
// points to the paper's edge.
CImmoassPDF::CImmoassPDF()
{
    Papierbreite = 595;
    Papierhoehe = 842;
    RechterRand = 520;
}

// Defined here and not in the header because destroying the ImmoTabellen vector needs the complete
// CImmoTabelle, which the header only forward declares.
CImmoassPDF::~CImmoassPDF() = default;

// Copy assignment is deleted, so the fields are taken over one by one, and a new field that copied
// pages need must be added by hand. Owned page objects, their slots and the measured rows stay
// with their own object. Objektkopf is shared, so the copy sees the same page counters.
void CImmoassPDF::ZustandUebernehmen(const CImmoassPDF& other)
{
    CPDF::operator=(other);
    Hintergrundbild = other.Hintergrundbild;
    DeckblattHintergrundbild = other.DeckblattHintergrundbild;
    Programmverzeichnis = other.Programmverzeichnis;
    Seitencodes = other.Seitencodes;
    Immobilie = other.Immobilie;
    SteuerJahrVon = other.SteuerJahrVon;
    SteuerJahrBis = other.SteuerJahrBis;
    Gesamttabelle = other.Gesamttabelle;
    TextGesamttabelle = other.TextGesamttabelle;
    SchmaleTitellinien = other.SchmaleTitellinien;
    KopfbildID = other.KopfbildID;
    // A plain pointer without ownership: the document must outlive the copy.
    Dokument = other.Dokument;
    HintergrundbildHandle = other.HintergrundbildHandle;
    Objektkopf = other.Objektkopf;
    GesamtTabFarbSpalten = other.GesamtTabFarbSpalten;
    open = other.open;
    Ausgabedatei = other.Ausgabedatei;
}

void CImmoassPDF::AddGesamtTabFarbSpalte(std::string spalte, unsigned long farbe)
{
    // GesamtTabFarbe answers 0 for "no entry", so a stored 0 could not be told apart and would
    // hide a later entry with the same title.
    if (farbe == 0)
        return;
    GesamtTabFarbSpalten.push_back({std::move(spalte), farbe});
}

unsigned long CImmoassPDF::GesamtTabFarbe(const std::string& spalte) const
{
    // Entries are appended and searched from the front, so adding a title a second time leaves its
    // first colour in force.
    for (const CGesamtTabFarbSpalte& f : GesamtTabFarbSpalten)
        if (f.Spalte == spalte)
            return f.Farbe;
    return 0;
}

namespace
{
// The square of the form helpers: side s, lower left at (x, y).
void quadrat(PDFlib& p, float x, float y, float s)
{
    // Builds only the path; the caller decides whether it is stroked or filled as well.
    p.moveto(x, y);
    p.lineto(x + s, y);
    p.lineto(x + s, y + s);
    p.lineto(x, y + s);
    p.lineto(x, y);
}
} // namespace

void CImmoassPDF::Auswahltext(std::string text, float x, float y)
{
    quadrat(*PdfObjekt, x, y, Schriftgroesse);
    PdfObjekt->stroke();
    // The width shrinks as x grows, so the box ends at RechterRand: at x = 70 the text starts at
    // 90 and is 430 wide.
    ShowBoxed(text, x + 20, y, RechterRand - (x + 20), "left", "");
}

void CImmoassPDF::Punkttext(std::string text, float x, float y)
{
    // PDFlib takes colour parts from 0 to 1, hence the division by 255.
    PdfObjekt->setcolor("fillstroke", "rgb", 5 / 255.0f, 83 / 255.0f, 141 / 255.0f, 0);
    quadrat(*PdfObjekt, x, y, Schriftgroesse);
    PdfObjekt->fill_stroke();
    // The colour stays set in the kit, so without going back to black the text and later lines
    // would be blue too.
    PdfObjekt->setcolor("fillstroke", "rgb", 0, 0, 0, 0);
    ShowBoxed(text, x + 20, y, RechterRand - (x + 20), "left", "");
}

// The document must not be null. Picture paths and title style are copied as they are now, so
// later changes on the document do not reach this page through them; Objektkopf is shared and does
// show later changes.
void CImmoassPDF::Assign(CImmoassPDF* doc)
{
    Dokument = doc;
    CPDF::Assign(doc);
    Briefpapier = doc->Briefpapier;
    SchmaleTitellinien = doc->SchmaleTitellinien;
    Hintergrundbild = doc->Hintergrundbild;
    DeckblattHintergrundbild = doc->DeckblattHintergrundbild;
    Objektkopf = doc->Objektkopf;
}

void CImmoassPDF::PrintSeitenzahl()
{
    // A counter still at 0 suppresses the line, as does a missing heading or the switch being off.
    const ProposalHeading* k = Objektkopf.get();
    if (!k || !k->SeitenzahlenDrucken || !k->Seite || !k->Seitenanzahl)
        return;
    // Every footer prints it: put together without a format parse.
    char seite[12], anzahl[12];
    // Twelve characters hold any 32-bit int with its sign. to_chars writes no terminating zero, so
    // the length comes from the returned end pointer.
    const std::string_view s(seite, size_t(std::to_chars(seite, seite + sizeof seite, k->Seite).ptr - seite));
    const std::string_view a(anzahl, size_t(std::to_chars(anzahl, anzahl + sizeof anzahl, k->Seitenanzahl).ptr - anzahl));
    std::string text;
    // 6 and 5 are the lengths of "Seite " and " von "; page 3 of 12 needs 6 + 1 + 5 + 2 = 14
    // characters.
    text.reserve(6 + s.size() + 5 + a.size());
    text.append("Seite ").append(s).append(" von ").append(a);
    PdfObjekt->fit_textline(text, LinkerRand, TextY, kTextLinks);
}

void CImmoassPDF::PrintDeckblattHintergrundbild()
{
    // An object without a bound document uses its own picture path.
    const CImmoassPDF* doc = Dokument ? Dokument : this;
    int image = PdfObjekt->load_image("jpeg", doc->DeckblattHintergrundbild, "");
    if (image < 0)
        return;
    // The picture keeps its proportions and is centred in the page, so it may leave strips free on
    // two sides.
    PdfObjekt->fit_image(image, 0, 0,
                         boxOptions("boxsize {%f %f} position 50 fitmethod meet", Papierbreite, Papierhoehe));
    PdfObjekt->close_image(image);
}

void CImmoassPDF::PrintHintergrundbild(bool deckblatt)
{
    if (!Dokument)
        return;
    // A cover without a picture of its own falls through to the ordinary background.
    if (deckblatt && !Dokument->DeckblattHintergrundbild.empty())
    {
        PrintDeckblattHintergrundbild();
        return;
    }
    if (Dokument->Hintergrundbild.empty())
        return;
    // Loaded once per document; a failed load is tried again on the next page.
    if (Dokument->HintergrundbildHandle < 0)
        Dokument->HintergrundbildHandle = PdfObjekt->load_image("jpeg", Dokument->Hintergrundbild, "");
    if (Dokument->HintergrundbildHandle >= 0)
        PdfObjekt->fit_image(
            Dokument->HintergrundbildHandle, 0, 0,
            boxOptions("boxsize {%f %f} position 50 fitmethod meet", Papierbreite, Papierhoehe));
}

void CImmoassPDF::printTitle()
{
    const std::string title = Objektkopf ? Objektkopf->Finanzierungsvorschlag : std::string();
    PdfObjekt->setfont(FontFett, Schriftgroesse + 2);
    PdfObjekt->show_xy(title, TextX, TextY);
    if (SchmaleTitellinien)
    {
        PdfObjekt->setlinewidth(1.0f);
        PdfObjekt->moveto(TextX, TextY - 4);
        // After show_xy, textx is the x where the title ended, so this rule is exactly as long as
        // the title; other text set in between would change it.
        PdfObjekt->lineto(static_cast<float>(PdfObjekt->get_value("textx", 0)), TextY - 4);
    }
    else
    {
        PdfObjekt->setlinewidth(1.5f);
        PdfObjekt->moveto(TextX, TextY - 4);
        PdfObjekt->lineto(TextX + 210, TextY - 4);
    }
    PdfObjekt->stroke();
    nl(2.0f);
}

const std::string& CImmoassPDF::erwerberText(const ProposalHeading& k)
{
    // The cached line holds as long as the heading's text is unchanged. The returned reference
    // refers to the member, so a call with another text changes what it shows.
    if (m_ErwerberGesetzt && m_ErwerberQuelle == k.Erwerber)
        return m_ErwerberZeile;
    // "Herrn A<BR>Frau B" becomes "Herr A" and "Frau B" on two lines.
    std::string erwerber = ReplaceEachOnce(k.Erwerber, "Herrn", "Herr");
    erwerber = ReplaceEachOnce(erwerber, "<BR>", "\n");
    erwerber = ReplaceEachOnce(erwerber, "&#x25;", "%");
    m_ErwerberZeile = ReplaceEachOnce(erwerber, "&sup2;", "²");
    m_ErwerberQuelle = k.Erwerber;
    m_ErwerberGesetzt = true;
    return m_ErwerberZeile;
}

float CImmoassPDF::KopfEndeY()
{
    if (!Objektkopf || !PdfObjekt)
        return ErsteZeile;
    // The picture header lays out the same lines beside its picture; without its picture row it
    // falls back to the standard header.
    const bool bild = KopfbildID && GespeichertesJpeg(unsigned(KopfbildID)).has_value();
    // The steps of the header, the boxed texts measured blind.
    const ProposalHeading& k = *Objektkopf;
    // Fixed values instead of Zeilenhoehe and Schriftgroesse, because those receive the header's
    // values only when a header is printed.
    const float zeile = kKopfZeilenhoehe, schrift = 10;
    const float x = TextX + (bild ? 105 : 140), breit = RechterRand - x;
    // Beside the picture the text stops at 520 - 185 = 335, five points before the 180 wide
    // picture box that starts at 340.
    const float schmal = bild ? RechterRand - 185 - x : breit;
    const float altY = TiefstesY;
    float y = kKopfY;
    // ShowBoxed reports the lowest y it reached in TiefstesY, so that member serves as the running
    // position here and gets its old value back at the end.
    auto blind = [&](const std::string& text, float width) {
        TiefstesY = y;
        ShowBoxed(text, x, y, width, "left", "blind");
        y = TiefstesY;
    };
    // The steps for title, buyers and object come to 2 + 1.5 + 1.5 = 5 lines of 14, taking y from
    // 755 to 685 before any drop from boxed texts; the land area and the parking line each take 21
    // more.
    y -= 2.0f * zeile;
    PdfObjekt->setfont(FontFett, schrift);
    blind(erwerberText(k), breit);
    y -= 1.5f * zeile;
    if (bild)
        blind(k.Bezeichnung + ", " + k.Einheit, schmal);
    if (!k.Zusatztext.empty())
    {
        y -= 0.8f * zeile;
        PdfObjekt->setfont(FontNormal, schrift - 2);
        blind(k.Zusatztext, schmal);
        PdfObjekt->setfont(FontFett, schrift);
    }
    y -= 1.5f * zeile;
    if (bild)
        blind(flaechenText(k), schmal);
    if (k.Grundflaeche.value != 0)
        y -= 1.5f * zeile;
    if (k.AnzahlGarage + k.AnzahlStellplatz > 0)
        y -= 1.5f * zeile;
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    TiefstesY = altY;
    return y;
}

void CImmoassPDF::labelLine(const std::string& label, const std::string& value, float spalte)
{
    PdfObjekt->fit_textline(label, TextX, TextY, "position {0 0}");
    PdfObjekt->fit_textline(value, TextX + spalte, TextY, "position {0 0}");
}

// `neben` is the x at which the narrow texts end, not a width; 0 means that there is no picture
// and the object and area lines are set unwrapped.
void CImmoassPDF::printObjectLines(float spalte, float neben)
{
    const ProposalHeading& k = *Objektkopf;
    const float x = TextX + spalte;
    const float breit = RechterRand - x;
    const float schmal = neben > 0 ? neben - x : breit;
    // TextY is moved to the lowest line of the box, so the next step starts below wrapped text.
    auto boxed = [&](const std::string& text, float width) {
        TiefstesY = TextY;
        ShowBoxed(text, x, TextY, width, "left", "");
        TextY = TiefstesY;
    };

    const std::string& erwerber = erwerberText(k);
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    PdfObjekt->fit_textline("Erwerber:", TextX, TextY, "position {0 0}");
    boxed(erwerber, breit);
    nl(1.5f);

    std::string objekt = k.Bezeichnung + ", " + k.Einheit;
    PdfObjekt->fit_textline("Objekt:", TextX, TextY, "position {0 0}");
    if (neben > 0)
        boxed(objekt, schmal);
    else
        PdfObjekt->fit_textline(objekt, x, TextY, "position {0 0}");

    if (!k.Zusatztext.empty())
    {
        nl(0.8f);
        PdfObjekt->setfont(FontNormal, Schriftgroesse - 2);
        boxed(k.Zusatztext, schmal);
        // The area lines below are bold again at the base size.
        PdfObjekt->setfont(FontFett, Schriftgroesse);
    }

    nl(1.5f);
    const std::string flaeche = flaechenText(k);
    PdfObjekt->fit_textline(k.WohnflaecheTxt + ":", TextX, TextY, "position {0 0}");
    if (neben > 0)
        boxed(flaeche, schmal);
    else
        PdfObjekt->fit_textline(flaeche, x, TextY, "position {0 0}");

    // Each optional line makes its own step down first, so a missing one leaves no gap.
    if (k.Grundflaeche.value != 0)
    {
        nl(1.5f);
        labelLine("Grundfläche:", quadratmeter(k.Grundflaeche), spalte);
    }
    if (k.AnzahlGarage + k.AnzahlStellplatz > 0)
    {
        nl(1.5f);
        labelLine("Garagen / Stellplätze:", k.TextGaragenStellplaetze, spalte);
    }
}

void CImmoassPDF::PdfPageHeader()
{
    if (KopfbildID)
    {
        PdfPageHeaderPicture();
        return;
    }
    // A document without a property (a loan's plan printed on its own) keeps the library's
    // plain page and layout.
    if (!Objektkopf)
    {
        CPDF::PdfPageHeader();
        PrintHintergrundbild(false);
        return;
    }
    // Set before anything is printed, as nl and the title take their measures from these two.
    Zeilenhoehe = 14;
    Schriftgroesse = 10;
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    // Drawn right after the page is begun, so that title and text lie on top of the picture.
    PrintHintergrundbild(false);
    ++Seitenzaehler;
    TextY = TiefstesY = kKopfY;
    printTitle();
    printObjectLines(140, 0);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CImmoassPDF::PdfPageHeaderPicture()
{
    const std::optional<std::string> jpeg = GespeichertesJpeg(unsigned(KopfbildID));
    if (!jpeg)
    {
        // Cleared before the call, or the two headers would call each other without end. It stays
        // 0, so later pages of this object go straight to the standard header.
        KopfbildID = 0;
        PdfPageHeader();
        return;
    }

    // The picture box is 180 by 135 and starts at x = 340.
    float breite = 180, hoehe = breite * 6 / 8, x = RechterRand - breite;
    Zeilenhoehe = 14;
    Schriftgroesse = 10;
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    ++Seitenzaehler;
    TextY = TiefstesY = kKopfY;

    int image = -1;
    // A stored but empty picture keeps the narrow text layout and merely loads nothing.
    if (!jpeg->empty())
    {
        // The virtual file lets load_image read from memory. PDFlib does not copy the data without
        // an option for it, so `jpeg` must live until delete_pvf.
        PdfObjekt->create_pvf("vfile.JPG", jpeg->data(), jpeg->size(), "");
        image = PdfObjekt->load_image("jpeg", "vfile.JPG", "");
    }
    if (image >= 0)
    {
        float w = static_cast<float>(PdfObjekt->get_value("imagewidth", image));
        float h = static_cast<float>(PdfObjekt->get_value("imageheight", image));
        // A picture smaller in both directions is not enlarged: 120 by 80 gets a box of 120 by 90
        // at x = 400. One of 100 by 200 keeps the large box and is scaled down into it.
        if (w < breite && h < hoehe)
        {
            breite = w;
            hoehe = breite * 6 / 8;
            x = RechterRand - breite;
        }
        // The box is placed by its lower left corner: 755 - 135 + 12 = 632, so its top is at 767,
        // level with the title line.
        PdfObjekt->fit_image(image, x, TextY - hoehe + 12,
                             boxOptions("boxsize {%f %f} position 100 fitmethod meet", breite, hoehe));
        PdfObjekt->close_image(image);
        nl(2.0f);
    }
    if (!jpeg->empty())
        PdfObjekt->delete_pvf("vfile.JPG");
    // Undoes the step made after the picture, so the text starts at the top beside it.
    TextY = TiefstesY = kKopfY;

    if (Objektkopf)
    {
        printTitle();
        printObjectLines(105, RechterRand - 185);
    }
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CImmoassPDF::AdrPDFOutput(CAdresse& adr, PDFlib& p, float x, float& y, float step)
{
    const std::string strasse = adr.GetStrasse();
    const std::string zeilen[] = {adr.GetAnrede(0), adr.GetName(), adr.FirmenName2,
                                  adr.GetZHd(),     strasse,       adr.GetLandPlzOrt()};
    // Six lines plus the empty one after the street.
    int frei = 7;
    for (const std::string& zeile : zeilen)
    {
        if (zeile.empty())
            continue;
        p.fit_textline(zeile, x, y, "position {0 0}");
        // The street is followed by an empty line before the town.
        int slots = &zeile == &zeilen[4] ? 2 : 1;
        y -= slots * step;
        frei -= slots;
    }
    // Makes up for the lines left out: without second company and attention lines, five slots are
    // used and two are added here.
    y -= frei * step;
}

void CImmoassPDF::PdfPageFooter()
{
    // The footer normally sits at y = 50; a page already printed down to there gets it one line
    // below its last text.
    if (TextY > 50)
        TextY = 50;
    else
        nl(1.0f);
    PdfObjekt->setfont(FontNormal, 8);
    PrintSeitenzahl();
    // A border of width 0 keeps the link from being framed.
    PdfObjekt->set_border_style("solid", 0);
    PdfObjekt->add_weblink(RechterRand - 90, TextY - 5, RechterRand + 2, TextY + 12, kProductPage);
    // Ends 47 points before the right edge, leaving room for the product name set after it in its
    // own font.
    PdfObjekt->fit_textline("gedruckt mit", RechterRand - 47, TextY, kTextRechts);
    PdfObjekt->setfont(FontProdukt, 8);
    PdfObjekt->fit_textline("korvane", RechterRand, TextY, kTextRechts);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    PdfObjekt->end_page();
}

void CImmoassPDF::LineMoney()
{
    PdfObjekt->setlinewidth(1.0f);
    PdfObjekt->moveto(RechterRand - 110, TextY - 3);
    PdfObjekt->lineto(RechterRand, TextY - 3);
    PdfObjekt->stroke();
}

void CImmoassPDF::LineDoubleMoney()
{
    // Also sets the line width that the second rule, two points lower, is drawn with.
    LineMoney();
    PdfObjekt->moveto(RechterRand - 110, TextY - 5);
    PdfObjekt->lineto(RechterRand, TextY - 5);
    PdfObjekt->stroke();
}

float CImmoassPDF::RowMoney(std::string label, const char* money, const char* unit, float /*unused*/)
{
    // The step comes first, so the returned y is that of the row itself.
    float y = nl(1.0f);
    label = ReplaceEachOnce(label, "&#x25;", "%");
    // Bold marks are removed, not carried out: the label is set in the current font.
    label = ReplaceEachOnce(label, "<b>", "");
    label = ReplaceEachOnce(label, "</b>", "");
    PdfObjekt->fit_textline(label, LinkerRand, TextY, "position {0 0}");
    PdfObjekt->fit_textline(money ? money : "", RechterRand - 30, TextY, kTextRechts);
    PdfObjekt->fit_textline(unit ? unit : "", RechterRand, TextY, kTextRechts);
    return y;
}
