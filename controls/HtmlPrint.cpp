/*
 * Prints HTML one fragment per call to the standard output, without a page object behind it. The
 * caller nests the elements through the order of its calls, and a function that prints only an
 * opening tag relies on the matching end function being called later. Small helpers assemble the
 * tags: pageText escapes shown text, while attr and intAttr leave out attributes that are empty or
 * 0. The select lists for days, months and ranges are built from the same option printer. The only
 * state kept between calls is the debug text.
 */
#include "controls/HtmlPrint.h"
#include "core/Escape.h"

#include <cstdio>
#include <string_view>

namespace
{
// Holds finished markup. It is only ever appended to, so a second HtmlWriteDebug prints the
// earlier entries again.
std::string g_debug;

void print(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// A data text of the page: escaped, and the German letters as entities too, since the page's
// head, and with it the character set, is the caller's.
std::string pageText(const std::string& text)
{
    static const std::pair<std::string, std::string> letters[] = {
        {"ä", "&auml;"}, {"Ä", "&Auml;"}, {"ö", "&ouml;"},  {"Ö", "&Ouml;"},
        {"ü", "&uuml;"}, {"Ü", "&Uuml;"}, {"ß", "&szlig;"},
    };
    // Escaping has to come before the letters, or it would turn the & of their entities into
    // &amp;. "Ä & B" becomes "&Auml; &amp; B".
    std::string out = EscapeHtml(text);
    for (const auto& [letter, entity] : letters)
        Replace(out, letter, entity);
    return out;
}

// " name=\"value\"", only when the value is not empty.
std::string attr(const char* name, const std::string& value)
{
    // The leading space lets callers join attributes directly behind a tag name. The value goes in
    // as it is, so it must hold no double quote; HtmlSubmit therefore escapes its text before
    // passing it here.
    return value.empty() ? std::string() : " " + std::string(name) + "=\"" + value + "\"";
}

// " name=value", only when the value is not 0.
std::string intAttr(const char* name, int value)
{
    // Since 0 means absent, this cannot write an explicit zero. A caller that needs one, as the
    // longer HtmlTable does for its spacing, has to build the attribute itself.
    return value == 0 ? std::string() : " " + std::string(name) + "=" + std::to_string(value);
}

std::string cls(const std::string& cssClass)
{
    return attr("class", cssClass);
}

void printElement(const char* tag, const std::string& attributes, const std::string& text)
{
    print("<" + std::string(tag) + attributes + ">" + pageText(text) + "</" + tag + ">\n");
}

void printOpening(const char* tag, const std::string& attributes)
{
    print("<" + std::string(tag) + attributes + ">\n");
}

// Options value 1 to count, or the numbers themselves when no names are given.
void printNumberOptions(unsigned long long first, unsigned long long last, unsigned long long selected,
                        const char* const* names)
{
    // The counter is wider than the unsigned bounds of HtmlRangeSelect, so it can step past an
    // upper bound of 4294967295 and end the loop, where a 32-bit counter would wrap to 0. When
    // first is greater than last nothing is printed.
    for (unsigned long long n = first; n <= last; ++n)
    {
        std::string number = std::to_string(n);
        // Names are indexed from 1, so a list with names must start at 1 or higher and the array
        // must reach up to last. They are printed unescaped and must already be HTML.
        print("<option value=\"" + number + "\"" + (n == selected ? " selected" : "") + ">" +
              (names ? names[n - 1] : number) + "</option>\n");
    }
}

void printMonthSelect(int month, const std::string& name, const std::string& cssClass,
                      const char* const* names)
{
    HtmlSelect(name, cssClass, 1, false);
    print(std::string("<option value=\"0\"") + (month == 0 ? " selected" : "") + ">&nbsp;</option>\n");
    // A negative month becomes 0 here because the conversion to unsigned would make it a huge
    // number. No option is then marked, as with month 13, and the browser falls back to the first
    // entry, the blank one.
    printNumberOptions(1, 12, month < 0 ? 0 : (unsigned long long)month, names);
    HtmlSelectEnd();
}
} // namespace

// --- Text and block elements ---

void HtmlBr(int count)
{
    // A count of 0 or less still prints the line feed.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "<br>";
    print(out + "\n");
}

void HtmlNbsp(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "&nbsp;";
    // No line feed follows, since it would show as one more space that can break the line.
    print(out);
}

void HtmlHr(const std::string& cssClass)
{
    print("<HR " + cls(cssClass) + ">\n");
}

// The text comes first and the class second, the reverse of HtmlP, HtmlSpan and HtmlDiv. Both are
// strings, so swapped arguments compile without complaint.
void HtmlB(const std::string& text, const std::string& cssClass)
{
    printElement("b", cls(cssClass), text);
}

void HtmlSmall(const std::string& text, const std::string& cssClass)
{
    printElement("small", cls(cssClass), text);
}

void HtmlH(int level, const std::string& cssClass, const std::string& text)
{
    // The level goes into the tag unchecked; HTML knows 1 to 6.
    std::string n = std::to_string(level);
    print("<h" + n + cls(cssClass) + ">\n" + pageText(text) + "\n</h" + n + ">\n");
}

void HtmlH(int level, const std::string& text)
{
    HtmlH(level, std::string(), text);
}

void HtmlP(const std::string& cssClass)
{
    // With a class alone the paragraph stays open until HtmlPEnd; the overloads that take a text
    // close it themselves. HtmlSpan and HtmlDiv follow the same pattern.
    printOpening("p", cls(cssClass));
}

void HtmlP(const std::string& cssClass, const std::string& text)
{
    printElement("p", cls(cssClass), text);
}

void HtmlP(const std::string& cssClass, const std::string& id, const std::string& text)
{
    printElement("p", cls(cssClass) + attr("id", id), text);
}

void HtmlSpan(const std::string& cssClass)
{
    // Unlike printOpening this adds no line feed, which would show as a space at the start of the
    // inline text.
    print("<span" + cls(cssClass) + ">");
}

void HtmlSpan(const std::string& cssClass, const std::string& text)
{
    printElement("span", cls(cssClass), text);
}

void HtmlSpan(const std::string& cssClass, const std::string& id, const std::string& text)
{
    printElement("span", cls(cssClass) + attr("id", id), text);
}

void HtmlDiv(const std::string& cssClass)
{
    printOpening("div", cls(cssClass));
}

void HtmlDivId(const std::string& cssClass, const std::string& id)
{
    printOpening("div", cls(cssClass) + attr("id", id));
}

void HtmlDiv(const std::string& cssClass, const std::string& text)
{
    printElement("div", cls(cssClass), text);
}

void HtmlDiv(const std::string& cssClass, const std::string& id, const std::string& text)
{
    printElement("div", cls(cssClass) + attr("id", id), text);
}

void HtmlA(const std::string& cssClass, const std::string& href, const std::string& target)
{
    // An empty href gives an anchor without a target address. HtmlAEnd closes it after the
    // content.
    print("<a" + cls(cssClass) + attr("href", href) + attr("target", target) + ">");
}

std::string HtmlLink(const std::string& text, const std::string& href, const std::string& cssClass)
{
    std::string link = "<a";
    // The class is written without quotes, so it must be a single word: "big red" would be read as
    // the class big and a separate attribute red.
    if (!cssClass.empty())
        link += " class=" + cssClass;
    link += attr("href", href);
    // The text goes in as markup, so it may hold an image tag, but a plain & has to arrive as an
    // entity.
    return link + ">" + text + "</a>";
}

void HtmlImg(const std::string& cssClass, const std::string& src, const std::string& alt,
             const std::string& align)
{
    print("<img" + cls(cssClass) + attr("src", src) + attr("alt", alt) + attr("align", align) + ">");
}

// --- Tables ---

void HtmlTable(const std::string& cssClass, const std::string& width, int cellspacing, int cellpadding,
               int border, const std::string& align)
{
    std::string out = "<table" + cls(cssClass) + attr("width", width);
    // Spacing and padding are written even when 0, because without the attributes a browser
    // applies its own defaults. The border may be left out, as its absence already means none.
    out += " cellspacing=" + std::to_string(cellspacing) + " cellpadding=" + std::to_string(cellpadding);
    out += intAttr("border", border);
    if (!align.empty())
        out += " align=" + align;
    print(out + ">\n");
}

void HtmlTable(int cellspacing, int cellpadding, int border)
{
    // Here a 0 for spacing or padding drops the attribute and leaves the browser's default in
    // force. Use the longer overload to get a table without gaps.
    printOpening("table", intAttr("cellspacing", cellspacing) + intAttr("cellpadding", cellpadding) +
                              intAttr("border", border));
}

void HtmlColgroup(const std::string& width, const std::string& span)
{
    print("\t<colgroup" + attr("width", width) + attr("span", span) + ">\n");
}

void HtmlCol(const std::string& width, const std::string& span)
{
    print("\t<col" + attr("width", width) + attr("span", span) + ">\n");
}

void HtmlTr(const std::string& cssClass, const std::string& attributes)
{
    // The attributes are ready-made markup such as valign="top"; only the separating space is
    // added.
    print("\t<tr" + cls(cssClass) + (attributes.empty() ? "" : " " + attributes) + ">\n");
}

void HtmlTd(const std::string& cssClass, int colspan, int rowspan, const std::string& align)
{
    // A span of 0 leaves the attribute out, which has the same effect as 1.
    print("\t\t<td" + cls(cssClass) + intAttr("colspan", colspan) + intAttr("rowspan", rowspan) +
          attr("align", align) + ">\n\t\t\t");
}

// The end functions print fixed tags and keep no record of what is open. The caller has to call
// them in reverse order of opening: for a table, HtmlTdEnd, then HtmlTrEnd, then HtmlTableEnd.
void HtmlTdEnd()
{
    print("\n\t\t</td>\n");
}
void HtmlTrEnd()
{
    print("\t</tr>\n");
}
void HtmlTableEnd()
{
    print("</table>\n");
}
void HtmlColgroupEnd()
{
    print("</colgroup>\n");
}
void HtmlPEnd()
{
    print("</p>\n");
}
void HtmlDivEnd()
{
    print("</div>\n");
}
void HtmlSpanEnd()
{
    print("</span>\n");
}
void HtmlAEnd()
{
    print("</a>\n");
}
void HtmlFormEnd()
{
    print("</form>\n");
}
void HtmlSelectEnd()
{
    print("</select>\n");
}
void HtmlOptionEnd()
{
    print("</option>\n");
}
void HtmlButtonEnd()
{
    print("</button>\n");
}

// --- Forms and inputs ---

void HtmlForm(const std::string& action, const std::string& method, const std::string& name,
              const std::string& target)
{
    // The method is printed even when empty, while the other three attributes then disappear.
    printOpening("form", attr("action", action) + " method=\"" + method + "\"" + attr("name", name) +
                             attr("target", target));
}

void HtmlTextarea(const std::string& cssClass, const std::string& name, const std::string& text, int rows,
                  int cols, bool readonly, const std::string& placeholder)
{
    std::string out = "<textarea" + cls(cssClass) + attr("name", name) + attr("placeholder", placeholder) +
                      intAttr("rows", rows) + intAttr("cols", cols);
    if (readonly)
        out += "  readonly=\"readonly\"";
    // The text must follow the tag directly, since spaces between the two would become part of the
    // field's content.
    out += ">";
    if (!text.empty())
        out += pageText(text);
    print(out + "</textarea>\n");
}

void HtmlInput(const std::string& cssClass, const std::string& type, const std::string& name,
               const std::string& value, bool readonly, int tabindex)
{
    std::string out =
        "<input" + cls(cssClass) + " type=\"" + (type.empty() ? "TEXT" : type) + "\"" + attr("name", name);
    // An empty value is written out as value="", whatever the type. For the exact type "image" the
    // value is the picture's address and goes into src unescaped; otherwise it is text and gets
    // escaped. "IMAGE" in capitals counts as text.
    if (value.empty())
        out += " value=\"\"";
    else if (type == "image")
        out += " src=\"" + value + "\"";
    else
        out += " value=\"" + pageText(value) + "\"";
    if (readonly)
        out += "  readonly=\"readonly\"";
    if (tabindex != 0)
        out += "  tabindex=\"" + std::to_string(tabindex) + "\"";
    print(out + ">\n");
}

void HtmlHidden(const std::string& name, const std::string& value)
{
    HtmlInput(std::string(), "HIDDEN", name, value, false, 0);
}

void HtmlHidden(const std::string& name, int value)
{
    // The number 0 is sent as "0" and not dropped as intAttr would do.
    HtmlHidden(name, std::to_string(value));
}

void HtmlSubmit(const std::string& text, const std::string& width, const std::string& cssClass,
                const std::string& name, bool asInput)
{
    if (!asInput)
    {
        // The inactive form shows the text as a plain span that cannot be clicked; width and name
        // play no part in it.
        HtmlSpan(cssClass, text);
        return;
    }
    // An empty text leaves the value out, and the browser then labels the button itself.
    std::string out =
        "<input type=submit" + cls(cssClass) + attr("name", name) + attr("value", pageText(text));
    if (!width.empty())
        out += " style=\"width: " + width + ";\"";
    print(out + ">\n");
}

void HtmlButton(const std::string& cssClass, const std::string& name)
{
    printOpening("button", " type=\"submit\"" + cls(cssClass) + attr("name", name));
}

void HtmlImageButton(const std::string& name, const std::string& src, const std::string& cssClass,
                     int asInput, const std::string& inactiveSrc)
{
    // With 0 the button becomes a plain picture that submits nothing. It shows inactiveSrc, or src
    // when there is none, and name serves as its alternative text in both forms.
    if (asInput == 0)
    {
        HtmlImg(cssClass, inactiveSrc.empty() ? src : inactiveSrc, name, std::string());
        return;
    }
    std::string out = "<input type=image" + attr("name", name) + cls(cssClass);
    if (!src.empty())
        out += attr("src", src) + attr("alt", name);
    print(out + ">\n");
}

void HtmlRadio(const std::string& cssClass, const std::string& label, const std::string& name,
               const std::string& value, bool checked)
{
    // The value stands in single quotes, so it may hold double quotes but no single one. The label
    // is printed as markup. No line feed follows, whereas HtmlCheckbox adds one.
    print("<input type=\"radio\"" + cls(cssClass) + attr("name", name) + " value='" + value + "'" +
          (checked ? " checked" : "") + "> " + label);
}

void HtmlCheckbox(const std::string& cssClass, const std::string& label, const std::string& name,
                  const std::string& value, bool checked)
{
    print("<input type=\"checkbox\"" + cls(cssClass) + attr("name", name) + " value='" + value + "'" +
          (checked ? " checked" : "") + "> " + label + "\n");
}

// --- Select lists ---

void HtmlSelect(const std::string& name, const std::string& cssClass, int size, bool multiple)
{
    std::string out = "<select name=\"" + name + "\"" + cls(cssClass);
    // A size of 0 leaves the height to the browser; the lists below pass 1 for a drop-down.
    if (size != 0)
        out += " size=\"" + std::to_string(size) + "\"";
    if (multiple)
        out += " multiple=\"multiple\"";
    print(out + ">\n");
}

void HtmlOption(bool selected, const std::string& cssClass)
{
    // The option stays open for the caller to print its content and then call HtmlOptionEnd.
    print("<option" + cls(cssClass) + (selected ? " selected" : "") + ">\n");
}

void HtmlOption(const std::string& text, const std::string& value, bool selected, const std::string& cssClass)
{
    // With an empty value the attribute is missing, and the form then submits the option's text
    // instead.
    print("<option" + cls(cssClass) + attr("value", value) + (selected ? " selected" : "") + ">" +
          pageText(text) + "</option>\n");
}

void HtmlOption(const std::string& text, int value, bool selected, const std::string& cssClass)
{
    // A value of 0 is left out as well, so the form submits the text and not "0". The blank
    // entries of the day, month and range lists write their value="0" directly for that reason.
    std::string valuePart = value == 0 ? std::string() : " value=\"" + std::to_string(value) + "\"";
    print("<option" + cls(cssClass) + valuePart + (selected ? " selected" : "") + ">" + pageText(text) +
          "</option>\n");
}

void HtmlDaySelect(int day, const std::string& name, const std::string& cssClass)
{
    HtmlSelect(name, cssClass, 1, false);
    // The blank entry is not marked even for day 0; with no option marked, a drop-down starts on
    // its first entry, which is this one. The days run to 31 whatever the month.
    print("<option value=\"0\">&nbsp;</option>\n");
    printNumberOptions(1, 31, day < 0 ? 0 : (unsigned long long)day, nullptr);
    HtmlSelectEnd();
}

void HtmlMonthSelect(int month, const std::string& name, const std::string& cssClass)
{
    // März is spelled with its entity because the option printer does not pass names through
    // pageText.
    static const char* const names[12] = {"Januar",    "Februar", "M&auml;rz", "April",
                                          "Mai",       "Juni",    "Juli",      "August",
                                          "September", "Oktober", "November",  "Dezember"};
    printMonthSelect(month, name, cssClass, names);
}

void HtmlMonthSelectEnglish(int month, const std::string& name, const std::string& cssClass)
{
    static const char* const names[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    printMonthSelect(month, name, cssClass, names);
}

void HtmlMonthNumberSelect(int month, const std::string& name, const std::string& cssClass)
{
    // Without names the options show the numbers 1 to 12.
    printMonthSelect(month, name, cssClass, nullptr);
}

void HtmlRangeSelect(unsigned value, unsigned lowerBound, unsigned upperBound, const std::string& name,
                     const std::string& cssClass)
{
    HtmlSelect(name, cssClass, 1, false);
    // 0 stands for no choice. With value 2021 and bounds 2020 to 2022, the blank entry is followed
    // by three options and the middle one is marked. A value outside the bounds marks nothing.
    print(std::string("<option value=\"0\"") + (value == 0 ? " selected" : "") + ">&nbsp;</option>\n");
    printNumberOptions(lowerBound, upperBound, value, nullptr);
    HtmlSelectEnd();
}

// --- Hidden fields and the debug text ---

void CHtmlHiddenFields::Add(const std::string& name, const std::string& value)
{
    // Repeated names are kept, and the fields are printed in the order they were added.
    fields.emplace_back(name, value);
}

void CHtmlHiddenFields::Write()
{
    // The list is not emptied, so another call prints the same fields again.
    for (const auto& [name, value] : fields)
        HtmlHidden(name, value);
}

void HtmlDebug(const std::string& text)
{
    // Escaped as it comes: the breaks between the entries are markup.
    g_debug += "\n<br>\n" + pageText(text) + "\n";
}

void HtmlWriteDebug()
{
    // The division is printed even when no debug text was collected.
    print("<div" + cls("debug") + ">" + g_debug + "</div>\n");
}
