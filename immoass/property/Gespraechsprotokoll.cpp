/*
 * Prints a form of three pages per buyer, filled with the data found and left blank elsewhere.
 * Drucken hands a page object to the document and runs Pdf for the first buyer and, if there is
 * one, the second; Pdf draws page 1 and then calls PdfSeite2 and PdfSeite3. All three pages write
 * from top to bottom at the shared position TextY, which seiteBeginnen resets together with
 * margins and font size. Pdf also sets the column positions X1, X2 and Einzug, so it has to run
 * before the other two.
 */
#include "immoass/property/Gespraechsprotokoll.h"

#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/Einverstaendnis.h"
#include "immoass/property/Immobilie.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr float kErsteZeile = 750;
// Shared by both signature rows on page 3; the captions below it are placed by fixed offsets, so a
// change to its length means moving them too.
constexpr const char* kUnterschriften = "________________________, den ________________ _________________________________";

// The agent of an address and the agent's own address; records not found stay empty.
void vermittlerLesen(int idVermittler, CVermittler& v, CAdresse& adresse)
{
    // Id 0 means no agent and is not looked up. After a failed lookup the record is replaced by a
    // fresh one, so nothing left in it gets printed. The address is not touched on this path, so
    // the caller has to pass an empty one, as Pdf does.
    if (idVermittler == 0 || !v.Seek(idVermittler))
    {
        v = CVermittler();
        return;
    }
    // An agent without a readable address keeps the name; only the address goes back to empty.
    if (v.IDAdr == 0 || !adresse.Seek(int(v.IDAdr)))
        adresse = CAdresse();
}
} // namespace

int CGespraechsprotokoll::PageCount(CImmoassPDF& dokument)
{
    if (!dokument.Immobilie)
        return 0;
    // Has to agree with what Drucken prints: 0 or 1 buyers give 3 pages, 2 give 6, and 5 still
    // give 6.
    return 3 * std::clamp(dokument.Immobilie->GetErwerberAnzahl(), 1, 2);
}

void CGespraechsprotokoll::Drucken(CImmoassPDF& dokument, int code)
{
    if (!dokument.Immobilie)
        return;
    // The document takes over ownership and the returned pointer is used only for the rest of this
    // call. The cast relies on the object handed back being the one just created.
    auto* seite = static_cast<CGespraechsprotokoll*>(
        dokument.SeitenobjektAnlegen(code, std::make_unique<CGespraechsprotokoll>()));
    // Pdf opens its first page without calling SeiteWeiter, so the call is made here, before each
    // run of Pdf; pages 2 and 3 make it themselves.
    dokument.SeiteWeiter();
    seite->Assign(&dokument);
    seite->Pdf();
    if (dokument.Immobilie->GetErwerberAnzahl() > 1)
    {
        // The index counts from 0, so 1 is the second buyer. The same page object is used again,
        // and a third buyer gets no pages, matching the limit in PageCount.
        seite->ErwerberIndex = 1;
        dokument.SeiteWeiter();
        seite->Pdf();
    }
}

void CGespraechsprotokoll::text(const std::string& t, float x)
{
    AngebotText(*this, t, x);
}

void CGespraechsprotokoll::absatz(const std::string& t, float x)
{
    // The box runs from x to the right margin: Papierbreite - 120 wide at the left margin, and 50
    // less at Einzug.
    AngebotBox(*this, t, x, RechterRand - x);
}

void CGespraechsprotokoll::fettAbsatz(const std::string& t)
{
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    absatz(t, LinkerRand);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

// Opens a page and puts the layout back to its starting values, so no page depends on where the
// last one ended. `gezaehlt` is false for page 1, where Drucken has already called SeiteWeiter,
// and true for pages 2 and 3.
void CGespraechsprotokoll::seiteBeginnen(bool gezaehlt)
{
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    LinkerRand = 60;
    RechterRand = Papierbreite - 60;
    Schriftgroesse = 10;
    Zeilenhoehe = 10;
    ++Seitenzaehler;
    TextY = kErsteZeile;
    if (gezaehlt)
    {
        SeiteWeiter();
        // Starts level with TextY, because PdfSeite2 takes its next line from TiefstesY after each
        // bullet point.
        TiefstesY = kErsteZeile;
    }
}

// Needs X1 and X2 from Pdf. Empty strings are skipped but both line feeds still happen, so a row
// takes the same height with or without data and the form keeps its shape.
void CGespraechsprotokoll::LinieRechts(std::string label, std::string label2, std::string value,
                                       std::string caption, std::string rightCaption)
{
    PDFlib& p = *PdfObjekt;
    p.setfont(FontNormal, Schriftgroesse);
    p.fit_textline(label, LinkerRand, TextY, "position {0 0}");
    if (!value.empty())
        p.fit_textline(value, X1, TextY, "position {0 0}");
    // The second label and the captions are set two points smaller, 8 instead of 10; the regular
    // size comes back at the end for the next row.
    p.setfont(FontNormal, Schriftgroesse - 2);
    // The rule lies 3 points under the baseline, so the value stands just above it.
    p.moveto(X1, TextY - 3);
    p.lineto(X2, TextY - 3);
    p.stroke();
    nl(1.0f);
    if (!label2.empty())
        p.fit_textline(label2, LinkerRand, TextY, "position {0 0}");
    if (!caption.empty())
        p.fit_textline(caption, X1, TextY, "position {0 0}");
    // Position {100 0} anchors the right end of the text at X2, so this caption ends where the
    // rule ends, while the other one starts at X1.
    if (!rightCaption.empty())
        p.fit_textline(rightCaption, X2, TextY, "position {100 0}");
    p.setfont(FontNormal, Schriftgroesse);
    nl(1.0f);
}

void CGespraechsprotokoll::Pdf()
{
    // Without a property or a buyer at this index b stays null, and each value below falls back to
    // an empty string, which leaves a form to fill in by hand.
    CErwerber* b = Immobilie ? Immobilie->GetErwerber(ErwerberIndex) : nullptr;
    CVermittler vermittler;
    CAdresse agentur;
    if (b)
        vermittlerLesen(b->Adresse.IDVermittler, vermittler, agentur);
    // A named object, because adr may refer to it until the end of the method.
    const CAdresse leer;
    const CAdresse& adr = b ? b->Adresse : leer;
    // A modifiable copy on which GetTelefon and GetEmail are called, while adr stays a const
    // reference.
    CAdresse kunde = adr;
    PDFlib& p = *PdfObjekt;

    seiteBeginnen(false);
    // Computed after seiteBeginnen because they build on the LinkerRand set there: 60 gives X1 =
    // 260, X2 = 460 and Einzug = 110.
    X1 = LinkerRand + 200;
    X2 = X1 + 200;
    Einzug = LinkerRand + 50;
    // PDFlib starts each page with default graphics settings, so the width has to be set after the
    // page is opened.
    p.setlinewidth(0.5f);

    p.setfont(FontFett, Schriftgroesse + 2);
    text("Gesprächsprotokoll/Kundenerklärung/Erklärung des Vermittlers", LinkerRand);
    p.setfont(FontNormal, Schriftgroesse);
    nl(3.0f);

    LinieRechts("Darlehensnummer/Vorgangsnummer:", "(soweit bekannt)", "", "", "");
    nl(1.0f);
    LinieRechts("Kunden/Antragsteller:", "(nachfolgend Kunde genannt)", b ? b->Person.GetAnredeName(0) : "",
                "Vorname", "Name");
    nl(1.0f);
    LinieRechts("Anschrift:", "", adr.Strasse, "Straße", "Hausnummer");
    nl(1.0f);
    LinieRechts("", "", b ? OrtZeile(adr.Plz, adr.Ort) : "", "Postleitzahl", "Wohnort");
    nl(1.0f);
    LinieRechts("Telefonnummer:", "", b ? kunde.GetTelefon() : "", "", "");
    nl(1.0f);
    LinieRechts("Mailadresse:", "", b ? kunde.GetEmail(0) : "", "", "");
    nl(2.0f);
    // Name and address of the agent are tested separately, since an agent can be found without an
    // address; the name then still prints above empty address rows.
    const bool mitAgentur = agentur.ID != 0;
    LinieRechts("Vermittler:", "", agentur.FirmenName, "Firma", "");
    nl(1.0f);
    LinieRechts("", "", vermittler.ID ? vermittler.GetName() : "", "Vorname", "Name");
    nl(1.0f);
    LinieRechts("Anschrift:", "", agentur.Strasse, "Straße", "Hausnummer");
    nl(1.0f);
    LinieRechts("", "", mitAgentur ? OrtZeile(agentur.Plz, agentur.Ort) : "", "Postleitzahl", "Wohnort");
    nl(1.0f);
    LinieRechts("Telefonnummer:", "", mitAgentur ? agentur.GetTelefon() : "", "", "");
    nl(1.0f);
    LinieRechts("Mailadresse:", "", mitAgentur ? agentur.GetEmail(0) : "", "", "");
    nl(3.0f);

    text("Im Zusammenhang mit der", LinkerRand);
    // Both choices share one line: the date blank starts at 260 and "heute" at 460 - 44 = 416.
    Auswahltext("am ___________________", X1, TextY);
    Auswahltext("heute", X2 - 44, TextY);
    nl(2.0f);
    Auswahltext("bei der _____________________________________________________", Einzug, TextY);
    nl(1.0f);
    // The fixed 130 is 20 points right of Einzug, so the line reads as the continuation of the
    // choice above it.
    text("beantragten/zu beantragenden ...", 130);
    nl(2.0f);
    Auswahltext("noch auszuschreibenden (anzufragendes Institut noch nicht feststehend) ...", Einzug, TextY);
    nl(2.0f);
    text("... Finanzierung gebe ich folgende Erklärungen ab:", LinkerRand);
    nl(3.0f);
    p.setfont(FontFett, Schriftgroesse);
    absatz("1. Feststellung des wirtschaftlichen Berechtigten", LinkerRand);
    nl(1.5f);
    p.setfont(FontNormal, Schriftgroesse);
    absatz("Zu dieser Angabe ist der Antragsteller nach § 8 Geldwäschegesetz verpflichtet. Die "
           "Darlehensaufnahme erfolgt für",
           LinkerRand);
    nl(2.0f);
    Auswahltext("eigene Rechnung des Antragstellers", Einzug, TextY);
    nl(2.0f);
    Auswahltext("Rechnung von:", Einzug, TextY);
    nl(2.0f);
    for (const char* zeile : {"Name: ______________________________________________________________________",
                              "Geburtsdatum: ________________________________________________________________",
                              "Anschrift: ____________________________________________________________________"})
    {
        absatz(zeile, Einzug);
        nl(2.0f);
    }
    // The footer comes last on the page, before PdfSeite2 opens the next one.
    PdfPageFooter();
    PdfSeite2();
    PdfSeite3();
}

// Page 2 holds declarations 2 to 4. It relies on Einzug from Pdf and sets its own fonts through
// fettAbsatz, which leaves the regular font for the paragraphs that follow.
void CGespraechsprotokoll::PdfSeite2()
{
    seiteBeginnen(true);
    auto fett = [&](const char* t) { fettAbsatz(t); };
    fett("2. Erklärung zu den Vermögensverhältnissen");
    nl(1.5f);
    absatz("Ich erkläre, dass weder früher noch gegenwärtig ein Antrag auf Abgabe der Eidesstattlichen "
           "Versicherung über meine Vermögensverhältnisse oder auf Einleitung des Konkurs- ,Vergleichs- oder "
           "Insolvenzverfahrens gestellt worden ist.",
           LinkerRand);
    nl(2.0f);
    fett("Ferner bestätige ich, dass bei der SCHUFA oder anderen Auskunftstellen keine negativen Eintragungen "
         "vorhanden sind.");
    nl(4.0f);
    fett("3. SCHUFA-Klausel zu grundpfandrechtlich gesicherten Kreditanträgen/Bankauskunft");
    nl(1.5f);
    absatz("Die darlehensgebende Gesellschaft wird vor Herauslage des Kredites bei der SCHUFA Holding AG "
           "(Verbraucherservice) Auskünfte über mich einholen und ihr Daten über die Beantragung, die Aufnahme "
           "und die vereinbarungsgemäße Abwicklung dieses Kredites übermitteln.\n"
           "\n"
           "Unabhängig davon wird die Darlehensgeberin der SCHUFA auch Daten über ihre gegen mich bestehenden "
           "fälligen Forderungen übermitteln. Dies ist nach dem Bundesdatenschutzgesetz (§ 28 a) nur zulässig, "
           "wenn ich die geschuldete Leistung trotz Fälligkeit nicht erbracht habe, die Übermittlung zur "
           "Wahrung berechtigter Interessen der Darlehensgeberin oder Dritter erforderlich ist und",
           LinkerRand);
    nl(2.0f);
    const char* punkte[] = {
        "die Forderung vollstreckbar ist oder ich die Forderung ausdrücklich anerkannt habe oder",
        "ich nach Eintritt der Fälligkeit der Forderung mindestens zweimal schriftlich gemahnt worden bin, "
        "zwischen der ersten Mahnung und der Übermittlung mindestens vier Wochen liegen, ich rechtzeitig, "
        "jedoch frühestens bei der ersten Mahnung, über die bevorstehende Übermittlung unterrichtet worden "
        "bin und die Forderung nicht bestritten habe oder",
        "das der Forderung zugrunde liegende Vertragsverhältnis aufgrund von Zahlungsrückständen von den "
        "Darlehensgeberin fristlos gekündigt werden kann und die Darlehensgeberin mich über die "
        "bevorstehende Übermittlung unterrichtet hat."};
    // The bound 3 and the last index 2 belong to the length of punkte; another point means
    // changing both.
    for (size_t n = 0; n < 3; ++n)
    {
        Punkttext(punkte[n], Einzug, TextY);
        // A point can wrap over several lines, so the next one starts from the lowest position
        // reached and not from the line where this one began.
        TextY = TiefstesY;
        nl(n == 2 ? 2.0f : 1.0f);
    }
    absatz("Darüber hinaus wird die Darlehensgeberin der SCHUFA auch Daten über sonstiges nichtvertragsgemäßes "
           "Verhalten (z. B. Kündigung wegen missbräuchlicher Nutzung) übermitteln. Diese Übermittlung ist "
           "nach § 28 Absatz 2 des Bundesdatenschutzgesetzes nur zulässig, soweit dies zur Wahrung "
           "berechtigter Interessen der Darlehensgeberin oder Dritter erforderlich ist und meine "
           "schutzwürdigen Interessen nicht überwiegen.",
           LinkerRand);
    nl(3.0f);
    absatz("Bei der Erteilung von Auskünften kann die SCHUFA ihren Vertragspartnern ergänzend einen aus ihrem "
           "Datenbestand errechneten Wahrscheinlichkeitswert zur Beurteilung des Kreditrisikos mitteilen "
           "(Score-Verfahren).",
           LinkerRand);
    nl(2.0f);
    absatz("Ich kann Auskunft bei der SCHUFA über die mich betreffenden gespeicherten Daten erhalten. Weitere "
           "Informationen über das Auskunfts- und Score-Verfahren der SCHUFA enthält deren "
           "Verbraucherinformation, die beim Verbraucherservice der SCHUFA erhältlich ist. Die Anschrift "
           "lautet:",
           LinkerRand);
    nl(2.0f);
    absatz("SCHUFA Holding AG, Verbraucherservice", LinkerRand);
    nl(2.0f);
    absatz("Ich bin ferner damit einverstanden, dass das bisher finanzierende Institut bzw. meine Hausbank "
           "Auskunft über die bisherige Geschäftsverbindung erteilt.",
           LinkerRand);
    nl(4.0f);
    fett("4. Erklärungen des Vermittlers");
    nl(1.5f);
    absatz("Als Vermittler habe ich den Status", LinkerRand);
    nl(2.0f);
    const char* status[] = {"Ausschließlichkeitsvermittler gemäß HGB für die_________________________",
                            "Makler nach § 34 c GewO", "Makler nach § 34 i GewO", "Mehrfachagent"};
    // Here too the bound and the index 3, which gives the wider gap after the last choice, follow
    // the length of the array.
    for (size_t n = 0; n < 4; ++n)
    {
        Auswahltext(status[n], Einzug, TextY);
        nl(n == 3 ? 3.0f : 2.0f);
    }
    PdfPageFooter();
}

// Page 3 holds the fees and two signature rows, the customer's first and the agent's after the
// acceptance sentence. Like page 2 it needs Einzug from Pdf.
void CGespraechsprotokoll::PdfSeite3()
{
    PDFlib& p = *PdfObjekt;
    seiteBeginnen(true);
    auto fett = [&](const char* t) { fettAbsatz(t); };
    fett("5. Vom Kunden zu zahlende Entgelte:");
    nl(1.5f);
    absatz("Als Vermittler habe ich eine entgeltliche Vereinbarung mit den Antragstellern getroffen", LinkerRand);
    nl(2.0f);
    const char* entgelte[] = {
        "Ja, in Höhe von _______________ %/€ für die Vermittlung im Erfolgsfall.",
        "Ja, in Höhe von _______________ € für eine begrenzte Ausschreibung der Anfrage als Festhonorar, "
        "vermittlungs- und ergebnisunabhängig, incl. der gesetzlichen MWST.",
        "Nein die vereinbarte Antragstellung und Vermittlung ist für den Kunden kostenfrei und ...",
        "anfallende Spesen (Porti, Telefon, Fahrten etc.) werden vom Kunden pauschal erstattet mit/bis € "
        "_________________",
        "anfallende Spesen (Porti, Telefon, Fahrtkosten etc.) werden dem Kunden nicht belastet"};
    // Five entries, with the index 4 picking the wider gap before the next heading.
    for (size_t n = 0; n < 5; ++n)
    {
        Auswahltext(entgelte[n], Einzug, TextY);
        nl(n == 4 ? 4.0f : 2.0f);
    }
    fett("6. Entgelte seitens Dritter");
    nl(1.5f);
    absatz("Alle Entgelte Dritter für die Vermittlung der im Gespräch stehenden Immobilienfinanzierung ( z. B. "
           "Vermittlungscourtage / Aufwandsentschädigungen / Zuschüsse für Werbemaßnahmen u. EDV-Kosten)",
           LinkerRand);
    nl(1.0f);
    fett("sind bereits im effektiven Jahreszins nach PAVo enthalten und werden dem Kunden in keinem Fall "
         "zusätzlich berechnet.");
    nl(2.0f);
    fett("Hiermit erteilen wir den Auftrag zur Vermittlung eines Immobiliendarlehens gemäß vor genannten "
         "Protokolls.");
    nl(20.0f);
    absatz(kUnterschriften, LinkerRand);
    nl(1.0f);
    // The captions are two points smaller and start at x 60 and 360, under the two ends of the
    // blanks in kUnterschriften. The size is set back before the next paragraph, which would
    // otherwise be printed small.
    p.setfont(FontNormal, Schriftgroesse - 2);
    text("Ort", LinkerRand);
    text("Unterschrift Kunde", LinkerRand + 300);
    p.setfont(FontNormal, Schriftgroesse);
    nl(3.0f);
    absatz("Ich habe den/die Kunden gemäß den Vorgaben der Verbraucherkreditrichtlinie in vollem Umfang "
           "informiert. Der Vermittlungsauftrag wird angenommen.",
           LinkerRand);
    nl(10.0f);
    absatz(kUnterschriften, LinkerRand);
    nl(1.0f);
    p.setfont(FontNormal, Schriftgroesse - 2);
    text("Ort", LinkerRand);
    text("Stempel Unterschrift Vermittler", LinkerRand + 300);
    p.setfont(FontNormal, Schriftgroesse);
    nl(1.0f);
    PdfPageFooter();
}

// Rows called one after another join without a gap. With TextY = 700 and hoehe = 20 the row
// reaches from 710 down to 680 and leaves TextY at 670, so the next row's top is again 680.
void CGespraechsprotokoll::PdfKastenzeile(float hoehe, bool b1, bool b2)
{
    PDFlib& p = *PdfObjekt;
    const float oben = TextY + 10, unten = TextY - hoehe;
    // The five cell edges: the first cell is 110 wide, the next two 121.67 each, and the last
    // takes what remains up to RechterRand.
    const float teile[] = {LinkerRand, LinkerRand + 110, LinkerRand + 231.67f, LinkerRand + 353.34f, RechterRand};
    p.setlinewidth(0.5f);
    p.setcolor("fill", "rgb", 220 / 255.0f, 219 / 255.0f, 222 / 255.0f, 0);
    auto zelle = [&](int n) {
        p.rect(teile[n], unten, teile[n + 1] - teile[n], oben - unten);
        p.fill_stroke();
    };
    // Shading is painted before the frame and the dividers, so those lines stay visible on top of
    // the grey.
    if (b1)
        zelle(1);
    if (b2)
    {
        zelle(2);
        zelle(3);
    }
    // Back to black, or text drawn after the row would come out in the grey of the cells.
    p.setcolor("fill", "rgb", 0, 0, 0, 0);
    p.rect(LinkerRand, unten, RechterRand - LinkerRand, oben - unten);
    p.stroke();
    // The three inner dividers are gathered into one path and drawn by the single stroke after the
    // loop.
    for (int n = 1; n < 4; ++n)
    {
        p.moveto(teile[n], oben);
        p.lineto(teile[n], unten);
    }
    p.stroke();
    TextY -= hoehe + 10;
}

// With LinkerRand = 60 the squares start at x 201, 217, 233 and 249, centred on TextY. Each is 8
// wide, and a line of 8 points bridges the gap to the next one. TextY does not move.
void CGespraechsprotokoll::PdfAuswalkaesten(float)
{
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(0.5f);
    const float seite = 8;
    for (int n = 0; n < 4; ++n)
    {
        const float x = LinkerRand + 141 + 16 * float(n);
        p.rect(x, TextY - seite / 2, seite, seite);
        // The last square has no neighbour to its right and so gets no joining line.
        if (n < 3)
        {
            p.moveto(x + seite, TextY);
            p.lineto(x + 16, TextY);
        }
    }
    p.stroke();
}
