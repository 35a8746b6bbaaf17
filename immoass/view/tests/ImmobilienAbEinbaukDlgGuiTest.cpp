// The kitchen order-confirmation texts, opened the way the print dialog opens them: the texts
// and the record pointer set, modal.
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmobilienAbEinbaukDlg.h"
#include "immoass/view/ImmobilienSelectDlg.h"
#include "immoass/view/resource.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using kvafx::TestScript;

namespace
{
class ImmobilienAbEinbaukDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        for (const char* name : {"Eigene", "Ziel", "Andere"})
        {
            CImmobilie i;
            i.Bezeichnung = name;
            ASSERT_NE(i.QuickInsert(), 0u);
            m_ids.push_back(i.ID);
        }
        ASSERT_TRUE(m_immobilie.Seek(int(m_ids[0])));
    }
    INT_PTR oeffnen(std::function<void(CImmobilienAbEinbaukDlg&)> action)
    {
        CImmobilienAbEinbaukDlg dlg(nullptr);
        dlg.m_strText1 = m_immobilie.AB_EinbaukuecheText1();
        dlg.m_strText2 = m_immobilie.AB_EinbaukuecheText2();
        dlg.m_pImmobilie = &m_immobilie;
        TestScript::OnDialog<CImmobilienAbEinbaukDlg>(std::move(action));
        return dlg.DoModal();
    }
    std::string texte(unsigned id)
    {
        return value(
            "SELECT CONCAT(IFNULL(ABEinbaukuecheText1, ''), '|', IFNULL(ABEinbaukuecheText2, '')) FROM "
            "immobilien WHERE ID=" +
            std::to_string(id));
    }
    // Marks the rows of the given property names in the selection dialog and confirms.
    static void waehlen(const char* name, bool ok)
    {
        TestScript::OnDialog<CImmobilienSelectDlg>([name, ok](CImmobilienSelectDlg& s) {
            EXPECT_EQ(TestScript::Text(s, IDC_IMMOSEL_TITEL),
                      CString("Folgenden Objekten die Texte zur Auftragsb. Einbauküche zuweisen"));
            s.m_Liste.UnselectAll();
            for (int r = 0; r < s.m_Liste.GetCount(); ++r)
                if (s.m_Liste.GetCellText(r, 0) == name || s.m_Liste.GetCellText(r, 0) == "Eigene")
                    s.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(s, ok ? IDOK : IDCANCEL);
        });
    }

    CImmobilie m_immobilie;
    std::vector<unsigned> m_ids;
};
} // namespace

TEST_F(ImmobilienAbEinbaukDlgTest, AbbrechenWaitsForAChangeAndAClearedTextComesBackInFull)
{
    const std::string vorgabe1 = CImmobilie().AB_EinbaukuecheText1();
    const std::string vorgabe2 = CImmobilie().AB_EinbaukuecheText2();
    ASSERT_GT(vorgabe1.size(), 100u);
    EXPECT_EQ(oeffnen([&](CImmobilienAbEinbaukDlg& d) {
                  EXPECT_EQ(d.GetWindowText(), CString("Auftragsbestätigung Einbauküche Texte bearbeiten"));
                  EXPECT_EQ(TestScript::Text(d, IDC_ABEK_TEXT1).str(), vorgabe1);
                  EXPECT_EQ(TestScript::Text(d, IDC_ABEK_TEXT2).str(), vorgabe2);
                  EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                  EXPECT_EQ(TestScript::Text(d, IDOK), CString("OK"));

                  struct Schritt
                  {
                      int feld;
                      const std::string* vorgabe;
                  } schritte[] = {{IDC_ABEK_TEXT1, &vorgabe1}, {IDC_ABEK_TEXT2, &vorgabe2}};
                  for (const Schritt& s : schritte)
                  {
                      TestScript::Type(d, s.feld, "");
                      EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                      EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
                      TestScript::Focus(d, IDC_ABEK_ZUWEISEN);
                      EXPECT_TRUE(kvtest::waitFor([&] {
                          return TestScript::Text(d, s.feld).str() == *s.vorgabe;
                      })) << s.feld;
                  }
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(texte(m_ids[0]), "|") << "the dialog itself stores nothing";
}

TEST_F(ImmobilienAbEinbaukDlgTest, TheAssignmentWritesTheTextsFirstAndThenToTheMarkedPropertiesOnly)
{
    struct Fall
    {
        const char* name;
        bool ok;
        std::string ziel; // texts of "Ziel" afterwards
    } faelle[] = {
        {"selection cancelled", false, "|"},
        {"selection confirmed", true, "Auftrag \xF0\x9F\x8D\xB3 100%|Dekor 'weiß'"},
    };
    for (const Fall& f : faelle)
    {
        exec("UPDATE immobilien SET ABEinbaukuecheText1='', ABEinbaukuecheText2='', selected=0");
        EXPECT_EQ(oeffnen([&](CImmobilienAbEinbaukDlg& d) {
                      TestScript::Type(d, IDC_ABEK_TEXT1, "Auftrag \xF0\x9F\x8D\xB3 100%");
                      TestScript::Type(d, IDC_ABEK_TEXT2, "Dekor 'weiß'");
                      waehlen("Ziel", f.ok);
                      TestScript::Click(d, IDC_ABEK_ZUWEISEN);
                      TestScript::Click(d, IDCANCEL);
                  }),
                  IDCANCEL)
            << f.name;
        EXPECT_EQ(texte(m_ids[0]), "Auftrag \xF0\x9F\x8D\xB3 100%|Dekor 'weiß'") << f.name;
        EXPECT_EQ(texte(m_ids[1]), f.ziel) << f.name;
        EXPECT_EQ(texte(m_ids[2]), "|") << f.name;
    }
}

TEST_F(ImmobilienAbEinbaukDlgTest, OkHandsTheEditedTextsToTheCaller)
{
    CImmobilienAbEinbaukDlg dlg(nullptr);
    dlg.m_strText1 = m_immobilie.AB_EinbaukuecheText1();
    dlg.m_strText2 = "Dekor";
    dlg.m_pImmobilie = &m_immobilie;
    TestScript::OnDialog<CImmobilienAbEinbaukDlg>([](CImmobilienAbEinbaukDlg& d) {
        TestScript::Type(d, IDC_ABEK_TEXT1, "Neu");
        TestScript::Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_editText1.Str(), "Neu");
    EXPECT_EQ(dlg.m_editText2.Str(), "Dekor");
}
