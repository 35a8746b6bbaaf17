// The program's locale: German texts in the toolkit's own dialogs, a decimal point in numbers.
#include "platform/afx/CommonControls.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Toolkit.h"
#include "resource.h"
#include "testsupport/DateField.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/datectrl.h>
#include <wx/datetime.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>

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

// Started from an environment without German, the date fields and calendars still show and
// take German dates, month and day names, and weeks from Monday.
TEST_F(ProgramLocale, DatesAndCalendarsAreGermanOnAnEnglishMachine)
{
    startUnder("C.UTF-8");
    kvafx::UseProgramLocale();
    EXPECT_EQ(wxDateTime::GetMonthName(wxDateTime::Dec).ToStdString(wxConvUTF8), "Dezember");
    EXPECT_EQ(wxDateTime::GetWeekDayName(wxDateTime::Sun, wxDateTime::Name_Abbr).ToStdString(wxConvUTF8),
              "So");
    wxDateTime::WeekDay first = wxDateTime::Sun;
    EXPECT_TRUE(wxDateTime::GetFirstWeekDay(&first));
    EXPECT_EQ(first, wxDateTime::Mon);

    CDialog dlg(IDD_LISTS);
    ASSERT_TRUE(dlg.CreateForRun(false));
    CDateTimeCtrl datum;
    ASSERT_TRUE(datum.SubclassDlgItem(IDC_DATUM, &dlg));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    SYSTEMTIME t{};
    t.wYear = 2026, t.wMonth = 12, t.wDay = 17;
    ASSERT_TRUE(datum.SetTime(&t));
    wxTextCtrl* field = kvtest::dateField(datum.GetWx());
    ASSERT_NE(field, nullptr);
    KV_EXPECT_EQ_SOON(field->GetValue().ToStdString(wxConvUTF8), "17.12.2026");

    // The user types a German date over the shown one.
    kvtest::typeDate(field, "21.12.2026");
    SYSTEMTIME typed{};
    KV_EXPECT_SOON(datum.GetTime(&typed) == GDT_VALID && typed.wDay == 21 && typed.wMonth == 12 &&
                   typed.wYear == 2026)
        << typed.wDay << "." << typed.wMonth << "." << typed.wYear;
    dlg.DestroyWindow();
}
