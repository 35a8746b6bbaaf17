/*
 * Prints one line per added unit with its rent at the key date, then the column sums and the
 * yearly net rent. Units are added first; Pdf then fixes the columns and the date, writes the
 * heading and walks the units in order, printing and summing in one pass. The building names are a
 * separate path: SammleObjekte must run before GetObjektName and GetTitel, which read the
 * buildings it collects.
 */
#include "propadmin/records/IMMietenliste.h"

#include "core/Escape.h"
#include "core/Money.h"
#include "core/Val.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/IMListenDruck.h"
#include "propadmin/records/IMMeldungen.h"

#include <array>

namespace
{
// Sums of the money columns, in the order of the line.
enum Summe
{
    kFlaeche,
    kNetto,
    kNK,
    kGarage,
    kUSt,
    kBrutto,
    // Must stay last: its value, 6, is the number of summed columns and sizes the arrays below.
    kSummen
};

// Where each summed column's values end.
std::array<float, kSummen> summenEnden(const float* c)
{
    // The order must match the enum, because values, sums and positions share one index. The
    // garage rent ends at c[8], not c[7].
    return {c[4] - 10, c[5] - 10, c[6] - 10, c[8] - 10, c[9] - 10, c[10] - 10};
}
} // namespace

void CIMMietenliste::Trennlinie(float breite)
{
    IMTrennlinie(*this, breite);
}

void CIMMietenliste::AddEinheit(int idEinheit)
{
    IMEinheitHinzufuegen(m_Einheiten, idEinheit);
}

void CIMMietenliste::SammleObjekte()
{
    for (int id : m_Einheiten)
    {
        // The member record serves as a work buffer here and is left on the last unit.
        m_Einheit.Seek(id);
        IMEinheitHinzufuegen(m_Objekte, m_Einheit.IDIMObjekt);
    }
}

std::string CIMMietenliste::GetObjektName()
{
    if (m_Objekte.empty())
        return "";
    m_Objekt.Seek(m_Objekte.front());
    // Stars are removed first, since taking one out from between two blanks leaves a double blank
    // for the second pass to catch.
    return ReplaceAll(ReplaceAll(m_Objekt.Objekt, "*", ""), "  ", "");
}

std::string CIMMietenliste::GetTitel()
{
    std::string titel = "Objektübersicht ";
    for (int id : m_Objekte)
    {
        m_Objekt.Seek(id);
        titel += m_Objekt.Objekt + ", ";
    }
    // After the loop m_Objekt still holds the last building, which supplies post code and town.
    return titel + m_Objekt.Plz + " " + m_Objekt.Ort;
}

void CIMMietenliste::geometrie()
{
    IMQuerformat(*this, 8);
    // These are distances between neighbouring columns, not positions, so changing one shifts the
    // columns to its right. Their number must match the size of c.
    const float abstand[15] = {15, 15, 90, 50, 80, 35, 40, 15, 25, 40, 40, 40, 45, 60, 40};
    IMSpalten(c, abstand, 15, LinkerRand);
}

void CIMMietenliste::PdfPageHeader()
{
    IMSeiteBeginnen(*this);
    PDFlib& p = *PdfObjekt;
    p.setfont(FontFett, Schriftgroesse + 6);
    ClipText("Mietenliste", LinkerRand, TextY, RechterRand - c[0] - 100, Schriftgroesse + 6, "left", "");
    p.setfont(FontNormal, Schriftgroesse);
    IMEndetBei(*this, "Stand " + IMJetztText(), RechterRand, TextY);
    nl(2);
    p.setfont(FontFett, Schriftgroesse + 6);
    IMBeginntBei(*this, "Objektübersicht zum Stichtag: " + m_Stichtag.StandardText(), LinkerRand, TextY);
    nl(3);
    p.setfont(FontFett, Schriftgroesse);
    const float y = TextY, oben = TextY + 10;
    IMBeginntBei(*this, "WE-Nr.", LinkerRand, y);
    IMBeginntBei(*this, "Objekt", c[1], y);
    IMBeginntBei(*this, "Lage", c[2], y);
    IMBeginntBei(*this, "Art", c[3], y);
    IMEndetBei(*this, "WFL", c[4] - 10, oben);
    IMEndetBei(*this, "m²", c[4] - 13, y);
    IMEndetBei(*this, "Netto-", c[5] - 10, oben);
    IMEndetBei(*this, "miete", c[5] - 11, y);
    IMEndetBei(*this, "NK", c[6] - 21, oben);
    IMEndetBei(*this, "Vorausz.", c[6] - 10, y);
    IMEndetBei(*this, "TG/StP/", c[8] - 14, oben);
    IMEndetBei(*this, "GA-Miete", c[8] - 10, y);
    IMEndetBei(*this, "UST", c[9] - 10, y);
    IMEndetBei(*this, "Brutto-", c[10] - 10, oben);
    IMEndetBei(*this, "miete", c[10] - 13, y);
    IMEndetBei(*this, "Nettom.", c[11] - 10, oben);
    IMEndetBei(*this, "m²", c[11] - 19, y);
    IMEndetBei(*this, "ab", c[12] - 25, y);
    IMBeginntBei(*this, "Mieter", c[12], y);
    IMBeginntBei(*this, "Status", c[13], y);
    IMBeginntBei(*this, "Bemerkung", c[14], y);
    nl(0.5f);
    Trennlinie(2);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
}

void CIMMietenliste::Pdf()
{
    geometrie();
    // Must happen before the heading is written, because the heading prints the key date.
    if (m_Stichtag.IsUnset())
        m_Stichtag.Today();
    PdfPageHeader();
    int zeile = 0;
    CMoney summe[kSummen];
    CIMEinheit einheit;
    CIMObjekt objekt;
    PDFlib& p = *PdfObjekt;
    const float h = Schriftgroesse;
    for (int id : m_Einheiten)
    {
        einheit.Seek(id);
        objekt.Seek(einheit.IDIMObjekt);
        IMZeileBeginnen(*this, zeile, Schriftgroesse + 2);
        p.setfont(FontNormal, Schriftgroesse);
        // Every column asks for the row in force anew; all ask with the same unit and date.
        const CIMMiete miete = einheit.GetMieteStichtag(m_Stichtag);
        // The order follows the enum. The rents and the tax depend on the key date, while living
        // area and advance payment come from the unit without a date.
        const CMoney werte[kSummen] = {einheit.GetWohnflaeche(),
                                       miete.Miete,
                                       einheit.NKVorauszahlung,
                                       einheit.GetGaragenMieteAm(m_Stichtag),
                                       einheit.GetUStStichtag(m_Stichtag),
                                       einheit.GetBruttomieteStichtag(m_Stichtag)};
        const auto enden = summenEnden(c);
        IMZentriertAuf(*this, einheit.Einheit, c[0], TextY);
        ClipText(objekt.Strasse, c[1], TextY, c[2] - c[1] - 2, h, "left", "");
        ClipText(einheit.Stockwerk, c[2], TextY, c[3] - c[2] - 2, h, "left", "");
        ClipText(einheit.Zimmer, c[3], TextY, c[4] - c[3] - 2, h, "left", "");
        // Printing and summing the same value keeps the totals in step with the lines above them.
        for (int i = 0; i < kSummen; ++i)
        {
            CMoney wert = werte[i];
            IMEndetBei(*this, wert.Str(2), enden[i], TextY);
            summe[i] += wert;
        }
        // The rent per square metre stays outside the summed values, since adding up such ratios
        // would mean nothing.
        IMEndetBei(*this, einheit.GetMieteQm(false, m_Stichtag).Str(2), c[11] - 13, TextY);
        IMEndetBei(*this, einheit.GetMieteStichtag(m_Stichtag).Ab.StandardText(), c[12] - 10, TextY);
        ClipText(einheit.GetMieteStichtag(m_Stichtag).GetMieter().Suchbegriff, c[12], TextY,
                 c[13] - c[12] - 2, h, "left", "");
        IMBeginntBei(*this, einheit.GetMieteStichtag(m_Stichtag).GetStatusText(), c[13], TextY);
        ClipText(einheit.GetMieteStichtag(m_Stichtag).Text, c[14], TextY, RechterRand - c[14] - 5, h, "left",
                 "");
        IMZeileBeenden(*this, zeile);
    }
    // Steps back up one line so that the closing rule sits close under the list.
    nl(-1);
    Trennlinie(2);
    nl(1.5f);
    p.setfont(FontFett, Schriftgroesse);
    const auto enden = summenEnden(c);
    for (int i = 0; i < kSummen; ++i)
        IMEndetBei(*this, summe[i].Str(2), enden[i], TextY);
    nl(1.5f);
    // The net rent alone is projected to a year: a monthly sum of 2,500 shows as 30,000. The
    // "p.a." starts 2 points after the figure's right edge.
    IMEndetBei(*this, CMoney(summe[kNetto] * 12).Str(2), c[5] - 10, TextY);
    IMBeginntBei(*this, "p.a.", c[5] - 8, TextY);
    TextY = 45;
    PdfPageFooter("");
}
