// The person picker: the row it takes and how it ends.
#include "ListClick.h"
#include "PersonenDb.h"
#include "platform/afx/Script.h"
#include "shell/AdminDlgRes.h"
#include "shell/PersonWaehlenDlg.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using kvafx::TestScript;

namespace
{
using Personen = PersonenDbTest;
} // namespace

// Two persons share the address, Bea in row 0 and Cem in row 1. Dora belongs to another firm and
// must not be listed.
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
             // Row 0 is the last whose state changes, as it loses its selection. OK therefore
             // returns Bea although no row is selected any more.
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
             // Cancelling must leave the person at 0 even though Cem's row was selected.
             d.m_Liste.SelectRow(1);
             TestScript::Click(d, IDCANCEL);
         },
         IDCANCEL, 0},
    };
    for (const Case& c : cases)
    {
        CPersonWaehlenDlg dlg(nullptr);
        dlg.m_nIDAdr = adresse;
        // The action has to be registered before DoModal, which returns only once the action has
        // ended the dialog by OK, double click or Abbrechen. Each case gets a new dialog, so no
        // selection carries over.
        TestScript::OnDialog(IDD_PERSONWAEHLEN, [&](CDialog& d) {
            auto& w = static_cast<CPersonWaehlenDlg&>(d);
            EXPECT_EQ(w.m_Liste.GetCount(), 2) << c.name << ": the persons of the address only";
            c.action(w);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.m_nIDPerson, c.person) << c.name;
    }
}
