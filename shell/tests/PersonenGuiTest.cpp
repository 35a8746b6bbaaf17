// The person list offered before a person of an existing name is entered, and the person picker.
#include "ListClick.h"
#include "PersonenDb.h"
#include "platform/afx/Script.h"
#include "shell/AdminDlgRes.h"
#include "shell/PersonWaehlenDlg.h"
#include "shell/PersonenRes.h"
#include "shell/PersonenlisteDlg.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/anybutton.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
class Personen : public PersonenDbTest
{
  protected:
    // A person, with a business address of the firm when one is given.
    unsigned person(const char* vorname, const char* name, const char* firma = "", int idAdr = 0)
    {
        CPerson p;
        p.Vorname = vorname;
        p.Name = name;
        p.IDAdr = idAdr;
        const unsigned id = p.QuickInsert(false);
        if (*firma)
        {
            CAdresse a;
            a.FirmenName = firma;
            idAdr = int(a.QuickInsert(false));
        }
        if (idAdr)
            CPAZ().Add(p, idAdr, "geschäftlich", true);
        return id;
    }
    INT_PTR liste(const char* vorname, const char* name, std::function<void(CPersonenlisteDlg&)> steps,
                  unsigned* taken = nullptr)
    {
        CPersonenlisteDlg dlg(nullptr);
        dlg.m_strVorname = vorname;
        dlg.m_strName = name;
        TestScript::OnDialog(IDD_PERSONENLISTE,
                             [&](CDialog& d) { steps(static_cast<CPersonenlisteDlg&>(d)); });
        const INT_PTR result = dlg.DoModal();
        if (taken)
            *taken = dlg.m_Person.ID;
        return result;
    }
};
} // namespace

TEST_F(Personen, ListShowsUpToTwentyNamesakesWithTheirFirm)
{
    for (int i = 0; i < 21; ++i)
        person("Anna", "Meier");
    person("Anna", "Meierhof");
    person("Jo", "Einzig", "Einzig & Söhne GmbH");
    person("Sean", "O'Brien");
    person("Sean", "O'Brien", "Pub 100% Ltd.");
    person("Back\\slash", "50%");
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
            if (c.rows)
            {
                EXPECT_EQ(d.m_Liste.GetFirstSelectedItem(), 0) << c.name << ": the first row is selected";
                EXPECT_EQ(d.m_Liste.GetCellText(0, 0), std::string(c.vorname) + " " + c.name);
            }
            if (!c.firma.empty())
            {
                EXPECT_EQ(d.m_Liste.GetCellText(0, 1), c.firma) << c.name;
            }
            TestScript::Click(d, IDCANCEL);
        });
    // The one with the firm is listed with it.
    liste("Sean", "O'Brien", [&](CPersonenlisteDlg& d) {
        std::vector<std::string> firmen = {d.m_Liste.GetCellText(0, 1), d.m_Liste.GetCellText(1, 1)};
        EXPECT_NE(std::find(firmen.begin(), firmen.end(), "Pub 100% Ltd."), firmen.end());
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(Personen, ListEndsWithOneFiveOrTwo)
{
    const unsigned erste = person("Eva", "Berg");
    const unsigned zweite = person("Eva", "Berg");
    struct Case
    {
        const char* name;
        std::function<void(CPersonenlisteDlg&)> action;
        INT_PTR result;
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
        if (c.result == 1)
        {
            EXPECT_EQ(taken, c.taken) << c.name;
        }
    }
}

TEST_F(Personen, PickerHoldsTheRowWhoseStateChangedLast)
{
    CAdresse a;
    a.FirmenName = "Zwei Köpfe KG";
    const int adresse = int(a.QuickInsert(false));
    const unsigned bea = person("Bea", "Anders", "", adresse);
    const unsigned cem = person("Cem", "Bauer", "", adresse);
    person("Dora", "Fremd", "Andere AG");
    struct Case
    {
        const char* name;
        std::function<void(CPersonWaehlenDlg&)> action;
        INT_PTR result;
        int person;
    } cases[] = {
        {"a row selected",
         [](CPersonWaehlenDlg& d) {
             d.m_Liste.SelectRow(1);
             TestScript::Click(d, IDOK);
         },
         IDOK, int(cem)},
        {"a row unselected last",
         [](CPersonWaehlenDlg& d) {
             d.m_Liste.SelectRow(1);
             d.m_Liste.SelectRow(0);
             d.m_Liste.UnselectAll();
             TestScript::Click(d, IDOK);
         },
         IDOK, int(bea)},
        {"double click", [](CPersonWaehlenDlg& d) { doubleClickRow(d, IDC_ADR_PERSONEN, 0); }, IDOK,
         int(bea)},
        {"Abbrechen",
         [](CPersonWaehlenDlg& d) {
             d.m_Liste.SelectRow(1);
             TestScript::Click(d, IDCANCEL);
         },
         IDCANCEL, 0},
    };
    for (const Case& c : cases)
    {
        CPersonWaehlenDlg dlg(nullptr);
        dlg.m_nIDAdr = adresse;
        TestScript::OnDialog(IDD_PERSONWAEHLEN, [&](CDialog& d) {
            auto& w = static_cast<CPersonWaehlenDlg&>(d);
            EXPECT_EQ(w.m_Liste.GetCount(), 2) << c.name << ": the persons of the address only";
            c.action(w);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.m_nIDPerson, c.person) << c.name;
    }
}
