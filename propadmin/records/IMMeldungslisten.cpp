/*
 * Prints the yearly sale or purchase notice list: the units whose appointment falls in the given
 * year, one line per unit. Both lists share the whole printing path and differ just in a constant
 * description that supplies title, date column, sort columns and number getter. Pdf lays out the
 * columns, queries the units, and for each one looks up building, bank and sales manager before
 * printing. The caller has to set m_strJahr first, because both the page title and the query use
 * it.
 */
#include "propadmin/records/IMMeldungslisten.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMListenDruck.h"
#include "propadmin/records/IMMeldungen.h"
#include "propadmin/records/IMTabellen.h"

namespace
{
// The list object keeps a reference to this description, so it must outlive the list; namespace
// scope ensures that. The values are positional and must follow the struct's member order.
const IMMeldungslisteArt kVerkauf = {
    "Verkaufsmeldungsliste %s", "PVDatum", "VKN1", "VKN2", "V-Nummer", [](CIMEinheit& e) {
        return e.GetVNummer();
    }};
const IMMeldungslisteArt kAnkauf = {
    "Ankaufsmeldungsliste %s", "PADatum", "EKN1", "EKN2", "E-Nummer", [](CIMEinheit& e) {
        return e.GetENummer();
    }};
} // namespace

CIMVerkaufsmeldungsliste::CIMVerkaufsmeldungsliste() : CIMMeldungsliste(kVerkauf) {}
CIMAnkaufsmeldungsliste::CIMAnkaufsmeldungsliste() : CIMMeldungsliste(kAnkauf) {}

void CIMMeldungsliste::Trennlinie(float breite)
{
    IMTrennlinie(*this, breite);
}

void CIMMeldungsliste::geometrie()
{
    IMQuerformat(*this, 10);
    c0 = LinkerRand + 5;
    c1 = c0 + 70;
    c2 = c1 + 100;
    c3 = c2 + 130;
    c4 = c3 + 40;
    c5 = c4 + 60;
    c6 = c5 + 60;
    c7 = c6 + 60;
    c8 = c7 + 60;
    // c8 works out at c0 + 580 and c10 at c0 + 705.
    c9 = c8 + 55;
    c10 = c9 + 70;
}

void CIMMeldungsliste::PdfPageHeader()
{
    IMSeiteBeginnen(*this);
    PDFlib& p = *PdfObjekt;
    p.setfont(FontFett, Schriftgroesse + 6);
    p.show_xy(Format(m_Art.titel, m_strJahr.c_str()), c0, TextY);
    p.setfont(FontNormal, Schriftgroesse - 2);
    IMEndetBei(*this, "Stand " + IMJetztText(), RechterRand, TextY);
    nl(2);
    p.setfont(FontFett, Schriftgroesse);
    IMBeginntBei(*this, m_Art.ersteSpalte, c0, TextY);
    IMBeginntBei(*this, "Standort", c1, TextY);
    IMBeginntBei(*this, "Objekt", c2, TextY);
    IMBeginntBei(*this, "Einheit", c3, TextY);
    IMBeginntBei(*this, "Vertrieb", c4, TextY);
    IMBeginntBei(*this, "Kunde", c5, TextY);
    IMBeginntBei(*this, "Kauf", c6, TextY);
    // Amounts are placed by their right edge, 10 points before the next column starts, so that
    // they line up and keep a gap.
    IMEndetBei(*this, "Kaufpreis", c8 - 10, TextY);
    IMBeginntBei(*this, "Verkauf", c8, TextY);
    IMEndetBei(*this, "Verkaufspr.", c10 - 10, TextY);
    IMBeginntBei(*this, "Bank", c10, TextY);
    nl(0.5f);
    Trennlinie(2);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
}

void CIMMeldungsliste::Pdf()
{
    geometrie();
    CIMEinheit einheit;
    CIMObjekt objekt;
    CAdresse bank;
    CPerson vertriebsleiter;
    PDFlib& p = *PdfObjekt;

    CQuery query(einheit);
    // The year reaches the statement only as a number; any other text lists no unit.
    const int jahr = IMVierstelligesJahr(m_strJahr);
    // The column names come from the constants above. With year 0 no statement is run, and the
    // loop below tests the year again before it asks for a row, so the page carries just its
    // heading.
    if (jahr)
        einheit.NewQuery("SELECT * FROM %s WHERE YEAR(%s)=%d ORDER BY %s, %s", einheit.GetFullTableName(),
                         m_Art.datumSpalte, jahr, m_Art.nummer1, m_Art.nummer2);
    PdfPageHeader();
    int zeile = 0;
    while (jahr && query.GetRowData())
    {
        // The building must be read first, since its IDABank leads to the bank.
        objekt.Seek(einheit.IDIMObjekt);
        bank.Seek(objekt.IDABank);
        vertriebsleiter.Seek(einheit.IDVertriebsleiter);
        IMZeileBeginnen(*this, zeile, Schriftgroesse + 3);
        p.setfont(FontNormal, Schriftgroesse);
        IMBeginntBei(*this, m_Art.nummer(einheit), c0, TextY);
        IMBeginntBei(*this, objekt.Ort, c1, TextY);
        IMBeginntBei(*this, objekt.Objekt, c2, TextY);
        IMBeginntBei(*this, einheit.Einheit, c3, TextY);
        ShowBoxed(vertriebsleiter.Name, c4, TextY, c5 - c4 - 5, 10, "left", "");
        ShowBoxed(einheit.GetErwerber1Name(), c5, TextY, c6 - c5 - 5, 10, "left", "");
        // Both lists show both dates and both prices; the chosen date column affects just
        // selection and order.
        IMBeginntBei(*this, einheit.PADatum.StandardText(), c6, TextY);
        IMEndetBei(*this, einheit.GetEkGesamt().Str(2), c8 - 10, TextY);
        IMBeginntBei(*this, einheit.PVDatum.StandardText(), c8, TextY);
        IMEndetBei(*this, einheit.GetGesamtpreis().Str(2), c10 - 10, TextY);
        IMBeginntBei(*this, bank.Suchbegriff, c10, TextY);
        IMZeileBeenden(*this, zeile);
    }
    nl(-1);
    Trennlinie(2);
    // The footer is placed from a fixed height, however far down the list ended.
    TextY = 45;
    PdfPageFooter("");
}
