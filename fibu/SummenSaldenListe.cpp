/*
 * Builds the trial balance from the postings of a period. For the HTML page, LoadSummenSalden runs
 * one grouped query and fills a result that SummenSaldenHtml turns into a table. The two CSV
 * writers go through csvKonten instead, which splits opening values from turnover and covers only
 * accounts below 9000. Amounts are rounded to cents after reading, before balances are compared
 * with zero. Both ways report a failed read with the same message and write no file then.
 */
#include "fibu/SummenSaldenListe.h"

#include "core/CsvField.h"
#include "controls/HtmlReport.h"
#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "fibu/BerichtSeite.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/File.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Konto.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
// An amount that BerichtGeld returns as empty text becomes a non-breaking space, so the table cell
// is never without content.
CString zelleGeld(const CMoney& m)
{
    const std::string t = BerichtGeld(m.value);
    return t.empty() ? CString("&nbsp;") : CString(t.c_str());
}

CString html(const std::string& text)
{
    return CString(EscapeHtml(text));
}

// Turns a typed date into the yyyymmdd number that the statements compare with B.Datum.
long datumLong(const CString& text)
{
    CDatum d = text;
    return d.Long();
}

const char* const kNichtGelesen =
    "Die Buchungen konnten nicht gelesen werden; es wurde keine Liste erstellt.";

// SollHaben zero puts a posting's amount on the debit side, non-zero on the credit side. The
// statement using this text must name the postings table B.
const char* const kSummen =
    "SUM(IF(!B.SollHaben,B.Betrag,0)) AS Soll, SUM(IF(B.SollHaben,B.Betrag,0)) AS Haben";
} // namespace

// Puts each account's balance on its own side without netting between accounts: one account 100 in
// debit and another 30 in credit give 100 and 30, not 70 and 0.
void SummenSaldenSumme::add(const CMoney& s, const CMoney& h)
{
    soll += s.value;
    haben += h.value;
    // Sums of many postings carry float residue; a balance of 0.000001 is no balance.
    const double d = CMoney::RoundCents(s.value - h.value);
    if (d > 0)
        sollSaldo += d;
    else
        habenSaldo += -d;
}

// Replaces both balances by the one net balance of the sums: debit 500 and credit 430 give 70 on
// the debit side and 0 on the credit side.
void SummenSaldenSumme::netto()
{
    const double d = CMoney::RoundCents(soll.value - haben.value);
    sollSaldo = d > 0 ? d : 0.0;
    habenSaldo = d > 0 ? 0.0 : -d;
}

std::string SummenSaldenQuery(long von, long bis)
{
    // The two records only supply the table names. For an account missing from the chart the join
    // yields NULL, CONCAT with NULL is NULL again, and GROUP BY gathers all NULLs in one group;
    // that is how those accounts share a line.
    CBuchung buchung;
    CKonto konto;
    // The postings are summed per account first and only those few sums meet the accounts:
    // grouping every posting by its joined account made a temporary table of the whole period.
    // Walking the account keys to spare the grouping would fetch each posting by its key, several
    // times slower than reading the period's rows as they lie. Accounts missing from the chart
    // still end in one line of their own; the outer ORDER BY alone orders them.
    return Format("SELECT SUM(S.Soll) AS Soll, SUM(S.Haben) AS Haben, K.Konto, K.Bezeichnung, K.Art FROM "
                  "(SELECT B.Konto, %s FROM %s B IGNORE INDEX FOR GROUP BY (Konto, Konto_Datum_Betrag) WHERE "
                  "B.Datum>=%ld AND B.Datum<=%ld GROUP BY B.Konto ORDER BY NULL) S "
                  "LEFT JOIN %s K ON S.Konto=K.Konto GROUP BY CONCAT(K.Art,K.Konto) ORDER BY K.Art, K.Konto",
                  kSummen, buchung.GetFullTableName(), von, bis, konto.GetFullTableName());
}

bool LoadSummenSalden(long von, long bis, SummenSaldenErgebnis& ergebnis)
{
    // Cleared before the query, so a reused result does not add up twice and a failed read leaves
    // it empty.
    ergebnis = SummenSaldenErgebnis{};
    CBuchung buchung;
    MYSQL_RES* res = buchung.Query(SummenSaldenQuery(von, bis).c_str());
    if (!res)
        return false;
    while (MYSQL_ROW row = buchung.FetchRow(res))
    {
        SummenSaldenKonto k;
        k.konto = buchung.GetField(row, "Konto");
        k.bezeichnung = buchung.GetField(row, "Bezeichnung");
        // Read from the text, because the number alone could not tell a missing class from class
        // 0.
        k.hasArt = !buchung.GetField(row, "Art").empty();
        k.art = buchung.GetIntField(row, "Art");
        k.soll = CMoney::RoundCents(buchung.GetMoneyField(row, "Soll").value);
        k.haben = CMoney::RoundCents(buchung.GetMoneyField(row, "Haben").value);
        // The grand totals as their own statements would sum them: a missing account only in
        // the whole.
        ergebnis.gesamt.soll += k.soll.value;
        ergebnis.gesamt.haben += k.haben.value;
        // Classes below 10 are general ledger accounts, 10 debtors, 11 creditors. An account of a
        // higher class counts in the grand total only, like one without a class.
        SummenSaldenSumme* gruppe = !k.hasArt     ? nullptr
                                    : k.art < 10  ? &ergebnis.sachkonten
                                    : k.art == 10 ? &ergebnis.debitoren
                                    : k.art == 11 ? &ergebnis.kreditoren
                                                  : nullptr;
        if (gruppe)
        {
            gruppe->soll += k.soll.value;
            gruppe->haben += k.haben.value;
        }
        ergebnis.konten.push_back(std::move(k));
    }
    buchung.FreeResult(res);
    // Netting has to wait until the last row is added, since it works on the finished sums.
    for (SummenSaldenSumme* s :
         {&ergebnis.sachkonten, &ergebnis.debitoren, &ergebnis.kreditoren, &ergebnis.gesamt})
        s->netto();
    return true;
}

void SummenSaldenHtml(const CString& vonText, const CString& bisText, const SummenSaldenErgebnis& ergebnis,
                      std::vector<CString>& fragments)
{
    CHtmlTabelle tabelle;
    tabelle.width = "100%";
    tabelle.align = "center";
    tabelle.border = 0;
    tabelle.cellpadding = 2;
    tabelle.cellspacing = 0;
    // These six cells serve the heading and every account row: width and alignment are set once,
    // later rows only exchange the text.
    CHtmlZelle zellen[6];
    const char* const titel[6] = {"<b>Konto</b>", "<b>Bezeichnung</b>", "<b>Soll</b>",
                                  "<b>Haben</b>", "<b>Soll</b>",        "<b>Haben</b>"};
    const char* const breite[6] = {"10%", "42%", "12%", "12%", "12%", "12%"};
    for (int i = 0; i < 6; ++i)
    {
        zellen[i].width = breite[i];
        zellen[i].align = i < 2 ? "left" : "right";
        zellen[i].SetText(titel[i]);
    }
    auto zeileMit = [&](std::initializer_list<int> welche, const char* klasse = "") {
        CHtmlZeile z;
        z.cssclass = klasse;
        for (int i : welche)
            z.AddCell(zellen[i]);
        tabelle.AddRow(z);
    };
    auto linie = [&] { BerichtLinie(tabelle, 6); };
    // The label spans the first two columns and the four amounts use cells 2 to 5, which fills the
    // six columns.
    auto summenZeile = [&](const CString& label, const SummenSaldenSumme& s) {
        CHtmlZelle l(label);
        l.colspan = 2;
        CHtmlZeile z;
        z.AddCell(l);
        const CMoney* werte[4] = {&s.soll, &s.haben, &s.sollSaldo, &s.habenSaldo};
        for (int i = 0; i < 4; ++i)
        {
            zellen[i + 2].SetText(CString("<b>") + BerichtGeld(werte[i]->value).c_str() + "</b>");
            z.AddCell(zellen[i + 2]);
        }
        tabelle.AddRow(z);
    };
    auto klassenSumme = [&](int art, const SummenSaldenSumme& s) {
        CString label;
        if (art == 10)
            label = "<b>Summe Debitoren</b>";
        else if (art == 11)
            label = "<b>Summe Kreditoren</b>";
        else
            label.Format("<b>Summe Klasse %d</b>", art);
        linie();
        summenZeile(label, s);
        linie();
    };

    zeileMit({0, 1, 2, 3, 4, 5});
    linie();
    SummenSaldenSumme klasse;
    int vorige = 0;
    bool erste = true;
    size_t n = 0;
    // A class total is written whenever the class changes, so the accounts must come in class
    // order, as the query's ORDER BY delivers them. The flag erste keeps a total from appearing
    // before the first account.
    for (const SummenSaldenKonto& k : ergebnis.konten)
    {
        if (!erste && k.art != vorige)
        {
            klassenSumme(vorige, klasse);
            klasse = SummenSaldenSumme{};
        }
        erste = false;
        vorige = k.art;
        klasse.add(k.soll, k.haben);
        const double d = CMoney::RoundCents(k.soll.value - k.haben.value);
        // Number and name come from the database and are escaped. The amount cells are not,
        // because zelleGeld may return the entity for a blank.
        zellen[0].SetText(html(k.konto));
        zellen[1].SetText(html(k.bezeichnung));
        zellen[2].SetText(zelleGeld(k.soll));
        zellen[3].SetText(zelleGeld(k.haben));
        zellen[4].SetText(zelleGeld(d > 0 ? d : 0.0));
        zellen[5].SetText(zelleGeld(d > 0 ? 0.0 : -d));
        // The row counter runs on across the classes, so shading alternates from the first
        // account, which is grey, to the last.
        zeileMit({0, 1, 2, 3, 4, 5}, n++ % 2 == 0 ? "lightgray" : "");
    }
    // The last class has no change after it and is closed here; an empty list gets no class total.
    if (!erste)
        klassenSumme(vorige, klasse);
    // These balances are netted, unlike those of the class totals. Debtors with balances of 100
    // debit and 30 credit show 100 and 30 in their class line but 70 and 0 here.
    summenZeile("<b>Summe Sachkonten</b>", ergebnis.sachkonten);
    summenZeile("<b>Summe Debitoren</b>", ergebnis.debitoren);
    summenZeile("<b>Summe Kreditoren</b>", ergebnis.kreditoren);
    summenZeile("<b>Summe Gesamt</b>", ergebnis.gesamt);

    BerichtSeite(fragments,
                 CString("<b><big><big>Summen- und Saldenliste vom ") + html(vonText.str()) + " bis " +
                     html(bisText.str()) + "</b></big></big>",
                 tabelle);
}

bool WriteSummenSaldenListe(const CString& vonText, const CString& bisText, const CString& path)
{
    CWaitCursor wait;
    CDatum bis = bisText;
    SummenSaldenErgebnis ergebnis;
    if (!LoadSummenSalden(datumLong(vonText), bis.Long(), ergebnis))
    {
        // An empty list would read as a period without bookings.
        AfxMessageBox(kNichtGelesen, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CHtmlReport report(path);
    // The year is that of the end date: a period from July 2023 to June 2024 is titled 2024.
    report.title.Format("%d Summen- und Saldenliste", bis.year);
    SummenSaldenHtml(vonText, bisText, ergebnis, report.fragments);
    report.Show();
    return access(report.path.str().c_str(), R_OK) == 0;
}

namespace
{
struct CsvKonto
{
    std::string konto, bezeichnung;
    CMoney ebSoll, ebHaben, soll, haben;
};

// A posting is an opening entry when its account or its contra account begins with 900. The
// turnover sums in csvKonten use the exact opposite condition, so no posting counts in both;
// change the two together.
const char* const kEbSummen =
    "SUM(IF(!B.SollHaben AND (LEFT(B.Konto,3)='900' OR LEFT(B.Gegenkonto,3)='900'),B.Betrag,0)) AS EbSoll, "
    "SUM(IF(B.SollHaben AND (LEFT(B.Konto,3)='900' OR LEFT(B.Gegenkonto,3)='900'),B.Betrag,0)) AS EbHaben";

// The accounts below 9000 with their opening and turnover sums; 1400 and 1600 with the
// debtors' and creditors' net opening balance moved out of their turnover. False when the
// bookings could not be read.
bool csvKonten(long von, long bis, std::vector<CsvKonto>& konten)
{
    konten.clear();
    CBuchung buchung;
    CKonto konto;
    const std::string buchungen = buchung.GetFullTableName();
    const std::string kontenTabelle = konto.GetFullTableName();
    // The condition K.Konto<9000 also drops postings whose account is missing from the chart,
    // since a comparison with NULL is not true. The HTML list does show them.
    MYSQL_RES* res = buchung.NewQuery(
        "SELECT %s, SUM(IF(!B.SollHaben AND LEFT(B.Konto,3)!='900' AND "
        "LEFT(B.Gegenkonto,3)!='900',B.Betrag,0)) AS "
        "Soll, SUM(IF(B.SollHaben AND LEFT(B.Konto,3)!='900' AND LEFT(B.Gegenkonto,3)!='900',B.Betrag,0)) AS "
        "Haben, "
        "K.Konto, K.Bezeichnung, K.Art FROM %s B LEFT JOIN %s K ON B.Konto=K.Konto WHERE B.Datum>=%ld AND "
        "B.Datum<=%ld AND K.Konto<9000 GROUP BY CONCAT(K.Art,K.Konto) ORDER BY K.Art, K.Konto",
        kEbSummen, buchungen.c_str(), kontenTabelle.c_str(), von, bis);
    if (!res)
        return false;
    while (MYSQL_ROW row = buchung.FetchRow(res))
    {
        CsvKonto k;
        k.konto = buchung.GetField(row, "Konto");
        k.bezeichnung = buchung.GetField(row, "Bezeichnung");
        k.ebSoll = buchung.GetMoneyField(row, "EbSoll");
        k.ebHaben = buchung.GetMoneyField(row, "EbHaben");
        k.soll = buchung.GetMoneyField(row, "Soll");
        k.haben = buchung.GetMoneyField(row, "Haben");
        konten.push_back(std::move(k));
    }
    buchung.FreeResult(res);
    for (CsvKonto& k : konten)
    {
        // Account 1400 takes the opening values of class 10, 1600 those of class 11. If either has
        // no posting in the period, it has no row here and nothing is shifted.
        const int art = k.konto == "1400" ? 10 : k.konto == "1600" ? 11 : 0;
        if (art)
        {
            CBuchung sammel;
            CQuery cursor(sammel);
            if (!sammel.NewQuery(
                    "SELECT %s FROM %s B LEFT JOIN %s K ON B.Konto=K.Konto WHERE B.Datum>=%ld AND "
                    "B.Datum<=%ld AND K.Art=%d",
                    kEbSummen, buchungen.c_str(), kontenTabelle.c_str(), von, bis, art))
                return false;
            // Sums without GROUP BY give one row even when no posting matches; its fields are then
            // NULL and count as 0.
            if (MYSQL_ROW row = cursor.GetRow())
            {
                // The server writes its decimals with a point.
                const double d =
                    std::strtod(row[0] ? row[0] : "0", nullptr) - std::strtod(row[1] ? row[1] : "0", nullptr);
                // The net opening balance moves between columns and leaves the account's closing
                // balance unchanged. With debtor openings of 500 debit and 120 credit, d is 380:
                // the opening debit of 1400 rises by 380 and its turnover debit falls by 380.
                if (d > 0)
                {
                    k.ebSoll += d;
                    k.soll -= d;
                }
                else
                {
                    k.ebHaben += -d;
                    k.haben -= -d;
                }
            }
            cursor.FreeResult();
        }
        // Rounded only after the shift, so that float residue cannot pass for a turnover when
        // WriteJahresverkehrszahlen compares with zero.
        for (CMoney* m : {&k.ebSoll, &k.ebHaben, &k.soll, &k.haben})
            m->value = CMoney::RoundCents(m->value);
    }
    return true;
}

// The accounts of the period; false, told, when they could not be read.
bool csvKontenOderMeldung(const CString& vonText, const CString& bisText, std::vector<CsvKonto>& konten)
{
    if (csvKonten(datumLong(vonText), CDatum(bisText).Long(), konten))
        return true;
    AfxMessageBox(kNichtGelesen, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool schreibeDatei(const std::string& path, const std::string& utf8)
{
    // WriteFileAtomically returns empty text on success. The whole content is converted to code
    // page 1252 here, so the callers build it in UTF-8.
    const bool ok = WriteFileAtomically(path, Utf8ToCp1252(utf8)).empty();
    if (!ok)
    {
        CString text;
        text.Format("Die Datei %s konnte nicht geschrieben werden.", path.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    return ok;
}
} // namespace

bool WriteJahresverkehrszahlen(const CString& vonText, const CString& bisText, const std::string& path)
{
    CWaitCursor wait;
    const std::string bis = CDatum(bisText).StandardText();
    std::string out;
    // One line is one booking against account 1195, dated with the end of the period. A credit
    // turnover is written positive, a debit turnover negative: debit 300 and credit 50 give a line
    // of 50 and a line of -300.
    auto zeile = [&](const std::string& konto, double betrag) {
        out += CsvField(konto, ";") + ";1195;" + BerichtGeld(betrag) + ";Übernahme Jahresverkehrszahlen;" +
               bis + "\n";
    };
    std::vector<CsvKonto> konten;
    if (!csvKontenOderMeldung(vonText, bisText, konten))
        return false;
    for (const CsvKonto& k : konten)
    {
        // Only this file renames the two collective accounts; WriteEbJvzEn keeps 1400 and 1600.
        const std::string konto = k.konto == "1400" ? "1410" : k.konto == "1600" ? "1610" : k.konto;
        // An account with opening values but no turnover gets no line.
        if (k.soll.value == 0 && k.haben.value == 0)
            continue;
        if (k.haben.value != 0)
            zeile(konto, k.haben.value);
        if (k.soll.value != 0)
            zeile(konto, -k.soll.value);
    }
    return schreibeDatei(path, out);
}

bool WriteEbJvzEn(const CString& vonText, const CString& bisText, const std::string& path)
{
    CWaitCursor wait;
    CKonto konto;
    std::string out = CsvField(konto.GetCompany().str() + ", " + konto.GetCity().str(), ";") + "\n\n";
    out += "Summen- und Saldenliste vom " + CDatum(vonText).StandardText() + " bis " +
           CDatum(bisText).StandardText() + "\n\n";
    out += ";;Eröffnungsbilanzwerte;;Jahresverkehrszahlen;;Endbestand;;\n";
    out += "Konto;Bezeichnung;Soll;Haben;Soll;Haben;Soll;Haben\n";
    // The accounts are read before the file is touched, so a failed read leaves an existing file
    // at path as it was.
    std::vector<CsvKonto> konten;
    if (!csvKontenOderMeldung(vonText, bisText, konten))
        return false;
    double summen[6] = {};
    for (const CsvKonto& k : konten)
    {
        // The closing balance joins opening and turnover: opening debit 1000, turnover debit 400
        // and turnover credit 250 give 1150 on the debit side.
        const double e = CMoney::RoundCents(k.soll.value + k.ebSoll.value - k.haben.value - k.ebHaben.value);
        const double werte[6] = {k.ebSoll.value, k.ebHaben.value, k.soll.value,
                                 k.haben.value,  e > 0 ? e : 0.0, e > 0 ? 0.0 : -e};
        out += CsvField(k.konto, ";") + ";" + CsvField(k.bezeichnung, ";");
        for (int i = 0; i < 6; ++i)
        {
            out += ";" + BerichtGeld(werte[i]);
            // Each column is totalled by itself, so the two closing totals are sums of one-sided
            // balances and are not netted.
            summen[i] += werte[i];
        }
        out += "\n";
    }
    // The semicolon here leaves the name column empty, and each sum brings its own in front, so
    // the first sum stands in the third column.
    out += "Summe;";
    for (double s : summen)
        out += ";" + BerichtGeld(s);
    out += "\n";
    return schreibeDatei(path, out);
}
