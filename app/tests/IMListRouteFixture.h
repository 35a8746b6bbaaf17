#pragma once
// The unit list reached from the program: menu "Immobilienadministration..." on a fresh
// database that the test fills first. Helpers for what a user does there: select rows, click
// links, double-click cells and headings.
#include "platform/afx/Script.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMFormView.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace kvtest
{
class IMListRoute : public KorvdeskApp
{
  protected:
    void TearDown() override
    {
        stop();
        KorvdeskApp::TearDown();
    }

    // The data of a test class, written once the program has made its tables.
    virtual void fixture() {}

    // Starts the program as its first administrator, writes the fixture and what `fill` adds,
    // then opens the module from the menu. The unit list once it shows, or null when any step
    // failed.
    CIMListDlg* openModule_(const std::function<void()>& fill = {})
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        fixture();
        if (fill)
            fill();
        sendCommand(ID_IMMOBILIENADMINISTRATION);
        CIMListDlg* dlg = nullptr;
        kvtest::waitFor([&] {
            CIMFormView* view = moduleView<CIMFormView>(m_app->m_pIMTemplate);
            dlg = view ? view->GetListDlg() : nullptr;
            return dlg && dlg->IsWindowVisible();
        });
        return dlg;
    }

    static int projekt(const char* name)
    {
        CIMProjekt p;
        p.Projekt = name;
        return int(p.QuickInsert());
    }
    static int objekt(int idProjekt, const char* name)
    {
        CIMObjekt o;
        o.Objekt = name;
        o.IDIMProjekt = idProjekt;
        return int(o.QuickInsert());
    }
    static int einheit(int idObjekt, const char* nr)
    {
        CIMEinheit e;
        e.IDIMObjekt = idObjekt;
        e.Einheit = nr;
        return int(e.QuickInsert());
    }

    // The row that shows the unit, or -1.
    static int zeile(CIMListDlg& dlg, int id)
    {
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            if (dlg.m_Liste.GetRowID(i) == unsigned(id))
                return i;
        return -1;
    }
    // Selects exactly these units (none for an empty list) and waits until the list has
    // reported the change: the current unit is the last one selected.
    static bool waehle(CIMListDlg& dlg, const std::vector<int>& ids)
    {
        dlg.m_Liste.UnselectAll();
        bool first = true;
        for (int id : ids)
        {
            if (first ? !dlg.m_Liste.SelectRowByID(unsigned(id)) : !dlg.m_Liste.AddSelectedRowByID(unsigned(id)))
                return false;
            first = false;
        }
        return kvtest::waitFor([&] {
            return dlg.m_Liste.GetSelectedCount() == ids.size() &&
                   (ids.empty() || dlg.m_Einheit.ID == unsigned(ids.back()));
        });
    }
    // A double click on a cell of the row.
    static void doppelklick(CIMListDlg& dlg, int row, int column)
    {
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_IML_LISTE;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = row;
        nm.iSubItem = column;
        dlg.SendMessage(WM_NOTIFY, IDC_IML_LISTE, reinterpret_cast<LPARAM>(&nm));
    }
    // The unit form, opened the first time, lies over the list's links and filters (the screen
    // has no room for both side by side): the user closes it with "Schließen" before using them.
    static void schliessen(CIMListDlg& dlg)
    {
        CIMEditDlg& ed = *dlg.GetEditDlg();
        if (!ed.IsWindowVisible())
            return;
        kvafx::TestScript::Click(ed, IDC_IME_SCHLIESSEN);
        EXPECT_TRUE(kvtest::waitFor([&] { return !ed.IsWindowVisible(); }));
    }
    // Opens the unit in the form from the list as a user does: the open form follows the
    // selection of another row; otherwise the form is closed and the row opened with
    // "Bearbeiten". The form, or null when it did not come up on the unit.
    static CIMEditDlg* bearbeiten(CIMListDlg& dlg, int id)
    {
        CIMEditDlg& ed = *dlg.GetEditDlg();
        const bool folgt = ed.IsWindowVisible() && dlg.m_Einheit.ID != unsigned(id);
        dlg.m_Liste.SelectRowByID(unsigned(id));
        if (!kvtest::waitFor([&] { return dlg.m_Einheit.ID == unsigned(id); }))
            return nullptr;
        if (!folgt)
        {
            schliessen(dlg);
            if (!kvtest::waitFor([&] { return enabled(dlg, IDC_IML_BEARBEITEN); }))
                return nullptr;
            kvafx::TestScript::Click(dlg, IDC_IML_BEARBEITEN);
        }
        if (!kvtest::waitFor([&] { return ed.IsWindowVisible() && ed.m_Einheit.ID == unsigned(id); }))
            return nullptr;
        return &ed;
    }
    static bool enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool visible(CWnd* pane) { return pane && pane->IsWindowVisible() != FALSE; }
    static std::string text(CWnd& dlg, int id) { return kvafx::TestScript::Text(dlg, id).str(); }
};
} // namespace kvtest
