/*
 * Prints a one-page consent form for one or two buyers. The first buyer's data are written with
 * labels in a loop, followed by the signature lines and the broker's section; the second buyer's
 * data are added last, beside the first. Since the output follows TextY, the second column has to
 * go back to the saved start height and repeat the spacing of the first.
 */
#include "immoass/property/Einverstaendnis.h"

#include "core/Escape.h"
#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/Immobilie.h"

std::string OrtZeile(const std::string& plz, const std::string& ort)
{
    // An empty post code leaves " Ort" with a leading blank, which is trimmed; with both parts
    // empty the result is empty.
    return TrimLeft(plz + " " + ort);
}

namespace
{
const char* const kEinwilligung =
    "Mit der Verarbeitung und Nutzung meiner/unserer vorstehend gelieferten personenbezogenen Daten bin "
    "ich/sind wir einverstanden.\n"
    "\n"
    "Ich/Wir willige/n ein, dass diese Ausfertigung zum Zweck einer Darlehensanfrage an Kreditinstitute "
    "weitergegeben wird, damit diese die Anfrage prüfen und gegebenenfalls ein Finanzierungsangebot "
    "unterbreiten.\n"
    "\n"
    "Die Kreditinstitute dürfen den Vermittler unterrichten, soweit dies für die Beratung und Betreuung "
    "erforderlich ist.\n"
    "\n"
    "Insoweit entbinde/n ich/wir diese Kreditinstitute vom Bankgeheimnis.\n"
    "Diese Einwilligung kann ich/können wir jederzeit mit Wirkung für die Zukunft streichen oder "
    "widerrufen.\n"
    "\n"
    "Ich/Wir erkläre/n, dass ich/wir wirtschaftlich Berechtigte/r des Darlehens bin/sind.";

struct Kaeuferdaten
{
    std::string name, strasse, ort, geburtsdatum, staatsang;
};

// A missing buyer gives empty strings, so the labels and rules of the form are still printed
// without values.
Kaeuferdaten daten(CErwerber* e)
{
    if (!e)
        return {};
    return {e->Person.GetAnredeName(0), e->Adresse.Strasse, OrtZeile(e->Adresse.Plz, e->Adresse.Ort),
            e->Person.Geburtsdatum.Str(1), e->Person.Staatsang};
}
} // namespace

void CEinverstaendnis::Pdf()
{
    // Without a property neither buyer is looked up, and the form comes out without personal data.
    CErwerber* e1 = Immobilie ? Immobilie->GetErwerber(0) : nullptr;
    CErwerber* e2 = Immobilie ? Immobilie->GetErwerber(1) : nullptr;
    const Kaeuferdaten k1 = daten(e1), k2 = daten(e2);
    PDFlib& p = *PdfObjekt;

    AngebotsseiteBeginnen(*this, 700);
    const float spalte1 = LinkerRand + 120, spalte2 = LinkerRand + 280;
    auto text = [&](const std::string& t, float x) { AngebotText(*this, t, x); };
    auto box = [&](const std::string& t) { AngebotBox(*this, t, LinkerRand, RechterRand - LinkerRand); };
    // The rule lies 4 units below the current baseline, so it underlines the line without touching
    // its letters.
    auto linie = [&] {
        p.moveto(LinkerRand, TextY - 4);
        p.lineto(RechterRand, TextY - 4);
        p.stroke();
    };
    // Leaves the normal font set, which the second line of the address relies on.
    auto zeile = [&](const char* label, const std::string& wert) {
        p.setfont(FontFett, Schriftgroesse);
        text(label, LinkerRand);
        p.setfont(FontNormal, Schriftgroesse);
        text(wert, spalte1);
    };

    p.setfont(FontFett, Schriftgroesse + 4);
    text("Einverständniserklärung", LinkerRand);
    nl(3.0f);
    p.setfont(FontNormal, Schriftgroesse + 4);
    box("Einholung eines Finanzierungsangebotes und Datenübermittlung");
    nl(3.0f);
    p.setfont(FontNormal, Schriftgroesse);
    box(kEinwilligung);
    nl(3.0f);

    // Each row: label and value, the lines below it, the rule, and the room to the next row.
    const float y0 = TextY;
    // The entries refer to the strings in k1 and do not copy them, so k1 must outlive the loop.
    const struct
    {
        const char* label;
        const std::string& wert;
        const std::string* zweiteZeile;
        float bisRegel, danach;
    } zeilen[] = {{"Name", k1.name, nullptr, 1, 2},
                  {"Anschrift", k1.strasse, &k1.ort, 1, 2},
                  {"Geburtsdatum", k1.geburtsdatum, nullptr, 1, 2},
                  {"Staatsangehörigkeit", k1.staatsang, nullptr, 5, 1.2f}};
    // The rows advance by 3, 4, 3 and 6.2 lines: the address has one line more, and the
    // nationality takes 1 + 4 + 1.2. Changing a spacing here means changing the second buyer's
    // column too.
    for (const auto& z : zeilen)
    {
        zeile(z.label, z.wert);
        nl(1.0f);
        if (z.zweiteZeile)
        {
            text(*z.zweiteZeile, spalte1);
            nl(1.0f);
        }
        // One line has been advanced already, so only the remainder is added. For the nationality
        // this leaves four empty lines above the rule, room for the signatures captioned below it.
        if (z.bisRegel > 1)
            nl(z.bisRegel - 1);
        linie();
        nl(z.danach);
    }

    p.setfont(FontNormal, Schriftgroesse - 2);
    text("Datum, Unterschrift Antragsteller", LinkerRand);
    text("Datum, Unterschrift Mitantragsteller", spalte2);
    nl(2.0f);
    // A thicker rule sets off the broker's section; the width then returns to 1 for the later
    // rules.
    p.setlinewidth(2.0f);
    linie();
    p.setlinewidth(1.0f);
    nl(1.2f);
    p.setfont(FontFett, Schriftgroesse - 2);
    text("Nur vom Vermittler auszufüllen", LinkerRand);
    nl(1.0f);
    p.setfont(FontNormal, Schriftgroesse - 2);
    box("Legitimation des Antragstellers/Mitantragstellers wurde geprüft\n"
        "Die Unterschrifte(n) wurde(n) in meiner Gegenwart vollzogen\n"
        "Die Genehmigung nach § 34c GewO liegt vor");
    // Leaves room for the broker's signature above the rule.
    nl(4.0f);
    linie();
    nl(1.2f);
    text("Datum, Unterschrift Vermittler", LinkerRand);

    // Steps of 3, 1, 3 and 3 lines put each value level with its label on the left, and the final
    // 6.2 brings the sum to the same 16.2 lines as the first column. The town takes the extra line
    // after the street.
    if (e2)
    {
        TextY = y0;
        p.setfont(FontNormal, Schriftgroesse);
        text(k2.name, spalte2);
        nl(3.0f);
        text(k2.strasse, spalte2);
        nl(1.0f);
        text(k2.ort, spalte2);
        nl(3.0f);
        text(k2.geburtsdatum, spalte2);
        nl(3.0f);
        text(k2.staatsang, spalte2);
        nl(6.2f);
        p.setfont(FontNormal, Schriftgroesse - 2);
    }
    PdfPageFooter();
}
