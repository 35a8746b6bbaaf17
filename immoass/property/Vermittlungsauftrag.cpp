/*
 * Prints the brokerage order on as many pages as its rows need, then one page with the
 * cancellation notice. The order's layout runs in two modes: auftrag(true) moves the text position
 * and counts pages without drawing, auftrag(false) draws along the same path. The count from
 * Seiten fits the print only while both modes move the position alike, so new rows belong in the
 * local helpers of auftrag, which handle both. TextY is the current height, and TiefstesY carries
 * the lower end of a text box back to it.
 */
#include "immoass/property/Vermittlungsauftrag.h"

#include "core/Escape.h"
#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/Immobilie.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"

namespace
{
// Heights count upwards from the foot of the page: rows run from 790 down to 150, and the
// signature lines start at 124 below them.
constexpr float kUnterschriftY = 124;
// A row that would start below this goes to a continuation page, so the signature block stands
// alone.
constexpr float kZeilenGrenze = 150;
constexpr float kErsteZeile = 790;
} // namespace

// Measures on a temporary page object, because the blind run overwrites margins, font size and
// line height, which would otherwise change on the document itself.
int CVermittlungsauftrag::Seiten(CImmoassPDF& dokument)
{
    if (!dokument.Immobilie)
        return 0;
    CVermittlungsauftrag seite;
    seite.Immobilie = dokument.Immobilie;
    seite.Assign(&dokument);
    return seite.PageCount();
}

// The order's pages plus one for the notice. The text position is put back afterwards, so
// measuring does not shift what is printed next on this object.
int CVermittlungsauftrag::PageCount()
{
    if (!Immobilie)
        return 0;
    const float tiefst = TiefstesY, y = TextY;
    const int seiten = auftrag(true) + 1;
    TiefstesY = tiefst;
    TextY = y;
    return seiten;
}

void CVermittlungsauftrag::Pdf()
{
    if (!Immobilie)
        return;
    auftrag(false);
    Widerrufsbelehrung();
}

// Starts at a fixed height whatever was printed before, so the block has the same place under the
// order and under the notice. The blind run makes the same line feeds and leaves out only the
// text. Immobilie must be set, which the public callers check first.
void CVermittlungsauftrag::unterschriften(bool blind)
{
    TiefstesY = TextY = kUnterschriftY;
    if (!blind)
    {
        AngebotText(*this, "_______________________", LinkerRand);
        AngebotText(*this, "_______________________________________________", 230);
    }
    nl(1.0f);
    if (!blind)
    {
        AngebotText(*this, "Ort, Datum", LinkerRand);
        AngebotText(*this, "Unterschrift(en) Erwerber", 230);
    }
    nl(2.0f);
    if (!Immobilie->Finanzierungszusage.empty())
    {
        if (!blind)
            AngebotText(*this, "Finanzierungszusage wurde erteilt von " + Immobilie->Finanzierungszusage + ".",
                        LinkerRand);
        nl(2.0f);
    }
}

// Every branch that moves TextY has to run in both modes, and only drawing may depend on blind.
// Immobilie is used unchecked here, as Pdf and PageCount have already returned when it is null.
int CVermittlungsauftrag::auftrag(bool blind)
{
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;
    const bool zweiter = i.GetErwerber(1) != nullptr;
    int seiten = 1;

    // Without drawing, the margins and sizes are set by hand. They have to agree with what
    // AngebotsseiteBeginnen sets, or texts would wrap differently and the measured page count
    // would no longer fit the print.
    auto beginnen = [&](float y) {
        if (blind)
        {
            LinkerRand = 60;
            RechterRand = Papierbreite - 60;
            Schriftgroesse = Zeilenhoehe = 12;
            TextY = y;
        }
        else
            AngebotsseiteBeginnen(*this, y);
    };
    auto text = [&](const std::string& t, float x) {
        if (!blind)
            AngebotText(*this, t, x);
    };
    // TiefstesY is set to the start height first and read back after the call, so the next text
    // continues below the box however many lines it wrapped to. In blind mode ShowBoxed gets the
    // option "blind" and still has to deliver that lower end.
    auto box = [&](const std::string& t, float x, float breite) {
        TiefstesY = TextY;
        ShowBoxed(t, x, TextY, breite, "left", blind ? "blind" : "");
        TextY = TiefstesY;
    };
    auto hoehe = [&](const std::string& t, float x, float breite) {
        return GetHeightWhenShowBoxed(t, x, TextY, breite, "left");
    };
    // Before each cost row and closing text: a continuation page when it would reach the
    // signature block.
    auto platz = [&](float benoetigt) {
        // With TextY at 180, a text 20 high ends at 160 and stays on the page; one 40 high would
        // end at 140, below 150, and moves to a new page.
        if (TextY - benoetigt >= kZeilenGrenze)
            return;
        nl(1.0f);
        // The footer closes the old page before the next one begins. The blind run skips footer
        // and page advance but resets the height to 790 and counts the page just the same.
        if (!blind)
            PdfPageFooter();
        beginnen(kErsteZeile);
        if (!blind)
            SeiteWeiter();
        ++seiten;
    };

    // A bold row label at the left margin; the text after it is regular.
    auto label = [&](const std::string& t) {
        // The font is switched in the blind run too, since boxes measured afterwards wrap
        // according to the current font.
        p.setfont(FontFett, Schriftgroesse);
        text(t, LinkerRand);
        p.setfont(FontNormal, Schriftgroesse);
    };

    beginnen(kErsteZeile);
    // Computed only after the page has begun, because that sets the margins. With a left margin of
    // 60 the columns lie at 245, 150 and 360.
    const float tabA = LinkerRand + 185, tabB = LinkerRand + 90, tabC = LinkerRand + 300;
    const float breite = RechterRand - LinkerRand;

    p.setfont(FontFett, 16);
    box("Vermittlungs- und Reservierungsauftrag\nzum Erwerb einer Eigentumswohnung und\nder Inanspruchnahme von "
        "Dienstleistungen",
        LinkerRand, breite);
    nl(3.0f);

    label("Erwerber:");
    const float oben = TextY;
    if (CErwerber* e = i.GetErwerber(0))
        box(ReplaceEachOnce(e->GetAdresse(), "<BR>", "\n"), tabB, Papierbreite);
    // Back to the height of the first address, so the second buyer stands beside the first and not
    // below.
    TextY = oben;
    if (CErwerber* e = i.GetErwerber(1))
        box(ReplaceEachOnce(e->GetAdresse(), "<BR>", "\n"), tabC, RechterRand - tabC);
    // The order text starts from a fixed height, independent of how many lines the addresses took
    // or whether there is a second buyer.
    TiefstesY = TextY = 650;
    nl(2.0f);

    const std::string vermittler = i.VermittlerAnschrift.empty() ? i.Vermittler : i.VermittlerAnschrift;
    box(std::string(zweiter ? "Die Erwerber beauftragen" : "Der Erwerber beauftragt") + " hiermit " + vermittler +
            " verbindlich, folgende Eigentumswohnung, den nächstmöglichen notariellen Beurkundungstermin, die "
            "dazugehörigen Notar- und Finanzierungs- bzw. KfW-Unterlagen für die Beurkundung und die "
            "Finanzierung vorzubereiten:",
        LinkerRand, breite);
    nl(2.0f);

    label("Objekt:");
    box(AngebotObjektText(i), tabA, RechterRand - tabA);
    nl(2.0f);

    // One cost row: bold name, optional middle text, and the amount set right-aligned against the
    // right margin. platz(0) tests just the row's start, so a row beginning at exactly 150 still
    // stays on the page.
    auto zeile = [&](const std::string& name, const std::string& mitte, CMoney betrag) {
        platz(0);
        label(name);
        if (!mitte.empty())
            text(mitte, tabA);
        text("EUR", RechterRand - 110);
        if (!blind)
            p.fit_textline(betrag.Text(), RechterRand, TextY, "position {100 0}");
        nl(2.0f);
    };

    // The flat's row is printed even when its amount is zero, with the renovation costs included
    // in the price. The rows with a zero test below are left out when there is nothing to pay.
    zeile("Wohnung:", i.Einheit, i.KaufpreisNurObjekt() + i.Sanierungskosten());
    const CMoney stellplaetze = i.KaufpreisStellplatz() + i.KaufpreisGarage();
    if (stellplaetze.value != 0)
        zeile("Garagen / Stellplätze:", i.TextGaragenStellplaetze(), stellplaetze);
    if (i.GetKueche().value != 0)
        zeile(i.KuecheBezeichnung + ":", "", i.GetKueche());
    if (i.GetMoebel().value != 0)
        zeile(i.MoebelBezeichnung + ":", "", i.GetMoebel());

    const std::string kostensatz = "In die Gesamtfinanzierung sollen folgende Werbungs-, Neben-, "
                                   "Finanzierungskosten mit eingerechnet werden:";
    // The height is measured before printing, so the paragraph moves to the next page as a whole
    // instead of running into the signature block.
    platz(hoehe(kostensatz, LinkerRand, breite));
    box(kostensatz, LinkerRand, breite);
    nl(2.0f);

    if (CMoney notar = i.Notargebuehr(); notar.value != 0)
        zeile("Notar und Grundbuch:", "ca. " + i.NotarProzent.Text(2) + " %", notar);
    if (CMoney steuer = i.Grunderwerbsteuer(); steuer.value != 0)
        zeile("Grunderwerbsteuer:", i.GrunderwerbsteuerProzent().Text(2) + " %", steuer);
    if (CMoney garantie = i.Mietgarantiegebuehr(0); garantie.value != 0)
        zeile(i.MietGarantieText() + ":", "", garantie);
    if (CMoney makler = i.Maklergebuehr(); makler.value != 0)
        zeile(i.Maklergebuehrbezeichnung + ":", i.MaklerProzent.Text(2) + " %", makler);
    // Both kinds of interest need two things to be listed: the flag that they are financed and an
    // amount other than zero.
    if (CMoney bauzeit = i.BauzeitZinsen(0); i.BauzeitzinsenFinanzieren != 0 && bauzeit.value != 0)
        zeile("Bauzeitzinsen:", "", bauzeit);
    if (CMoney bereit = i.sumBereitstellungsZinsen(0); i.BereitstFinanzieren != 0 && bereit.value != 0)
        zeile("Bereitstellungszinsen:", "", bereit);
    if (CMoney erhaltung = i.NKErhaltungsAufwand(0); erhaltung.value != 0)
        zeile("Erhaltungsaufwand:", "", erhaltung);
    if (CMoney bearbeitung = i.sumBearbeitung(); bearbeitung.value != 0)
        zeile(i.BankGebBez() + ":", "", bearbeitung);
    // Empty pool entries are skipped, but an entry with a zero amount still gets its row, unlike
    // the fixed cost kinds above.
    for (size_t n = 0; n < i.WerbkostPool.size(); ++n)
        if (const CWerbungskosten* w = i.WerbkostPool[n])
            zeile(w->Bezeichnung + ":", "", w->Betrag);
    int position = 0;
    for (const CDarlehen* d : i.Darlehensliste)
    {
        // Counted before the skip, so the number is the loan's place in the list: if only the
        // second loan has a disagio and names no bank, its row reads "Disagio Darlehen 2:".
        ++position;
        if (!d || d->GetDisagiobetrag().value == 0)
            continue;
        // This string hides the lambda of the same name inside the loop; zeile still calls the
        // lambda it captured.
        const std::string label = d->Kreditinstitut.empty() ? "Disagio Darlehen " + std::to_string(position) + ":"
                                                            : "Disagio " + d->Kreditinstitut + ":";
        zeile(label, d->GetDisagioProzent().Text(2) + " %", d->GetDisagiobetrag());
    }

    const std::string hinweis =
        "Es bestand ausreichend Zeit, die umfassenden Gesamtunterlagen (Objekt, Finanzierung, "
        "Musterberechnung, Teilungserklärung, notarieller Kaufvertrag etc.) durchzulesen und zu prüfen, ferner "
        "dem Vermittler Weisungen zu erteilen. Es wird ausdrücklich auf die Allgemeinen Hinweise der "
        "Musterberechnung hingewiesen.";
    platz(hoehe(hinweis, LinkerRand, breite));
    box(hinweis, LinkerRand, breite);
    nl(2.0f);

    // Notary and office are appended only when known, and the full stop comes last, so the
    // sentence is complete in each combination.
    CDatum notartermin = i.Notar;
    std::string termin = std::string("Notartermin findet statt am ") + notartermin.Str(0);
    if (!i.NotarPerson.empty())
        termin += ", Notar " + i.NotarPerson;
    if (!i.Notariat.empty())
        termin += ", Notariat " + i.Notariat;
    termin += ".";
    platz(hoehe(termin, LinkerRand, breite));
    box(termin, LinkerRand, breite);

    // Needs no platz call: the texts before it were kept above 150, and the block sets its own
    // height.
    unterschriften(blind);
    nl(1.0f);
    if (!blind)
        PdfPageFooter();
    return seiten;
}

// Always takes a single page, which PageCount adds as a fixed 1. There is no page break here, so a
// longer text has to end above the signature lines at 124.
void CVermittlungsauftrag::Widerrufsbelehrung()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;

    std::string kontakt;
    if (CErwerber* e = i.GetErwerber(0))
    {
        CVermittler v;
        CAdresse a;
        // The contact comes from the first buyer's agent and that agent's address record. The
        // tests run in this order because each needs the key found by the one before; if any step
        // fails, the address is reset to an empty one, so no partly filled record is printed.
        if (e->Adresse.IDVermittler == 0 || !v.Seek(e->Adresse.IDVermittler) || v.IDAdr == 0 ||
            !a.Seek(int(v.IDAdr)))
            a = CAdresse();
        kontakt = a.AdresszeileTelFaxEmail();
    }

    // The notice begins its own page after the order's footer, and the page advance follows the
    // begin as it does for the order's continuation pages.
    AngebotsseiteBeginnen(*this, 760);
    SeiteWeiter();
    TiefstesY = TextY = 760;
    const float breite = RechterRand - LinkerRand;
    auto box = [&](const std::string& t, float x) { AngebotBox(*this, t, x, breite); };

    p.setfont(FontFett, 16);
    box("Widerrufsbelehrung für Verbraucher", LinkerRand);
    nl(3.0f);
    p.setfont(FontFett, Schriftgroesse);
    AngebotText(*this, "Widerrufsrecht", LinkerRand);
    nl(2.0f);
    p.setfont(FontNormal, Schriftgroesse);
    box("Sie haben das Recht, diesen Vertrag binnen vierzehn Tagen ohne Angabe von Gründen zu widerrufen. Die "
        "Widerrufsfrist beträgt vierzehn Tage ab dem Tag des Vertragsabschlusses.\n\n"
        "Um Ihr Widerrufsrecht auszuüben, müssen Sie uns [" +
            kontakt +
            "] mittels einer eindeutigen Erklärung (z.B. ein mit der Post versandter Brief, Telefax oder "
            "E-Mail) über Ihren Entschluss, diesen Vertrag zu widerrufen, informieren.\n\n"
            "Zur Wahrung der Widerrufsfrist reicht es aus, dass Sie die Mitteilung über die Ausübung des "
            "Widerrufsrechts vor Ablauf der Widerrufsfrist absenden.",
        LinkerRand);
    nl(3.0f);
    p.setfont(FontFett, Schriftgroesse);
    AngebotText(*this, "Zusätzliche Erklärungen", LinkerRand);
    nl(2.0f);
    p.setfont(FontNormal, Schriftgroesse);
    p.setlinewidth(1.0f);
    // The declarations are indented by 30 and end at the right edge.
    auto erklaerung = [&](const std::string& t) {
        // The checkbox is drawn first, while TextY is still the height of the declaration's first
        // line.
        Checkbox(LinkerRand, TextY);
        AngebotBox(*this, t, LinkerRand + 30, breite - 30);
    };
    erklaerung("Ich / wir verlange(n) ausdrücklich, dass Sie vor Ende der Widerrufsfrist mit der Ausführung der "
               "beauftragten Dienstleistung beginnen (§ 357 Abs. 8 BGB).");
    nl(2.0f);
    erklaerung("Ich / wir stimme(n) ausdrücklich zu, dass Sie vor Ende der Widerrufsfrist mit der Ausführung der "
               "beauftragten Dienstleistung beginnen. Mir / uns ist bekannt, dass ich / wir bei vollständiger "
               "Vertragserfüllung durch Sie mein / unser Widerrufsrecht verliere(n) (§ 356 Abs. 4 BGB).");
    nl(3.0f);
    p.setfont(FontFett, Schriftgroesse);
    AngebotText(*this, "Folgen des Widerrufs", LinkerRand);
    nl(2.0f);
    p.setfont(FontNormal, Schriftgroesse);
    box("Wenn Sie diesen Vertrag widerrufen, haben wir Ihnen alle Zahlungen, die wir von Ihnen erhalten haben, "
        "unverzüglich und spätestens binnen vierzehn Tagen ab dem Tag zurückzuzahlen, an dem die Mitteilung über "
        "Ihren Widerruf dieses Vertrags bei uns eingegangen ist. Für diese Rückzahlung verwenden wir dasselbe "
        "Zahlungsmittel, das Sie bei der ursprünglichen Transaktion eingesetzt haben, es sei denn, mit Ihnen "
        "wurde ausdrücklich etwas anderes vereinbart; in keinem Fall werden Ihnen wegen dieser Rückzahlung "
        "Entgelte berechnet.\n\n"
        "Haben Sie verlangt, dass die Dienstleistungen während der Widerrufsfrist beginnen sollen, so haben Sie "
        "uns einen angemessenen Betrag zu zahlen, der dem Anteil der bis zu dem Zeitpunkt, zu dem Sie uns von "
        "der Ausübung des Widerrufsrechts unterrichten, bereits erbrachten Dienstleistungen entspricht. Der "
        "Widerruf betrifft nur die Vermittlungsleistungen und deren Vergütung; ein notariell beurkundeter "
        "Kaufvertrag oder unterschriebene Darlehensverträge bleiben davon unberührt.",
        LinkerRand);
    // The notice is signed separately, with the same block as the order, including the line on the
    // financing commitment when there is one.
    unterschriften(false);
    nl(1.0f);
    PdfPageFooter();
}
