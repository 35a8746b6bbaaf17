// Giving a prospect back while another desk moves it: the return dialog holds the prospect as
// it was when the dialog opened, and what another desk did meanwhile must survive the save.
#include "platform/afx/Script.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelfonmarketingPkBack.h"
#include "telemarketing/tests/TelemarketingGui.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
class PkBackMeanwhile : public TelemarketingGuiTest
{
  protected:
    // A prospect of Tina's with an appointment issued to Vera.
    unsigned addProspect(int lastContactDays)
    {
        CPerson p;
        p.Vorname = "Erna";
        p.Name = "Ernst";
        p.QuickInsert(false);
        CPotentiellerKunde pk;
        pk.IDPerson = p.ID;
        pk.IDTerminleger = tina;
        pk.KI = CPotentiellerKunde::kZugewiesen;
        pk.Zugewiesen = today(-3);
        pk.LastContact = today(lastContactDays);
        pk.IDVermittler = vera;
        EXPECT_NE(pk.QuickInsert(false), 0u);
        return pk.ID;
    }
    long count(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::count(lines.begin(), lines.end(), line);
    }
};
} // namespace

TEST_F(PkBackMeanwhile, AMoveOfAnotherDeskWhileTheDialogIsOpenIsNeitherUndoneNorMadeTwice)
{
    struct Case
    {
        const char* name;
        // What the other desk does while the dialog is open, on its own record.
        std::function<void(CPotentiellerKunde&)> meanwhile;
        bool lockReleased; // LastContact empty afterwards
    };
    const Case cases[] = {
        {"another agent gave it back first",
         [](CPotentiellerKunde& other) {
             other.ReturnFromTerminleger();
             other.ReturnFromVermittler(1);
         },
         false},
        {"the lock was released meanwhile", [](CPotentiellerKunde& other) { other.ClearSperre(); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM pkhistory");
        const unsigned id = addProspect(-10);
        CTelfonmarketingPkBack dlg;
        ASSERT_TRUE(dlg.m_PK.Seek(int(id)));
        TestScript::OnDialog(IDD_PKBACK, [&](CDialog& d) {
            CPotentiellerKunde other;
            ASSERT_TRUE(other.Seek(int(id)));
            c.meanwhile(other);
            TestScript::Type(d, IDC_PB_ANTWORT1, "zu teuer");
            TestScript::Type(d, IDC_PB_ANTWORT2, "kein Bedarf");
            TestScript::Type(d, IDC_PB_ANTWORT3, "nein");
            TestScript::Click(d, IDC_PB_SPEICHERN);
            KV_EXPECT_SOON(d.IsEnded());
            if (!d.IsEnded())
                d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
        const std::vector<std::string> lines = history();
        // Given back once, by whichever desk came first.
        EXPECT_EQ(count(lines, "PK zurück von Terminleger Tina Terminleger"), 1) << ::testing::PrintToString(lines);
        EXPECT_EQ(count(lines, "PK zurück von Vermittler Vera Vermittler"), 1) << ::testing::PrintToString(lines);
        CPotentiellerKunde now;
        ASSERT_TRUE(now.Seek(int(id)));
        EXPECT_EQ(now.IDTerminleger, 0u);
        EXPECT_EQ(now.IDVermittler, 0u);
        EXPECT_EQ(now.VMStatus, 1);
        EXPECT_EQ(now.LastContact.IsUnset(), c.lockReleased) << now.LastContact.StandardText();
    }
}
