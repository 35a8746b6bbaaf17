// The program's locale: German texts in the toolkit's own dialogs, a decimal point in numbers.
#include "platform/afx/Toolkit.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/stockitem.h>

#include <glib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The machine's locale as a process started from that environment gets it.
void startUnder(const char* lang)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
        unsetenv(name);
    setenv("LANG", lang, 1);
    std::setlocale(LC_ALL, "");
}

class ProgramLocale : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        unsetenv("LANG");
        std::setlocale(LC_ALL, "C");
        kvafx::UseProgramLocale();
    }
};
} // namespace

TEST_F(ProgramLocale, StockButtonsSpeakGermanOnAnEnglishMachine)
{
    for (const char* lang : {"C.UTF-8", "en_US.UTF-8"})
    {
        startUnder(lang);
        kvafx::UseProgramLocale();
        // The labels the toolkit puts on its message boxes and pickers itself ...
        EXPECT_EQ(wxGetStockLabel(wxID_YES).ToStdString(wxConvUTF8), "&Ja") << lang;
        EXPECT_EQ(wxGetStockLabel(wxID_NO).ToStdString(wxConvUTF8), "&Nein") << lang;
        EXPECT_EQ(wxGetStockLabel(wxID_CANCEL).ToStdString(wxConvUTF8), "Ab&brechen") << lang;
        // ... and those of GTK's own dialogs (file chooser, print and colour dialogs).
        EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Abbrechen") << lang;
        EXPECT_STREQ(g_dgettext("gtk30", "_Print"), "_Drucken") << lang;
    }
}

TEST_F(ProgramLocale, NumbersKeepTheirDecimalPointOnAGermanMachine)
{
    startUnder("de_DE.UTF-8");
    char before[64];
    std::snprintf(before, sizeof before, "%.2f", 1.5);
    ASSERT_STREQ(before, "1,50") << "scripts/deps.sh installs de_DE.UTF-8";

    kvafx::UseProgramLocale();
    // A page box as the letter paper is fitted to an A4 page.
    char box[64];
    std::snprintf(box, sizeof box, "boxsize {%.2f %.2f} fitmethod entire", 595.28, 841.89);
    EXPECT_STREQ(box, "boxsize {595.28 841.89} fitmethod entire");
    EXPECT_DOUBLE_EQ(std::strtod("12.75", nullptr), 12.75);
}
