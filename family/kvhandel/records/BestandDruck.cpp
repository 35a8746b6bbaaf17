// The printouts of the stock list, the backorder list, an item's history and the article list.

#include "core/Escape.h"
#include "family/kvhandel/records/ArtikellistePdf.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Backorder.h"
#include "family/kvhandel/records/Warenbestand.h"
#include "family/kvhandel/records/Warengeschichte.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
// A column of a printed table. x counts from the left margin; position is the PDFlib option that
// aligns the text there: {0 0} starts it at x, {100 0} ends it at x, as the figures need.
struct Spalte
{
    const char* titel;
    float x;
    const char* position;
};

// Writes the title and the lines below it, then one line per row with the heading repeated on
// each new page.
void tabelle(CPDF& pdf, const std::string& titel, const std::vector<Spalte>& spalten,
             const std::vector<std::vector<std::string>>& zeilen, const std::vector<std::string>& kopf = {})
{
    // The PDFlib object is used from here on, so it must exist before a Pdf() method is called.
    PDFlib& p = *pdf.PdfObjekt;
    pdf.prepareLetterPaper();
    pdf.PdfPageHeader();
    p.setfont(pdf.FontFett, 14);
    p.fit_textline(titel, pdf.LinkerRand, pdf.TextY, "position {0 0}");
    pdf.nl(2.5f);
    p.setfont(pdf.FontNormal, pdf.Schriftgroesse);
    for (const std::string& zeile : kopf)
    {
        p.fit_textline(zeile, pdf.LinkerRand, pdf.TextY, "position {0 0}");
        pdf.nl(1);
    }
    // The extra gap belongs to the lines below the title; without them the headings follow the
    // title directly.
    if (!kopf.empty())
        pdf.nl(1.5f);
    auto heading = [&] {
        p.setfont(pdf.FontFett, pdf.Schriftgroesse);
        for (const Spalte& s : spalten)
            p.fit_textline(s.titel, pdf.LinkerRand + s.x, pdf.TextY, s.position);
        // The rows set no font themselves, so the heading has to leave the normal one behind.
        p.setfont(pdf.FontNormal, pdf.Schriftgroesse);
        pdf.nl(1.5f);
    };
    heading();
    for (const auto& zeile : zeilen)
    {
        // TextY shrinks down the page. With a lower margin of 50 and a line height of 12, a row
        // that would start below 86 goes to a new page. Testing before the row, not after it,
        // avoids a last page with headings only.
        if (pdf.TextY < pdf.UntererRand + 3 * pdf.Zeilenhoehe)
        {
            pdf.PdfPageFooter("");
            pdf.PdfPageHeader();
            heading();
        }
        // The shorter of the two lengths decides, so a row may carry more cells than there are
        // columns; the stock list relies on this when it prints without prices.
        for (size_t i = 0; i < spalten.size() && i < zeile.size(); ++i)
            p.fit_textline(zeile[i], pdf.LinkerRand + spalten[i].x, pdf.TextY, spalten[i].position);
        pdf.nl(1);
    }
    pdf.PdfPageFooter("");
}

// Runs the statement and returns its rows as texts, each passed through adjust, which may rewrite
// cells or append some. A failed statement gives an empty list, just like one without rows.
std::vector<std::vector<std::string>> rows(CTabelle& t, const std::string& sql, size_t columns,
                                           const std::function<void(std::vector<std::string>&)>& adjust)
{
    std::vector<std::vector<std::string>> out;
    // The statement runs on a separate record over the same database, so the caller's t only lends
    // its connection.
    CTabelle scratch;
    scratch.SetDatabase(t.GetDatabase());
    if (MYSQL_RES* res = scratch.Query(sql.c_str()))
    {
        while (MYSQL_ROW row = scratch.FetchRow(res))
        {
            std::vector<std::string> line;
            // The result is indexed without a check, so columns must not exceed what the statement
            // selects. NULL becomes an empty text.
            for (size_t i = 0; i < columns; ++i)
                line.push_back(row[i] ? row[i] : "");
            adjust(line);
            out.push_back(std::move(line));
        }
        scratch.FreeResult(res);
    }
    return out;
}

// Formats a database number with two decimals; an empty text, which is what NULL turns into,
// counts as 0.
std::string money(const std::string& text)
{
    CMoney m(std::atof(text.c_str()));
    return m.Str(2);
}
} // namespace

// Prints the stock either item by item (m_bExpand) or as one line per reference with a count.
// m_IDWaren narrows both forms, and an empty selection means the whole stock.
void CWarenbestand::Pdf()
{
    CWare& w = m_Position;
    const std::string items = w.GetFullTableName();
    // Becomes a list for IN, such as 12,15,20.
    std::string ids;
    for (unsigned id : m_IDWaren)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    if (m_bExpand)
    {
        // Picked items are printed whether or not they are in stock; the stock condition applies
        // only without a selection.
        const std::string where =
            ids.empty() ? InStockCondition(w.m_Geschichte.GetFullTableName()) : "W.ID IN (" + ids + ")";
        std::vector<Spalte> spalten = {{"Referenz", 0, "position {0 0}"},
                                       {"Bezeichnung", 100, "position {0 0}"},
                                       {"Seriennummer", 280, "position {0 0}"}};
        if (m_bMitPreisen)
        {
            spalten.push_back({"EK", 400, "position {100 0}"});
            spalten.push_back({"Preis", 470, "position {100 0}"});
        }
        // Both prices are always read, and cells 3 and 4 must stay the price columns for the
        // conversion below. Without m_bMitPreisen the table has three columns and leaves them out.
        auto zeilen = rows(w,
                           Format("SELECT W.Referenz1, W.Bezeichnung, W.Seriennummer, W.Einkaufspreis, "
                                  "W.Einzelpreis FROM %s W WHERE %s ORDER BY W.Referenz1, W.ID",
                                  items.c_str(), where.c_str()),
                           5, [](std::vector<std::string>& line) {
                               line[3] = money(line[3]);
                               line[4] = money(line[4]);
                           });
        tabelle(*this, "Warenbestand", spalten, zeilen);
        return;
    }
    // Compressed, an item taken in stands for its article: every item of it in stock counts.
    std::string where = InStockCondition(w.m_Geschichte.GetFullTableName());
    // Picking items 12 and 15 of one reference that has four items in stock prints a single line
    // with quantity 4.
    if (!ids.empty())
        where += Format(" AND W.Referenz1 IN (SELECT Referenz1 FROM %s WHERE ID IN (%s))", items.c_str(),
                        ids.c_str());
    std::vector<Spalte> spalten = {{"Referenz", 0, "position {0 0}"},
                                   {"Bezeichnung", 100, "position {0 0}"},
                                   {"Menge", 400, "position {100 0}"}};
    if (m_bMitPreisen)
        spalten.push_back({"Preis", 470, "position {100 0}"});
    // A reference has one line but its items may differ in price, so the lowest is shown: items at
    // 90 and 100 print 90.
    auto zeilen =
        rows(w,
             Format("SELECT W.Referenz1, MIN(W.Bezeichnung), COUNT(*), MIN(W.Einzelpreis) FROM %s W "
                    "WHERE %s GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                    items.c_str(), where.c_str()),
             4, [](std::vector<std::string>& line) { line[3] = money(line[3]); });
    tabelle(*this, "Warenbestand", spalten, zeilen);
}

void CBackorder::Pdf()
{
    CAuftrag auftrag;
    const char* wg = m_Ware.m_Geschichte.GetFullTableName();
    // Address 0 reports on all addresses. The condition is appended to WHERE 1, so it has to begin
    // with AND.
    std::string adresse = m_nIDAdr ? Format(" AND A.IDAdr=%d", m_nIDAdr) : std::string();
    // Geliefert is a computed column, hence HAVING and not WHERE. Fully delivered lines drop out,
    // and so do those with more delivered than ordered.
    auto zeilen = rows(
        m_Position,
        Format("SELECT A.Nummer, AP.Referenz1, AP.Bezeichnung, AP.Menge, (SELECT COUNT(*) FROM %s G WHERE "
               "G.ALRType=%d AND G.IDParent=AP.ID) AS Geliefert FROM %s AP JOIN %s A ON A.ID=AP.IDAuftrag "
               "WHERE 1%s HAVING AP.Menge > Geliefert ORDER BY A.Nummer, AP.ID",
               wg, int(WG_AUFTRAGSPOSITION), m_Position.GetFullTableName(), auftrag.GetFullTableName(),
               adresse.c_str()),
        5, [](std::vector<std::string>& line) {
            // The statement yields five cells and the open quantity is appended as the sixth, to
            // match the six columns: 5.000000 ordered and 2 delivered print as 5, 2 and 3.
            const double menge = std::atof(line[3].c_str()), geliefert = std::atof(line[4].c_str());
            line[3] = Format("%g", menge);
            line.push_back(Format("%g", menge - geliefert));
        });
    tabelle(*this, m_strTitel.empty() ? std::string("Backorder") : m_strTitel,
            {{"Auftrag", 0, "position {0 0}"},
             {"Referenz", 60, "position {0 0}"},
             {"Bezeichnung", 160, "position {0 0}"},
             {"Bestellt", 370, "position {100 0}"},
             {"Geliefert", 420, "position {100 0}"},
             {"Offen", 470, "position {100 0}"}},
            zeilen);
}

void CWarengeschichte::Pdf()
{
    // An item set for printing takes precedence over the one of the loaded history row.
    const unsigned idWare = m_nDruckWare ? m_nDruckWare : unsigned(IDWare);
    CWare ware;
    ware.SetDatabase(GetDatabase());
    std::vector<std::string> kopf;
    if (idWare && ware.Seek(int(idWare)) == 1)
        kopf = {"Referenz: " + ware.Referenz1, "Bezeichnung: " + ware.Bezeichnung,
                "Gehäusenummer: " + ware.Seriennummer};
    std::vector<std::vector<std::string>> zeilen;
    // Without a loaded item the page shows just the title and the column headings.
    if (ware.ID)
        for (const GoodsHistoryRow& row : GoodsHistoryRows(*this, idWare))
            zeilen.push_back({row.dokument, row.belegnummer, row.datum, row.adresse});
    tabelle(*this, "Warenhistorie",
            {{"Dokument", 0, "position {0 0}"},
             {"Belegnummer", 130, "position {0 0}"},
             {"Datum", 220, "position {0 0}"},
             {"Adresse", 290, "position {0 0}"}},
            zeilen, kopf);
}

void CArtikellistePdf::Pdf()
{
    COldArtikel artikel;
    // The ID as second sort key gives articles with the same reference a fixed order.
    auto zeilen = rows(artikel,
                       Format("SELECT Referenz1, Bezeichnung, Einzelpreis FROM %s ORDER BY Referenz1, ID",
                              artikel.GetFullTableName()),
                       3, [](std::vector<std::string>& line) { line[2] = money(line[2]); });
    tabelle(*this, "Artikelliste",
            {{"Referenz", 0, "position {0 0}"},
             {"Bezeichnung", 120, "position {0 0}"},
             {"Einzelpreis", 470, "position {100 0}"}},
            zeilen);
}
