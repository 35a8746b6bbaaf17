/*
 * Compares the HTML that the element classes write with expected strings, down to the order of
 * attributes, the blanks and the line ends. A test sets an element's public fields, adds texts or
 * child elements, and passes it to written(), which streams it into a string. Elements can be
 * written repeatedly, so several tests change one and write it again to show what a single setting
 * adds or removes. Only the page test reaches outside the process's memory: it saves files in a
 * temporary folder, changes the current directory and replaces the desktop opener, and puts all of
 * it back at the end.
 */
#include "controls/HtmlFormElement.h"
#include "controls/HtmlPage.h"
#include "platform/winbase/DesktopOpen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The element is not const because writing can change it: a grid marks its covered cells and a
// select may fill its options at that point.
std::string written(CHtmlElement& element)
{
    std::ostringstream out;
    element.Write(out);
    return out.str();
}

// The two hover handlers an enabled link writes between its style and its onClick. The blanks and
// line ends belong to the compared output.
const char* const kLinkEvents = "onMouseOver=\"this.style.color='0066CC'\"; \n"
                                "onMouseOut=\"this.style.color='#000066'\"; \n";
} // namespace

TEST(HtmlElement, WritesTheStyleAttributeOnlyWhenAPropertyIsSet)
{
    CHtmlCellElement cell;
    // A cell without content is filled with a non-breaking space; once a text has been added, only
    // the text is written.
    EXPECT_EQ(written(cell), "<TD>\n&nbsp;\n</TD>\n");
    cell.styleColor.SetValue("#000066");
    EXPECT_EQ(written(cell), "<TD style=\"color:#000066;\" >\n&nbsp;\n</TD>\n");

    // The list order puts the cursor second; a derived class's properties come last.
    CHtmlInputElement input("n", std::string("v"));
    // The properties are set in another order than they are written in, which shows that the
    // element's list decides and not the order of the calls.
    input.styleWidth.SetValue("50px");
    input.styleTextAlign.SetValue("right");
    input.styleCursor.SetValue("hand");
    input.styleFontWeight.SetValue("bold");
    input.styleColor.SetValue("red");
    EXPECT_EQ(written(input),
              "<INPUT style=\"color:red;cursor:hand;font-weight:bold;width:50px;text-align:right;\"  "
              "type=\"TEXT\" name=\"n\" value=\"v\">\n");
}

TEST(HtmlElement, StructuralElements)
{
    CHtmlTableElement table;
    CHtmlRowElement row;
    CHtmlCellElement cell;
    CHtmlTextElement text("Wert");
    // Add keeps the caller's object and makes no copy: the cell's text and the row's height are
    // set afterwards and still appear. The added elements must therefore live until the table has
    // been written.
    table.Add(row);
    row.Add(&cell);
    cell.Add(text);
    // The percent sign has to come out unchanged, so texts must not be used as a format string.
    cell.AddText(" %s");
    cell.cssclass = "zahl";
    cell.onClick = "go()";
    cell.colspan = 2;
    cell.align = "right";
    cell.bgcolor = "#F0F0F0";
    row.height = "20";
    table.width = "100%";
    table.border = 1;
    table.cellpadding = 4;
    // A fractional spacing keeps its decimals, while whole numbers such as the 4 above are written
    // without any.
    table.cellspacing = 0.5f;
    EXPECT_EQ(written(table),
              "<TABLE width=\"100%\" border=\"1\" cellpadding=\"4\" cellspacing=\"0.5\">\n"
              "<TR height=\"20\">\n"
              "<TD class=zahl onClick=\"go()\" colspan=\"2\" align=\"right\" bgcolor=\"#F0F0F0\">\n"
              "Wert %s</TD>\n"
              "</TR>\n"
              "</TABLE>\n");

    // Padding and spacing are written even when they are 0; width and border appear only once they
    // are set.
    CHtmlTableElement bare;
    EXPECT_EQ(written(bare), "<TABLE cellpadding=\"0\" cellspacing=\"0\">\n</TABLE>\n");

    CHtmlBodyElement body;
    body.AddText("x");
    EXPECT_EQ(written(body), "<BODY>\nx</BODY>\n");
    body.onLoad = "init()";
    EXPECT_EQ(written(body), "<BODY onLoad=\"init()\">\nx</BODY>\n");
}

TEST(HtmlElement, ACopyOwnsCopiesOfItsTexts)
{
    auto input = std::make_unique<CHtmlInputElement>("n", std::string());
    input->AddText("<b>Hinweis</b>");
    CHtmlInputElement copy(*input);
    // The original goes before the copy is written. Had the two shared the added text, the copy
    // would now read freed memory.
    input.reset();
    EXPECT_EQ(written(copy), "<INPUT type=\"TEXT\" name=\"n\">\n<b>Hinweis</b>");
}

TEST(HtmlGridElement, HidesTheCellsUnderSpans)
{
    struct Case
    {
        const char* name;
        std::function<void(CHtmlGridElement&)> span;
        // Expected flags in the order of GetCellAt, row by row: (1, 1), (1, 2), (2, 1), (2, 2). A
        // span that runs past the edge covers nothing further; in particular, colspan 3 in cell
        // (1, 2) does not wrap into the next row.
        std::vector<bool> covered;
    } cases[] = {
        {"no span", [](CHtmlGridElement&) {}, {false, false, false, false}},
        {"colspan 2", [](CHtmlGridElement& g) { g.GetCell(1, 1)->colspan = 2; }, {false, true, false, false}},
        {"rowspan 2", [](CHtmlGridElement& g) { g.GetCell(1, 1)->rowspan = 2; }, {false, false, true, false}},
        {"colspan past the row",
         [](CHtmlGridElement& g) { g.GetCell(1, 2)->colspan = 3; },
         {false, false, false, false}},
        {"rowspan past the grid",
         [](CHtmlGridElement& g) { g.GetCell(2, 2)->rowspan = 5; },
         {false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        CHtmlGridElement grid(2, 2);
        c.span(grid);
        // Writing works out which cells are covered, so it must run before the flags are read; the
        // text itself is not needed.
        written(grid);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(grid.GetCellAt(i)->covered, c.covered[i]) << c.name << ", cell " << i;
    }

    CHtmlGridElement grid(2, 3);
    EXPECT_EQ(grid.GetRowCount(), 2u);
    EXPECT_EQ(grid.GetColumnCount(), 3u);
    // GetCell counts rows and columns from 1, GetCellAt counts cells from 0: row 2, column 1 of a
    // grid with 3 columns is (2 - 1) * 3 + 0 = 3.
    EXPECT_EQ(grid.GetCell(2, 1), grid.GetCellAt(3));
    EXPECT_EQ(grid.GetCell(3, 1), nullptr);
    EXPECT_EQ(grid.GetCell(1, 4), nullptr);
    EXPECT_EQ(grid.GetRow(2), grid.rows[1].get());
    // The first cell takes two of the three columns, so the first row writes only two cells, while
    // the second still writes three.
    grid.GetCell(1, 1)->colspan = 2;
    grid.GetCell(1, 1)->AddText("A");
    EXPECT_EQ(written(grid), "<TABLE cellpadding=\"0\" cellspacing=\"0\">\n"
                             "<TR>\n<TD colspan=\"2\" valign=\"top\">\nA</TD>\n"
                             "<TD valign=\"top\">\n&nbsp;\n</TD>\n</TR>\n"
                             "<TR>\n<TD valign=\"top\">\n&nbsp;\n</TD>\n<TD valign=\"top\">\n&nbsp;\n</TD>\n"
                             "<TD valign=\"top\">\n&nbsp;\n</TD>\n</TR>\n"
                             "</TABLE>\n");

    // Without rows there are no columns either: 3 are asked for, 0 are reported, and looking up a
    // cell yields null.
    CHtmlGridElement empty(0, 3);
    EXPECT_EQ(empty.GetColumnCount(), 0u);
    EXPECT_EQ(empty.GetCell(1, 1), nullptr);
}

TEST(HtmlInputElement, WritesItsKindOfInput)
{
    struct Case
    {
        const char* name;
        std::function<void(CHtmlInputElement&)> set;
        const char* expected;
    } cases[] = {
        {"text",
         [](CHtmlInputElement& i) {
             i.size = "20";
             // Set before onChange but written after it: the order in the tag is fixed.
             i.maxlength = "40";
             i.onChange = "c()";
         },
         "<INPUT type=\"TEXT\" name=\"Ort\" value=\"Köln\" size=\"20\" onChange=\"c()\" maxlength=\"40\">\n"},
        {"read-only", [](CHtmlInputElement& i) { EXPECT_FALSE(i.SetReadOnly(true)); },
         "<INPUT class=readonly readonly type=\"TEXT\" name=\"Ort\" value=\"Köln\">\n"},
        {"disabled", [](CHtmlInputElement& i) { i.Enable(FALSE); },
         "<INPUT class=readonly readonly type=\"TEXT\" name=\"Ort\" value=\"Köln\">\n"},
        {"radio matching",
         [](CHtmlInputElement& i) {
             i.type = "radio";
             // A radio button is checked when its option equals the input's value. The label
             // follows the tag as plain text.
             i.optionValue = "Köln";
             i.optionLabel = "K";
         },
         "<INPUT type=\"radio\" name=\"Ort\" class=radio value=\"Köln\" checked>K\n"},
        {"radio other",
         [](CHtmlInputElement& i) {
             i.type = "radio";
             i.optionValue = "Bonn";
             i.onClick = "x()";
         },
         "<INPUT type=\"radio\" name=\"Ort\" class=radio value=\"Bonn\" onClick=\"x()\">\n"},
        {"radio empty value, option 0",
         [](CHtmlInputElement& i) {
             i.type = "radio";
             // An empty value counts as "0": option 0 is checked here, while option 1 in the next
             // case is not.
             i.value = "";
             i.optionValue = "0";
             i.optionLabel = "Nein";
         },
         "<INPUT type=\"radio\" name=\"Ort\" class=radio value=\"0\" checked>Nein\n"},
        {"radio empty value, option 1",
         [](CHtmlInputElement& i) {
             i.type = "radio";
             i.value = "";
             i.optionValue = "1";
         },
         "<INPUT type=\"radio\" name=\"Ort\" class=radio value=\"1\">\n"},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh input with the value "Köln", so settings cannot leak from
        // one case into another.
        CHtmlInputElement input("Ort", std::string("Köln"));
        c.set(input);
        EXPECT_EQ(written(input), c.expected) << c.name;
    }

    // Inputs made from a number are aligned right, and a zero is shown as an empty field without a
    // value attribute.
    CHtmlInputElement zero("Anzahl", 0), five("Anzahl", 5);
    EXPECT_EQ(written(zero), "<INPUT style=\"text-align:right;\"  type=\"TEXT\" name=\"Anzahl\">\n");
    EXPECT_EQ(written(five),
              "<INPUT style=\"text-align:right;\"  type=\"TEXT\" name=\"Anzahl\" value=\"5\">\n");
}

TEST(HtmlTextAreaElement, WritesItsText)
{
    CHtmlTextAreaElement area("Notiz", "Zeile 1\nZeile 2");
    area.cols = "40";
    area.rows = "5";
    // Read-only writes both the CSS class and the attribute, just as it does for an input.
    area.SetReadOnly(true);
    area.styleTextAlign.SetValue("left");
    EXPECT_EQ(written(area), "<TEXTAREA wrap=\"virtual\" style=\"text-align:left;\"  name=\"Notiz\" "
                             "class=readonly readonly cols=\"40\" rows=\"5\">Zeile 1\nZeile 2</TEXTAREA>\n");
}

TEST(HtmlSelectElement, MarksTheChosenOptions)
{
    // With no choice given, the option with the value -1 is the one marked.
    CHtmlSelectElement none;
    none.AddOption("Eins", 1, false);
    none.AddOption("Minus", -1, false);
    none.cssclass2 = "auswahl";
    EXPECT_EQ(written(none), "<SELECT class=auswahl>\n"
                             "<option value=1>Eins</option>\n"
                             "<option selected value=-1>Minus</option>\n"
                             "</SELECT>\n");

    // An option is marked if its own flag is set or its value equals the chosen one, so both 1 and
    // 2 are selected here.
    CHtmlSelectElement byValue("Monat", 2);
    byValue.AddOption("Januar", 1, true);
    byValue.AddOption("Februar", 2, false);
    byValue.AddOption("März", 3, false);
    byValue.size = "1";
    byValue.onChange = "submit()";
    EXPECT_EQ(written(byValue), "<SELECT name=\"Monat\" size=\"1\" onChange=\"submit()\">\n"
                                "<option selected value=1>Januar</option>\n"
                                "<option selected value=2>Februar</option>\n"
                                "<option value=3>März</option>\n"
                                "</SELECT>\n");

    CHtmlSelectElement byKey("Ort", "Bonn");
    // An option added with a text alone uses it as its value too, and that value is compared with
    // the chosen key.
    byKey.AddOption("Köln");
    byKey.AddOption("Bonn");
    EXPECT_EQ(written(byKey), "<SELECT name=\"Ort\">\n"
                              "<option value=Köln>Köln</option>\n"
                              "<option selected value=Bonn>Bonn</option>\n"
                              "</SELECT>\n");

    struct Filled : CHtmlSelectElement
    {
        void FillOptions() override
        {
            // Writing calls FillOptions, so the list is emptied first; otherwise each further
            // writing would add the option once more.
            options.clear();
            AddOption("neu", 7, false);
        }
    } filled;
    EXPECT_EQ(written(filled), "<SELECT>\n<option value=7>neu</option>\n</SELECT>\n");
}

TEST(HtmlLinkElement, SubmitsItsFormAndGreysWhenDisabled)
{
    const std::string style =
        "<SPAN  style=\"color:#000066;cursor:hand;font-family:Arial, Helvetica, sans-serif;"
        "font-size:10.0;\" ";
    CHtmlLinkElement plain("Weiter");
    EXPECT_EQ(written(plain), style + kLinkEvents + "onClick=\"submit();\">Weiter</SPAN>\n");

    CHtmlLinkElement field("Löschen");
    // With a field name, the click first stores the value in that field of the form and then
    // submits, so the receiving page can tell which link was used.
    field.fieldName = "ToDo";
    field.fieldValue = "del";
    EXPECT_EQ(written(field),
              style + kLinkEvents + "onClick=\"ToDo.value='del'; submit();\">Löschen</SPAN>\n");

    CHtmlLinkElement own("Hilfe");
    // A handler of the caller's own replaces the submit call entirely; the hover handlers stay.
    own.onClick = "help()";
    EXPECT_EQ(written(own), style + kLinkEvents + "onClick=\"help()\">Hilfe</SPAN>\n");

    CHtmlLinkElement off("Aus");
    // A disabled link loses the hover handlers, the onClick and the hand cursor, and is written in
    // grey.
    off.Enable(false);
    const char* grey =
        "<SPAN  style=\"color:#787878;font-family:Arial, Helvetica, sans-serif;font-size:10.0;\" "
        ">Aus</SPAN>\n";
    EXPECT_EQ(written(off), grey);
    // Enabling brings the handlers back; the style is written as Enable(false) left it.
    off.Enable(true);
    EXPECT_EQ(written(off),
              std::string("<SPAN  style=\"color:#787878;font-family:Arial, Helvetica, sans-serif;"
                          "font-size:10.0;\" ") +
                  kLinkEvents + "onClick=\"submit();\">Aus</SPAN>\n");

    CHtmlSubmitElement submit("Speichern", "save");
    EXPECT_EQ(submit.fieldName, "ToDo");
    EXPECT_EQ(submit.fieldValue, "save");
    // The button's name comes from fieldName, but its value is the caption; the field value "save"
    // does not appear in the tag.
    EXPECT_EQ(written(submit), "<input class=knopf type=\"SUBMIT\"  style=\"font-size:10pt;\" name=\"ToDo\" "
                               "value=\"Speichern\" >\n");
    submit.Enable(false);
    // An empty caption leaves the value attribute out altogether.
    submit.caption = "";
    EXPECT_EQ(
        written(submit),
        "<input class=knopf type=\"SUBMIT\"  style=\"color:#787878;font-size:10pt;\" name=\"ToDo\" >\n");
}

TEST(HtmlFormElement, WritesFormsWithTheirHiddenNextPage)
{
    CHtmlFormElement form;
    form.name = "f";
    form.action = "save.php";
    form.target = "_self";
    form.AddText("x\n");
    EXPECT_EQ(written(form),
              "<FORM name=\"f\" action=\"save.php\" method=\"POST\" target=\"_self\">\nx\n</FORM>\n");
    // A next page adds one hidden input right before the closing tag; without it, as in the first
    // writing, there is none.
    form.nextPage = "liste";
    form.method = "GET";
    EXPECT_EQ(written(form), "<FORM name=\"f\" action=\"save.php\" method=\"GET\" target=\"_self\">\nx\n"
                             "<INPUT type=\"HIDDEN\" name=\"NextPage\" value=\"liste\">\n</FORM>\n");

    CHtmlLinkFormElement linkForm("Abmelden");
    // The name does not show up in the expected output, because this kind of form writes none.
    linkForm.name = "ohne";
    linkForm.action = "logout.php";
    linkForm.nextPage = "start";
    // Replaces the link's default size of 10.0. The style goes to the span inside, not to the form
    // tag.
    linkForm.styleFontSize.SetValue("8pt");
    EXPECT_EQ(written(linkForm),
              std::string("<FORM action=\"logout.php\" method=\"POST\">\n"
                          "<SPAN  style=\"color:#000066;cursor:hand;font-family:Arial, Helvetica, sans-serif;"
                          "font-size:8pt;\" ") +
                  kLinkEvents +
                  "onClick=\"submit();\">Abmelden</SPAN>\n"
                  "<INPUT type=\"HIDDEN\" name=\"NextPage\" value=\"start\">\n</FORM>\n");
}

TEST(HtmlInputFormElement, WritesOneRowPerInputAndTheTwoLinks)
{
    CHtmlInputFormElement form;
    form.action = "adresse.php";
    // Used for inputs that bring no size of their own: "name" and "ort" get 30, while "plz" keeps
    // its 5.
    form.defaultSize = "30";
    form.AddInput("Name", "name", "Müller");
    CHtmlInputElement sized("plz", std::string("50667"));
    sized.size = "5";
    form.AddInput(sized);
    // The argument is a temporary that is gone after this line, so the form has to keep a copy.
    // Inputs added as elements have no label, hence the empty first cell in their rows.
    form.AddInput(CHtmlInputElement("ort", std::string()));
    const std::string link =
        "<SPAN  style=\"color:#000066;cursor:hand;font-family:Arial, Helvetica, sans-serif;"
        "font-size:12;\" " +
        std::string(kLinkEvents) + "onClick=\"submit();\">";
    EXPECT_EQ(written(form),
              "<FORM action=\"adresse.php\" method=\"POST\">\n"
              "<TABLE cellpadding=4>\n"
              "<TR>\n<TD>\nName</TD>\n<TD align=\"right\">\n"
              "<INPUT type=\"TEXT\" name=\"name\" value=\"Müller\" size=\"30\">\n</TD>\n</TR>\n"
              "<TR>\n<TD>\n</TD>\n<TD align=\"right\">\n"
              "<INPUT type=\"TEXT\" name=\"plz\" value=\"50667\" size=\"5\">\n</TD>\n</TR>\n"
              "<TR>\n<TD>\n</TD>\n<TD align=\"right\">\n"
              "<INPUT type=\"TEXT\" name=\"ort\" size=\"30\">\n</TD>\n</TR>\n"
              "<TR>\n<TD colspan=2 align=\"right\">\n" +
                  link + "Speichern</SPAN>\n&nbsp;&nbsp;&nbsp;" + link +
                  "Abbrechen</SPAN>\n</TD>\n</TR>\n</TABLE>\n</FORM>\n");
}

namespace
{
// The whole document expected in the stream, in the saved files and on standard output. It goes on
// after the closing HTML tag with a heading that the test itself does not set.
const char* const kPage = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
                          "<HTML>\n<HEAD>\n<TITLE>Objekt</TITLE>\n"
                          "<LINK href=\"kv.css\" type=text/css rel=stylesheet>\n"
                          "</HEAD>\n<BODY>\nInhalt</BODY>\n</HTML>\n<h1>leer</h1>";
}

TEST(HtmlPage, WritesSavesAndPrintsTheDocument)
{
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("kv-htmlpage-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path previous = fs::current_path();
    // Save is given bare names below, so the files land in the current directory, which has to be
    // the temporary folder by then.
    fs::current_path(dir);
    std::vector<std::string> opened;
    // Records the targets instead of starting a browser. The handler refers to a local list, so it
    // must be taken out again before the test returns.
    DesktopOpenHandler previousOpener = SetDesktopOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });

    CHtmlPage page;
    page.title = "Objekt";
    page.styleSheet = "kv.css";
    page.body.AddText("Inhalt");
    page.WriteDocument();
    // The second call must start the stream afresh; if it appended, the stream would hold the
    // document twice.
    page.WriteDocument();
    EXPECT_EQ(page.stream.str(), kPage);

    // An empty name falls back to the page's title, which gives Objekt.html. The second argument
    // asks for the saved file to be opened.
    EXPECT_TRUE(page.Save("", false));
    EXPECT_TRUE(page.Save("seite", true));
    CHtmlPhpPage php;
    EXPECT_TRUE(php.Save("formular", false));
    EXPECT_FALSE(php.Save("formular", true)); // the desktop is handed web pages only

    auto read = [](const fs::path& file) {
        // Binary mode keeps the bytes as written, with no conversion of line ends.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(dir / "Objekt.html"), kPage);
    EXPECT_EQ(read(dir / "seite.html"), kPage);
    EXPECT_TRUE(fs::exists(dir / "formular.php"));
    // Only the page saved with the open flag arrives here, and with its full path although Save
    // was given a bare name.
    EXPECT_EQ(opened, std::vector<std::string>{(dir / "seite.html").string()});

    ::testing::internal::CaptureStdout();
    page.Print();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kPage);

    // The checks above are all EXPECTs, which carry on after a failure, so this cleanup is still
    // reached.
    SetDesktopOpenHandler(previousOpener);
    // Leaves the folder before it is deleted, or the process would be left in a directory that no
    // longer exists.
    fs::current_path(previous);
    fs::remove_all(dir);
}

TEST(HtmlInputElement, TakesDatesAmountsAndNumbersInTheirGermanForm)
{
    struct Case
    {
        const char* name;
        // The type of the second argument selects the constructor and with it the format: 20240305
        // becomes 05.03.2024 and 1234.5 becomes 1.234,50. Amounts are aligned right, dates are
        // not, and an unset date or a zero amount leaves the value out.
        std::function<CHtmlInputElement()> make;
        const char* expected;
    } cases[] = {
        {"date", [] { return CHtmlInputElement("am", CDatum(20240305L)); },
         "<INPUT type=\"TEXT\" name=\"am\" value=\"05.03.2024\">\n"},
        {"unset date", [] { return CHtmlInputElement("am", CDatum()); },
         "<INPUT type=\"TEXT\" name=\"am\">\n"},
        {"amount", [] { return CHtmlInputElement("Preis", CMoney(1234.5)); },
         "<INPUT style=\"text-align:right;\"  type=\"TEXT\" name=\"Preis\" value=\"1.234,50\">\n"},
        {"zero amount", [] { return CHtmlInputElement("Preis", CMoney(0.0)); },
         "<INPUT style=\"text-align:right;\"  type=\"TEXT\" name=\"Preis\">\n"},
        {"text literal", [] { return CHtmlInputElement("Ort", "Bonn"); },
         "<INPUT type=\"TEXT\" name=\"Ort\" value=\"Bonn\">\n"},
    };
    for (const auto& c : cases)
    {
        CHtmlInputElement input = c.make();
        EXPECT_EQ(written(input), c.expected) << c.name;
    }
}
