/*
 * Builds two HTML reports from the bookings: the profit and loss statement for a period and the
 * interest on one account over the fiscal year. Each Html function fills a vector of fragments
 * through BerichtSeite, and the matching Write function hands these to a CHtmlReport and shows it.
 * Amounts are summed by the database, per account for the statement and per day for the interest,
 * and the rest is computed while the rows are read. The row lambdas work on shared cells, so a
 * cell's text must be set before the lambda that adds the row is called.
 */
#include "fibu/GewinnVerlust.h"

#include "controls/HtmlReport.h"
#include "core/Datum.h"
#include "core/Escape.h"
#include "fibu/BerichtSeite.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Konto.h"

#include <unistd.h>

namespace
{
// Cell and heading texts are taken as markup, as the <b> titles show. Account names and typed
// texts therefore pass through here, or a name with < or & would break the table.
CString html(const CString& text)
{
    return CString(EscapeHtml(text.str()));
}

// Success is read off the file system: access gives 0 when the page is at its path and this
// process may read it.
bool zeigen(CHtmlReport& report)
{
    report.Show();
    return access(report.path.str().c_str(), R_OK) == 0;
}
} // namespace

// One row per account with its balance on one side only, then the totals, then the result.
// Conversion to dates serves the query alone; the heading repeats the texts as typed.
void GewinnVerlustHtml(const CString& vonText, const CString& bisText, std::vector<CString>& fragments)
{
    CDatum von = vonText, bis = bisText;
    CHtmlTabelle tabelle;
    tabelle.border = 0;
    tabelle.align = "center";
    tabelle.width = "100%";
    tabelle.cellpadding = 2;
    tabelle.cellspacing = 0;
    // The four cells keep their width and alignment for the whole table; a row changes only the
    // texts.
    CHtmlZelle zellen[4];
    const char* const breite[4] = {"10%", "42%", "12%", "12%"};
    const char* const titel[4] = {"<b>Konto</b>", "<b>Bezeichnung</b>", "<b>Soll</b>", "<b>Haben</b>"};
    for (int i = 0; i < 4; ++i)
    {
        zellen[i].width = breite[i];
        zellen[i].align = i < 2 ? "left" : "right";
        zellen[i].SetText(titel[i]);
    }
    auto zeile = [&](const char* klasse = "") {
        CHtmlZeile z;
        z.cssclass = klasse;
        for (CHtmlZelle& c : zellen)
            z.AddCell(c);
        tabelle.AddRow(z);
    };
    auto linie = [&] { BerichtLinie(tabelle, 4); };
    // The label spans the two left columns, so the sums in cells 2 and 3 stay under Soll and
    // Haben.
    auto summe = [&](const CString& label, const CString& soll, const CString& haben) {
        CHtmlZelle l(label);
        l.colspan = 2;
        CHtmlZeile z;
        z.AddCell(l);
        zellen[2].SetText(soll);
        zellen[3].SetText(haben);
        z.AddCell(zellen[2]);
        z.AddCell(zellen[3]);
        tabelle.AddRow(z);
    };
    zeile();
    linie();

    CBuchung buchung;
    CKonto konto;
    const std::string buchungen = buchung.GetFullTableName();
    double soll = 0, haben = 0;
    // Debit bookings count positive and credit bookings negative. The join drops bookings whose
    // account is not in the chart.
    MYSQL_RES* res = buchung.NewQuery(
        "SELECT SUM(IF(!B.SollHaben,B.Betrag,0)) - SUM(IF(B.SollHaben,B.Betrag,0)) AS Saldo, K.Konto, "
        "K.Bezeichnung, K.Art FROM %s B, %s K WHERE K.Konto=B.Konto AND ((K.Art>=2 AND K.Art<=4) OR K.Art=8) "
        "AND "
        "B.Datum>=%ld AND B.Datum<=%ld GROUP BY K.Konto ORDER BY K.Konto",
        buchungen.c_str(), konto.GetFullTableName(), von.Long(), bis.Long());
    size_t n = 0;
    while (MYSQL_ROW row = res ? buchung.FetchRow(res) : nullptr)
    {
        // Rounded per account before adding, so the totals are the sums of the balances shown. A
        // balance of 120.00 goes to Soll, one of -80.00 to Haben as 80.00.
        const double saldo = CMoney::RoundCents(buchung.GetMoneyField(row, "Saldo").value);
        const double s = saldo > 0 ? saldo : 0.0, h = saldo > 0 ? 0.0 : -saldo;
        soll += s;
        haben += h;
        zellen[0].SetText(html(buchung.GetField(row, "Konto").c_str()));
        zellen[1].SetText(html(buchung.GetField(row, "Bezeichnung").c_str()));
        zellen[2].SetText(CString(BerichtGeld(s, true)));
        zellen[3].SetText(CString(BerichtGeld(h, true)));
        zeile(n++ % 2 == 0 ? "lightgray" : "");
    }
    // A failed query gives a null result: the loop above is then skipped and there is nothing to
    // free.
    if (res)
        buchung.FreeResult(res);
    linie();
    summe("Summen", CString(BerichtGeld(soll, true)), CString(BerichtGeld(haben, true)));
    linie();
    // Adding doubles leaves tiny remainders, which could turn equal totals into a loss of 0.00.
    // Rounded to cents, equal totals reliably take the profit branch. With Soll 1200.00 and Haben
    // 1500.00 the last row is a profit of 300.00.
    soll = CMoney::RoundCents(soll);
    haben = CMoney::RoundCents(haben);
    if (soll > haben)
        summe("<b>Verlust</b>", "", "<b>" + CString(BerichtGeld(soll - haben, true)) + "</b>");
    else
        summe("<b>Gewinn</b>", "", "<b>" + CString(BerichtGeld(haben - soll, true)) + "</b>");

    BerichtSeite(fragments,
                 "<b><big><big>Gewinn- und Verlustrechnung vom " + html(vonText) + " bis " + html(bisText) +
                     "</b></big></big>",
                 tabelle);
}

bool WriteGewinnVerlust(const CString& vonText, const CString& bisText, const CString& path)
{
    CWaitCursor wait;
    CDatum bis = bisText;
    CHtmlReport report(path);
    // The year in the title is that of the end date.
    report.title.Format("%d Gewinn- und Verlustrechnung", bis.year);
    GewinnVerlustHtml(vonText, bisText, report.fragments);
    return zeigen(report);
}

// Walks through the account's booking days in order and charges each stretch between two of them
// with the balance held during it. Nothing is added to fragments when it returns false.
bool ZinsberechnungHtml(const CString& kontoText, const CString& zinssatz, std::vector<CString>& fragments)
{
    CKonto konto;
    CDatum von = konto.GetWirtschaftsjahrVon(), bis = konto.GetWirtschaftsjahrBis();
    // Both ends are needed: von starts the first stretch and bis closes the last one.
    if (von.Long() == 0 || bis.Long() == 0)
    {
        AfxMessageBox(
            "Bitte geben Sie zunächst im Datenstamm an,\nwann das Wirtschaftsjahr beginnt und endet.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const double satz = CMoney::Parse(zinssatz.GetString());
    CHtmlTabelle tabelle;
    tabelle.width = "70%";
    tabelle.align = "left";
    tabelle.border = 0;
    tabelle.cellpadding = 0;
    tabelle.cellspacing = 0;
    CHtmlZelle zeitraum("<b>Zeitraum</b>"), betrag("<b>Betrag</b>");
    zeitraum.width = "70%";
    betrag.align = "right";
    betrag.width = "30%";
    auto zeile = [&] {
        CHtmlZeile z;
        z.AddCell(zeitraum);
        z.AddCell(betrag);
        tabelle.AddRow(z);
    };
    auto linie = [&] { BerichtLinie(tabelle, 2); };
    zeile();
    linie();

    double saldo = 0, summe = 0;
    CDatum anfang = von;
    // Interest on the balance before the bookings of the period's last day; the days of a
    // period are calendar days, the year has 360.
    auto periode = [&](CDatum ende) {
        // For example, a balance of 10000 at 3 percent over 30 days gives 10000 * 3 / 100 * 30 /
        // 360 = 25. The sum collects the unrounded values, and a stretch without interest gets no
        // row.
        const int tage = ende - anfang;
        const double zins = saldo * satz / 100.0 * tage / 360.0;
        summe += zins;
        if (zins != 0)
        {
            zeitraum.SetText(CString((anfang.StandardText() + " bis " + ende.StandardText()).c_str()));
            betrag.SetText(CString(BerichtGeld(zins, false)));
            zeile();
        }
    };
    CBuchung buchung;
    // Grouping by day yields one balance change per date, and the ascending order is what makes
    // the stretches follow each other.
    MYSQL_RES* res =
        buchung.NewQuery("SELECT Datum, SUM(IF(SollHaben,-Betrag,Betrag)) AS Betrag FROM %s WHERE "
                         "Konto='%s' GROUP BY Datum ORDER BY Datum",
                         buchung.GetFullTableName(), Escape(kontoText.str()).c_str());
    while (MYSQL_ROW row = res ? buchung.FetchRow(res) : nullptr)
    {
        const CDatum tag = buchung.GetDatumField(row, "Datum");
        // The order matters: the stretch up to this day is charged with the old balance, and only
        // then do the day's bookings change it and the next stretch begin.
        periode(tag);
        saldo += buchung.GetMoneyField(row, "Betrag").value;
        anfang = tag;
    }
    if (res)
        buchung.FreeResult(res);
    // The last stretch runs from the last booking day to the end of the year. Without any booking
    // the balance is 0 and no row appears.
    periode(bis);
    linie();
    zeitraum.SetText("<b>Summe</b>");
    betrag.SetText("<b>" + CString(BerichtGeld(summe, false)) + "</b>");
    zeile();

    BerichtSeite(fragments, "<b><big><big>Zinsberechnung</b></big></big>", tabelle,
                 {"<b><big>Konto: " + html(kontoText) + " " + html(konto.GetBezeichnung(kontoText)) +
                      ", Zinssatz: " + CString(BerichtGeld(satz, false)) + " %</b></big>",
                  "<BR>", "<BR>", "<BR>", "<BR>"});
    return true;
}

// The inner block ends the wait cursor before the page is shown. The report object is created only
// after the calculation succeeded, so a missing fiscal year ends here without a page.
bool WriteZinsberechnung(const CString& konto, const CString& zinssatz, const CString& path)
{
    std::vector<CString> fragments;
    {
        CWaitCursor wait;
        if (!ZinsberechnungHtml(konto, zinssatz, fragments))
            return false;
    }
    CHtmlReport report(path);
    report.title = "korvane - Zinsberechnung";
    report.fragments = std::move(fragments);
    return zeigen(report);
}
