/*
 * Prints a price list in blocks per building, with prices, actual and target rents and yield for
 * each unit. Pdf sets the columns and the key date, writes the page heading, runs the blocks and
 * closes with the sums of the last one. The running totals are shared state: ObjektKopf clears
 * them, Zeile adds to them and Summen prints them, so the three have to run in that order.
 */
#include "propadmin/records/IMPreisliste.h"

#include "core/Escape.h"
#include "propadmin/records/IMListenDruck.h"


void CIMPreisliste::PdfPageHeader()
{
    CDatum heute;
    heute.Today();
    std::string stand = "Stand " + IMJetztText();
    // The key date is named just when it differs from today; otherwise the print date already says
    // it.
    if (m_Stichtag != heute)
        stand += " zum Stichtag: " + m_Stichtag.StandardText();
    IMBlockSeitenkopf(*this, "Preisliste", RechterRand - c[0] - 100, stand);
}

void CIMPreisliste::ObjektKopf()
{
    // Clearing the totals here keeps one building's figures out of the next one's sums.
    m_SummeFlaeche = m_SummePreis = m_SummeIstMiete = m_SummeSollMiete = 0.0;
    BlockKopfBeginnen(m_Objekt.Strasse);
    nl(2.5f);
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    const float y = TextY, oben = TextY + 8;
    IMZentriertAuf(*this, "WE-Nr.", c[0], y);
    IMBeginntBei(*this, "Lage", c[1], y);
    IMBeginntBei(*this, "Art", c[2], y);
    IMEndetBei(*this, "WFL", c[4] - 10, oben);
    IMEndetBei(*this, "m²", c[4] - 13, y);
    IMEndetBei(*this, "WE-Preis", c[5] - 10, y);
    IMEndetBei(*this, "WE-Preis", c[6] - 10, oben);
    IMEndetBei(*this, "m²", c[6] - 20, y);
    IMEndetBei(*this, "TG/StP/", c[7] - 13, oben);
    IMEndetBei(*this, "GA-Preis", c[7] - 10, y);
    IMEndetBei(*this, "Ist-Miete", c[8] - 10, y);
    IMEndetBei(*this, "Ist-Miete", c[9] - 10, oben);
    IMEndetBei(*this, "m²", c[9] - 20, y);
    IMEndetBei(*this, "Soll-Miete", c[10] - 10, y);
    IMEndetBei(*this, "Soll-Miete", c[11] - 10, oben);
    IMEndetBei(*this, "m²", c[11] - 21, y);
    IMEndetBei(*this, "NK", c[12] - 21, oben);
    IMEndetBei(*this, "Vorausz.", c[12] - 10, y);
    // Ends 35 points before c[13] to leave room for "vermietet", which is centred on c[13] itself.
    IMEndetBei(*this, "Wohngeld", c[13] - 35, y);
    IMZentriertAuf(*this, "vermietet", c[13], y);
    IMEndetBei(*this, "Rendite", c[15] - 10, y);
    nl(0.5f);
    Trennlinie(2);
    nl(2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CIMPreisliste::Summen()
{
    // Without a printed line there is nothing to total, so the call has no effect.
    if (m_nZeile < 1)
        return;
    // Room is checked before the rule is drawn, so that rule, sums and yearly figures stay
    // together on one page.
    IMNeueSeiteUnter(*this, 120);
    nl(-1);
    Trennlinie(2);
    nl(1.5f);
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    // With a single unit the sums would merely repeat its line, so they are left out; the yearly
    // rents still follow.
    if (m_nZeile > 1)
    {
        IMEndetBei(*this, m_SummeFlaeche.Str(), c[4] - 10, TextY);
        IMEndetBei(*this, m_SummePreis.Str(), c[5] - 10, TextY);
        IMEndetBei(*this, m_SummeIstMiete.Str(), c[8] - 10, TextY);
        IMEndetBei(*this, m_SummeSollMiete.Str(), c[10] - 10, TextY);
        nl(1.5f);
    }
    // Monthly totals times twelve, so 1,250 becomes 15,000. A total of 0 prints neither figure nor
    // "p.a.".
    const std::pair<CMoney, float> jahre[] = {{CMoney(m_SummeIstMiete * 12), c[8]},
                                              {CMoney(m_SummeSollMiete * 12), c[10]}};
    for (auto [jahr, x] : jahre)
        if (jahr != 0)
        {
            IMEndetBei(*this, jahr.Str(), x - 10, TextY);
            IMBeginntBei(*this, "p.a.", x - 8, TextY);
        }
    nl(2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CIMPreisliste::Zeile()
{
    IMZeileBeginnen(*this, m_nZeile, Schriftgroesse + 2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    CIMEinheit& e = m_Einheit;
    const float y = TextY, h = Schriftgroesse;
    // Held in locals so that the printed value is also the one added to the totals below.
    const CMoney flaeche = e.GetWohnflaecheOderMV();
    const CMoney istMiete = e.GetGesamtIstMiete(m_Stichtag);
    const CMoney sollMiete = e.GetGesamtSollMiete(m_Stichtag);
    IMZentriertAuf(*this, e.Einheit, c[0], y);
    ClipText(IMLage(e.Gebauede, e.Stockwerk), c[1], y, c[2] - c[1] - 5, h, "left", "");
    ClipText(e.Zimmer, c[2], y, c[3] - c[2] + 15, h, "left", "");
    IMEndetBei(*this, CMoney(flaeche).Str(), c[4] - 10, y);
    IMEndetBei(*this, e.VkObjekt.Str(), c[5] - 10, y);
    IMEndetBei(*this, e.GetVkObjektQm().Str(), c[6] - 10, y);
    IMEndetBei(*this, e.GetVkGaragen().Str(), c[7] - 10, y);
    IMEndetBei(*this, CMoney(istMiete).Str(), c[8] - 10, y);
    IMEndetBei(*this, e.GetIstMieteQmStichtag(m_Stichtag).Str(), c[9] - 10, y);
    IMEndetBei(*this, CMoney(sollMiete).Str(), c[10] - 10, y);
    IMEndetBei(*this, e.GetSollMieteQm(m_Stichtag).Str(), c[11] - 10, y);
    IMEndetBei(*this, e.NKVorauszahlung.Str(), c[12] - 10, y);
    IMEndetBei(*this, e.Wohngeld.Str(), c[13] - 35, y);
    const CIMMiete miete = e.GetMieteStichtag(m_Stichtag);
    // A unit counts as let just when a row is in force and its status is actual rent; target rent,
    // future rent, vacancy or no row at all give "Nein".
    IMZentriertAuf(*this, miete.ID != 0 && miete.Status == 0 ? "Ja" : "Nein", c[13], y);
    CMoney rendite = e.GetRendite();
    // A yield of 0 leaves the column blank instead of printing "0%".
    if (rendite != 0)
        IMEndetBei(*this, Format("%s%%", rendite.Str()), c[15] - 10, y);
    m_SummeFlaeche += flaeche;
    m_SummePreis += e.VkObjekt;
    m_SummeIstMiete += istMiete;
    m_SummeSollMiete += sollMiete;
}

void CIMPreisliste::Pdf()
{
    // Sixteen distances for c[0] to c[15]; the headings and lines address the columns by these
    // indexes.
    geometrie({15, 20, 70, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 75, 50, 30});
    if (m_Stichtag.IsUnset())
        m_Stichtag.Today();
    // Starts the count afresh, since Summen decides by it whether there is anything to total.
    m_nZeile = 0;
    PdfPageHeader();
    Bloecke();
    Summen();
    PdfPageFooter("");
}
