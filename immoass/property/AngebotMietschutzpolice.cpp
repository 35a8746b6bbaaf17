/*
 * Prints the buyers' declaration on rent protection with tick boxes and signature lines. The page
 * is put together from the offer-page helpers: they open it, print the header and move TextY down
 * box by box. Whether a partner office can be loaded decides if the consent to passing on the data
 * is printed or its place is left as a gap. Nothing is printed without a property.
 */
#include "immoass/property/AngebotMietschutzpolice.h"

#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/Immobilie.h"
#include "family/kvimmoass/records/Adresse.h"

// Drawn with the current line width, so the caller sets that first. The outline starts on the
// text's baseline and leaves y alone, so the text boxed next stands beside it.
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
    const bool partner = i.AngebotMietschutzpolicePartnerbuero != 0 &&
                         buero.Seek(i.AngebotMietschutzpolicePartnerbuero) && buero.ID != 0;

    AngebotsseiteBeginnen(*this, 750);
    const float eingerueckt = LinkerRand + 40;
    auto box = [&](const std::string& text, float x, float breite) { AngebotBox(*this, text, x, breite); };

    AngebotKopf(*this, "Erklärung zur Absicherung als Vermieter", "Erwerber:");
    nl(2.0f);

    box("Der/die Erwerber der Wohnung wurden über Nutzen und Risiken als Vermieter informiert.", LinkerRand,
        RechterRand - LinkerRand);
    // Without a partner the page has less text, so the wider gaps here and further down spread it
    // out.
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
    // Kept before the box is printed, because the box moves TextY down to its last line.
    const float letzte = TextY;
    box("Der/die Unterzeichnende(n) wünschen zum jetzigen Zeitpunkt trotz eingehender Information über die "
        "Risiken KEINE Versicherung wie oben beschrieben.",
        eingerueckt, RechterRand - eingerueckt);

    // The signatures stand at one of two fixed heights instead of directly below the text: a last
    // tick box at 240 puts them at 160, one at 260 puts them at 200. TiefstesY is set as well so
    // that both agree on the new position.
    TextY = TiefstesY = letzte < 250 ? 160 : 200;
    AngebotUnterschriften(*this, "Unterschrift(en) Erwerber");
    PdfPageFooter();
}
