/*
 * Fills one PDF page with the buyers' declaration on landlord insurance: who and which flat, then
 * boxes to tick for wanting an offer or declining it, then the signatures. A configured partner
 * office adds a consent paragraph with its address, and the spacing is chosen to suit. TextY
 * carries the height from one block to the next, except for the signatures, which are set to a
 * fixed height.
 */
#include "immoass/pdf/AngebotMietschutzpolice.h"

#include "immoass/pdf/ABEinbaukueche.h"
#include "immoass/property/Immobilie.h"
#include "platform/kvimmoass/Adresse.h"

// Draws an empty square whose side is the font size, with its lower left corner at x on the
// current text line: at x 60, TextY 500 and size 12 it spans 60 to 72 and 500 to 512. TextY is
// left alone, so the text drawn next starts beside the square; drawing the text first would put
// the square at its end.
void CAngebotMietschutzpolice::kaestchen(float x)
{
    PDFlib& p = *PdfObjekt;
    p.moveto(x, TextY);
    p.lineto(x + Schriftgroesse, TextY);
    p.lineto(x + Schriftgroesse, TextY + Schriftgroesse);
    p.lineto(x, TextY + Schriftgroesse);
    p.lineto(x, TextY);
    p.stroke();
}

void CAngebotMietschutzpolice::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;

    // An ID without an address row counts as not configured.
    CAdresse buero;
    // An ID of 0 ends the test before the lookup. Seek also fills buero, which the consent
    // paragraph prints further down, so partner must be true before buero is used.
    const bool partner = i.AngebotMietschutzpolicePartnerbuero != 0 &&
                         buero.Seek(i.AngebotMietschutzpolicePartnerbuero) && buero.ID != 0;

    p.begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    LinkerRand = 60;
    RechterRand = Papierbreite - 60;
    Schriftgroesse = 12;
    Zeilenhoehe = 12;
    ++Seitenzaehler;
    TextY = 750;
    const float wert = LinkerRand + 90, eingerueckt = LinkerRand + 40, unterschrift = 230;
    auto links = [&](const std::string& text, float x) { p.fit_textline(text, x, TextY, "position {0 0}"); };
    auto box = [&](const std::string& text, float x, float breite) {
        TiefstesY = TextY;
        ShowBoxed(text, x, TextY, breite, "left", "");
        TextY = TiefstesY;
    };

    p.setfont(FontFett, Schriftgroesse + 4);
    links("Erklärung zur Absicherung als Vermieter", LinkerRand);
    nl(3.0f);

    // The address box ends at the right margin: long lines wrap instead of leaving the page.
    p.setfont(FontFett, Schriftgroesse);
    links("Erwerber:", LinkerRand);
    p.setfont(FontNormal, Schriftgroesse);
    box(ReplaceAll(i.listErwerber(1), "<BR>", "\n"), wert, RechterRand - wert);
    nl(2.0f);

    p.setfont(FontFett, Schriftgroesse);
    links("Wohnung:", LinkerRand);
    p.setfont(FontNormal, Schriftgroesse);
    links(i.Einheit, wert);
    nl(2.0f);

    p.setfont(FontFett, Schriftgroesse);
    links("Objekt:", LinkerRand);
    p.setfont(FontNormal, Schriftgroesse);
    box(AngebotObjektText(i), wert, RechterRand - wert);
    nl(2.0f);

    box("Der/die Erwerber der Wohnung wurden über Nutzen und Risiken als Vermieter informiert.", LinkerRand,
        RechterRand - LinkerRand);
    // Without the partner paragraph the page holds less text, so wider gaps here and in the else
    // branch below spread the rest out.
    nl(partner ? 2.0f : 6.0f);

    p.setlinewidth(1.0f);
    kaestchen(LinkerRand);
    box("Der/die Unterzeichnende(n) wünschen das Angebot einer Mietschutzpolice in Kombination mit einer "
        "Rechtsschutzversicherung für die oben benannte Wohnung.",
        eingerueckt, RechterRand - eingerueckt);
    nl(2.0f);

    kaestchen(eingerueckt);
    box("Die Informationsbroschüre hierzu wurde ausgehändigt.", LinkerRand + 90,
        RechterRand - (LinkerRand + 80));
    nl(2.0f);

    if (partner)
    {
        box("Der/die Unterzeichnende(n) sind einverstanden, dass zum Zweck der weiteren Beratung und zum "
            "Abschluss die Kontaktdaten (bspw. Adresse, Risikoort, Zielmiete)¹ an das Partnerbüro",
            eingerueckt, RechterRand - eingerueckt);
        nl(2.0f);
        AdrPDFOutput(buero, p, LinkerRand + 90, TextY, Zeilenhoehe);
        box("weitergeleitet und gespeichert werden. Bei der Verarbeitung der Daten wird die aktuell geltende "
            "Datenschutzgrundverordnung eingehalten.\n\n"
            "¹(Bei Nichtabschluss werden die Daten automatisch nach 90 Tagen wieder gelöscht.)",
            eingerueckt, RechterRand - eingerueckt);
        nl(2.0f);
    }
    else
        nl(6.0f);

    kaestchen(LinkerRand);
    // The height of the last tick box is kept here because the following box call moves TextY to
    // the end of its text.
    const float letzte = TextY;
    box("Der/die Unterzeichnende(n) wünschen zum jetzigen Zeitpunkt trotz eingehender Information über die "
        "Risiken KEINE Versicherung wie oben beschrieben.",
        eingerueckt, RechterRand - eingerueckt);

    // The signatures start at one of two fixed heights, however far the last statement wrapped: a
    // tick box at 240 puts them at 160, one at 250 or higher puts them at 200.
    TextY = TiefstesY = letzte < 250 ? 160 : 200;
    links("_______________________", LinkerRand);
    links("____________________________________________", unterschrift);
    nl(1.0f);
    links("Ort, Datum", LinkerRand);
    links("Unterschrift(en) Erwerber", unterschrift);

    // The lower start leaves less room above the footer, so the agent's block follows more closely
    // when TextY is already under 150.
    nl(TextY < 150 ? 4.0f : 8.0f);
    links("_______________________", LinkerRand);
    links("_________________________", unterschrift);
    nl(1.0f);
    links("Ort, Datum", LinkerRand);
    links("Unterschrift Vermittler", unterschrift);
    nl(2.0f);
    PdfPageFooter();
}
