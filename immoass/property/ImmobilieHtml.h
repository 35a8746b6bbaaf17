#pragma once
// The shared frame of the HTML proposal pages: the row writers, the footer and the one writer
// every page goes through. Fixed texts are formats filled with values; data texts are
// appended (escaped where they come from data), never used as a format.

#include <string>
#include <string_view>

class CImmobilie;

// One table row of layout 1 (a cell across the table), 2 (label and text) or 3 (label, amount,
// unit); any other layout writes nothing. The row is written whole.
void table_row(std::string a, std::string b, std::string c, int layout);
// A short rule over the amount column, above a sum; the argument is not used.
void line_row(int);
// The page footer: page number (when the record asks for it) and the imprint link.
void printed_by_korvane(CImmobilie* immobilie);

// Entities of accented letters ("&uuml;", "&Auml;", "&szlig;", "&eacute;" ...) become their
// UTF-8 characters; other entities stay.
std::string UmlautToUTF8(std::string text);

namespace immohtml
{
// The frame of a printed page: its table, the row between head and body, and its end.
inline constexpr const char* kSeitenTabelle =
    "<table border=0 width=600 height=975 cellpadding=0 cellspacing=0 align=center>\n<tr>\n"
    "<td align=center valign=top>\n";
inline constexpr const char* kNeueZeile = "</td>\n</tr>\n<tr>\n";
inline constexpr const char* kSeitenEnde = "</td>\n</tr>\n</table>\n</body>\n</html>\n";
// Writes the text to the open report file; nothing without one.
void schreibe(std::string_view text);
// A data text for the page: & < > " and ' become entities, a percent sign stays.
std::string text(std::string_view daten);
// The web page the imprint link points to: the product's page that the About box names.
inline constexpr const char* kProduktseite = "https://www.quillmark.de";
// The yield sentence of the pension-building programme for the rates in advance (v) and in
// arrears (n): their average with both rates from 4 to 18 %, "über 18 %" above or when a
// search went beyond 30 % (100000), nothing below 4 % or when a search stalled (-1).
std::string renditeSatz(double v, double n, const char* anfang);
// The file address of one of the program's pictures, absolute and percent-encoded.
std::string bildAdresse(const std::string& name);
// The pension offer's yield sentence for the rates in advance (v) and in arrears (n): their mean
// from 4 to 18 % in detail, "über 18 %" above or when a search went beyond 30 % (100000),
// nothing below 4 % or when a search stalled (-1).
std::string rentenRendite(double v, double n);
// The forecast explanations' sentence on the interest the loan interest row contains: the
// building-period and the commitment interest that are not financed; empty for neither.
std::string zinsenSatz(bool bauzeit, bool bereitstellung);
// The partner's logo, linked to the product's web page.
std::string partnerLogo();
} // namespace immohtml
