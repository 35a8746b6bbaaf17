/*
 * Gathers the sheet of the loaded account and writes sheets into an HTML page; loadKontoblatt
 * serves the PDF sheet as well. The page grows in steps joined by m_strHtmlDatei: the head sets
 * it, sheets and foot append to that file, and the foot or a failed write clears it. While it is
 * empty, sheet and foot return 0, so the head has to come first. Apart from that, booked numbers
 * that the chart lacks are collected and shown.
 */
#include "core/Escape.h"
#include "core/Money.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvimmoass/records/Konto.h"

#include <fstream>

namespace
{
// The sort names a statement may ask for; anything else (it reaches SQL) sorts by date.
const char* sortColumn(const CString& name)
{
    // The name returned is the literal from this list, not the caller's text, because a column
    // name in ORDER BY cannot be quoted like a value. Case does not matter: "datum" gives Datum.
    static const char* const columns[] = {"Datum", "Gegenkonto", "Bezeichnung", "Text",   "Belegnr",
                                          "Soll",  "Haben",      "Auszug",      "Periode"};
    for (const char* column : columns)
        if (CompareNoCase(name.str(), column) == 0)
            return column;
    return "Datum";
}

// The content goes in as markup, so callers must escape plain text themselves; the headings rely
// on this for their bold tags.
std::string cell(const char* attributes, const std::string& html)
{
    return Format("<td%s><small>%s</small></td>", attributes, html.c_str());
}

// Spans the seven columns of the sheet: date, counter account, its name, text, receipt, debit and
// credit.
const char* const kTrennlinie = "<tr><td colspan=7><hr noshade size=2></td></tr>\n";
} // namespace

CKonto::Kontoblatt CKonto::loadKontoblatt()
{
    Kontoblatt blatt;
    if (Konto.IsEmpty())
        return blatt;
    // 1 to 12 is the whole year: the opening postings of period 0 belong to it.
    const bool allePerioden = m_nPeriodeVon <= 1 && m_nPeriodeBis >= 12;
    // Periods 3 to 5 add "AND Periode>=3 AND Periode<=5"; the whole year adds nothing.
    const std::string periode =
        allePerioden ? "" : Format("AND Periode>=%d AND Periode<=%d", m_nPeriodeVon, m_nPeriodeBis);
    const std::string buchung = m_Buchung.GetFullTableName();
    const std::string konto = GetFullTableName();
    // The amount lands on one side by SollHaben: 100.00 with SollHaben 0 gives Soll 100.00 and
    // Haben 0.00. The LEFT JOIN keeps postings whose counter account is not in the chart; they
    // only lack its name. B.ID settles the order of rows that are equal in the sort column.
    MYSQL_RES* res = m_Buchung.NewQuery(
        "SELECT B.*, IF(SollHaben,0.00,Betrag) AS Soll, IF(SollHaben,Betrag,0.00) AS Haben, K.Bezeichnung "
        "FROM %s B LEFT JOIN %s K ON K.Konto=B.Gegenkonto WHERE B.Konto='%s' %s ORDER BY %s, B.ID",
        buchung.c_str(), konto.c_str(), Escape(Konto.str()).c_str(), periode.c_str(),
        sortColumn(m_strSortierung));
    while (MYSQL_ROW row = m_Buchung.FetchRow(res))
    {
        m_Buchung.GetData(row);
        Blattzeile z;
        z.datum = m_Buchung.Datum;
        z.gegenkonto = m_Buchung.Gegenkonto.str();
        z.bezeichnung = m_Buchung.GetField(row, "Bezeichnung");
        z.text = m_Buchung.Text.str();
        z.belegnr = m_Buchung.Belegnr.str();
        z.soll = m_Buchung.GetMoneyField(row, "Soll");
        z.haben = m_Buchung.GetMoneyField(row, "Haben");
        blatt.zeilen.push_back(std::move(z));
    }
    m_Buchung.FreeResult(res);
    // GetSoll and GetHaben take 0, 0 for all periods. Handing them 1 and 12 would drop period 0
    // from the sums while the rows above still show it.
    const int von = allePerioden ? 0 : m_nPeriodeVon;
    const int bis = allePerioden ? 0 : m_nPeriodeBis;
    blatt.soll = GetSoll(von, bis, false);
    blatt.haben = GetHaben(von, bis, false);
    // Taken from the two sums just read, so the three totals on the sheet agree with each other;
    // positive when debits outweigh credits.
    blatt.saldo = CMoney::RoundCents(blatt.soll.value - blatt.haben.value);
    return blatt;
}

CString CKonto::WriteHtmlHeader(const CString& file)
{
    // Forgets an earlier page first, so that after a failed head no sheet is appended to the old
    // file.
    m_strHtmlDatei.clear();
    {
        // The inner block closes this stream before appendHtml opens the same file again to
        // append.
        std::ofstream out(file.str(), std::ios::binary | std::ios::trunc);
        if (!out)
        {
            AfxMessageBox(("Die Berichtsdatei \"" + file.str() + "\" konnte nicht angelegt werden.").c_str(),
                          MB_ICONEXCLAMATION);
            return CString();
        }
        out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>korvane - Kontoauszug</title>\n</head>\n<body>\n";
    }
    m_strHtmlDatei = file.str();
    const std::string firma = GetCompany().str();
    const std::string ort = GetCity().str();
    // When this append fails, appendHtml has already cleared the file name, so the empty result
    // matches the state of the record.
    if ((!firma.empty() || !ort.empty()) &&
        !appendHtml(EscapeHtml(firma) + ", " + EscapeHtml(ort) + "<BR><BR>\n"))
        return CString();
    return file;
}

int CKonto::WriteHtmlKontobeleg()
{
    if (m_strHtmlDatei.empty())
        return 0;
    // The sheet is built as one string and appended in one go. Its page break puts the next
    // account on a new page when printed.
    Kontoblatt blatt = loadKontoblatt();
    std::string html =
        "<div style=\"page-break-after:always\">\n<b><big><big>Konto: " + EscapeHtml(Konto.str()) + " " +
        EscapeHtml(Bezeichnung.str()) +
        "</big></big></b><BR><BR>\n"
        "<table border=0 align=\"center\" width=\"100%\" cellpadding=0 cellspacing=0>\n<tr>" +
        cell(" width=\"10%\"", "<b>Datum</b>") + cell(" width=\"10%\" colspan=2", "<b>Gegenkonto</b>") +
        cell("", "<b>Text</b>") + cell(" width=\"10%\"", "<b>Beleg-Nr.</b>") +
        cell(" align=\"right\" width=\"10%\"", "<b>Soll</b>") +
        cell(" align=\"right\" width=\"10%\"", "<b>Haben</b>") + "</tr>\n" + kTrennlinie;
    for (Blattzeile& z : blatt.zeilen)
        html += "<tr>" +
                cell(" width=\"10%\"", kvdate::standardText(z.datum.day, z.datum.month, z.datum.year)) +
                cell(" width=\"10%\"", EscapeHtml(z.gegenkonto)) + cell("", EscapeHtml(z.bezeichnung)) +
                cell("", EscapeHtml(z.text)) + cell(" width=\"10%\"", EscapeHtml(z.belegnr)) +
                cell(" align=\"right\" width=\"10%\"", z.soll.Html(2)) +
                cell(" align=\"right\" width=\"10%\"", z.haben.Html(2)) + "</tr>\n";
    html += kTrennlinie;
    // The balance spans the first five columns, which leaves the two sums under the debit and
    // credit columns.
    html += "<tr>" +
            cell(" colspan=5 align=\"right\"", std::string("<b>") + blatt.saldo.Str(2, true) + "</b>") +
            cell(" align=\"right\"", std::string("<b>") + blatt.soll.Str(2, true) + "</b>") +
            cell(" align=\"right\"", std::string("<b>") + blatt.haben.Str(2, true) + "</b>") +
            "</tr>\n</table>\n</div>\n";
    return appendHtml(html) ? 1 : 0;
}

int CKonto::WriteHtmlFooter()
{
    if (m_strHtmlDatei.empty())
        return 0;
    bool ok = appendHtml("</body>\n</html>\n");
    // Cleared whether or not the foot was written: further sheets need a new head.
    m_strHtmlDatei.clear();
    return ok ? 1 : 0;
}

bool CKonto::appendHtml(const std::string& html)
{
    // The file is opened and closed for each piece, so no stream stays open between the calls of
    // head, sheets and foot.
    std::ofstream out(m_strHtmlDatei, std::ios::binary | std::ios::app);
    // The flush belongs to the test: otherwise a write that fails only when the buffer is emptied,
    // as on a full disk, would pass unnoticed.
    if (out << html && out.flush())
        return true;
    AfxMessageBox(("Die Berichtsdatei \"" + m_strHtmlDatei + "\" konnte nicht geschrieben werden.").c_str(),
                  MB_ICONEXCLAMATION);
    // Cleared only after the message has used the name. From here on sheets and foot return 0, so
    // the user is not told again for each of them.
    m_strHtmlDatei.clear();
    return false;
}

std::vector<CString> CKonto::FehlendeKonten()
{
    std::vector<CString> fehlend;
    const std::string buchung = m_Buchung.GetFullTableName();
    // UNION lists a number once however often it is booked, on either side. K.ID is NULL where the
    // join found no account: with 1200 booked against 8400 and only 1200 in the chart, the result
    // is 8400. Empty counter accounts are not counted as missing.
    MYSQL_RES* res = m_Buchung.NewQuery(
        "SELECT X.Nr FROM (SELECT Konto AS Nr FROM %s UNION SELECT Gegenkonto FROM %s) X LEFT JOIN %s K "
        "ON K.Konto=X.Nr WHERE X.Nr<>'' AND K.ID IS NULL ORDER BY X.Nr",
        buchung.c_str(), buchung.c_str(), GetFullTableName());
    while (MYSQL_ROW row = m_Buchung.FetchRow(res))
        fehlend.emplace_back(row[0] ? row[0] : "");
    m_Buchung.FreeResult(res);
    return fehlend;
}

void CKonto::FehlendeKontenAuflisten()
{
    const std::vector<CString> fehlend = FehlendeKonten();
    if (fehlend.empty())
    {
        AfxMessageBox("Alle bebuchten Konten stehen im Kontenrahmen.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString text = "Diese bebuchten Konten fehlen im Kontenrahmen:";
    for (const CString& nr : fehlend)
    {
        text += "\n";
        text += nr;
    }
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
