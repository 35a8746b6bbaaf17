/*
 * Writes the shared HTML pieces of the printed report: page start with style sheet and master
 * data, table rows, rules, footer and page anchors. Each piece is put together as a string and
 * leaves through one output function, in the order of the calls. Data from the record is escaped
 * where it enters the markup, since the row helpers paste their arguments unchanged. The page
 * start also keeps state in the record: it separates the first page from later ones and resets the
 * list of anchors that the pages then fill.
 */
#include "immoass/property/ImmobilieHtml.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "family/kvimmoass/records/ReportOutput.h"

#include <cstdio>

namespace immohtml
{
// The single way out to the report for everything written here, so a change of output target needs
// only this line.
void schreibe(std::string_view text)
{
    ReportWrite(text);
}

std::string text(std::string_view daten)
{
    return EscapeHtml(daten);
}

// Builds a file address for a picture. Bytes outside the listed characters become a percent sign
// and two hex digits, so a space in the path turns into %20 and cannot break the address.
std::string bildAdresse(const std::string& name)
{
    const std::string pfad = GetMainDirPath() + "/pictures/" + name;
    std::string adresse = "file://";
    // The bytes are read as unsigned: a negative char would be an invalid argument for isalnum and
    // would print more than two hex digits.
    for (unsigned char c : pfad)
    {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            adresse += char(c);
        else
        {
            // Room for the percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            adresse += hex;
        }
    }
    return adresse;
}
} // namespace immohtml

using immohtml::schreibe;

// Writes one row in one of three layouts, each 600 wide in total: one cell across three columns,
// 180 + 420, or 420 + 150 + 30. The texts are inserted as HTML, so callers escape data beforehand.
// Arguments the layout does not use are ignored.
void table_row(std::string a, std::string b, std::string c, int layout)
{
    // Appends one whole cell: the caller passes the opening tag with its width, and the closing
    // tag is added here.
    auto zelle = [](std::string& zeile, const char* tag, const std::string& text) {
        zeile += tag;
        zeile += "\t\t\t";
        zeile += text;
        zeile += "\n\t\t</td>\n";
    };
    std::string zeile = "\t<tr>\n";
    switch (layout)
    {
    case 1:
        zelle(zeile, "\t\t<td width=600 colspan=3 valign=\"top\">\n", a);
        break;
    case 2:
        zelle(zeile, "\t\t<td width=180 valign=\"top\">\n", a);
        zelle(zeile, "\t\t<td width=420 valign=\"top\">\n", b);
        break;
    case 3:
        zelle(zeile, "\t\t<td width=420>\n", a);
        zelle(zeile, "\t\t<td width=150 align=\"right\">\n", b);
        zelle(zeile, "\t\t<td width=30 align=\"right\">\n", c);
        break;
    // An unknown layout returns before anything is written, so no half-open row reaches the page.
    default:
        return;
    }
    zeile += "\t</tr>\n";
    schreibe(zeile);
}

// Draws a rule under the last two of three columns, as below a column of figures before its total.
// The argument has no effect. The percent signs are written as character references, which the
// browser resolves inside attributes too.
void line_row(int)
{
    schreibe("\t<tr height=1>\n"
             "\t\t<td width=75&#x25;>\n"
             "\t\t</td>\n"
             "\t\t<td  colspan=2 width=25&#x25; align=\"right\">\n"
             "\t\t\t<hr noshade size=1>\n"
             "\t\t</td>\n"
             "\t</tr>\n");
}

// The footer may be called without a record. The page number then stays out, as it does when
// SeitenzahlDrucken is off, while the right-hand cell is written in either case.
void printed_by_korvane(CImmobilie* immobilie)
{
    std::string fuss = "<p valign=bottom><br><table valign=bottom border=0 width=100% cellspacing=0 cellpadding=0>"
                       "<tr><td align=left>";
    if (immobilie && immobilie->SeitenzahlDrucken)
        fuss += Format("Seite %d von %d", immobilie->AktuelleSeite, immobilie->AnzahlSeiten);
    fuss += "</td><td align=right><table border=0 cellspacing=0 cellpadding=0><tr><td>"
            "<small>gedruckt mit&nbsp;</small></td><td>";
    fuss += std::string("<a href=\"") + immohtml::kProduktseite + "\">";
    fuss += "<small><i><b>korvane</b></i></small></a></td></tr></table></td></tr></table></p>\n";
    schreibe(fuss);
}

// Starts a page and leaves the body open for the content that follows. With print set the page
// opens the print dialogue on loading; with head set it also gets the title and the property's
// master data.
void CImmobilie::HTMLKopf(int print, int head)
{
    // The fallback is stored in the record, so later pages and other readers see it too.
    if (Finanzierungsvorschlag.empty())
        Finanzierungsvorschlag = "Finanzierungsvorschlag";
    std::string kopf = "<html>\n<head>\n<title></title>\n<style type=\"text/css\">\n<!--\n"
                       "body {font-family: Arial, Helvetica, sans-serif; font-size:10pt}\n"
                       "h1 {font-family: Arial, Helvetica, sans-serif; font-size: 12pt; font-weight:bold}\n"
                       "h1.umbruch {font-family: Arial, Helvetica, sans-serif; font-size: 6pt; margin-top:0pt; "
                       "margin-bottom:0pt}\n"
                       "h2 {font-family: Arial, Helvetica, sans-serif; font-size: 10pt; font-weight:bold; "
                       "text-decoration:underline}\n"
                       "h3 {font-family: Arial, Helvetica, sans-serif; font-size: 20pt; font-weight:bold}\n"
                       "h4 {font-family: Arial, Helvetica, sans-serif; font-size: 8pt; font-weight:normal}\n"
                       "h5 {font-family: Arial, Helvetica, sans-serif; font-size: 20pt; font-weight:normal}\n"
                       "h6 {font-family: Arial, Helvetica, sans-serif; font-size: 18pt; "
                       "font-weight:normal;margin-bottom:0px}\n"
                       "td {font-family: Arial, Helvetica, sans-serif; font-size: 10pt}\n"
                       "td.weiss {font-family: Arial, Helvetica, sans-serif; font-size: 12pt; font-weight:bold; "
                       "color:white}\n"
                       "td.klein {font-family: Arial, Helvetica, sans-serif; font-size: 8pt; margin-bottom:0px}\n"
                       "td.klein7 {font-family: Arial, Helvetica, sans-serif; font-size: 7pt; margin-bottom:0px}\n"
                       "th {font-family: Arial, Helvetica, sans-serif; font-size: 10pt}\n"
                       "a { text-decoration: none; color: black }\n"
                       "a:hover { color: blue }\n"
                       "small {font-family: Arial, Helvetica, sans-serif; font-size: 9pt}\n"
                       "small.klein {font-family: Arial, Helvetica, sans-serif; font-size: 8pt; "
                       "font-weight:normal}\n"
                       "small.sehrklein {font-family: Arial, Helvetica, sans-serif; font-size: 6pt; "
                       "font-weight:normal; margin-top:0px; margin-bottom:0px}\n"
                       "td.justarial {font-family: Arial, Helvetica, sans-serif; font-size: 8pt; "
                       "text-align:justify}\n"
                       "ul {list-style-type:none; margin-top:0pt; margin-bottom:0pt}\n"
                       "ol {list-style-type:decimal; margin-top:0pt; margin-bottom:0pt}\n"
                       "ol.abc {list-style-type:lower-alpha; margin-top:0pt; margin-bottom:0pt}\n"
                       "hr {margin-bottom:0px; margin-top:-5px}\n"
                       "-->\n</style>\n</head>\n";
    // Only the ZQD variant has a background picture; otherwise the attribute is left out
    // altogether.
    const std::string hintergrund =
        ZQDVariante ? " background=\"" + immohtml::bildAdresse(kHintergrundBild) + "\" bgproperties=fixed" : "";
    if (print)
        // The page prints itself once loaded; it submits nothing, as no page carries a form.
        kopf += "<script>\nfunction myprint(){\nthis.window.print();\n}\n</script>\n"
                "<body onLoad=\"myprint()\"" +
                hintergrund + " bgcolor=\"#FFFFFF\" text=\"#000000\">\n";
    else
    {
        kopf += "<body" + hintergrund + " bgcolor=\"#FFFFFF\" text=\"#000000\">\n";
        // The separating rule appears on screen pages only, and noLine suppresses it.
        if (noLine == 0)
            kopf += "\n<br>\n<hr noshade size=1>\n<br>\n";
    }
    // The first page clears the anchors of an earlier run and gets no page break; each later page
    // forces one. Anchors must therefore be set after this call, or the first page would drop
    // them.
    if (ErsteSeite)
    {
        Navigationsanker.clear();
        kopf += "<h1 class=umbruch>&nbsp;</h1>\n";
    }
    else
        kopf += "<h1 class=umbruch style=\"page-break-before:always\">&nbsp;</h1>\n";
    // From here on the record counts as past its first page; a new report must set the flag again
    // before its first call.
    ErsteSeite = 0;
    // The page start is written before head is tested, so a page without master data still has its
    // style and break.
    schreibe(kopf);
    if (!head)
        return;

    schreibe("<table cellpadding=\"2\" width=600 align=\"center\">\n");
    // The ZQD variant keeps the row but leaves it empty.
    table_row(ZQDVariante ? "" : "<h1><u>" + immohtml::text(Finanzierungsvorschlag) + "</u></h1>\n", "", "", 1);
    schreibe("</table>\n");
    schreibe("<table cellpadding=\"2\" width=600 align=\"center\">\n");
    // The buyer list comes escaped already and contains breaks of its own, so it is passed on as
    // it is, unlike the texts below.
    table_row("<b>Erwerber: </b>", listErwerberHtml(0), "", 2);
    table_row("<b>Objekt: </b>",
              immohtml::text(Bezeichnung) + ", " + immohtml::text(Einheit) + "<br><small>" +
                  immohtml::text(Zusatztext) + "</small>",
              "", 2);
    CMoney wohnflaeche = Wohnflaeche, selbst = FlaecheSelbstgenutzt;
    // Owner-occupied space is mentioned only where there is some.
    if (FlaecheSelbstgenutzt.value != 0)
        table_row("<b>Wohnfläche: </b>",
                  Format("%s m&sup2;, davon %s m&sup2; selbstgenutzt", wohnflaeche.Str(2, true), selbst.Str(2, true)), "", 2);
    else
        table_row("<b>Wohnfläche: </b>", Format("%s m&sup2;", wohnflaeche.Str(2, true)), "", 2);
    if (Grundflaeche.value != 0)
    {
        CMoney grund = Grundflaeche;
        table_row("<b>Grundfläche: </b>", Format("%s m&sup2;", grund.Str(2)), "", 2);
    }
    if (AnzahlGarage + AnzahlStellplatz > 0)
        table_row("<b>Garagen / Stellplätze: </b>", immohtml::text(TextGaragenStellplaetze()), "", 2);
    schreibe("</table>\n");
}

void CImmobilie::Berechnungsnummer()
{
    schreibe("<p align=right valign=bottom><small>" + immohtml::text(BerechnungsNummer) + "</small></p>\n");
}

// Sets a jump target and records its name, so Navigationsanker lists the anchors in page order.
// The name goes into the attribute as given and must not contain quotation marks.
void CImmobilie::Seitenanker(const char* name)
{
    schreibe(std::string("<a name=\"") + name + "\">&nbsp;</a>");
    Navigationsanker.emplace_back(name);
}

// Works on its own copy of the text and returns it, leaving the caller's string alone.
std::string UmlautToUTF8(std::string text)
{
    // Only accented letters and ß are listed. The references for ampersand, angle brackets and
    // quotes are missing on purpose of no entry here, so they pass through unchanged and escaped
    // markup stays escaped.
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&auml;", "ä"},   {"&ouml;", "ö"},   {"&uuml;", "ü"},   {"&Auml;", "Ä"},   {"&Ouml;", "Ö"},
        {"&Uuml;", "Ü"},   {"&szlig;", "ß"},  {"&eacute;", "é"}, {"&egrave;", "è"}, {"&ecirc;", "ê"},
        {"&Eacute;", "É"}, {"&aacute;", "á"}, {"&agrave;", "à"}, {"&acirc;", "â"},  {"&oacute;", "ó"},
        {"&ograve;", "ò"}, {"&ocirc;", "ô"},  {"&uacute;", "ú"}, {"&ugrave;", "ù"}, {"&ucirc;", "û"},
        {"&iacute;", "í"}, {"&igrave;", "ì"}, {"&icirc;", "î"},  {"&ccedil;", "ç"}, {"&ntilde;", "ñ"},
    };
    // The order of the pairs does not matter, as no replacement yields text that another pair
    // looks for.
    for (const auto& [entity, zeichen] : kEntities)
        Replace(text, entity, zeichen, false);
    return text;
}
