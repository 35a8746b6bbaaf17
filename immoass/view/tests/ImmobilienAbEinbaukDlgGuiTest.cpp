// The kitchen order-confirmation texts, opened the way the print dialog opens them: the texts
// and the record pointer set, modal.
#include "core/tests/CoreDb.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmobilienAbEinbaukDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "immoass/view/resource.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using kvafx::TestScript;

namespace
{
// Runs scripted sessions of the kitchen text dialog against rows in the test database. SetUp
// stores three properties and loads the first into m_immobilie, whose texts and address oeffnen()
// hands to the dialog. A script has to be registered before DoModal, which returns only once the
// dialog is closed. A script that opens the selection dialog first registers a second one for it,
// through waehlen() or a lambda of its own. What reached the database is read back with texte(),
// apart from what the controls show.
class ImmobilienAbEinbaukDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        // A skip or a fatal failure inside the base SetUp only returns from that function, so its
        // outcome has to be asked for before going on.
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        for (const char* name : {"Eigene", "Ziel", "Andere"})
        {
            CImmobilie i;
            i.Bezeichnung = name;
            ASSERT_NE(i.QuickInsert(), 0u);
            // The order counts: m_ids[0] is "Eigene", the property the dialog edits, m_ids[1] is
            // "Ziel", the one to receive texts, and m_ids[2] is "Andere", which must stay as it
            // is.
            m_ids.push_back(i.ID);
        }
        ASSERT_TRUE(m_immobilie.Seek(int(m_ids[0])));
    }
    INT_PTR oeffnen(std::function<void(CImmobilienAbEinbaukDlg&)> action)
    {
        CImmobilienAbEinbaukDlg dlg(nullptr);
        dlg.m_strText1 = m_immobilie.AB_EinbaukuecheText1();
        dlg.m_strText2 = m_immobilie.AB_EinbaukuecheText2();
        // The dialog works through a pointer to the fixture's record, so m_immobilie has to
        // outlive the modal run.
        dlg.m_pImmobilie = &m_immobilie;
        TestScript::OnDialog<CImmobilienAbEinbaukDlg>(std::move(action));
        return dlg.DoModal();
    }
    // NULL and an empty text read the same here, so "|" means that neither text is stored.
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
        // The lambda runs later, when the selection dialog opens and waehlen() has long returned,
        // so it captures its parameters by value.
        TestScript::OnDialog<CImmobilienSelectDlg>([name, ok](CImmobilienSelectDlg& s) {
            EXPECT_EQ(TestScript::Text(s, IDC_IMMOSEL_TITEL),
                      CString("Folgenden Objekten die Texte zur Auftragsb. Einbauküche zuweisen"));
            // Rows may already be marked when the dialog opens; clearing them first leaves exactly
            // the marks set below.
            s.m_Liste.UnselectAll();
            // "Eigene" is marked along with the given name, so with "Ziel" two rows are marked and
            // "Andere" stays out.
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
    // A record that was never loaded supplies the standard texts. The stored property has no texts
    // of its own, so the dialog is expected to show the same ones.
    const std::string vorgabe1 = CImmobilie().AB_EinbaukuecheText1();
    const std::string vorgabe2 = CImmobilie().AB_EinbaukuecheText2();
    // With an empty standard text the comparison after clearing a field would hold without any
    // refill.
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
                      // Moving the focus off the emptied field is what brings the standard text
                      // back. The refill may come after this call returns, so the check below
                      // waits for it.
                      TestScript::Focus(d, IDC_ABEK_ZUWEISEN);
                      EXPECT_TRUE(kvtest::waitFor([&] {
                          return TestScript::Text(d, s.feld).str() == *s.vorgabe;
                      })) << s.feld;
                  }
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    // The fields showed the full standard texts when the dialog closed, yet the columns are still
    // empty.
    EXPECT_EQ(texte(m_ids[0]), "|") << "the dialog itself stores nothing";
}

TEST_F(ImmobilienAbEinbaukDlgTest, TheAssignmentWritesTheTextsFirstAndThenToTheMarkedPropertiesOnly)
{
    // Both cases expect the edited property to hold the texts, even when the selection is
    // cancelled; only the texts of "Ziel" depend on the confirmation.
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
        // The cases share the same rows, so texts and marks left by the one before are cleared
        // first.
        exec("UPDATE immobilien SET ABEinbaukuecheText1='', ABEinbaukuecheText2='', selected=0");
        EXPECT_EQ(oeffnen([&](CImmobilienAbEinbaukDlg& d) {
                      // The four-byte UTF-8 character, the percent sign and the single quotes have
                      // to pass through encoding, formatting and SQL unchanged.
                      TestScript::Type(d, IDC_ABEK_TEXT1, "Auftrag \xF0\x9F\x8D\xB3 100%");
                      TestScript::Type(d, IDC_ABEK_TEXT2, "Dekor 'weiß'");
                      // The answer must be registered before the click, because the click opens
                      // the selection dialog.
                      waehlen("Ziel", f.ok);
                      TestScript::Click(d, IDC_ABEK_ZUWEISEN);
                      // Cancel closes the dialog but does not take back what the assignment has
                      // already stored.
                      TestScript::Click(d, IDCANCEL);
                  }),
                  IDCANCEL)
            << f.name;
        EXPECT_EQ(texte(m_ids[0]), "Auftrag \xF0\x9F\x8D\xB3 100%|Dekor 'weiß'") << f.name;
        EXPECT_EQ(texte(m_ids[1]), f.ziel) << f.name;
        EXPECT_EQ(texte(m_ids[2]), "|") << f.name;
    }
}

// Another desk works on the property, on a connection of its own, while its kitchen texts are
// open here: the assignment writes the texts as shown over the row as the dialog read it, and
// hands on the texts only once the row holds them.
TEST_F(ImmobilienAbEinbaukDlgTest, TheAssignmentKeepsAnotherDesksWorkOnTheProperty)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        const char* zeile;     // Bezeichnung|texts of the property afterwards; empty: it is gone
        const char* angezeigt; // the first text the dialog shows afterwards, or not checked
        bool auswahl;          // the selection comes up
        const char* meldung;   // the start of the one message, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             // The expected row holds the new name next to both texts: storing the texts must not
             // put the old "Eigene" back.
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Umbenannt|Auftrag|Dekor", "Auftrag", true, nullptr},
        {"the other desk stored its own first text",
         [](CImmobilie& b) {
             // Only the first text collides, yet the expected second text is empty too: the store
             // is dropped as a whole, "Dekor" included, and no selection follows.
             b.ABEinbaukuecheText1 = "Fremd";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Eigene|Fremd|", "Fremd", false, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, "", nullptr,
         false, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // These resets are UPDATEs and cannot bring back a deleted row, so the deletion case has
        // to stay last.
        exec("UPDATE immobilien SET ABEinbaukuecheText1='', ABEinbaukuecheText2='', selected=0");
        exec(Format("UPDATE immobilien SET Bezeichnung='Eigene' WHERE ID=%u", m_ids[0]));
        boxes.clear();
        bool gewaehlt = false;
        EXPECT_EQ(oeffnen([&](CImmobilienAbEinbaukDlg& d) {
                      CImmobilie b;
                      // The other desk reads and changes the row while the dialog is already open,
                      // so the dialog's own reading is out of date by the time of the assignment.
                      ASSERT_TRUE(zweiter.Lesen(b, m_ids[0]));
                      f.anderer(b);
                      TestScript::Type(d, IDC_ABEK_TEXT1, "Auftrag");
                      TestScript::Type(d, IDC_ABEK_TEXT2, "Dekor");
                      // The script is registered only where the selection is expected; gewaehlt
                      // shows afterwards whether it ran.
                      if (f.auswahl)
                          TestScript::OnDialog<CImmobilienSelectDlg>([&](CImmobilienSelectDlg& s) {
                              gewaehlt = true;
                              s.m_Liste.UnselectAll();
                              for (int r = 0; r < s.m_Liste.GetCount(); ++r)
                                  if (s.m_Liste.GetCellText(r, 0) == "Ziel")
                                      s.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
                              TestScript::Click(s, IDOK);
                          });
                      TestScript::Click(d, IDC_ABEK_ZUWEISEN);
                      if (f.angezeigt)
                      {
                          EXPECT_EQ(TestScript::Text(d, IDC_ABEK_TEXT1).str(), f.angezeigt);
                      }
                      TestScript::Click(d, IDCANCEL);
                  }),
                  IDCANCEL);
        EXPECT_EQ(gewaehlt, f.auswahl);
        // A deleted row gives an empty text, while an existing one has at least its separators, as
        // in "Eigene||". CONCAT_WS leaves out NULL values together with their separator, hence the
        // IFNULL around each text.
        const std::string zeile =
            value(Format("SELECT COUNT(*) FROM immobilien WHERE ID=%u", m_ids[0])) == "1"
                ? value(Format("SELECT CONCAT_WS('|', Bezeichnung, IFNULL(ABEinbaukuecheText1, ''), "
                               "IFNULL(ABEinbaukuecheText2, '')) FROM immobilien WHERE ID=%u",
                               m_ids[0]))
                : std::string();
        EXPECT_EQ(zeile, f.zeile);
        EXPECT_EQ(texte(m_ids[1]), f.auswahl ? "Auftrag|Dekor" : "|") << "the texts handed on";
        // This has to be an ASSERT: boxes[0] is read below and must exist.
        ASSERT_EQ(boxes.size(), f.meldung ? 1u : 0u) << ::testing::PrintToString(boxes);
        if (f.meldung)
        {
            // rfind with position 0 can match only at the start, so this compares the beginning of
            // the message and leaves the rest open.
            EXPECT_EQ(boxes[0].rfind(f.meldung, 0), 0u) << boxes[0];
        }
    }
}

TEST_F(ImmobilienAbEinbaukDlgTest, OkHandsTheEditedTextsToTheCaller)
{
    // The dialog is built here and not in oeffnen(), because its members are read after DoModal
    // has returned.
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
    // The second text was never touched in the script and must still come back as it was handed
    // in.
    EXPECT_EQ(dlg.m_editText2.Str(), "Dekor");
}
