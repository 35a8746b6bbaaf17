/*
 * Computes the VAT advance return from account balances and puts it out in two forms: an HTML page
 * of form lines for the whole span, and a PDF table with one row per period. Both take their tax
 * figures from steuer() and their net amounts from basis(), so page and table follow the same sign
 * rule. UStTabelleDrucken first picks the 16 % or 19 % table by the fiscal year, then hands it the
 * accounts and periods that CUStTabellePDF::Pdf draws from.
 */
#include "fibu/Umsatzsteuer.h"

#include "controls/HtmlReport.h"
#include "core/Escape.h"
#include "fibu/BerichtSeite.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Konto.h"
#include "fibu/UStTabellePDF.h"

#include <cmath>
#include <memory>
#include <unistd.h>

namespace
{
// Result of looking up an account; vorhanden tells a missing account from one whose rate is 0.
struct Steuer
{
    bool vorhanden = false;
    double prozent = 0;
};

// The account's figures; an account that does not exist counts 0.
Steuer laden(CKonto& konto, const CString& nummer)
{
    Steuer s;
    // FindKonto leaves konto on the record found: the rate is read from it here and the balance in
    // steuer(). An empty number is not looked up at all.
    s.vorhanden = !nummer.IsEmpty() && konto.FindKonto(nummer) != 0;
    s.prozent = s.vorhanden ? konto.Prozent : 0;
    return s;
}

// The net amount behind a tax; a rate of 0 gives no base rather than a division by zero.
double basis(double steuer, double prozent)
{
    // A tax of 190 at 19 % gives 190 / 19 * 100 = 1000 net.
    return prozent == 0 ? 0.0 : steuer / prozent * 100.0;
}

// The tax an account holds over the periods: VAT on the credit side, input tax on the debit
// side, each less its reversals. The return and the table both take their figures from here.
double steuer(CKonto& konto, const CString& nummer, int von, int bis, bool vorsteuer, double* prozent = nullptr)
{
    Steuer s = laden(konto, nummer);
    // The rate is handed out even for a missing account, as 0, so that basis() then gives 0 as
    // well.
    if (prozent)
        *prozent = s.prozent;
    if (!s.vorhanden)
        return 0.0;
    // Works on the record laden() has just found, so the lookup must come first.
    const double saldo = konto.GetSaldo(von, bis, false).value;
    // VAT accounts carry their tax as a negative balance: -190 becomes 190, while an input tax
    // balance of 50 stays 50.
    return vorsteuer ? saldo : -saldo;
}

// Whole euros, the cents cut off.
std::string ganzeEuro(double value)
{
    std::string t = BerichtGeld(value);
    // Cuts the last three characters of the formatted amount, the separator and two digits for the
    // cents; a shorter text gives an empty cell.
    return t.size() >= 3 ? t.substr(0, t.size() - 3) : std::string();
}
} // namespace

void UmsatzsteuerHtml(const UStKonten& k, std::vector<CString>& fragments)
{
    // One account object serves all six lookups. Each call moves it to another account, so the
    // rates are kept in p19, p16 and p7 at once.
    CKonto konto;
    double p19 = 0, p16 = 0, p7 = 0;
    const double ust19 = steuer(konto, k.ust19, k.von, k.bis, false, &p19);
    const double ust16 = steuer(konto, k.ust16, k.von, k.bis, false, &p16);
    const double ust7 = steuer(konto, k.ust7, k.von, k.bis, false, &p7);
    const double ustSumme = ust19 + ust16 + ust7;
    const double vst = steuer(konto, k.vst19, k.von, k.bis, true) + steuer(konto, k.vst16, k.von, k.bis, true) +
                       steuer(konto, k.vst7, k.von, k.bis, true);
    // Positive means a payment, negative a surplus: 300 VAT less 380 input tax gives -80, with the
    // minus sign the form asks for.
    const double rest = ustSumme - vst;

    CHtmlTabelle tabelle;
    tabelle.width = "100%";
    tabelle.align = "center";
    tabelle.border = 1;
    tabelle.cellpadding = 4;
    tabelle.cellspacing = 0;
    // Adds a row of four cells: line number, text, base and tax. The widths add up to 100 %, and
    // mitte centres the last two cells for the column headings.
    auto zeile = [&](const char* nr, const std::string& text, const std::string& b, const std::string& s,
                     bool mitte = false) {
        CHtmlZeile z;
        CHtmlZelle c1(nr), c2(text.c_str()), c3(b.c_str()), c4(s.c_str());
        c1.align = "center";
        c1.width = "4%";
        c2.width = "66%";
        c3.align = c4.align = mitte ? "center" : "right";
        c3.width = c4.width = "15%";
        z.AddCell(c1);
        z.AddCell(c2);
        z.AddCell(c3);
        z.AddCell(c4);
        tabelle.AddRow(z);
    };
    zeile("<small>Zeile</small>", "", "", "");
    zeile("<small>18</small>", "<b><big><big>I. Anmeldung der Umsatzsteuer-Vorauszahlung</big></big></b>", "",
          "");
    zeile("<small>19</small>",
          "<b><big>Lieferungen und sonstige Leistungen</big><br>(einschließlich unentgeltlicher "
          "Wertabgaben)</b>",
          "<small><b>Bemessungsgrundlage</b><br>ohne Umsatzsteuer</small>", "<small><b>Steuer</b></small>",
          true);
    zeile("<small>27</small>",
          "<b>Steuerpflichtige Umsätze</b><br><small>(Lieferungen und sonstige Leistungen einschl. "
          "unentgeltlicher Wertabgaben)</small>",
          "", "");
    // The standard rate since 2007; its line has no number of the older form.
    zeile("", "<small>zum Steuersatz von 19 v.H.</small>", ganzeEuro(basis(ust19, p19)), BerichtGeld(ust19));
    zeile("<small>28</small>", "<small>zum Steuersatz von 16 v.H.</small>", ganzeEuro(basis(ust16, p16)),
          BerichtGeld(ust16));
    zeile("<small>29</small>", "<small>zum Steuersatz von  7 v.H.</small>", ganzeEuro(basis(ust7, p7)),
          BerichtGeld(ust7));
    zeile("<small>43</small>", "<small><b>Umsatzsteuer</b></small>", "", BerichtGeld(ustSumme));
    zeile("<small>45</small>", "", "<small><b>Übertrag</b></small>", BerichtGeld(ustSumme));
    zeile("<small>46<br><br>47</small>",
          "<b>Abziehbare Vorsteuerbeträge</b><br><small>Vorsteuerbeträge aus Rechnungen von anderen "
          "Unternehmen (§ "
          "15 Abs. 1 Nr. 1 UStG)<br>und aus innergemeinschaftlichen Dreiecksgeschäften (§ 25 b Abs. 5 "
          "UStG)</small>",
          "", BerichtGeld(vst));
    zeile("<small>53</small>", "<small>Verbleibender Betrag</small>", "", BerichtGeld(rest));
    zeile("<small>58</small>",
          "<small><b>Verbleibende Umsatzsteuervorauszahlung<br>Verbleibender Überschuss</b> - bitte dem "
          "Betrag ein "
          "Minuszeichen voranstellen -</small>",
          "", BerichtGeld(rest));

    CString kopf;
    kopf.Format("<b><big><big>Umsatzsteuervoranmeldung, Periode %d - %d</b></big></big>", k.von, k.bis);
    BerichtSeite(fragments, kopf, tabelle);
}

bool WriteUmsatzsteuervoranmeldung(const UStKonten& k, const CString& path)
{
    CWaitCursor wait;
    CHtmlReport report(path);
    report.title = "korvane - Umsatzsteuervoranmeldung";
    UmsatzsteuerHtml(k, report.fragments);
    report.Show();
    // Success is judged by whether a readable file lies at the report's path after Show().
    return access(report.path.str().c_str(), R_OK) == 0;
}

bool UStTabelle19(int bisPeriode)
{
    CKonto konto;
    const CDatum von = konto.GetWirtschaftsjahrVon();
    const CDatum bis = konto.GetWirtschaftsjahrBis();
    long monat; // months since year 0 of the last period
    // The start of the fiscal year is preferred, and the end is counted back as a twelve-period
    // year. With a year from July 2006 to June 2007, period 7 gives 2006 * 12 + 6 + 6 = 24084 from
    // the start and 2007 * 12 + 5 - 5 = 24084 from the end, which is January 2007.
    if (!von.IsUnset())
        monat = long(von.year) * 12 + (von.month - 1) + (bisPeriode - 1);
    else if (!bis.IsUnset())
        monat = long(bis.year) * 12 + (bis.month - 1) - (12 - bisPeriode);
    else
        return true; // no fiscal year: the rate of today
    // Months count from 0, so the whole division yields the calendar year: 24083 (December 2006)
    // gives 2006, 24084 gives 2007.
    return monat / 12 >= 2007;
}

void CUStTabellePDF::Pdf()
{
    Papierbreite = 812;
    Papierhoehe = 555;
    LinkerRand = 50;
    Schriftgroesse = 12;
    Zeilenhoehe = 24;
    PdfPageHeader();
    // Set after the page header, so that the first line starts at this height whatever the header
    // left in TextY.
    TextY = 500;
    CKonto konto;
    // x counts from the left margin. The position option says which point of the text lies there:
    // {0 0} its left end, {50 0} its middle, {100 0} its right end.
    auto text = [&](const std::string& t, float x, const char* pos) {
        PdfObjekt->fit_textline(t, LinkerRand + x, TextY, pos);
    };
    PdfObjekt->setfont(FontFett, 14);
    text("Umsatzaufstellung - USt. - VSt.", 0, "position {0 0}");
    nl(1);
    PdfObjekt->setfont(FontFett, 12);
    CDatum wjVon = konto.GetWirtschaftsjahrVon(), wjBis = konto.GetWirtschaftsjahrBis();
    text("Wirtschaftsjahr vom " + wjVon.StandardText() + " bis " + wjBis.StandardText() + ", " +
             konto.GetCompany().str() + ", " + konto.GetCity().str(),
         0, "position {0 0}");
    nl(2);
    // Right edges of the number columns. spalten, titel, werte and summen share one index, so a
    // column must be added or moved in all four.
    const float spalten[8] = {130, 210, 290, 370, 450, 530, 610, 690};
    const char* const titel[8] = {m_Netto,   m_Ust, "Netto 7%",   "7% USt.",
                                  "7% VSt.", m_Vst, "VSt. Summe", "Zahlung"};
    text("Periode", 0, "position {0 0}");
    for (int i = 0; i < 8; ++i)
        text(titel[i], spalten[i], "position {100 0}");
    PdfObjekt->setfont(FontNormal, 12);
    double summen[8] = {};
    // Returns the VAT of the single period p and puts the net amount behind it into netto, using
    // the account's own rate.
    auto haben = [&](const CString& nummer, int p, double* netto) {
        double prozent = 0;
        const double v = steuer(konto, nummer, p, p, false, &prozent);
        *netto = basis(v, prozent);
        return v;
    };
    auto soll = [&](const CString& nummer, int p) { return steuer(konto, nummer, p, p, true); };
    // A span whose start lies after its end prints no rows, and the totals stay 0.
    for (int p = m_nVon; p <= m_nBis; ++p)
    {
        nl(1);
        text(std::to_string(p), 22, "position {50 0}");
        double netto = 0, netto7 = 0;
        const double ust = haben(m_strUst, p, &netto);
        const double ust7 = haben(m_strUst7, p, &netto7);
        const double vst7 = soll(m_strVst7, p);
        const double vst = soll(m_strVst, p);
        // With VAT of 190 and 70 and input tax of 7 (7 %) and 38, the last two columns show 45 and
        // 190 + 70 - 7 - 38 = 215.
        const double werte[8] = {netto, ust, netto7, ust7, vst7, vst, vst7 + vst, ust + ust7 - vst7 - vst};
        for (int i = 0; i < 8; ++i)
        {
            text(BerichtGeld(werte[i]), spalten[i], "position {100 0}");
            summen[i] += werte[i];
        }
    }
    nl(1);
    PdfObjekt->setfont(FontFett, 12);
    text("Summe", 0, "position {0 0}");
    for (int i = 0; i < 8; ++i)
        text(BerichtGeld(summen[i]), spalten[i], "position {100 0}");
    PdfObjekt->setfont(FontNormal, 12);
    PdfPageFooter("");
}

bool UStTabelleDrucken(const UStKonten& k, const char* name)
{
    std::unique_ptr<CUStTabellePDF> pdf;
    // The last period decides for the whole span: a table has one standard rate, and the accounts
    // of the other one do not appear in it.
    if (UStTabelle19(k.bis))
    {
        pdf = std::make_unique<CUStTabellePDF19>();
        pdf->m_strUst = k.ust19;
        pdf->m_strVst = k.vst19;
    }
    else
    {
        pdf = std::make_unique<CUStTabellePDF16>();
        pdf->m_strUst = k.ust16;
        pdf->m_strVst = k.vst16;
    }
    pdf->m_strUst7 = k.ust7;
    pdf->m_strVst7 = k.vst7;
    pdf->m_nVon = k.von;
    pdf->m_nBis = k.bis;
    // Comes last because the drawing reads the accounts and periods set above.
    return pdf->MakePdfFile(name, true);
}
