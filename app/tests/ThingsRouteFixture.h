#pragma once
// The catalogue reached from the program: the start-up with an administrator, a small tree of
// categories and items, and the helpers that read and drive the item list.
#include "platform/afx/Script.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "things/catalogue/Thing.h"
#include "things/ThingsFormView.h"
#include "things/ThingsListDlg.h"
#include "things/resource.h"

#include <wx/toplevel.h>

#include <functional>
#include <set>
#include <string>

class ThingsRoute : public kvtest::KorvdeskApp
{
  protected:
    void TearDown() override
    {
        stop();
        KorvdeskApp::TearDown();
    }
    // Numbered in the order they are made, so the list's first sort is that order.
    unsigned thing(const char* name, double menge, const char* sap, int parent = 0, const char* text = "")
    {
        CThing t;
        t.No = "0" + std::to_string(++m_nNo);
        t.Name = name;
        t.Text = text;
        t.Menge = CMoney(menge);
        t.ForeignID = sap;
        t.Parent = parent;
        return unsigned(t.Insert());
    }
    // Two categories, one inside the other, and items at the top, in one and in both.
    void fixture()
    {
        werkzeug = thing("Werkzeug", 0, "", 1);
        zangen = thing("Zangen", 0, "", 1);
        CThingPC().Link(werkzeug, zangen);
        kombi = thing("Kombizange", 2, "");
        CThingPC().Link(werkzeug, kombi);
        CThingPC().Link(zangen, kombi);
        hammer = thing("Hammer", 1, "");
        CThingPC().Link(werkzeug, hammer);
        sm6 = thing("Schraube M6", 5, "10");
        schluessel = thing("Schlüssel", 0, "9");
        mm6 = thing("Mutter M6", 3, "100", 0, "passt auf Schraube");
        sm8 = thing("Schraube M8", 4, "");
    }
    // Opens the catalogue from the main frame, once its item list shows; the first opening
    // builds the search index.
    CThingsFormView* open(bool firstTime)
    {
        if (firstTime)
            kvafx::TestScript::OnMessageBox(IDOK, "Suchindex wird jetzt erzeugt");
        sendCommand(ID_ARTIKELVERWALTUNG);
        CThingsFormView* view = nullptr;
        kvtest::waitFor([&] {
            view = moduleView<CThingsFormView>(m_app->m_pThingsTemplate);
            return view && view->GetListDlg() && view->GetListDlg()->IsWindowVisible();
        });
        return view;
    }
    CThingsListDlg* openList()
    {
        if (!startAsFirstAdministrator() || !frame())
            return nullptr;
        fixture();
        CThingsFormView* view = open(true);
        return view ? view->GetListDlg() : nullptr;
    }
    // Distinct item lists among the windows; a dialog is both a top window and its owner's child.
    static int listDialogs()
    {
        std::set<CWnd*> found;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            if (!w->IsBeingDeleted())
                if (auto* dlg = dynamic_cast<CThingsListDlg*>(CWnd::FromWx(w)))
                    found.insert(dlg);
            for (wxWindow* child : w->GetChildren())
                walk(child);
        };
        for (wxWindow* top : wxTopLevelWindows)
            walk(top);
        return int(found.size());
    }
    static std::string names(CThingsListDlg& dlg)
    {
        std::string out;
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            out += (i ? ";" : "") + dlg.m_Liste.GetCellText(i, 1);
        return out;
    }
    static std::string column(CThingsListDlg& dlg, int c)
    {
        std::string out;
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            out += (i ? ";" : "") + dlg.m_Liste.GetCellText(i, c);
        return out;
    }
    static void heading(CThingsListDlg& dlg, int c)
    {
        NMLISTVIEW nm{};
        nm.hdr.idFrom = IDC_THINGS_LISTE;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = c;
        dlg.SendMessage(WM_NOTIFY, IDC_THINGS_LISTE, reinterpret_cast<LPARAM>(&nm));
    }
    static void doubleClick(CThingsListDlg& dlg, unsigned id)
    {
        ASSERT_TRUE(dlg.m_Liste.SelectRowByID(id));
        ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Thing.ID == id; }));
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_THINGS_LISTE;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = dlg.m_Liste.GetFirstSelectedItem();
        dlg.SendMessage(WM_NOTIFY, IDC_THINGS_LISTE, reinterpret_cast<LPARAM>(&nm));
    }
    static std::string pathTexts(CThingsListDlg& dlg)
    {
        std::string out;
        for (CXLink* l : dlg.m_Pfad.Links())
            out += (out.empty() ? "" : ">") + l->GetText().str();
        return out;
    }
    static std::string selectedName(CThingsListDlg& dlg)
    {
        const int row = dlg.m_Liste.GetFirstSelectedItem();
        return row < 0 ? std::string("-") : dlg.m_Liste.GetCellText(row, 1);
    }

    int m_nNo = 0;
    unsigned werkzeug = 0, zangen = 0, kombi = 0, hammer = 0, sm6 = 0, schluessel = 0, mm6 = 0, sm8 = 0;
};
