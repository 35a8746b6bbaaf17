/*
 * Prints the data sheet for notarising the purchase contract: buyers, object, price breakdown and
 * a closing block with signature lines. The helpers links and rechts draw at the shared TextY
 * without moving it, and nl steps it down, so a second column is made by saving TextY, jumping
 * back to it and drawing again. Pdf opens the page through the PdfPageHeader of this class and
 * ends with PdfPageFooter. AlteKaufvertragsdatenVerwenden decides whether the closing block is a
 * blank to fill in or takes its text from the property.
 */
#include "immoass/property/Kaufvertragsdaten.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <string>

namespace
{
std::string striche(int n)
{
    return std::string(size_t(n), '_');
}

std::string quadratmeter(CMoney m)
{
    return std::string(m.Str(-1, false)) + " m²";
}

// The buyer's ten values in the order of the labels.
struct Erwerberwerte
{
    std::string werte[10];
};

Erwerberwerte werteVon(CErwerber& e)
{
    // The index is the row: this order has to match kLabels and kSchritte, because the rows are
    // printed by index alone.
    Erwerberwerte w;
    w.werte[0] = e.Person.GetAnredeName(0);
    w.werte[1] = e.Person.Geburtsname;
    w.werte[2] = e.Person.Geburtsdatum.Str(1);
    w.werte[3] = e.Person.Geburtsort;
    w.werte[4] = e.Person.Beruf;
    w.werte[5] = e.Adresse.Strasse;
    // TrimLeft removes the joining space when the postcode is empty.
    w.werte[6] = TrimLeft(e.Adresse.Plz + " " + e.Adresse.Ort);
    w.werte[7] = e.Adresse.GetTelefon();
    w.werte[8] = e.Adresse.GetTelefax();
    w.werte[9] = e.Person.GetMobiltelefon();
    return w;
}

const char* const kLabels[10] = {"Name",    "Geburtsname", "Geburtsdatum", "Geburtsort", "Beruf",
                                 "Strasse", "PLZ Ort",     "Telefon",      "Telefax",    "Mobiltelefon"};
// The step after each row, in lines; none after the last.
const float kSchritte[10] = {1.5f, 1, 1, 1.5f, 1.5f, 1, 1.5f, 1, 1, 0};
} // namespace

void CKaufvertragsdaten::links(const std::string& text, float x)
{
    PdfObjekt->fit_textline(text, x, TextY, "position {0 0}");
}

void CKaufvertragsdaten::rechts(const std::string& text, float x)
{
    PdfObjekt->fit_textline(text, x, TextY, "position {100 0}");
}

void CKaufvertragsdaten::regel()
{
    // The rule lies 4 points below the baseline and leaves TextY alone, so more text can still be
    // put on the same line.
    PdfObjekt->setlinewidth(1.0f);
    PdfObjekt->moveto(LinkerRand, TextY - 4);
    PdfObjekt->lineto(RechterRand, TextY - 4);
    PdfObjekt->stroke();
}

void CKaufvertragsdaten::unterschriften(const char* text)
{
    // Starts at the height the caller has set and leaves TextY one line lower, on the captions.
    links(striche(23), LinkerRand);
    links(striche(47), 230);
    nl(1.0f);
    links("Ort, Datum", LinkerRand);
    links(text, 230);
}

void CKaufvertragsdaten::PdfPageHeader()
{
    // The heading is spaced with a row height of 14; Pdf lowers it to 12 for the body, which works
    // only after this call.
    Zeilenhoehe = 14;
    Schriftgroesse = 10;
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    ++Seitenzaehler;
    TextY = TiefstesY = 755;
    CDatum notar = Immobilie ? Immobilie->Notar : CDatum();
    // PDFlib does not carry a font over to a new page, so it has to be set after begin_page and
    // before the first text.
    PdfObjekt->setfont(FontFett, Schriftgroesse + 2);
    PdfObjekt->show_xy(Format("Kaufvertragsdaten zur Protokollierung am %s ", notar.Str(1)), TextX, 755);
    PdfObjekt->setlinewidth(1.0f);
    nl(2.0f);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CKaufvertragsdaten::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    SparkontoRechnen();
    RechterRand = 490;
    PdfPageHeader();
    Zeilenhoehe = Schriftgroesse + 2;
    const float L = LinkerRand, R = RechterRand;
    const float x1 = L, x2 = L + 120, x3 = L + 280;
    const float fs = Schriftgroesse;
    auto fett = [&] { PdfObjekt->setfont(FontFett, fs); };
    auto normal = [&] { PdfObjekt->setfont(FontNormal, fs); };
    // Sets both fonts itself, so a size or weight left by earlier output, such as the smaller
    // Zusatztext, does not reach the row.
    auto zeile = [&](const char* label, const std::string& wert) {
        fett();
        links(label, x1);
        normal();
        links(wert, x2);
    };

    // Buyers; a record without any prints the headings and labels alone.
    CErwerber* erster = i.GetErwerber(0);
    CErwerber* zweiter = i.GetErwerber(1);
    // Kept so that a second buyer can be printed beside the first from the same height.
    const float oben = TextY;
    fett();
    links("Erwerber", x1);
    if (zweiter)
        links(Format("(Anteil %s %%)", erster ? CMoney(erster->Anteil).Short(-1, false) : ""), x2);
    regel();
    nl(1.5f);
    const Erwerberwerte eins = erster ? werteVon(*erster) : Erwerberwerte();
    for (int n = 0; n < 10; ++n)
    {
        zeile(kLabels[n], eins.werte[n]);
        nl(kSchritte[n]);
    }
    const float unten = TextY;
    if (zweiter)
    {
        // Goes back up for the second column, which has no row labels of its own. The same step
        // after the heading and the same kSchritte, 11 lines in all, keep each value level with
        // its label.
        TextY = oben;
        fett();
        links(Format("Miterwerber (Anteil %s %%)", CMoney(zweiter->Anteil).Short(-1, false)), x3);
        nl(1.5f);
        normal();
        const Erwerberwerte zwei = werteVon(*zweiter);
        for (int n = 0; n < 10; ++n)
        {
            links(zwei.werte[n], x3);
            nl(kSchritte[n]);
        }
        TextY = unten;
    }

    // Object.
    nl(3.0f);
    fett();
    links("Objekt", x1);
    regel();
    nl(1.5f);
    zeile("Bezeichnung", i.Bezeichnung);
    if (!i.Zusatztext.empty())
    {
        nl(0.8f);
        PdfObjekt->setfont(FontNormal, fs - 2);
        links(i.Zusatztext, x2);
    }
    nl(1.0f);
    zeile("Einheit", i.Einheit);
    nl(1.0f);
    zeile("Garagen / Stellplätze", i.TextGaragenStellplaetze());
    nl(1.0f);
    zeile("Strasse", i.Strasse);
    nl(1.0f);
    zeile("PLZ Ort", Format("%s %s", i.Plz.c_str(), i.Ort.c_str()));
    nl(1.5f);
    // The areas are printed to the right of the land register rows, from this height down. Their
    // two steps and the nl(3.0f) after them end 5 lines below it, which is 2 lines under
    // Flurstück.
    const float grundbuch = TextY;
    zeile("Grundbuch von", i.Grundbuch);
    nl(1.0f);
    zeile("Blatt", i.Blatt);
    nl(1.0f);
    zeile("Flur", i.Flur);
    nl(1.0f);
    zeile("Flurstück", i.Flurstueck);
    TextY = grundbuch;
    auto flaeche = [&](const char* label, const std::string& wert) {
        fett();
        links(label, x3 - 30);
        normal();
        rechts(wert, R);
    };
    flaeche("Wohnfläche", quadratmeter(i.Wohnflaeche));
    nl(1.0f);
    flaeche("Nutzfläche", quadratmeter(i.Nutzflaeche));
    nl(1.0f);
    flaeche("Miteigentumsanteil", i.Miteigentumsanteil);
    nl(3.0f);

    // Purchase price.
    const CMoney kueche = i.GetKueche(), moebel = i.GetMoebel();
    // The total is summed here and not from the printed rows, so a new price part has to go into
    // this sum and into the teil calls below.
    const CMoney gesamt(i.KpGrund.value + i.KpAussenanlagen.value + i.KpAltbau.value +
                        i.KaufpreisGarage().value + i.KpNeubau.value + i.KpNeubauGewerbe.value +
                        i.KaufpreisStellplatz().value + i.Sanierung.value + i.Denkmal.value +
                        i.KpErhaltungsaufwand.value + kueche.value + moebel.value);
    fett();
    links("Kaufpreisermittlung", x1);
    regel();
    nl(0.5f);
    normal();
    // Steps down before printing, so parts that are left out take no space and TextY stays on the
    // last printed row, where regel then draws the line beneath it.
    auto teil = [&](const std::string& label, CMoney betrag, bool zeigen) {
        if (!zeigen)
            return;
        nl(1.0f);
        links(label, x1);
        rechts(betrag.Str(-1, false), R);
    };
    teil("Grundstück", i.KpGrund, i.KpGrund.value != 0);
    teil("Aussenanlagen", i.KpAussenanlagen, i.KpAussenanlagen.value != 0);
    teil("Altbau", i.KpAltbau, i.KpAltbau.value != 0);
    teil("Neubau", i.KpNeubau, i.KpNeubau.value != 0);
    teil("gewerblicher Neubau", i.KpNeubauGewerbe, i.KpNeubauGewerbe.value != 0);
    teil("Sanierungskosten", i.Sanierung, i.Sanierung.value != 0);
    teil("Sanierungskosten (Denkmalschutz)", i.Denkmal, i.Denkmal.value != 0);
    teil("Erhaltungsaufwand", i.KpErhaltungsaufwand, i.KpErhaltungsaufwand.value != 0);
    teil(i.TextGaragen(), i.KaufpreisGarage(), i.KaufpreisGarage().value != 0);
    teil(i.TextStellplaetze(), i.KaufpreisStellplatz(), i.KaufpreisStellplatz().value != 0);
    teil(i.KuecheBezeichnung, kueche, kueche.value != 0);
    teil(i.MoebelBezeichnung, i.Moebel, moebel.value != 0);
    regel();
    nl(1.5f);
    fett();
    links("Kaufpreis", x1);
    rechts(CMoney(gesamt).Str(-1, false), R);
    normal();
    nl(2.0f);

    // Closing block.
    if (i.AlteKaufvertragsdatenVerwenden)
    {
        links("Notariat / Notar / KV-Datum:", L);
        nl(2.0f);
        links(striche(75), L);
        nl(2.0f);
        links("Finanzierungszusage liegt vor von:", L);
        nl(2.0f);
        links(striche(75), L);
        // The signatures stand at a fixed height, however much the blocks above have used.
        TextY = TiefstesY = 100;
        unterschriften("Unterschrift Kunde/ Vermittler");
    }
    else
    {
        links(i.Finanzierungszusage.empty()
                  ? striche(43)
                  : Format("Finanzierungszusage wurde erteilt von %s.", i.Finanzierungszusage.c_str()),
              L);
        nl(2.0f);
        CDatum notar = i.Notar;
        // A date whose Long is 0 counts as missing and is replaced by 20 underscores; an empty
        // notary name gets 26 and an empty office 34.
        std::string text =
            "\nNotartermin findet statt am " + (notar.Long() != 0 ? std::string(notar.Str(0)) : striche(20));
        text += ", Notar " + (i.NotarPerson.empty() ? striche(26) : i.NotarPerson) + ",\n\n\n";
        text += "Notariat " + (i.Notariat.empty() ? striche(34) : i.Notariat) + ".";
        TiefstesY = TextY;
        ShowBoxed(text, L, TextY, R - L, "left", "");
        // Two signature blocks at fixed heights: the buyers' at 160 and the agent's at 92.
        TextY = TiefstesY = 160;
        unterschriften("Unterschrift(en) Erwerber");
        nl(2.0f);
        TextY = TiefstesY = 92;
        unterschriften("Unterschrift Vermittler");
    }
    PdfPageFooter();
}
