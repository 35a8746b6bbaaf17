/*
 * Tests the PENSAPLAN settings dialog: what it shows for missing and stored settings, how arrows
 * and clicks change it, and what OK writes. Most values are kept in the global table under owner
 * 0, the year in userval under the signed-in user's ID. SetUp therefore signs in "chef" before a
 * dialog is opened, and the user's rights decide whether anything can be changed. angezeigt() and
 * gespeichert() flatten the controls and the stored rows into one text each, so one comparison
 * covers them all.
 */
#include "core/Global.h"
#include "core/UserVal.h"
#include "core/tests/CoreDb.h"
#include "immoass/view/ImmobilienWZK_EditDlg.h"
#include "immoass/view/resource.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"

#include <gtest/gtest.h>
#include <wx/spinbutt.h>

#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
class ImmobilienWZKTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CUserVal().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        // The two users stand on either side of the rights check: with 10 the dialog can be
        // edited, with 3 it can only be looked at.
        for (auto [name, rights] : {std::pair{"chef", 10u}, std::pair{"eva", 3u}})
        {
            CUser row;
            row.Name = name;
            row.Rights = rights;
            ASSERT_NE(row.QuickInsert(), 0u);
        }
        ASSERT_TRUE(CKvApp::SetUser("chef"));
        // The ID is the owner of the user's settings, and gespeichert() shows it after the "u".
        m_chef = CKvApp::GetCurrentUserID();
    }
    void TearDown() override
    {
        // The current user is held by CKvApp and not by the fixture, so it is reset here before
        // the base class cleans up.
        CKvApp::SetUser("");
        CoreDbTest::TearDown();
    }
    INT_PTR oeffnen(std::function<void(CDialog&)> action)
    {
        CImmobilienWZK_EditDlg dlg(nullptr);
        // The script is attached by resource ID and not by dialog type, which is why it receives a
        // plain CDialog.
        TestScript::OnDialog(IDD_IMMOBILIEN_WZK, std::move(action));
        return dlg.DoModal();
    }
    // One arrow click on a spin: the control moves one place from where it rests.
    static void pfeil(CDialog& d, int spinId, int richtung)
    {
        // A wrong ID or another kind of control gives null here. The ASSERT then leaves only this
        // helper, and the calling test goes on.
        auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(spinId)->GetWx());
        ASSERT_NE(spin, nullptr);
        const int neu = spin->GetValue() + richtung;
        spin->SetValue(neu);
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(neu);
        // ProcessEvent runs the handlers before it returns, so the caller can read the new text
        // straight away.
        spin->GetEventHandler()->ProcessEvent(e);
    }
    static std::string angezeigt(CDialog& d)
    {
        std::string s;
        // Five texts, each closed by "|", are followed by seven digits for the check boxes and
        // radio buttons. In "1110010" the first two are the package and the conditions, "100" is
        // the age 55 out of 55, 60 and 65, and "10" means no rent-loss cover.
        for (int id : {IDC_WZK_FLV_BEITRAG, IDC_WZK_MONAT, IDC_WZK_JAHR, IDC_WZK_WERTZUWACHS, IDC_WZK_DAUER})
            s += std::string(TestScript::Text(d, id).GetString()) + "|";
        for (int id : {IDC_WZK_VORSORGEPAKET, IDC_WZK_VERSICHERUNGSBEDINGUNGEN, IDC_WZK_BIS_55,
                       IDC_WZK_BIS_60, IDC_WZK_BIS_65, IDC_WZK_MIETAUSFALL_KEINE, IDC_WZK_MIETAUSFALL_12})
            s += std::to_string(d.IsDlgButtonChecked(id));
        return s;
    }
    // key=value of every stored setting, owner first.
    std::string gespeichert()
    {
        // An amount is shown if it is not zero or if the name marks the setting as one; otherwise
        // the whole number is. Trimming the zeros and then the point turns 0.00 into 0 and 1234.50
        // into 1234.5. The sorting puts the "g" rows before the "u" rows, and the doubled
        // backslash lets the server read the line break.
        return value(
            "SELECT GROUP_CONCAT(CONCAT(T, IDOwner, ':', Wert, '=', IF(Betrag<>0 OR Wert LIKE '%Beitrag%' "
            "OR Wert LIKE '%Zinssatz', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM Betrag)), Zahl)) ORDER "
            "BY T, Wert SEPARATOR '\\n') FROM "
            "(SELECT 'g' AS T, IDOwner, Wert, Betrag, Zahl FROM global UNION ALL "
            "SELECT 'u', IDOwner, Wert, Betrag, Zahl FROM userval) AS s");
    }

    unsigned m_chef = 0;
};
} // namespace

TEST_F(ImmobilienWZKTest, EmptySettingsShowTheDefaultsAndOkWritesEveryOne)
{
    EXPECT_EQ(oeffnen([&](CDialog& d) {
                  EXPECT_EQ(d.GetWindowText(), CString("PENSAPLAN"));
                  // The never-loaded record's purchase date gives May and 2002 + 15.
                  EXPECT_EQ(angezeigt(d), "0,00|5|2017|0,00|20|1110010");
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
    const std::string u = "u" + std::to_string(m_chef);
    // OK stores each value although none was changed, so defaults that were only shown become
    // stored settings.
    EXPECT_EQ(gespeichert(), "g0:IMMOASS RAP Fonds Rente Zinssatz=0\n"
                             "g0:IMMOASS WZK Beginn der Rentenauszahlung Monat=5\n"
                             "g0:IMMOASS WZK Dauer der Rentenauszahlung in Jahren=20\n"
                             "g0:IMMOASS WZK FLV-Beitrag monatlich=0\n"
                             "g0:IMMOASS WZK Mietausfallversicherung für Anzahl Monate=0\n"
                             "g0:IMMOASS WZK Versicherungsbedingungen Drucken=1\n"
                             "g0:IMMOASS WZK Vorsorgepaket bis zum Lebensjahr=55\n"
                             "g0:IMMOASS WZK Vorsorgepaket Einbinden=1\n" +
                                 u + ":IMMOASS Druckoptionen Tabellen bis=2017");
}

TEST_F(ImmobilienWZKTest, StoredSettingsAreShownAndWrittenBack)
{
    struct Case
    {
        const char* name;
        int lebensjahr, mietausfall;
        const char* shown;
        const char* written;
    } cases[] = {
        {"an age of 58 counts as 55", 58, 5, "10010", "55/0"},
        {"60 and twelve months", 60, 12, "01001", "60/12"},
        {"65", 65, 0, "00110", "65/0"},
    };
    for (const Case& c : cases)
    {
        // Nothing is cleared between the cases, so each one sets again the values it depends on,
        // over what the previous OK wrote.
        CGlobal g;
        g.Set("IMMOASS WZK Vorsorgepaket bis zum Lebensjahr", c.lebensjahr);
        g.Set("IMMOASS WZK Mietausfallversicherung für Anzahl Monate", c.mietausfall);
        g.Set("IMMOASS WZK FLV-Beitrag monatlich", CMoney(1234.5));
        g.Set("IMMOASS WZK Vorsorgepaket Einbinden", 0);
        CUserVal(m_chef).Set("IMMOASS Druckoptionen Tabellen bis", 2031);
        oeffnen([&](CDialog& d) {
            const std::string s = angezeigt(d);
            EXPECT_EQ(s.substr(0, s.find('|')), "1.234,50") << c.name;
            // The leading "01" is the package switched off above and the conditions left at their
            // default. For age 58 and five months the whole text is "0110010": 55 and no cover are
            // marked, and OK then writes 55/0.
            EXPECT_EQ(s.substr(s.rfind('|') + 1), std::string("01") + c.shown) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_WZK_JAHR), CString("2031")) << c.name;
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(std::to_string(g.GetZahl("IMMOASS WZK Vorsorgepaket bis zum Lebensjahr")) + "/" +
                      std::to_string(g.GetZahl("IMMOASS WZK Mietausfallversicherung für Anzahl Monate")),
                  c.written)
            << c.name;
        EXPECT_DOUBLE_EQ(g.GetBetrag("IMMOASS WZK FLV-Beitrag monatlich").value, 1234.5) << c.name;
        // Owner 0 has no such row, so the given default of -1 comes back; the year was written for
        // the user alone.
        EXPECT_EQ(CUserVal(0).GetZahl("IMMOASS Druckoptionen Tabellen bis", -1), -1)
            << c.name << ": nothing lands in the company row";
    }
}

TEST_F(ImmobilienWZKTest, ArrowsStepTheNumbersAndRelabelTheButtons)
{
    // Starting at month 1, the first step down empties the field and the second leaves it empty.
    // The next step up shows 1 again, so the second step down was not counted.
    CGlobal().Set("IMMOASS WZK Beginn der Rentenauszahlung Monat", 1);
    oeffnen([&](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("OK"));
        struct Schritt
        {
            int spin, feld, richtung;
            const char* danach;
        } schritte[] = {
            {IDC_WZK_MONAT_SPIN, IDC_WZK_MONAT, -1, ""},  {IDC_WZK_MONAT_SPIN, IDC_WZK_MONAT, -1, ""},
            {IDC_WZK_MONAT_SPIN, IDC_WZK_MONAT, 1, "1"},  {IDC_WZK_MONAT_SPIN, IDC_WZK_MONAT, 1, "2"},
            {IDC_WZK_DAUER_SPIN, IDC_WZK_DAUER, 1, "21"}, {IDC_WZK_JAHR_SPIN, IDC_WZK_JAHR, -1, "2016"},
        };
        for (const Schritt& s : schritte)
        {
            pfeil(d, s.spin, s.richtung);
            EXPECT_EQ(TestScript::Text(d, s.feld), CString(s.danach)) << s.feld;
        }
        // The spins do not bound the steps: the duration goes down past its range.
        TestScript::Type(d, IDC_WZK_DAUER, "1");
        // The steps go on from the typed 1, by way of 0 to -1, and not from the 21 reached by the
        // arrow before.
        pfeil(d, IDC_WZK_DAUER_SPIN, -1);
        pfeil(d, IDC_WZK_DAUER_SPIN, -1);
        EXPECT_EQ(TestScript::Text(d, IDC_WZK_DAUER), CString("-1"));
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        TestScript::Click(d, IDC_WZK_BIS_65);
        TestScript::Click(d, IDOK);
    });
    CGlobal g;
    EXPECT_EQ(g.GetZahl("IMMOASS WZK Beginn der Rentenauszahlung Monat"), 2);
    // The value outside the range is stored just as it was shown.
    EXPECT_EQ(g.GetZahl("IMMOASS WZK Dauer der Rentenauszahlung in Jahren"), -1);
    EXPECT_EQ(g.GetZahl("IMMOASS WZK Vorsorgepaket bis zum Lebensjahr"), 65);
    EXPECT_EQ(CUserVal(m_chef).GetZahl("IMMOASS Druckoptionen Tabellen bis"), 2016);
}

TEST_F(ImmobilienWZKTest, ACheckBoxClickRelabelsAndCancelWritesNothing)
{
    oeffnen([&](CDialog& d) {
        // The box starts out checked by default, so this click clears it.
        TestScript::Click(d, IDC_WZK_VORSORGEPAKET);
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        TestScript::Type(d, IDC_WZK_FLV_BEITRAG, "50");
        TestScript::Click(d, IDCANCEL);
    });
    // With no rows in either table the joined text is empty, so not even a default was written.
    EXPECT_EQ(gespeichert(), "");
}

TEST_F(ImmobilienWZKTest, AUserBelowTheHighestRightsChangesNothing)
{
    ASSERT_TRUE(CKvApp::SetUser("eva"));
    EXPECT_EQ(oeffnen([&](CDialog& d) {
                  EXPECT_EQ(angezeigt(d), "0,00|5|2017|0,00|20|1110010") << "the settings are shown";
                  EXPECT_FALSE(d.GetDlgItem(IDC_WZK_FLV_BEITRAG)->IsWindowEnabled());
                  EXPECT_FALSE(d.GetDlgItem(IDC_WZK_BIS_60)->IsWindowEnabled());
                  // The arrow event is sent to the control directly, so this checks that the
                  // handler itself leaves the 20 alone for this user.
                  pfeil(d, IDC_WZK_DAUER_SPIN, 1);
                  EXPECT_EQ(TestScript::Text(d, IDC_WZK_DAUER), CString("20"));
                  // OK is clicked, but for this user the dialog ends with IDCANCEL and stores
                  // nothing.
                  TestScript::Click(d, IDOK);
              }),
              IDCANCEL);
    EXPECT_EQ(gespeichert(), "");
}
