// The report functions of the HTML proposal on their handles.
#include "HtmlCapture.h"
#include "PropertyFixture.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "platform/afx/CodePage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const std::vector<std::pair<const char*, std::function<int(int)>>> kSeiten = {
    {"Deckblatt", Deckblatt},
    {"KostenUndDarlehensbedarf", KostenUndDarlehensbedarf},
    {"Hinweise", Hinweise},
    {"Bemessungsgrundlagen", Bemessungsgrundlage},
};
} // namespace

TEST(ReportPages, UnknownHandlesAndAMissingFileWriteNothing)
{
    const int handle = CreateProperty();
    proptest::clearInputs(*ReportProperty(handle));
    const int freigegeben = CreateProperty();
    DeleteProperty(freigegeben);
    for (const auto& [name, seite] : kSeiten)
    {
        // No report file open: nothing is written, wherever standard output goes.
        EXPECT_EQ(seite(handle), 0) << name;
        std::string text = htmltest::aufzeichnen([&] {
            EXPECT_EQ(seite(0), 0) << name;
            EXPECT_EQ(seite(freigegeben), 0) << name;
            EXPECT_EQ(seite(987654), 0) << name;
        });
        EXPECT_EQ(text, "") << name;
        text = htmltest::aufzeichnen([&] { EXPECT_EQ(seite(handle), 1) << name; });
        EXPECT_NE(text.find(std::string("<a name=\"") + name + "\">"), std::string::npos) << name;
    }
    EXPECT_EQ(ReportProperty(handle)->AktuelleSeite, 4);
    DeleteProperty(handle);
}

TEST(ReportPages, HostileDataAppearsEscapedAndWhole)
{
    const int handle = CreateProperty();
    CImmobilie& i = *ReportProperty(handle);
    proptest::clearInputs(i);
    proptest::sampleObject(i);
    i.Bezeichnung = "<b>&%s%n";
    i.Vermittler = "100% <Vermittler>";
    CErwerber* e = proptest::addBuyer(i, 100);
    e->Person.Name = "O'Neil <x>";
    CTexte hinweis;
    hinweis.Text = "<script>alert(1)</script>";
    i.Hinweistexte.push_back(hinweis);
    const std::string text = Cp1252ToUtf8(htmltest::aufzeichnen([&] {
        for (const auto& [name, seite] : kSeiten)
            seite(handle);
    }));
    EXPECT_NE(text.find("&lt;b&gt;&amp;%s%n"), std::string::npos);
    EXPECT_NE(text.find("O&#39;Neil &lt;x&gt;"), std::string::npos);
    EXPECT_NE(text.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(text.find("100% &lt;Vermittler&gt;"), std::string::npos);
    EXPECT_EQ(text.find("<script>alert"), std::string::npos);
    EXPECT_EQ(text.find("<x>"), std::string::npos);
    DeleteProperty(handle);
}
