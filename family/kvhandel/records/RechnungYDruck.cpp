// The printout of the simple invoices.

#include "core/Escape.h"
#include "core/Query.h"
#include "family/kvhandel/records/DruckBloecke.h"
#include "family/kvhandel/records/RechnungY.h"

#include <cstdlib>
#include <vector>

namespace
{
// The heading and the lines share this table, so the texts of a line must keep its order.
const kvhandel::Spalte kSpalten[] = {{"Pos.", 0, "position {0 0}"},
                                     {"Bezeichnung", 30, "position {0 0}"},
                                     {"Menge", 330, "position {100 0}"},
                                     {"Einzelpreis", 400, "position {100 0}"},
                                     {"Gesamt", 470, "position {100 0}"}};
} // namespace

// Draws on this record but reads each invoice into a second one, so printing a range does not load
// other invoices over this one.
void CRechnungY::Pdf()
{
    // The invoices to print: this one, or every one dated within the range.
    std::vector<unsigned> ids;
    // Equal dates print that single day. An unset start or an end before the start falls back to
    // this invoice alone.
    if (m_Von.Long() > 0 && m_Bis.Long() >= m_Von.Long())
    {
        CTabelle scratch;
        scratch.SetDatabase(GetDatabase());
        const std::string sql =
            Format("SELECT ID FROM %s WHERE Datum BETWEEN '%s' AND '%s' ORDER BY Datum, Rechnungsnummer, ID",
                   GetFullTableName(), m_Von.IsoText().c_str(), m_Bis.IsoText().c_str());
        if (MYSQL_RES* res = scratch.Query(sql.c_str()))
        {
            // The IDs are gathered first, so this result is freed before the loop loads invoices
            // and their lines.
            while (MYSQL_ROW row = scratch.FetchRow(res))
                ids.push_back(unsigned(std::strtoul(row[0] ? row[0] : "0", nullptr, 10)));
            scratch.FreeResult(res);
        }
    }
    else if (ID)
        ids.push_back(ID);

    prepareLetterPaper();
    CRechnungY rechnung;
    rechnung.SetDatabase(GetDatabase());
    CRechnungsposition pos;
    pos.SetDatabase(GetDatabase());
    bool erste = true;
    for (unsigned id : ids)
    {
        // An invoice that cannot be loaded is passed over before a page is begun for it.
        if (rechnung.Seek(int(id)) != 1)
            continue;
        // The previous invoice's page is closed only once another one has been loaded; the last is
        // closed after the loop.
        if (!erste)
            PdfPageFooter("");
        erste = false;
        PdfPageHeader();
        kvhandel::Kopf(*this, GetDatabase(), unsigned(rechnung.IDParent),
                       rechnung.Gutschrift ? "Gutschrift" : "Rechnung", rechnung.Rechnungsnummer.Long(),
                       rechnung.Datum, rechnung.Obertext);
        kvhandel::SpaltenKopf(*this, kSpalten);
        double netto = 0;
        int n = 0;
        CQuery zeilen(pos);
        if (pos.NewQuery("SELECT * FROM %s WHERE IDRechnung=%u ORDER BY ID", pos.GetFullTableName(), id))
            while (zeilen.GetRowData())
            {
                // Each line is rounded before it is added, so the net equals the sum of the
                // printed amounts: three lines of 0.3333 x 10.00 give 3 x 3.33 = 9.99, not 10.00.
                const double gesamt = CMoney::RoundCents(pos.Menge.value * pos.Einzelpreis.value);
                netto += gesamt;
                CMoney summe(gesamt);
                const std::string texts[] = {std::to_string(++n), pos.Bezeichnung, pos.Menge.Short(),
                                             pos.Einzelpreis.Str(2), summe.Str(2)};
                kvhandel::TabellenZeile(*this, kSpalten, texts);
                if (!pos.Text.empty())
                {
                    nl(1);
                    // Indented by 30, the figure of the description column in kSpalten.
                    ShowBoxed(pos.Text, LinkerRand + 30, TextY, 290, "left", "");
                    // A long text may wrap, so the next line continues from the lowest point
                    // reached.
                    TextY = GetLowestY();
                }
                nl(1);
            }
        zeilen.FreeResult();
        const double prozent = rechnung.MwStSatz.value;
        // VAT is taken once on the net sum, not per line: 9.99 at 19 % is 1.8981, printed as 1.90.
        kvhandel::Summen(*this, netto, CMoney::RoundCents(netto * prozent / 100),
                         Format("MwSt. %s %%", rechnung.MwStSatz.Short(-1, true)));
        kvhandel::Schlusstext(*this, rechnung.Untertext);
    }
    // Nothing was printed, so a page is begun here for the footer below to close.
    if (erste)
        PdfPageHeader();
    PdfPageFooter("");
}
