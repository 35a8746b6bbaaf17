/*
 * Prints the fitted-kitchen offer confirmation and supplies the building blocks it shares with
 * other offer pages. A page calls AngebotsseiteBeginnen first, since that opens the page and sets
 * the margins from which the columns are computed, then AngebotKopf, its own text,
 * AngebotUnterschriften and finally the footer, which ends the page. The blocks pass the position
 * on through TextY, so their order on paper is the order of the calls.
 */
#include "immoass/property/ABEinbaukueche.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

// For example "Bonn", "Haus A" and "Weg 1" give "Bonn, Haus A, Weg 1"; without a street the text
// ends after "Haus A".
std::string AngebotObjektText(const CImmobilie& i)
{
    const std::string ort = Trim(i.Ort), strasse = Trim(i.Strasse);
    std::string text = i.Ort.empty() ? std::string() : ort + ", ";
    text += i.Bezeichnung;
    if (!i.Strasse.empty())
        text += ", " + strasse;
    return text;
}

void AngebotsseiteBeginnen(CImmoassPDF& s, float y)
{
    s.PdfObjekt->begin_page(s.Papierbreite, s.Papierhoehe);
    s.PrintHintergrundbild(false);
    s.LinkerRand = 60;
    // On paper 595 wide the text runs from 60 to 535.
    s.RechterRand = s.Papierbreite - 60;
    s.Schriftgroesse = 12;
    s.Zeilenhoehe = 12;
    ++s.Seitenzaehler;
    s.TextY = y;
}

void AngebotText(CImmoassPDF& s, const std::string& text, float x)
{
    s.PdfObjekt->fit_textline(text, x, s.TextY, "position {0 0}");
}

void AngebotBox(CImmoassPDF& s, const std::string& text, float x, float breite)
{
    // TextY is taken from TiefstesY after the box, so it starts at the current line; a value left
    // by an earlier box must not decide where this one ends.
    s.TiefstesY = s.TextY;
    s.ShowBoxed(text, x, s.TextY, breite, "left", "");
    s.TextY = s.TiefstesY;
}

void AngebotKopf(CImmoassPDF& s, const char* titel, const char* erwerber)
{
    CImmobilie& i = *s.Immobilie;
    PDFlib& p = *s.PdfObjekt;
    // Labels start at the left margin and values 90 further right, at 150, which leaves 385 for
    // the boxes.
    const float wert = s.LinkerRand + 90;
    p.setfont(s.FontFett, s.Schriftgroesse + 4);
    AngebotText(s, titel, s.LinkerRand);
    s.nl(3.0f);

    p.setfont(s.FontFett, s.Schriftgroesse);
    AngebotText(s, erwerber, s.LinkerRand);
    p.setfont(s.FontNormal, s.Schriftgroesse);
    AngebotBox(s, ReplaceEachOnce(i.listErwerber(1), "<BR>", "\n"), wert, s.RechterRand - wert);
    s.nl(2.0f);

    p.setfont(s.FontFett, s.Schriftgroesse);
    AngebotText(s, "Wohnung:", s.LinkerRand);
    p.setfont(s.FontNormal, s.Schriftgroesse);
    AngebotText(s, i.Einheit, wert);
    s.nl(2.0f);

    p.setfont(s.FontFett, s.Schriftgroesse);
    AngebotText(s, "Objekt:", s.LinkerRand);
    p.setfont(s.FontNormal, s.Schriftgroesse);
    AngebotBox(s, AngebotObjektText(i), wert, s.RechterRand - wert);
}

void AngebotUnterschriften(CImmoassPDF& s, const char* erwerber)
{
    const float unterschrift = 230;
    AngebotText(s, "_______________________", s.LinkerRand);
    AngebotText(s, "____________________________________________", unterschrift);
    s.nl(1.0f);
    AngebotText(s, "Ort, Datum", s.LinkerRand);
    AngebotText(s, erwerber, unterschrift);

    // The test reads y after the step to the caption line, not the y at which the block began.
    s.nl(s.TextY < 150 ? 4.0f : 8.0f);
    AngebotText(s, "_______________________", s.LinkerRand);
    AngebotText(s, "_________________________", unterschrift);
    s.nl(1.0f);
    AngebotText(s, "Ort, Datum", s.LinkerRand);
    AngebotText(s, "Unterschrift Vermittler", unterschrift);
    s.nl(2.0f);
}

void CABEinbaukueche::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;
    AngebotsseiteBeginnen(*this, 720);
    // Computed after AngebotsseiteBeginnen, which sets LinkerRand to 60: labels start at 160,
    // amounts end at 330 and the currency ends at 360.
    const float preis = LinkerRand + 100, betrag = LinkerRand + 270, waehrung = LinkerRand + 300;
    // Captures by reference, so TextY is read at the time of the call and follows the nl steps
    // between the rows.
    auto rechts = [&](const std::string& text, float x) {
        p.fit_textline(text, x, TextY, "position {100 0}");
    };
    auto zeile = [&](const char* label, CMoney wert) {
        AngebotText(*this, label, preis);
        rechts(wert.Str(-1, true), betrag);
        rechts("EUR", waehrung);
    };

    AngebotKopf(*this, "Angebotsbestätigung Einbauküche", "Auftraggeber:");
    nl(3.0f);
    AngebotBox(*this, i.AB_EinbaukuecheText1(), LinkerRand, RechterRand - LinkerRand);
    nl(3.0f);

    // The net price takes the VAT rate of the purchase year, as every other price line does.
    const CMoney brutto = i.GetKueche();
    // The kitchen price is gross: at 19 percent, 11900 is divided by 1.19, which gives 10000 net.
    const CMoney netto(brutto.value / (1 + MwStProzent(i.Kauf.year) / 100));
    // Taken as the difference instead of from the rate, so that net and VAT add up to the gross
    // price.
    const CMoney mwst(brutto.value - netto.value);
    p.setfont(FontNormal, Schriftgroesse);
    zeile("Kaufpreis", netto);
    nl(2.0f);
    zeile("MwSt.", mwst);
    p.setlinewidth(1.0f);
    p.moveto(preis, TextY - 8);
    p.lineto(waehrung, TextY - 8);
    p.stroke();
    nl(2.0f);
    p.setfont(FontFett, Schriftgroesse);
    zeile("Gesamt", brutto);
    nl(3.0f);

    p.setfont(FontNormal, Schriftgroesse);
    AngebotBox(*this, i.AB_EinbaukuecheText2(), LinkerRand, RechterRand - LinkerRand + 20);

    if (i.GetErwerberAnzahl() < 2)
        nl(3.0f);
    nl(8.0f);
    AngebotUnterschriften(*this, "Unterschrift(en) Angebotsempfänger");
    PdfPageFooter();
}
