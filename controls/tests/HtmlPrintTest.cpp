/*
 * Compares the markup that the Html functions print with exact expected strings, blanks, tabs and
 * line breaks included. The functions write to standard output, so each call is wrapped in a
 * lambda and run by printed(), which returns the captured text; expectPrinted() does this for a
 * whole list of cases. The exceptions are HtmlLink, which returns its markup, and the debug text,
 * which is collected first and printed by a later call. Across the cases an empty string or a zero
 * mostly means that the attribute is left out, and the lists include the places where it does not.
 */
#include "controls/HtmlPrint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace
{
// Captures at the level of the output stream, so printf output is caught as well. Only one capture
// can be active at a time: the call passed in must not use printed() itself.
std::string printed(const std::function<void()>& call)
{
    ::testing::internal::CaptureStdout();
    call();
    // Moves text still held in the stdio buffer into the capture before it is read.
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

struct PrintCase
{
    const char* name;
    std::function<void()> call;
    // Borrowed, not copied: where it comes from a std::string, that string must live until
    // expectPrinted() returns.
    const char* expected;
};

// Uses EXPECT, so one mismatch does not hide the cases after it; the name tells which case failed.
void expectPrinted(const std::vector<PrintCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(printed(c.call), c.expected) << c.name;
}
} // namespace

// A text shown on the page is text, never markup, and "&" in it is no start of an entity.
TEST(HtmlPrint, ShownTextsAreEscaped)
{
    // Text that already looks like an entity is escaped again, so "&amp;" becomes "&amp;amp;" and
    // the reader sees exactly what was passed in. German umlauts and the sharp s turn into named
    // entities, while "é ñ €" go out unchanged. "%s" must survive too, which shows that the text
    // is not used as a format string.
    struct Case
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Müller & \"Söhne\"", "M&uuml;ller &amp; &quot;S&ouml;hne&quot;"},
        {"&amp; &auml;", "&amp;amp; &amp;auml;"},
        {"ÄÖÜäöüß", "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;&szlig;"},
        {"O'Brien", "O&#39;Brien"},
        {"<b>a > b</b>", "&lt;b&gt;a &gt; b&lt;/b&gt;"},
        {"\"\"''", "&quot;&quot;&#39;&#39;"},
        {"Straße 5 %s", "Stra&szlig;e 5 %s"},
        {"é ñ €", "é ñ €"},
    };
    for (const auto& c : cases)
    {
        // The same escaped form is expected from five functions, as element content and as an
        // attribute value, so one that skips the escaping is caught by itself. The zeros for tab
        // index, rows and columns leave those attributes out.
        const std::string e = c.escaped;
        EXPECT_EQ(printed([&] { HtmlP("", c.text); }), "<p>" + e + "</p>\n") << c.text;
        EXPECT_EQ(printed([&] { HtmlH(1, c.text); }), "<h1>\n" + e + "\n</h1>\n") << c.text;
        EXPECT_EQ(printed([&] { HtmlOption(c.text, "v", false, ""); }),
                  "<option value=\"v\">" + e + "</option>\n")
            << c.text;
        EXPECT_EQ(printed([&] { HtmlInput("", "TEXT", "n", c.text, false, 0); }),
                  "<input type=\"TEXT\" name=\"n\" value=\"" + e + "\">\n")
            << c.text;
        EXPECT_EQ(printed([&] { HtmlTextarea("", "n", c.text, 0, 0, false, ""); }),
                  "<textarea name=\"n\">" + e + "</textarea>\n")
            << c.text;
    }
}

TEST(HtmlPrint, TextAndBlockElements)
{
    // The number of arguments decides the form: HtmlP with a class only opens the element, with a
    // class and a text it also closes it, and with three arguments the middle one is the id.
    // HtmlSpan works the same way, while HtmlDiv has HtmlDivId for opening with an id. Line breaks
    // are part of the contract: HtmlBr(0) still ends the line, whereas HtmlNbsp, an opened span,
    // HtmlA and HtmlImg add none, so that text can follow directly.
    expectPrinted({
        {"br 0", [] { HtmlBr(0); }, "\n"},
        {"br 2", [] { HtmlBr(2); }, "<br><br>\n"},
        {"nbsp", [] { HtmlNbsp(3); }, "&nbsp;&nbsp;&nbsp;"},
        {"hr with class", [] { HtmlHr("x"); }, "<HR  class=\"x\">\n"},
        {"hr without class", [] { HtmlHr(""); }, "<HR >\n"},
        {"b", [] { HtmlB("Größe", "k"); }, "<b class=\"k\">Gr&ouml;&szlig;e</b>\n"},
        {"small", [] { HtmlSmall("5 %d", ""); }, "<small>5 %d</small>\n"},
        {"h with class", [] { HtmlH(2, "t", "Übersicht"); }, "<h2 class=\"t\">\n&Uuml;bersicht\n</h2>\n"},
        {"h", [] { HtmlH(1, "Titel"); }, "<h1>\nTitel\n</h1>\n"},
        {"p open", [] { HtmlP("c"); }, "<p class=\"c\">\n"},
        {"p text", [] { HtmlP("", "a'b"); }, "<p>a&#39;b</p>\n"},
        {"p id", [] { HtmlP("c", "i", "t"); }, "<p class=\"c\" id=\"i\">t</p>\n"},
        {"span open", [] { HtmlSpan(""); }, "<span>"},
        {"span text", [] { HtmlSpan("c", "t"); }, "<span class=\"c\">t</span>\n"},
        {"span id", [] { HtmlSpan("", "i", "t"); }, "<span id=\"i\">t</span>\n"},
        {"div open", [] { HtmlDiv("c"); }, "<div class=\"c\">\n"},
        {"div id open", [] { HtmlDivId("c", "i"); }, "<div class=\"c\" id=\"i\">\n"},
        {"div text", [] { HtmlDiv("c", std::string("ä")); }, "<div class=\"c\">&auml;</div>\n"},
        {"div id text", [] { HtmlDiv("", "i", "t"); }, "<div id=\"i\">t</div>\n"},
        {"a", [] { HtmlA("c", "x.php?a=1", "_blank"); },
         "<a class=\"c\" href=\"x.php?a=1\" target=\"_blank\">"},
        {"a bare", [] { HtmlA("", "", ""); }, "<a>"},
        {"img", [] { HtmlImg("", "b.png", "Bild", "left"); },
         "<img src=\"b.png\" alt=\"Bild\" align=\"left\">"},
    });
    // The link text is inserted as it stands, "Ä" stays "Ä", so a caller with plain data has to
    // escape it first. The last check shows that calling HtmlLink without using its result prints
    // nothing.
    EXPECT_EQ(HtmlLink("Ä", "x.php", "k"), "<a class=k href=\"x.php\">Ä</a>");
    EXPECT_EQ(HtmlLink("t", "", ""), "<a>t</a>");
    EXPECT_EQ(printed([] { HtmlLink("t", "h", "c"); }), "");
}

TEST(HtmlPrint, Tables)
{
    // The numbers are spacing, padding and border, in this order: 0, 4, 1 gives cellspacing=0
    // cellpadding=4 border=1. The long form writes spacing and padding even when they are 0 and
    // drops only a zero border; the form with three numbers drops any zero, so 2, 0, 1 has no
    // cellpadding. The second argument of HtmlTr goes into the tag unchanged, as a ready
    // attribute.
    expectPrinted({
        {"table full", [] { HtmlTable("c", "100%", 0, 4, 1, "center"); },
         "<table class=\"c\" width=\"100%\" cellspacing=0 cellpadding=4 border=1 align=center>\n"},
        {"table bare", [] { HtmlTable("", "", 0, 0, 0, ""); }, "<table cellspacing=0 cellpadding=0>\n"},
        {"table numbers", [] { HtmlTable(2, 0, 1); }, "<table cellspacing=2 border=1>\n"},
        {"colgroup", [] { HtmlColgroup("50", "2"); }, "\t<colgroup width=\"50\" span=\"2\">\n"},
        {"col", [] { HtmlCol("", "3"); }, "\t<col span=\"3\">\n"},
        {"tr", [] { HtmlTr("lightgray", "valign=top"); }, "\t<tr class=\"lightgray\" valign=top>\n"},
        {"tr bare", [] { HtmlTr("", ""); }, "\t<tr>\n"},
        {"td", [] { HtmlTd("c", 2, 0, "right"); }, "\t\t<td class=\"c\" colspan=2 align=\"right\">\n\t\t\t"},
        {"td rowspan", [] { HtmlTd("", 0, 3, ""); }, "\t\t<td rowspan=3>\n\t\t\t"},
        {"closers",
         [] {
             // Captured as one string, so the breaks between the closing tags are checked as well.
             // HtmlTdEnd starts with a line break because HtmlTd leaves the output behind three
             // tabs, where the cell's content goes.
             HtmlTdEnd();
             HtmlTrEnd();
             HtmlTableEnd();
             HtmlColgroupEnd();
             HtmlPEnd();
             HtmlDivEnd();
             HtmlSpanEnd();
             HtmlAEnd();
             HtmlFormEnd();
             HtmlSelectEnd();
             HtmlOptionEnd();
             HtmlButtonEnd();
         },
         "\n\t\t</td>\n\t</tr>\n</table>\n</colgroup>\n</p>\n</div>\n</span>\n</a>\n</form>\n</select>\n</"
         "option>\n"
         "</button>\n"},
    });
}

// Some empty arguments are not simply dropped. A form without a method still gets method="", an
// input without a type becomes TEXT, and an empty value is still written as value="". For the type
// "image" the value argument turns into the src of the picture. Read-only and tab index appear
// only when set, here with the doubled blanks that the exact comparison expects.
TEST(HtmlPrint, FormsAndInputs)
{
    // The flags of the buttons choose the element. HtmlSubmit with false prints a span with the
    // caption instead of a button. HtmlImageButton with 0 prints a plain picture that cannot be
    // clicked to submit: the grey one if given, otherwise the normal one. An active button without
    // a picture loses src and alt together. A radio button leaves the line open, a checkbox ends
    // it.
    expectPrinted({
        {"form", [] { HtmlForm("save.php", "POST", "f", ""); },
         "<form action=\"save.php\" method=\"POST\" name=\"f\">\n"},
        {"form empty method", [] { HtmlForm("", "", "", "_top"); }, "<form method=\"\" target=\"_top\">\n"},
        {"textarea", [] { HtmlTextarea("c", "n", "<b>Öl</b>", 4, 40, true, "Text"); },
         "<textarea class=\"c\" name=\"n\" placeholder=\"Text\" rows=4 cols=40  readonly=\"readonly\">"
         "&lt;b&gt;&Ouml;l&lt;/b&gt;</textarea>\n"},
        {"textarea empty", [] { HtmlTextarea("", "n", "", 0, 0, false, ""); },
         "<textarea name=\"n\"></textarea>\n"},
        {"input empty value", [] { HtmlInput("", "", "name", "", false, 0); },
         "<input type=\"TEXT\" name=\"name\" value=\"\">\n"},
        {"input image", [] { HtmlInput("b", "image", "go", "go.png", false, 0); },
         "<input class=\"b\" type=\"image\" name=\"go\" src=\"go.png\">\n"},
        {"input escaped", [] { HtmlInput("", "TEXT", "n", "\"><script>", true, 3); },
         "<input type=\"TEXT\" name=\"n\" value=\"&quot;&gt;&lt;script&gt;\"  readonly=\"readonly\"  "
         "tabindex=\"3\">\n"},
        {"hidden", [] { HtmlHidden("ID", 42); }, "<input type=\"HIDDEN\" name=\"ID\" value=\"42\">\n"},
        {"hidden text", [] { HtmlHidden("Ort", std::string("Köln")); },
         "<input type=\"HIDDEN\" name=\"Ort\" value=\"K&ouml;ln\">\n"},
        {"submit input", [] { HtmlSubmit("Lösen", "80px", "k", "ToDo", true); },
         "<input type=submit class=\"k\" name=\"ToDo\" value=\"L&ouml;sen\" style=\"width: 80px;\">\n"},
        {"submit span", [] { HtmlSubmit("Weiter", "80px", "k", "ToDo", false); },
         "<span class=\"k\">Weiter</span>\n"},
        {"button", [] { HtmlButton("k", "b"); }, "<button type=\"submit\" class=\"k\" name=\"b\">\n"},
        {"image button", [] { HtmlImageButton("ok", "ok.png", "k", 1, "grau.png"); },
         "<input type=image name=\"ok\" class=\"k\" src=\"ok.png\" alt=\"ok\">\n"},
        {"image button without src", [] { HtmlImageButton("ok", "", "", 1, ""); },
         "<input type=image name=\"ok\">\n"},
        {"inactive image button", [] { HtmlImageButton("ok", "ok.png", "k", 0, "grau.png"); },
         "<img class=\"k\" src=\"grau.png\" alt=\"ok\">"},
        {"inactive image button, no grey picture", [] { HtmlImageButton("ok", "ok.png", "", 0, ""); },
         "<img src=\"ok.png\" alt=\"ok\">"},
        {"radio", [] { HtmlRadio("", "Ja", "a", "1", true); },
         "<input type=\"radio\" name=\"a\" value='1' checked> Ja"},
        {"checkbox", [] { HtmlCheckbox("c", "Nein", "b", "0", false); },
         "<input type=\"checkbox\" class=\"c\" name=\"b\" value='0'> Nein\n"},
    });
    // Fields come out in the order they were added, and one with an empty value is kept, so the
    // receiver still gets its name.
    CHtmlHiddenFields hidden;
    hidden.Add("a", "1");
    hidden.Add("b", "");
    EXPECT_EQ(
        printed([&] { hidden.Write(); }),
        "<input type=\"HIDDEN\" name=\"a\" value=\"1\">\n<input type=\"HIDDEN\" name=\"b\" value=\"\">\n");
}

namespace
{
// Both ends are included: 2020 to 2023 with 2022 selected gives four options, the third marked. A
// selected number outside the range, such as 0 for 1 to 31, marks none, and first greater than
// last gives an empty string.
std::string numberOptions(int first, int last, int selected)
{
    std::string out;
    for (int n = first; n <= last; ++n)
        out += "<option value=\"" + std::to_string(n) + "\"" + (n == selected ? " selected" : "") + ">" +
               std::to_string(n) + "</option>\n";
    return out;
}
} // namespace

TEST(HtmlPrint, SelectLists)
{
    // March is already marked here, so this list fits only the case with month 3.
    const std::string months = "<option value=\"1\">Januar</option>\n"
                               "<option value=\"2\">Februar</option>\n"
                               "<option value=\"3\" selected>M&auml;rz</option>\n"
                               "<option value=\"4\">April</option>\n"
                               "<option value=\"5\">Mai</option>\n"
                               "<option value=\"6\">Juni</option>\n"
                               "<option value=\"7\">Juli</option>\n"
                               "<option value=\"8\">August</option>\n"
                               "<option value=\"9\">September</option>\n"
                               "<option value=\"10\">Oktober</option>\n"
                               "<option value=\"11\">November</option>\n"
                               "<option value=\"12\">Dezember</option>\n";
    // Unlike the month lists, the day list does not mark its blank entry when 0 is passed. A
    // browser shows the first entry of such a list anyway.
    const std::string day0 = "<select name=\"t\" size=\"1\">\n<option value=\"0\">&nbsp;</option>\n" +
                             numberOptions(1, 31, 0) + "</select>\n";
    const std::string day7 =
        "<select name=\"t\" class=\"k\" size=\"1\">\n<option value=\"0\">&nbsp;</option>\n" +
        numberOptions(1, 31, 7) + "</select>\n";
    const std::string month3 =
        "<select name=\"m\" size=\"1\">\n<option value=\"0\">&nbsp;</option>\n" + months + "</select>\n";
    const std::string month0English =
        "<select name=\"m\" size=\"1\">\n<option value=\"0\" selected>&nbsp;</option>\n"
        "<option value=\"1\">January</option>\n"
        "<option value=\"2\">February</option>\n"
        "<option value=\"3\">March</option>\n"
        "<option value=\"4\">April</option>\n"
        "<option value=\"5\">May</option>\n"
        "<option value=\"6\">June</option>\n"
        "<option value=\"7\">July</option>\n"
        "<option value=\"8\">August</option>\n"
        "<option value=\"9\">September</option>\n"
        "<option value=\"10\">October</option>\n"
        "<option value=\"11\">November</option>\n"
        "<option value=\"12\">December</option>\n"
        "</select>\n";
    const std::string monthNumber0 =
        "<select name=\"m\" size=\"1\">\n<option value=\"0\" selected>&nbsp;</option>\n" +
        numberOptions(1, 12, 0) + "</select>\n";
    const std::string range = "<select name=\"j\" size=\"1\">\n<option value=\"0\">&nbsp;</option>\n" +
                              numberOptions(2020, 2023, 2022) + "</select>\n";
    // With first 9 and last 3 there is nothing to count, but the blank entry and the closing tag
    // must still be printed.
    const std::string rangeEmpty =
        "<select name=\"j\" size=\"1\">\n<option value=\"0\">&nbsp;</option>\n</select>\n";
    // The range arguments are selected, first, last. An option with the number 0 gets no value
    // attribute, while 5 gives value="5"; a browser then submits the option's text instead. A list
    // size of 0 is left out. The expected texts built above are passed as pointers into local
    // strings, which outlive this call.
    expectPrinted({
        {"select", [] { HtmlSelect("s", "k", 0, true); },
         "<select name=\"s\" class=\"k\" multiple=\"multiple\">\n"},
        {"option open", [] { HtmlOption(true, ""); }, "<option selected>\n"},
        {"option text", [] { HtmlOption("Köln", "K", false, "o"); },
         "<option class=\"o\" value=\"K\">K&ouml;ln</option>\n"},
        {"option number", [] { HtmlOption("Null", 0, true, ""); }, "<option selected>Null</option>\n"},
        {"option number 5", [] { HtmlOption("Fünf", 5, false, ""); },
         "<option value=\"5\">F&uuml;nf</option>\n"},
        {"day none selected", [] { HtmlDaySelect(0, "t", ""); }, day0.c_str()},
        {"day 7", [] { HtmlDaySelect(7, "t", "k"); }, day7.c_str()},
        {"month 3", [] { HtmlMonthSelect(3, "m", ""); }, month3.c_str()},
        {"month 0 english", [] { HtmlMonthSelectEnglish(0, "m", ""); }, month0English.c_str()},
        {"month number 0", [] { HtmlMonthNumberSelect(0, "m", ""); }, monthNumber0.c_str()},
        {"range", [] { HtmlRangeSelect(2022, 2020, 2023, "j", ""); }, range.c_str()},
        {"range reversed", [] { HtmlRangeSelect(5, 9, 3, "j", ""); }, rangeEmpty.c_str()},
    });
}

TEST(HtmlPrint, DebugTextIsCollectedAndPrintedEscaped)
{
    // These calls run outside the capture, since the text is only stored until HtmlWriteDebug
    // prints it. The store outlives the single call, so the exact comparison below assumes that no
    // earlier test left entries in it.
    HtmlDebug("Schritt 1");
    HtmlDebug("Größe \"x\" & <y>");
    // Both entries come out in call order inside a single div, each after its own <br>, and
    // escaping applies to them as to any shown text.
    EXPECT_EQ(printed([] { HtmlWriteDebug(); }),
              "<div class=\"debug\">\n<br>\nSchritt 1\n\n<br>\nGr&ouml;&szlig;e "
              "&quot;x&quot; &amp; &lt;y&gt;\n</div>\n");
}
