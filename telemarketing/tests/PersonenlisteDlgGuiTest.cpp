// The person list offered before a person of an existing name is entered.
#include "platform/afx/Script.h"
#include "shell/tests/ListClick.h"
#include "shell/tests/PersonenDb.h"
#include "telemarketing/PersonenRes.h"
#include "telemarketing/PersonenlisteDlg.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/anybutton.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Opens the person list for a given name over the person table, lets a test act on it and hands
// back how it ended. The tests differ only in the persons they insert and in the steps they pass
// to liste().
class Personenliste : public PersonenDbTest
{
  protected:
    // Runs the list modally for one name. DoModal returns only when the dialog has ended, so the
    // steps are registered first and have to end it themselves. The result is that of DoModal.
    INT_PTR liste(const char* vorname, const char* name, std::function<void(CPersonenlisteDlg&)> steps,
                  unsigned* taken = nullptr)
    {
        CPersonenlisteDlg dlg(nullptr);
        dlg.m_strVorname = vorname;
        dlg.m_strName = name;
        // The cast holds because the dialog opened next under this id is the dlg made above.
        TestScript::OnDialog(IDD_PERSONENLISTE,
                             [&](CDialog& d) { steps(static_cast<CPersonenlisteDlg&>(d)); });
        const INT_PTR result = dlg.DoModal();
        // The dialog is a local, so the chosen ID is copied out before it goes. This happens for
        // every result, and the caller decides whether the ID counts.
        if (taken)
            *taken = dlg.m_Person.ID;
        return result;
    }
};
} // namespace

TEST_F(Personenliste, ListShowsUpToTwentyNamesakesWithTheirFirm)
{
    // One person more than the list shows: 21 are stored, and both the row count and the title
    // must say 20.
    for (int i = 0; i < 21; ++i)
        person("Anna", "Meier");
    person("Anna", "Meierhof");
    person("Jo", "Einzig", "Einzig & Söhne GmbH");
    person("Sean", "O'Brien");
    person("Sean", "O'Brien", "Pub 100% Ltd.");
    // Backslash and percent sign have a meaning in SQL strings and patterns, but here they must
    // match only themselves.
    person("Back\\slash", "50%");
    // The last name would turn the condition true for every person if its quote ended the SQL
    // string. Zero rows, with the name unchanged in the title, show that it was taken as text.
    struct Case
    {
        const char* vorname;
        const char* name;
        int rows;
        std::string titel;
        std::string firma; // of the first row
    } cases[] = {
        {"Anna", "Meier", 20, "20 Personen mit Namen Anna Meier sind bereits eingegeben", ""},
        {"Jo", "Einzig", 1, "Eine Person mit Namen Jo Einzig ist bereits eingegeben", "Einzig & Söhne GmbH"},
        {"Sean", "O'Brien", 2, "2 Personen mit Namen Sean O'Brien sind bereits eingegeben", ""},
        {"Back\\slash", "50%", 1, "Eine Person mit Namen Back\\slash 50% ist bereits eingegeben", ""},
        {"Nie", "Mand' OR '1'='1", 0, "0 Personen mit Namen Nie Mand' OR '1'='1 sind bereits eingegeben", ""},
    };
    for (const Case& c : cases)
        liste(c.vorname, c.name, [&](CPersonenlisteDlg& d) {
            EXPECT_EQ(d.m_Liste.GetCount(), c.rows) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_PERSONENLISTE_TITEL), CString(c.titel.c_str())) << c.name;
            // With no rows there is nothing to select or to read.
            if (c.rows)
            {
                EXPECT_EQ(d.m_Liste.GetFirstSelectedItem(), 0) << c.name << ": the first row is selected";
                // The first column joins both names with a blank, as in "Jo Einzig".
                EXPECT_EQ(d.m_Liste.GetCellText(0, 0), std::string(c.vorname) + " " + c.name);
            }
            // An empty firm means that nothing is checked. Of the two Sean O'Briens only one has a
            // firm, and which row comes first is left open.
            if (!c.firma.empty())
            {
                EXPECT_EQ(d.m_Liste.GetCellText(0, 1), c.firma) << c.name;
            }
            TestScript::Click(d, IDCANCEL);
        });
    // The one with the firm is listed with it.
    liste("Sean", "O'Brien", [&](CPersonenlisteDlg& d) {
        // Both rows are searched, so the test does not depend on the order of the namesakes.
        std::vector<std::string> firmen = {d.m_Liste.GetCellText(0, 1), d.m_Liste.GetCellText(1, 1)};
        EXPECT_NE(std::find(firmen.begin(), firmen.end(), "Pub 100% Ltd."), firmen.end());
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(Personenliste, ListEndsWithOneFiveOrTwo)
{
    // The two persons differ only in their ID, so the ID taken tells which row was used. Row 0 has
    // to be the first one inserted: "Übernehmen" takes the preselected row, the double click takes
    // row 1.
    const unsigned erste = person("Eva", "Berg");
    const unsigned zweite = person("Eva", "Berg");
    struct Case
    {
        const char* name;
        std::function<void(CPersonenlisteDlg&)> action;
        INT_PTR result;
        // Compared only for result 1. For 5 and 2 the value has no effect.
        unsigned taken;
    } cases[] = {
        {"Übernehmen", [](CPersonenlisteDlg& d) { TestScript::Click(d, IDOK); }, 1, erste},
        {"Return", [](CPersonenlisteDlg& d) { TestScript::PressKey(d, VK_RETURN); }, 1, erste},
        {"double click", [](CPersonenlisteDlg& d) { doubleClickRow(d, IDC_PERSONENLISTE_LISTE, 1); }, 1,
         zweite},
        {"Ignorieren", [](CPersonenlisteDlg& d) { TestScript::Click(d, IDIGNORE); }, 5, erste},
        {"Verwerfen", [](CPersonenlisteDlg& d) { TestScript::Click(d, IDCANCEL); }, 2, erste},
    };
    for (const Case& c : cases)
    {
        unsigned taken = 0;
        EXPECT_EQ(liste(
                      "Eva", "Berg",
                      [&](CPersonenlisteDlg& d) {
                          // The pictures are checked before the action, because the action ends
                          // the dialog.
                          for (int id : {IDOK, IDIGNORE, IDCANCEL})
                          {
                              auto* button = dynamic_cast<wxAnyButton*>(d.GetDlgItem(id)->GetWx());
                              ASSERT_NE(button, nullptr);
                              EXPECT_TRUE(button->GetBitmap().IsOk()) << id << " shows its picture";
                          }
                          c.action(d);
                      },
                      &taken),
                  c.result)
            << c.name;
        // Only result 1 means that a person was taken over.
        if (c.result == 1)
        {
            EXPECT_EQ(taken, c.taken) << c.name;
        }
    }
}
