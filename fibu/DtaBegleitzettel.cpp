// The cover sheet of a collective direct debit: twice for the bank and the files, then the
// internal booking voucher, one HTML file for printing. Every value is escaped, so a name
// never turns into markup.
#include "core/Escape.h"
#include "fibu/DtaBuchung.h"
#include "fibu/DtaDatei.h"
#include "platform/afxbase/CodePage.h"

namespace
{
// Takes raw text and must run exactly once per value: a second pass would escape the ampersands of
// the first, and "&amp;" would show up in print.
std::string h(const std::string& wert)
{
    return EscapeHtml(wert);
}

// Both arguments go in as markup, because labels carry "<br>" and empty cells "&nbsp;". Text from
// the data must therefore pass through h() before it gets here.
std::string zeile(const std::string& label, const std::string& wert)
{
    return "<tr><td><b>" + label + "</b></td><td>" + wert + "</td></tr>\n";
}

std::string nullen17(std::string summe)
{
    // The size test comes first because 17 - size is unsigned and would wrap to a huge count for a
    // longer sum. "123456" gets eleven zeros in front, an empty sum becomes seventeen zeros, and
    // 17 digits or more stay uncut.
    summe = summe.size() >= 17 ? summe : std::string(17 - summe.size(), '0') + summe;
    return summe;
}

const char* const kGedruckt = "<p align=\"right\">gedruckt mit <i><b>korvane</b></i></p>\n";
} // namespace

void CDtaBuchung::WriteBegleitzettelSeite(std::string& out) const
{
    // Both checksums are carried as text and start empty; nullen17 brings them to their printed
    // width below.
    std::string konten, blz;
    CMoney summe = 0;
    for (const CDtaSatz& s : m_Saetze)
    {
        AddStringToString(konten, s.m_strKontonummer);
        AddStringToString(blz, s.m_strBankleitzahl);
        summe += s.m_Betrag;
    }
    const std::string erstellt = m_Erstellungsdatum.StandardText("00.00.0000");
    // Escaped here piece by piece, so the two rows that print it pass it on as it is.
    const std::string absender = Format("%s, %s / %s", h(m_strName).c_str(), h(m_strBankleitzahl).c_str(),
                                        h(m_strKontonummer).c_str());
    out += "<table cellpadding=8 border=0 width=600 align=center>\n";
    out += zeile("<br>&nbsp;", "&nbsp;");
    out += zeile("Begleitzettel", "&nbsp;");
    out += zeile("Belegloser Datenträgeraustausch", "&nbsp;");
    out += zeile("Sammeleinziehungsauftrag", "&nbsp;");
    out += zeile("VOL-NR. der Diskette", "1");
    out += zeile("Erstellungsdatum", erstellt);
    out += zeile("Ggf. Ausführungsdatum", erstellt);
    // Padded to seven digits, so 12 records print as 0000012. The cast is needed because size_t
    // does not match %d.
    out += zeile("Anzahl der Datensätze C", Format("%07d", int(m_Saetze.size())));
    out += zeile("Summe \"Euro\" der Datensätze C", summe.CentText());
    out += zeile("Kontrollsumme der Kontonummern<br>der Zahlungspflichtigen", nullen17(konten));
    out += zeile("Kontrollsumme der Bankleitzahlen<br>der Zahlstellen", nullen17(blz));
    out += zeile("Name, Bankleitzahl / Kontonummer<br>des Absenders", absender);
    out += zeile("Name, Bankleitzahl / Kontonummer<br>des Empfängers", absender);
    out += zeile("Ort, Datum", Format("%s, %s", h(m_strOrt).c_str(), erstellt.c_str()));
    // The stacked line breaks keep room for the signature above the company name and the rule.
    out += zeile("<br><br><br><br><br><br><br><br>&nbsp;", "&nbsp;");
    out +=
        "<tr><td colspan=2>" + h(m_strFirma) + "<hr noshade size=1><b>Firma und Unterschrift</b></td></tr>\n";
    out += "</table>\n<br><br>\n";
    out += kGedruckt;
}

void CDtaBuchung::WriteBuchungsbeleg(std::string& out) const
{
    out += Format("%s, %s&nbsp;&nbsp;&nbsp;&nbsp;*** for internal use only ***\n",
                  m_Erstellungsdatum.StandardText("00.00.0000").c_str(), h(m_strFirma).c_str());
    out += "<h2>Buchungsbeleg: Sammeleinziehungsauftrag<br></h2>\n";
    out += "<table cellpadding=4 cellspacing=0 border=0 width=700 align=left>\n";
    out += "<tr><td class=small><b>Name</b></td><td class=small><b>Bankleitzahl</b></td>"
           "<td class=small><b>Kontonummer</b></td><td class=small align=right><b>Betrag</b></td>"
           "<td class=small><b>Verwendung</b></td></tr>\n";
    // The rule spans the table's five columns; a column added or removed must also change this
    // colspan and the cells of the total row.
    const char* const regel = "<tr><td class=small colspan=5><hr noshade size=2></td></tr>\n";
    out += regel;
    // Summed anew over the same records as on the cover sheet, so both totals agree only while
    // both loops take in every record.
    CMoney summe = 0;
    for (const CDtaSatz& s : m_Saetze)
    {
        summe += s.m_Betrag;
        // Each part is escaped before the "<br>" is joined on, which would otherwise print as
        // text. Empty second and third parts add no blank line: with only the first and third
        // filled, the cell has two lines.
        std::string zweck = h(s.m_strVerwendung1);
        if (!s.m_strVerwendung2.empty())
            zweck += "<br>\n" + h(s.m_strVerwendung2);
        if (!s.m_strVerwendung3.empty())
            zweck += "<br>\n" + h(s.m_strVerwendung3);
        out += "<tr valign=top><td class=small>" + h(s.m_strName) + "</td><td class=small>" +
               h(s.m_strBankleitzahl) + "</td><td class=small>" + h(s.m_strKontonummer) +
               "</td><td class=small align=right>" + s.m_Betrag.CentText() + "</td><td class=small>" + zweck +
               "</td></tr>\n";
    }
    out += regel;
    out += "<tr><td class=small colspan=3>&nbsp;</td><td class=small align=right><b>" + summe.CentText() +
           "</b></td><td class=small>&nbsp;</td></tr>\n";
    // The table is left-aligned and floats, so without clear=all the closing line would flow
    // beside it.
    out += "</table>\n<br clear=all>\n<br><br>\n";
    out += kGedruckt;
}

std::string CDtaBuchung::BegleitzettelDaten() const
{
    std::string out =
        "<html>\n<head>\n<title></title>\n<style type=\"text/css\">\n"
        "body { font-family: Arial, Helvetica, sans-serif; font-size: 11pt; }\n"
        "p { font-family: Arial, Helvetica, sans-serif; font-size: 8pt; }\n"
        "h1 { font-family: Arial, Helvetica, sans-serif; font-size: 6pt; margin-top: 0pt; "
        "margin-bottom: 0pt; }\n"
        "h2 { font-family: Arial, Helvetica, sans-serif; font-size: 12pt; font-weight: bold; }\n"
        "td { font-family: Arial, Helvetica, sans-serif; font-size: 11pt; }\n"
        "td.small { font-family: Arial, Helvetica, sans-serif; font-size: 8pt; }\n"
        "</style>\n</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\n";
    const char* const umbruch = "<h1 style=\"page-break-before:always\">&nbsp;</h1>\n";
    // Same small heading as in the page break but without the break, so the first page starts at
    // the same height as the others and no blank sheet comes before it.
    out += "<h1>&nbsp;</h1>\n";
    WriteBegleitzettelSeite(out);
    out += umbruch;
    WriteBegleitzettelSeite(out);
    out += umbruch;
    WriteBuchungsbeleg(out);
    out += "</body>\n</html>\n";
    // Done once over the finished text, so the page writers must emit a bare "\n". The code page
    // conversion comes last, since everything before it handles UTF-8.
    Replace(out, "\n", "\r\n");
    return Utf8ToCp1252Html(out);
}

int CDtaBuchung::WriteBegleitzettelFile(const std::string& path)
{
    return SchreibeDatei(path, BegleitzettelDaten());
}

int CDtaBuchung::WriteBegleitzettel()
{
    std::string path;
    // A nonzero result ends the call before anything is written and goes to the caller unchanged.
    if (int r = WaehleDatei("DTA-Begleitzettel Dateiname", "A:\\DTAUS0.Html", "Html",
                            "DTA-Begleitzettel (*.Html)|*.Html|", path))
        return r;
    return WriteBegleitzettelFile(path);
}
