// The overall-table dialog opened the way the print dialog opens it: record and layout set,
// modal. Colours are stored at once, the two texts only on "Speichern".
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/GesamttabelleDlg.h"
#include "immoass/view/resource.h"
#include "platform/afx/ColorDialog.h"
#include "platform/afx/Script.h"

#include <gtest/gtest.h>

#include <string>

using kvafx::TestScript;

namespace
{
// The colour labels have consecutive control ids, so the offset 5 here is also the index of the
// same label in m_linkFarbe.
constexpr int kZinsen = IDC_GT_FARBE_ERSTE + 5;

// Gives the tests one stored property and two stored layouts. The dialog works on these records
// through pointers, and the tests then read the database to see what was really written.
class GesamttabelleDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or failure in the base SetUp only leaves that function, so without this check the
        // lines below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        for (CTabelle* t : std::initializer_list<CTabelle*>{&m_layout, &m_zweites})
            ASSERT_EQ(t->Exists(1), 1);
        ASSERT_EQ(CImmoPages().Exists(1), 1);
        ASSERT_EQ(CImmoassTab().Exists(1), 1);
        ASSERT_EQ(CImmoassTabSpalte().Exists(1), 1);
        m_immobilie.Bezeichnung = "Haus";
        // The record needs its ID before a dialog opens, because darlehenstext() later finds the
        // row by it.
        ASSERT_NE(m_immobilie.QuickInsert(), 0u);
        ASSERT_NE(m_layout.GetLayout(1), 0u);
        // The second layout is added with the ID of the first and then read into its own record.
        // Both must be distinct rows, or the test of separate table texts would prove nothing.
        ASSERT_NE(m_zweites.Seek(int(CImmoLayout().Add(1, m_layout.ID))), 0);
    }
    // Property and layout are set before DoModal, as the print dialog does. The dialog only gets
    // pointers, so the records must outlive the call, and a value changed in m_immobilie between
    // two openings is seen by the next one.
    INT_PTR oeffnen(CImmoLayout& layout, std::function<void(CGesamttabelleDlg&)> action)
    {
        CGesamttabelleDlg dlg(nullptr);
        dlg.m_pImmobilie = &m_immobilie;
        dlg.m_pLayout = &layout;
        TestScript::OnDialog<CGesamttabelleDlg>(std::move(action));
        return dlg.DoModal();
    }
    // Reads the column straight from the table; the record in memory could hold a text that was
    // never stored.
    std::string tabellentext(const CImmoLayout& l)
    {
        return value("SELECT TextGesamttabelle FROM immolayout WHERE ID=" + std::to_string(l.ID));
    }
    std::string darlehenstext()
    {
        return value("SELECT DarlehenslisteText FROM immobilien WHERE ID=" + std::to_string(m_immobilie.ID));
    }

    CImmobilie m_immobilie;
    CImmoLayout m_layout;
    CImmoLayout m_zweites;
};
} // namespace

TEST_F(GesamttabelleDlgTest, ColoursAreStoredAtOnceAndSurviveAbbrechenWhileTheTextsDoNot)
{
    EXPECT_EQ(oeffnen(m_layout,
                      [&](CGesamttabelleDlg& d) {
                          EXPECT_EQ(d.GetWindowText(), CString("Gesamttabelle bearbeiten"));
                          for (const CXLink& label : d.m_linkFarbe)
                              EXPECT_EQ(label.GetTextcolor(), 0u) << label.GetText().str();
                          EXPECT_EQ(d.m_linkFarbe[5].GetText(), CString("Zinsen"));
                          EXPECT_EQ(d.m_linkFarbe[16].GetText(),
                                    CString("Text unter der Darlehensauflistung"));
                          // A chooser left with Cancel changes nothing.
                          TestScript::OnColorDialog([](CColorDialog&) { return IDCANCEL; });
                          TestScript::Click(d, kZinsen);
                          // Counts the whole settings table, so a cancelled chooser may not even
                          // write the old colour back.
                          EXPECT_EQ(value("SELECT COUNT(*) FROM global"), "0");
                          // The handler has to be in place before the click, because the chooser
                          // opens modally inside it.
                          TestScript::OnColorDialog([](CColorDialog& c) {
                              EXPECT_EQ(c.GetColor(), 0u) << "preset with the label's colour";
                              c.SetCurrentColor(0x3366CC);
                              return IDOK;
                          });
                          TestScript::Click(d, kZinsen);
                          EXPECT_EQ(d.m_linkFarbe[5].GetTextcolor(), 0x3366CCu);
                          // Both texts are changed after the colour was stored, so the Cancel
                          // below meets one change already kept and two still pending.
                          TestScript::Type(d, IDC_GT_TEXT_TABELLE, "verworfen");
                          TestScript::Type(d, IDC_GT_TEXT_DARLEHEN, "auch verworfen");
                          EXPECT_EQ(TestScript::Text(d, IDOK), CString("Speichern"));
                          TestScript::Click(d, IDCANCEL);
                      }),
              IDCANCEL);
    // The setting's key ends with the label's own text. It is read after Cancel, which shows that
    // the colour did not wait for "Speichern".
    EXPECT_EQ(CGlobal().GetZahl("IMMOASS Gesamttab Farbe Zinsen"), 0x3366CC);
    EXPECT_EQ(tabellentext(m_layout), "");
    EXPECT_EQ(darlehenstext(), "");

    // The next opening shows the stored colour.
    EXPECT_EQ(oeffnen(m_layout,
                      [&](CGesamttabelleDlg& d) {
                          EXPECT_EQ(d.m_linkFarbe[5].GetTextcolor(), 0x3366CCu);
                          // The neighbouring label stays black, so the stored colour is tied to
                          // one label.
                          EXPECT_EQ(d.m_linkFarbe[4].GetTextcolor(), 0u);
                          TestScript::Click(d, IDCANCEL);
                      }),
              IDCANCEL);
}

TEST_F(GesamttabelleDlgTest, TableTextsFollowTheLayoutAndTheLoanTextFollowsTheProperty)
{
    // Both steps use the same property but different layouts. The first text carries a quote, a
    // percent sign and a four-byte UTF-8 character, which would suffer from missing escaping, from
    // use as a format string or from a narrower character set.
    struct Schritt
    {
        CImmoLayout* layout;
        const char* tabelle;
        const char* darlehen;
    } schritte[] = {
        {&m_layout, "Text A mit 'Quote' und 100% \xF0\x9F\x8F\xA0", "Darlehen 1"},
        {&m_zweites, "Text B", "Darlehen 2"},
    };
    for (const Schritt& s : schritte)
        EXPECT_EQ(oeffnen(*s.layout,
                          [&](CGesamttabelleDlg& d) {
                              TestScript::Type(d, IDC_GT_TEXT_TABELLE, s.tabelle);
                              TestScript::Type(d, IDC_GT_TEXT_DARLEHEN, s.darlehen);
                              TestScript::Click(d, IDOK);
                          }),
                  IDOK);
    // Still the first text, although the second step stored another one through the same dialog.
    // The loan text below has only one place, so there the second step replaces "Darlehen 1".
    EXPECT_EQ(tabellentext(m_layout), schritte[0].tabelle);
    EXPECT_EQ(tabellentext(m_zweites), "Text B");
    EXPECT_EQ(darlehenstext(), "Darlehen 2");
    // Opening again shows what belongs to the layout shown.
    EXPECT_EQ(oeffnen(m_layout,
                      [&](CGesamttabelleDlg& d) {
                          // The first layout now shows its own old table text beside the loan text
                          // entered under the second layout.
                          EXPECT_EQ(TestScript::Text(d, IDC_GT_TEXT_TABELLE).str(), schritte[0].tabelle);
                          EXPECT_EQ(TestScript::Text(d, IDC_GT_TEXT_DARLEHEN), CString("Darlehen 2"));
                          TestScript::Click(d, IDCANCEL);
                      }),
              IDCANCEL);
}

TEST_F(GesamttabelleDlgTest, APropertyWithListedBuildingYearsEditsTheMonumentTable)
{
    const std::pair<double, const char*> cases[] = {
        {0, "Gesamttabelle bearbeiten"},
        {100000, "Denkmalschutztabelle bearbeiten"},
    };
    for (auto [denkmal, titel] : cases)
    {
        // Changed only in memory and not saved: the dialog picks its title from the record it is
        // given, 0 for the ordinary table and 100000 for the monument one.
        m_immobilie.Denkmal = denkmal;
        EXPECT_EQ(oeffnen(m_layout,
                          [&](CGesamttabelleDlg& d) {
                              EXPECT_EQ(d.GetWindowText(), CString(titel));
                              TestScript::Click(d, IDCANCEL);
                          }),
                  IDCANCEL);
    }
}
