/*
 * Loads the fact-sheet record of the property's company and object name and lays it out as page
 * header, three two-column blocks and a closing list of costs. One routine serves both printing
 * and page counting: a blind flag holds back the output while the same positions and page breaks
 * are worked out, so count and print agree. TextY is the shared cursor; it falls as the sheet
 * fills, and its distance to the bottom line decides when a new page begins.
 */
#include "immoass/property/ObjektsteckbriefPDF.h"

#include "immoass/property/Immobilie.h"
#include "immoass/property/Objektsteckbrief.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// y counts upwards from the bottom of the page, so printing starts here and each row subtracts a
// step.
constexpr float kErsteZeile = 735;
constexpr float kSchritt = 17;
// Nothing is printed below this line; what would pass it continues on the next page.
constexpr float kUntergrenze = 70;

std::string prozent(CMoney m)
{
    return std::string(m.Short(-1)) + " %";
}

// One printed row: label and value, or a share with its depreciation rate.
struct Zeile
{
    // A row with an empty afa prints just label and value; the depreciation column is filled in
    // the price block alone.
    std::string label, wert, afa;
};
} // namespace

int CObjektsteckbriefPDF::Seiten(CImmoassPDF& dokument)
{
    if (!dokument.Immobilie)
        return 0;
    // A separate page object does the measuring, so the cursor moves and margins of the blind run
    // are set on it; it needs the property before PageCount, which otherwise returns 0.
    CObjektsteckbriefPDF seite;
    seite.Immobilie = dokument.Immobilie;
    seite.Assign(&dokument);
    return seite.PageCount();
}

int CObjektsteckbriefPDF::PageCount()
{
    if (!Immobilie)
        return 0;
    CObjektsteckbrief s;
    // Get inserts a missing record, so even counting pages can write to the database.
    s.Get(Immobilie->IDCompany, Immobilie->Bezeichnung);
    // The blind run moves both positions, so they are put back afterwards. Margins, font size and
    // line height keep the values the sheet sets.
    const float tiefst = TiefstesY, y = TextY;
    const int seiten = blatt(s, true);
    TiefstesY = tiefst;
    TextY = y;
    return seiten;
}

void CObjektsteckbriefPDF::Pdf()
{
    if (!Immobilie)
        return;
    CObjektsteckbrief s;
    s.Get(Immobilie->IDCompany, Immobilie->Bezeichnung);
    blatt(s, false);
}

// Fonts are set in the blind run too, because the line spacing and the wrapping of the free texts
// depend on them. Any new output has to go through the helpers or test blind itself, or it would
// print while counting.
int CObjektsteckbriefPDF::blatt(CObjektsteckbrief& s, bool blind)
{
    PDFlib& p = *PdfObjekt;
    int seiten = 1;
    // The layout values and the cursor are set in both modes; opening the page and raising the
    // page counter belong to printing alone.
    auto beginnen = [&] {
        if (!blind)
            p.begin_page(Papierbreite, Papierhoehe);
        LinkerRand = 35;
        RechterRand = Papierbreite - 35;
        Schriftgroesse = 10;
        Zeilenhoehe = 12;
        if (!blind)
            ++Seitenzaehler;
        TextY = kErsteZeile;
    };
    auto weiter = [&] {
        if (!blind)
        {
            // The footer belongs to the page being left, so it comes before the next one begins.
            PdfPageFooter();
            beginnen();
            SeiteWeiter();
        }
        else
            beginnen();
        ++seiten;
    };
    // With rechts set, x is the right end of the text instead of its left end.
    auto text = [&](const std::string& t, float x, bool rechts = false) {
        if (!blind)
            p.fit_textline(t, x, TextY, rechts ? "position {100 0}" : "position {0 0}");
    };
    auto linie = [&] {
        if (blind)
            return;
        p.moveto(LinkerRand, TextY);
        p.lineto(RechterRand, TextY);
        p.stroke();
    };
    // A free text in the box of the full width; what does not fit above the bottom line goes on.
    auto freitext = [&](const std::string& t) {
        if (t.empty())
            return;
        p.setfont(FontNormal, Schriftgroesse);
        std::string rest = t;
        for (;;)
        {
            TiefstesY = TextY;
            // The box reaches down to the bottom line plus one line spacing: at y 735 with a
            // spacing of 10 it is 735 - 70 + 10 = 675 high.
            const float h = TextY - kUntergrenze + p.leading();
            std::string uebrig = ShowBoxed(rest, LinkerRand, TextY, RechterRand - LinkerRand, h, "left",
                                           blind ? "blind" : "");
            if (uebrig.empty())
                break;
            // A page that takes nothing would be followed by endless ones.
            if (uebrig == rest && TextY == kErsteZeile)
                break;
            rest = std::move(uebrig);
            weiter();
        }
        // Continues one step below the lowest point the text reached, on whichever page it ended.
        // An empty text returns earlier and takes no space.
        TextY = TiefstesY - kSchritt;
    };

    beginnen();
    // Needs the left margin from beginnen: with 35 the tabs lie at 185, 335 and 410.
    const float tab1 = LinkerRand + 150, tab2 = LinkerRand + 300, tab3 = LinkerRand + 375;

    p.setfont(FontNormal, Schriftgroesse + 14);
    text(s.Titel, LinkerRand);
    TextY -= 13;
    if (!blind)
        p.setlinewidth(1);
    linie();
    TextY -= 5 + 16;
    p.setfont(FontNormal, 16);
    text(s.Bezeichnung, LinkerRand);
    TextY -= 21;
    p.setfont(FontFett, 16);
    text(s.Name, LinkerRand);
    TextY -= 21;
    p.setfont(FontNormal, Schriftgroesse);
    text(std::string("Stand ") + s.Stand.Str(1), LinkerRand);
    // The header has now used 107 points, so the first block heading stands at 735 - 107 = 628.
    TextY -= 31;

    // Heading line with its further column headings, the rule and the first row's y; the rows
    // of the block stay with their heading.
    auto kopf = [&](const char* titel, size_t zeilen, const std::function<void()>& spalten) {
        // Five rows need 7 + 17 + 4 * 17 = 92, so the heading moves to a new page when y is below
        // 162. No rows count as one, which also keeps the unsigned subtraction from wrapping.
        const float zeilenHoehe = 7 + kSchritt + float(std::max<size_t>(zeilen, 1) - 1) * kSchritt;
        if (TextY - zeilenHoehe < kUntergrenze)
            weiter();
        p.setfont(FontFett, Schriftgroesse);
        text(titel, LinkerRand);
        if (spalten)
            spalten();
        TextY -= 7;
        linie();
        p.setfont(FontNormal, Schriftgroesse);
        TextY -= kSchritt;
    };
    auto block = [&](const char* titel, const std::function<void()>& spalten, const std::vector<Zeile>& links,
                     float linksWertX, bool linksRechtsbuendig, const std::vector<Zeile>& rechts,
                     float rechtsWertX, float afaX, const std::string& frei) {
        kopf(titel, std::max(links.size(), rechts.size()), spalten);
        // Both columns start at this y; the block goes on below the longer one.
        const float oben = TextY;
        for (const Zeile& z : links)
        {
            text(z.label, LinkerRand);
            text(z.wert, linksWertX, linksRechtsbuendig);
            TextY -= kSchritt;
        }
        const float linksUnten = TextY;
        TextY = oben;
        for (const Zeile& z : rechts)
        {
            text(z.label, tab2);
            text(z.wert, rechtsWertX, true);
            if (!z.afa.empty())
                text(z.afa, afaX, true);
            TextY -= kSchritt;
        }
        TextY = std::min(TextY, linksUnten);
        freitext(frei);
        // Pads short blocks to the height of five rows: with three rows, 2 * 17 = 34 are added.
        // The cast keeps the difference signed. A column must not exceed five rows, since a sixth
        // would make the padding negative and eat up the gap to the next block.
        TextY -= float(5 - int(std::max(links.size(), rechts.size()))) * kSchritt;
        TextY -= kSchritt;
    };

    std::vector<Zeile> links, rechts;
    auto wenn = [](std::vector<Zeile>& v, const std::string& label, const std::string& wert, bool bedingung,
                   const std::string& afa = "") {
        // The label and value are already built when the condition is tested; it just decides
        // whether the row is kept.
        if (bedingung)
            v.push_back({label, wert, afa});
    };

    for (const auto& [label, wert] : std::initializer_list<std::pair<const char*, const std::string*>>{
             {"Standort", &s.Standort},
             {"Straße", &s.Strasse},
             {"Objektart", &s.Objektart},
             {"Baujahr", &s.Baujahr},
             {"Bezugsfertigkeit", &s.Bezugsfertigkeit}})
        wenn(links, label, *wert, !wert->empty());
    wenn(rechts, "Gesamtvolumen", std::string(CMoney(s.Gesamtvolumen).Str(-1)) + " EUR",
         s.Gesamtvolumen.value != 0);
    wenn(rechts, "Gesamtwohnfläche", s.Gesamtwohnflaeche.ShortText() + " m²", s.Gesamtwohnflaeche.value != 0);
    wenn(rechts, "Anzahl WE", s.AnzahlWE, !s.AnzahlWE.empty());
    wenn(rechts, "Anzahl Garagen", s.AnzahlGaragen, !s.AnzahlGaragen.empty());
    wenn(rechts, "Anzahl Stellplätze", s.AnzahlStellplaetze, !s.AnzahlStellplaetze.empty());
    // Only the object data are left-aligned at the first tab.
    block("Objektdaten", nullptr, links, tab1, false, rechts, RechterRand, RechterRand, s.TextfeldObjekt);

    links.clear();
    rechts.clear();
    const std::pair<const char*, std::string> preise[] = {{"Erdgeschoss", s.GetKpErdgeschoss()},
                                                         {"Regelgeschoss", s.GetKpRegelgeschoss()},
                                                         {"Dachgeschoss", s.GetKpDachgeschoss()},
                                                         {"Garagen", s.GetKpGarage()},
                                                         {"Stellplätze", s.GetKpStellplatz()}};
    for (const auto& [label, wert] : preise)
        wenn(links, label, wert, !wert.empty());
    wenn(rechts, "Grundstück ca.", prozent(s.AnteilGrund), s.AnteilGrund.value != 0);
    // The share decides whether a row appears: a rate without a share prints nothing, a share
    // without a rate leaves the last column empty.
    const std::tuple<const char*, CMoney*, CMoney*> anteile[] = {
        {"Altbau ca.", &s.AnteilAltbau, &s.AfAAltbau},
        {"Neubau ca.", &s.AnteilNeubau, &s.AfANeubau},
        {"Sanierung ca.", &s.AnteilSanierung, &s.AfASanierung},
        {"Aussenanlagen ca.", &s.AnteilAussen, &s.AfAAussen}};
    for (const auto& [label, anteil, afa] : anteile)
        wenn(rechts, label, prozent(*anteil), anteil->value != 0, afa->value != 0 ? prozent(*afa) : "");
    // The headings use the same x positions as the values below them, 475 for the share and the
    // right margin for the rate, so both must be changed together.
    block(
        "Kaufpreise",
        [&] {
            text("Kaufpreisaufteilung", tab2);
            text("Anteil", tab3 + 65, true);
            text("AfA", RechterRand, true);
        },
        links, tab1 + 110, true, rechts, tab3 + 65, RechterRand, s.TextfeldKaufpreis);

    links.clear();
    rechts.clear();
    const std::string miete = s.GetMiete(), garage = s.GetMieteGarage(), stellplatz = s.GetMieteStellplatz();
    wenn(links, s.Miettext, miete, !miete.empty());
    wenn(rechts, "Miete / Garage", garage, !garage.empty());
    wenn(rechts, "Miete / Stellplatz", stellplatz, !stellplatz.empty());
    block("Mieterwartung", nullptr, links, tab1 + 110, true, rechts, RechterRand, RechterRand, s.TextfeldMiete);

    std::vector<Zeile> kosten;
    wenn(kosten, "Grunderwerbsteuer", s.Grunderwerbsteuer.ShortText() + " % vom Notariellen Kaufpreis",
         s.Grunderwerbsteuer.value != 0);
    wenn(kosten, "Notar und Gericht ca.", s.Notar.ShortText() + " % vom Notariellen Kaufpreis", s.Notar.value != 0);
    wenn(kosten, "Instandhaltungsrücklage", std::string(CMoney(s.Instandhaltung).Str(-1)) + " EUR mtl. / m²",
         s.Instandhaltung.value != 0);
    wenn(kosten, s.GetVerwaltungText(), s.Verwaltung, !s.Verwaltung.empty());
    wenn(kosten, s.GetVerwaltungTextSE(), s.VerwaltungSE, !s.VerwaltungSE.empty());
    wenn(kosten, s.GetVerwaltungTextSO(), s.VerwaltungSO, !s.VerwaltungSO.empty());
    wenn(kosten, s.MietpoolText, s.Mietpool, !s.Mietpool.empty());
    wenn(kosten, s.MietpoolDauerText, s.MietpoolDauer, !s.MietpoolDauer.empty());
    // Asks for room for one row only, because this list, unlike the blocks, may break between any
    // two rows.
    kopf("Nebenkosten", 1, nullptr);
    for (const Zeile& z : kosten)
    {
        if (TextY < kUntergrenze)
            weiter();
        text(z.label, LinkerRand);
        text(z.wert, tab1 + 80);
        TextY -= kSchritt;
    }
    freitext(s.TextfeldNebenkosten);
    // weiter prints a footer just for pages it leaves, so the last page gets its own here.
    if (!blind)
        PdfPageFooter();
    return seiten;
}
