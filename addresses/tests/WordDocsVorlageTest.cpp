// A letter is the template with the fields of the control file's data line filled in: the
// line is read back from code page 1252 with its quoted fields, which may hold tabs and line
// breaks, and each value reaches the document XML-escaped with its line breaks kept.
#include "addresses/WordDocsDlg.h"

#include <gtest/gtest.h>

#include <string>

TEST(WordDocsVorlage, TheControlFileLineIsReadBackFieldByField)
{
    // Header, then one line whose fields hold a CR LF, a tab and an umlaut in code page 1252.
    const std::string bytes = "Briefkopf\tName\tBemerkung\tOrt\r\n"
                              "\"Firma\r\nHafenweg 3\"\t\"M\xfcller\"\t\"a\tb\"\t\"\"\r\n";
    const auto f = CWordDocsDlg::ReadSteuerdatei(bytes);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f.at("Briefkopf"), "Firma\r\nHafenweg 3");
    EXPECT_EQ(f.at("Name"), "Müller");
    EXPECT_EQ(f.at("Bemerkung"), "a\tb");
    EXPECT_EQ(f.at("Ort"), "");
    // Without a data line there is nothing to fill.
    EXPECT_TRUE(CWordDocsDlg::ReadSteuerdatei("Briefkopf\tName\r\n").empty());
    EXPECT_TRUE(CWordDocsDlg::ReadSteuerdatei("").empty());
}

TEST(WordDocsVorlage, PlaceholdersAreFilledEscapedWithLineBreaksAsDocumentBreaks)
{
    struct Fall
    {
        const char* wert;
        const char* erwartet;
    } faelle[] = {
        {"Müller & Söhne <Bau>", "Müller &amp; Söhne &lt;Bau&gt;"},
        {"O'Brien \"jr\"", "O&#39;Brien &quot;jr&quot;"},
        {"Zeile 1\r\nZeile 2\nZeile 3", "Zeile 1<text:line-break/>Zeile 2<text:line-break/>Zeile 3"},
        {"Zeile 1\r\r\nZeile 2", "Zeile 1<text:line-break/>Zeile 2"},
        {"«Name»", "«Name»"},
        {"", ""},
    };
    for (const Fall& f : faelle)
    {
        const std::string xml =
            CWordDocsDlg::FillVorlage("<text:p>«Ansprache»</text:p><text:p>«Ansprache»«Fehlt»</text:p>",
                                      {{"Ansprache", f.wert}, {"Name", "Falsch"}});
        EXPECT_EQ(xml, std::string("<text:p>") + f.erwartet + "</text:p><text:p>" + f.erwartet +
                           "«Fehlt»</text:p>")
            << f.wert;
    }
}
