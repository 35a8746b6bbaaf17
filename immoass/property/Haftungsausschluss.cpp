/*
 * Assembles the notes of the disclaimer from the property's switches and prints them over as many
 * pages as they need. Seiten finds the page count by laying out the same text without drawing, Pdf
 * then draws it. Both have to use the same start heights, width, lower limit and stop rule, or the
 * count will differ from the printed pages.
 */
#include "immoass/property/Haftungsausschluss.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"

namespace
{
constexpr float kBreite = 400;
constexpr float kUntergrenze = 70;
// The header leaves its own line height; the first page continues with this one.
constexpr float kZeilenhoeheErsteSeite = 16;

std::string hinweise(CImmobilie& i)
{
    std::string t;
    if (!i.HaftungsausschlussUnterdruecken)
        t += "Die zugrundegelegten Darlehenskonditionen sind freibleibend.\n"
             "\n"
             "Der angegebene Grundstücksanteil basiert auf Erfahrungswerten. Für eine Anerkennung "
             "durch die Finanzverwaltung / Gerichtsbarkeit wird keine Haftung übernommen.\n";
    if (i.SchaetzBearbeitungskosten)
        t += "Von Bank zu Bank unterschiedlich, können auch noch Schätz- und Bearbeitungsgebühren "
             "(ca. 1 &#x25;) berechnet werden.\n";
    t += "\n";
    if (!i.HaftungsausschlussUnterdruecken)
        t += "Diese Finanzierungsberechnungen sind nicht verbindlich. Sie sind als Vorschlag zu "
             "qualifizieren, "
             "wurden gleichwohl mit größter Sorgfalt erstellt. Die Berechnungen / steuerlichen Berechnungen "
             "basieren auf Ihren Angaben mit den zur Zeit gültigen Steuergesetzen; eine eventuelle Änderung, "
             "in der Zukunft, ist in der Finanzierungsberechnung nicht berücksichtigt. Eine Haftung für die "
             "Richtigkeit der dargestellten Berechnungen wird ausgeschlossen.\n"
             "\n";
    if (i.EigenkapitalSicherheiten)
        t += "Die zugrunde gelegte Berechnung erfordert Eigenkapital oder Zusatzsicherheiten. Weitere "
             "Einzelheiten sollten wir in einem persönlichen Gespräch klären.\n"
             "\n";
    const CDarlehen* erstes = nullptr;
    // The list may hold null entries, so the first real loan is searched for; its rate stands for
    // the whole property.
    for (const CDarlehen* d : i.Darlehensliste)
        if (d)
        {
            erstes = d;
            break;
        }
    if (i.ZinssatzNachFestschreibung && erstes)
    {
        CMoney zins = erstes->GetZinsNfProzent();
        t += std::string("Der Zinssatz nach Festschreibung in Höhe von ") + zins.Str(2, false) +
             " &#x25; ist ein angenommener Zinssatz und "
             "dient lediglich zur Fortführung der Berechnung. Sie ist demnach ohne Gewähr.\n"
             "\n";
    }
    t += i.Zusatzhinweise();
    CGlobal firma(0);
    // A name made only of blanks counts as none, and a setting of 0 suppresses the line.
    if (!Trim(i.Vermittler).empty() && firma.GetZahl("IMMOASS Vermittler im Haftungsausschluss", 1) != 0)
        t += "\n\n" + firma.GetText("IMMOASS Vermittler-Bezeichnung", "Ihr Finanzierungsberater") + " " +
             i.Vermittler + "\n";
    CDatum heute;
    heute.Today();
    t += std::string("\n") + heute.Str(1) + "\n";
    return t;
}
} // namespace

std::string CHaftungsausschluss::Text()
{
    std::string t = hinweise(*Immobilie);
    // "<BR>\n" has to go before the bare "<BR>": "a<BR>\nb" becomes "a\nb", while the other order
    // would leave an empty line between them.
    t = ReplaceEachOnce(t, "<BR>\n", "\n");
    t = ReplaceEachOnce(t, "<br>", "\n");
    t = ReplaceEachOnce(t, "<BR>", "\n");
    t = ReplaceEachOnce(t, "&#x25;", "%");
    t = ReplaceEachOnce(t, "&sup2;", "²");
    t = ReplaceEachOnce(t, "<b>", "");
    return ReplaceEachOnce(t, "</b>", "");
}

float CHaftungsausschluss::startErsteSeite()
{
    // Mirrors nl(3.0f) in Pdf at line height 16: a header ending at 700 puts the text at 652.
    return KopfEndeY() - 3 * kZeilenhoeheErsteSeite;
}

float CHaftungsausschluss::startFolgeseite()
{
    return KopfEndeY() - 3 * kKopfZeilenhoehe;
}

int CHaftungsausschluss::Seiten(CImmoassPDF& dokument)
{
    if (!dokument.Immobilie)
        return 0;
    CHaftungsausschluss seite;
    seite.Immobilie = dokument.Immobilie;
    seite.Assign(&dokument);
    // Set as in Pdf, before KopfEndeY is asked for the start heights.
    seite.KopfbildID = int(CImmoBild().Get(unsigned(seite.Immobilie->ID), kSeitencode));
    std::string rest = seite.Text();
    const float erste = seite.startErsteSeite(), folge = seite.startFolgeseite();
    // Line breaks depend on the font, so one has to be set before measuring.
    seite.PdfObjekt->setfont(seite.FontNormal, 10);
    int seiten = 0;
    // The first page starts at its own height, later ones at folge; text for two and a half pages
    // takes three passes and returns 3.
    for (float y = erste;; y = folge)
    {
        ++seiten;
        // "blind" lays the text out without drawing it and yields what did not fit above y = 70.
        std::string weiter =
            seite.ShowBoxed(rest, seite.LinkerRand, y, kBreite, y - kUntergrenze, "left", "blind");
        // A page that takes nothing of the rest would be followed by endless ones.
        if (weiter.empty() || weiter == rest)
            break;
        rest = std::move(weiter);
    }
    return seiten;
}

void CHaftungsausschluss::Pdf()
{
    if (!Immobilie)
        return;
    KopfbildID = int(CImmoBild().Get(unsigned(Immobilie->ID), kSeitencode));
    RechterRand = 520;
    SeiteWeiter();
    PdfPageHeader();
    // Set after the header, which would overwrite it; later pages keep the header's line height,
    // as startFolgeseite assumes.
    Zeilenhoehe = kZeilenhoeheErsteSeite;
    nl(3.0f);
    std::string rest = Text();
    for (;;)
    {
        std::string weiter = ShowBoxed(rest, LinkerRand, TextY, kBreite, TextY - kUntergrenze, "left", "");
        // Same stop rule as in Seiten: done when nothing is left, or when a page took nothing.
        if (weiter.empty() || weiter == rest)
            break;
        rest = std::move(weiter);
        PdfPageFooter();
        SeiteWeiter();
        PdfPageHeader();
        nl(3.0f);
    }
    PdfPageFooter();
}
