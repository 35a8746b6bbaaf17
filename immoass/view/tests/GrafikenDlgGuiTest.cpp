// The charts dialog: defaults, stored values (empty ones too), Enter and Cancel.
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/GrafikenDlg.h"
#include "immoass/view/resource.h"
#include "platform/afx/Script.h"

#include <gtest/gtest.h>

#include <string>

using kvafx::TestScript;

namespace
{
// Opens the dialog on an otherwise empty settings table and offers two ways to look at it: the
// complete content as one string, and a single column of one setting.
class GrafikenDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // MySQL cuts GROUP_CONCAT at 1024 bytes by default. Two snapshots cut at the same place
        // could look equal although later rows differ.
        exec("SET SESSION group_concat_max_len = 1000000");
        ASSERT_EQ(CGlobal().Exists(1), 1);
    }
    INT_PTR oeffnen(std::function<void(CDialog&)> action)
    {
        CGrafikenDlg dlg(nullptr);
        TestScript::OnDialog(IDD_GRAFIKEN, std::move(action));
        return dlg.DoModal();
    }
    // Every row of the settings table, byte for byte.
    std::string global()
    {
        // Unit and record separators keep columns and rows apart, and HEX keeps any character of a
        // text from being taken for one. The fixed order makes two snapshots comparable, and
        // IFNULL turns an empty table into an empty string.
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(0x1F, ID, IDOwner, Wert, HEX(Text), Zahl, Betrag) ORDER "
            "BY ID SEPARATOR 0x1E), '') FROM global");
    }
    // A database NULL comes back as the word NULL, so it can be told from a stored empty text.
    std::string gespeichert(const std::string& key, const char* spalte)
    {
        return value(std::string("SELECT IFNULL(") + spalte +
                     ", 'NULL') FROM global WHERE IDOwner=0 AND Wert='" + key + "'");
    }
};
} // namespace

TEST_F(GrafikenDlgTest, AFreshDatabaseShowsTheRecordsDefaultsAndCancelStoresNothing)
{
    // A new record supplies the expected defaults, so the test follows them when they change.
    const CImmobilie neu;
    EXPECT_EQ(oeffnen([&](CDialog& d) {
                  EXPECT_EQ(d.GetWindowText(), CString("Grafiken auswählen / bearbeiten"));
                  // The controls of each kind have consecutive ids, so the chart's index is the
                  // offset for its checkbox, title and text.
                  for (int i = 0; i < CGrafikenDlg::kAnzahl; ++i)
                  {
                      EXPECT_EQ(d.IsDlgButtonChecked(IDC_GRAFIK_DRUCKEN_1 + i), 1u) << i;
                      EXPECT_EQ(TestScript::Text(d, IDC_GRAFIK_TITEL_1 + i).str(), neu.Grafiken[i].Titel)
                          << i;
                      EXPECT_EQ(TestScript::Text(d, IDC_GRAFIK_TEXT_1 + i).str(), neu.Grafiken[i].Text) << i;
                  }
                  TestScript::Type(d, IDC_GRAFIK_TITEL_2, "geändert");
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    // No row at all: neither opening the dialog nor cancelling the edit writes the defaults.
    EXPECT_EQ(global(), "");
}

TEST_F(GrafikenDlgTest, StoredValuesWinOverTheDefaultsEvenEmptyOnes)
{
    struct Schritt
    {
        const char* name;
        std::function<void(CDialog&)> handlung;
        INT_PTR ergebnis;
    };
    // Return in a multi-line field makes a line break of one "\n".
    const std::string zeilen = "Zeile 1\nZeile 2 mit 'Quote' und 100%";
    // Filled by the second step before it edits anything and compared after the dialog has closed,
    // hence outside the actions that capture it by reference.
    std::string vorCancel;
    const Schritt schritte[] = {
        {"edit, Enter in a title only moves on, then OK stores all",
         [&](CDialog& d) {
             // An emptied title must be stored as empty and must not fall back to the default on
             // reopening.
             TestScript::Type(d, IDC_GRAFIK_TITEL_1, "");
             // The box is ticked by default, so one click clears it; the stored value is expected
             // to be 0 further down.
             TestScript::Click(d, IDC_GRAFIK_DRUCKEN_3);
             TestScript::Type(d, IDC_GRAFIK_TEXT_6, zeilen.c_str());
             TestScript::Focus(d, IDC_GRAFIK_TITEL_4);
             // Return in a one-line title must neither press the default button nor store; the
             // dialog is still open for the checks that follow.
             TestScript::PressKey(d, VK_RETURN);
             EXPECT_EQ(global(), "") << "Enter in a title stored";
             CWnd* fokus = CWnd::GetFocus();
             // Compares the wx windows behind the wrappers. The null checks come first so that a
             // lost focus fails the test instead of crashing it.
             EXPECT_TRUE(fokus && d.GetDlgItem(IDC_GRAFIK_TITEL_4) &&
                         fokus->GetWx() != d.GetDlgItem(IDC_GRAFIK_TITEL_4)->GetWx());
             TestScript::Click(d, IDOK);
         },
         IDOK},
        {"reopened shows the stored values; cancel after edits keeps every row",
         [&](CDialog& d) {
             EXPECT_EQ(TestScript::Text(d, IDC_GRAFIK_TITEL_1), CString(""));
             EXPECT_EQ(d.IsDlgButtonChecked(IDC_GRAFIK_DRUCKEN_3), 0u);
             EXPECT_EQ(TestScript::Text(d, IDC_GRAFIK_TEXT_6).str(), zeilen);
             vorCancel = global();
             TestScript::Type(d, IDC_GRAFIK_TITEL_5, "anders");
             TestScript::Click(d, IDC_GRAFIK_DRUCKEN_1);
             TestScript::Click(d, IDCANCEL);
         },
         IDCANCEL},
    };
    // The order matters, since the second step expects the values the first one stored.
    for (const Schritt& s : schritte)
        EXPECT_EQ(oeffnen(s.handlung), s.ergebnis) << s.name;
    EXPECT_EQ(global(), vorCancel);
    // Six charts with three settings each: drucken, Titel and Text. Unchanged ones are stored too.
    EXPECT_EQ(value("SELECT COUNT(*) FROM global WHERE IDOwner=0 AND Wert LIKE 'IMMOASS Grafik %'"), "18");
    // Empty but not NULL, which means that the cleared title really has its row.
    EXPECT_EQ(gespeichert("IMMOASS Grafik Gewinnentwicklung Titel", "Text"), "");
    EXPECT_EQ(gespeichert("IMMOASS Grafik Steuerlicher Vergleich drucken", "Zahl"), "0");
    EXPECT_EQ(gespeichert("IMMOASS Grafik Gewinnentwicklung drucken", "Zahl"), "1");
    // The fallback "x" would appear if the key were missing.
    EXPECT_EQ(CGlobal().GetStoredText("IMMOASS Grafik Restschuld Objektwert Text", "x"), zeilen);
}
