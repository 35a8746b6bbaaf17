/*
 * Fills one PDF page from top to bottom with the kitchen offer, its price split into net, VAT and
 * total, and two signature blocks. TextY is the shared pen height: a single line is drawn at it
 * without moving it, nl moves on to the next line, and a wrapped box hands its end back through
 * TiefstesY. The calls therefore have to stay in page order.
 */
#include "immoass/pdf/ABEinbaukueche.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

std::string AngebotObjektText(const CImmobilie& i)
{
    // Trimming keeps stray blanks away from the commas: "Ulm ", "Haus A" and " Weg 1" give "Ulm,
    // Haus A, Weg 1".
    const std::string ort = Trim(i.Ort), strasse = Trim(i.Strasse);
    std::string text = i.Ort.empty() ? std::string() : ort + ", ";
    text += i.Bezeichnung;
    if (!i.Strasse.empty())
        text += ", " + strasse;
    return text;
}

void CABEinbaukueche::Pdf()
{
    // Leaving before begin_page means that no empty page is opened and Seitenzaehler stays as it
    // was.
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;
    p.begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    LinkerRand = 60;
    RechterRand = Papierbreite - 60;
    Schriftgroesse = 12;
    Zeilenhoehe = 12;
    ++Seitenzaehler;
    TextY = 720;
    const float label = LinkerRand, wert = LinkerRand + 90, preis = LinkerRand + 100,
                betrag = LinkerRand + 270, waehrung = LinkerRand + 300, unterschrift = 230;
    auto links = [&](const std::string& text, float x) { p.fit_textline(text, x, TextY, "position {0 0}"); };
    auto rechts = [&](const std::string& text, float x) {
        p.fit_textline(text, x, TextY, "position {100 0}");
    };
    // TiefstesY starts at the current height, so the value read back belongs to this box and not
    // to an earlier block.
    auto box = [&](const std::string& text, float x, float breite) {
        TiefstesY = TextY;
        ShowBoxed(text, x, TextY, breite, "left", "");
        TextY = TiefstesY;
    };

    p.setfont(FontFett, Schriftgroesse + 4);
    links("Angebotsbestätigung Einbauküche", LinkerRand);
    nl(3.0f);

    // The address box ends at the right margin: long lines wrap instead of leaving the page.
    p.setfont(FontFett, Schriftgroesse);
    links("Auftraggeber:", label);
    p.setfont(FontNormal, Schriftgroesse);
    box(ReplaceAll(i.listErwerber(1), "<BR>", "\n"), wert, RechterRand - wert);
    nl(2.0f);

    p.setfont(FontFett, Schriftgroesse);
    links("Wohnung:", label);
    p.setfont(FontNormal, Schriftgroesse);
    links(i.Einheit, wert);
    nl(2.0f);

    p.setfont(FontFett, Schriftgroesse);
    links("Objekt:", label);
    p.setfont(FontNormal, Schriftgroesse);
    box(AngebotObjektText(i), wert, RechterRand - wert);
    nl(3.0f);

    box(i.AB_EinbaukuecheText1(), LinkerRand, RechterRand - LinkerRand);
    nl(3.0f);

    // The net price takes the VAT rate of the purchase year, as every other price line does.
    const CMoney brutto = i.GetKueche();
    // The kitchen price is gross, so the net is found by division: at a rate of 19, 11,900 gives
    // 10,000 net. The VAT is the remainder, 1,900, so both parts add up to the total.
    const CMoney netto(brutto.value / (1 + MwStProzent(i.Kauf.year) / 100));
    const CMoney mwst(brutto.value - netto.value);
    p.setfont(FontNormal, Schriftgroesse);
    links("Kaufpreis", preis);
    rechts(CMoney(netto).Str(-1, true), betrag);
    rechts("EUR", waehrung);
    nl(2.0f);
    links("MwSt.", preis);
    rechts(CMoney(mwst).Str(-1, true), betrag);
    rechts("EUR", waehrung);
    p.setlinewidth(1.0f);
    p.moveto(preis, TextY - 8);
    p.lineto(waehrung, TextY - 8);
    p.stroke();
    nl(2.0f);
    p.setfont(FontFett, Schriftgroesse);
    links("Gesamt", preis);
    rechts(CMoney(brutto).Str(-1, true), betrag);
    rechts("EUR", waehrung);
    nl(3.0f);

    p.setfont(FontNormal, Schriftgroesse);
    box(i.AB_EinbaukuecheText2(), LinkerRand, RechterRand - LinkerRand + 20);

    if (i.GetErwerberAnzahl() < 2)
        nl(3.0f);
    nl(8.0f);
    links("_______________________", LinkerRand);
    links("____________________________________________", unterschrift);
    nl(1.0f);
    links("Ort, Datum", LinkerRand);
    links("Unterschrift(en) Angebotsempfänger", unterschrift);

    // Both signature blocks share this page, so the gap is halved once the first block has come
    // down below 150, measured from the bottom edge.
    nl(TextY < 150 ? 4.0f : 8.0f);
    links("_______________________", LinkerRand);
    links("_________________________", unterschrift);
    nl(1.0f);
    links("Ort, Datum", LinkerRand);
    links("Unterschrift Vermittler", unterschrift);
    nl(2.0f);
    PdfPageFooter();
}
