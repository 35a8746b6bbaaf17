// The telemarketing work list as an agent who also sets appointments sees it: its clickable
// texts take the width of their words at run time, and none runs into another.
#include "app/tests/TelemarketingRouteFixture.h"
#include "telemarketing/TLRes.h"

#include <wx/window.h>

#include <sstream>
#include <vector>
#include <string>

namespace
{
class TelemarketingLinksRoute : public TelemarketingRoute
{
};

std::string beschreiben(wxWindow* w)
{
    std::ostringstream s;
    const wxRect r = w->GetRect();
    s << w->GetId() << " \"" << w->GetLabel().utf8_string() << "\" [" << r.x << "," << r.y << " " << r.width << "x"
      << r.height << "]";
    return s.str();
}
} // namespace

TEST_F(TelemarketingLinksRoute, TheLinksOfTheWorkListStandApart)
{
    ASSERT_TRUE(startWithPeople());
    addProspect({"Claus", "Carl", "Gamma KG", maxSetter, maxAgent});
    CTelefonmarketingView* view = openAs("Max Doppel");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    KV_ASSERT_SOON(work.IsWindowVisible());
    // The agent's list shows every link of the row but "Administration".
    for (int id : {IDC_TLW_HINZUFUEGEN, IDC_TLW_BEARBEITEN, IDC_TLW_ZURUECKGEBEN, IDC_TLW_TERMIN,
                   IDC_TLW_DATENBLATT, IDC_TLW_MODUS})
        KV_ASSERT_SOON(work.GetDlgItem(id)->IsWindowVisible()) << id;
    KV_ASSERT_EQ_SOON(work.m_linkModus.GetText(), CString("Telefonmarketing"));

    std::vector<wxWindow*> shown;
    for (wxWindow* child : work.GetWx()->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            shown.push_back(child);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->GetRect().Intersects(shown[j]->GetRect()))
                << beschreiben(shown[i]) << " runs into " << beschreiben(shown[j]);
}
