/*
 * Prints the units as a table with one heading per block and one row per unit. Pdf sets the column
 * grid first, then draws the page header, lets Bloecke run through the blocks and closes the last
 * page. ObjektKopf and Zeile share the column positions in c, and m_bEingeschraenkt must act on
 * both alike, or headings and values no longer match. The record members are read anew for each
 * row.
 */
#include "propadmin/records/IMReservierungsliste.h"

#include "core/Escape.h"

#include <string>

void CIMReservierungsliste::PdfPageHeader()
{
    IMBlockSeitenkopf(*this, "Reservierungsliste", RechterRand - LinkerRand - 100, "Stand " + IMJetztText());
}

void CIMReservierungsliste::ObjektKopf()
{
    BlockKopfBeginnen(m_Objekt.Objekt);
    nl(3);
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    // Two-line headings sit half a line above and below the single-line ones: with y at 500 and a
    // line height of 12 they stand at 506 and 494.
    const float y = TextY, oben = TextY + Zeilenhoehe / 2, unten = TextY - Zeilenhoehe / 2;
    IMZentriertAuf(*this, "WE-Nr.", c[0], y);
    IMBeginntBei(*this, "Lage", c[1], y);
    IMZentriertAuf(*this, "Wfl", c[2], oben);
    IMZentriertAuf(*this, "m²", c[2], unten);
    IMBeginntBei(*this, "Art", c[3], y);
    IMEndetBei(*this, "WE-KPreis", c[4], y);
    IMZentriertAuf(*this, "TG/StP/Ga-", c[5], oben);
    IMZentriertAuf(*this, "KPreis", c[5], unten);
    IMZentriertAuf(*this, "Status", c[6], y);
    IMZentriertAuf(*this, "Datum der", c[7], oben);
    IMZentriertAuf(*this, "Reservierung", c[7], unten);
    IMZentriertAuf(*this, "Ablauf der", c[8], oben);
    IMZentriertAuf(*this, "Reservierung", c[8], unten);
    IMZentriertAuf(*this, "Anzahl", c[9], oben);
    IMZentriertAuf(*this, "Nachres.", c[9], unten);
    if (!m_bEingeschraenkt)
    {
        IMBeginntBei(*this, "Interessent", c[10], y);
        IMBeginntBei(*this, "Vertrieb", c[11], y);
        IMBeginntBei(*this, "Weiterer Interessent", c[12], y);
    }
    nl(1);
    Trennlinie(2);
    nl(2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CIMReservierungsliste::Pdf()
{
    // ObjektKopf and Zeile use indexes up to c[12], so a column inserted here shifts the later
    // indexes in both.
    geometrie({15, 20, 50, 20, 90, 40, 50, 50, 60, 60, 30, 80, 80, 60, 60, 60});
    PdfPageHeader();
    Bloecke();
    PdfPageFooter("");
}

void CIMReservierungsliste::Zeile()
{
    m_Aktiv.SeekAktiv(int(m_Einheit.ID));
    // Both addresses hang on IDs of the reservation just read, so SeekAktiv has to come first.
    m_Interessent.Seek(m_Aktiv.IDAdr);
    m_Vertrieb.Seek(m_Aktiv.IDAdrVertrieb);
    // Only a reservation that ends after today's (or after today) follows; an expired one
    // names no further prospect.
    m_Folgende.SeekFolgende(int(m_Einheit.ID));
    m_WeitererInteressent.Seek(m_Folgende.IDAdr);
    IMZeileBeginnen(*this, m_nZeile, Schriftgroesse + 2);

    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    const float y = TextY, h = Schriftgroesse;
    IMZentriertAuf(*this, m_Einheit.Einheit, c[0], y);
    ClipText(IMLage(m_Einheit.Gebauede, m_Einheit.Stockwerk), c[1], y, c[2] - c[1] - 10, h, "left", "");
    IMZentriertAuf(*this, m_Einheit.GetWohnflaeche().Str(), c[2], y);
    // The price beside it ends at c[4] and grows to the left, so 35 points stay free here instead
    // of 10.
    ClipText(m_Einheit.Zimmer, c[3], y, c[4] - c[3] - 35, h, "left", "");
    IMEndetBei(*this, m_Einheit.VkObjekt.Str(), c[4], y);
    // Ends 20 points right of c[5], because the heading above it is centred on c[5].
    IMEndetBei(*this, m_Einheit.GetVkGaragen().Str(), c[5] + 20, y);
    IMZentriertAuf(*this, m_Einheit.GetStatus(), c[6], y);
    IMZentriertAuf(*this, m_Aktiv.Datum.StandardText(), c[7], y);
    IMZentriertAuf(*this, m_Aktiv.Bis.StandardText(), c[8], y);
    IMZentriertAuf(*this, std::to_string(m_Aktiv.CountFolgende()), c[9], y);
    if (!m_bEingeschraenkt)
    {
        ClipText(m_Interessent.GetName(), c[10], y, c[11] - c[10] - 10, h, "left", "");
        ClipText(m_Vertrieb.GetName(), c[11], y, c[12] - c[11] - 10, h, "left", "");
        ClipText(m_WeitererInteressent.GetName(), c[12], y, RechterRand - c[12] - 10, h, "left", "");
    }
}
