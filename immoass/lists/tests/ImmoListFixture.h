#pragma once
// What the tests of the assistant's lists share: a database with the assistant's tables on
// the test server, a current user, a dialog holding one list with the owner's move buttons,
// and a click at a point of a row as the user's would be.

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "lists/tests/ListTestHost.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace immolisttest
{
template <typename List> using CHost = listtest::CHost<List, IDD_IMMOLISTTEST, IDC_IMMOLISTTEST_LIST>;
using listtest::column;
using listtest::rows;
using listtest::titles;

class ListDbTest : public kvtest::DbTest
{
  protected:
    // The tables the test's records need, created through their classes.
    void SetUpTables(std::vector<std::unique_ptr<CTabelle>> tables)
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        tables.push_back(std::make_unique<CUser>());
        for (auto& t : tables)
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        CUser u;
        u.Name = "anna";
        ASSERT_NE(u.Add(), 0u);
        ASSERT_TRUE(CKvApp::SetUser("anna"));
    }
    void TearDown() override
    {
        CKvApp::SetUser("");
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    CDatenbank m_db;
};

// Shows the dialog and waits until its list has laid out its column header above the rows,
// so that row rectangles are where the user sees them.
inline void showList(CDialog& dlg, CListe& list)
{
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    auto* l = static_cast<wxListCtrl*>(list.GetWx());
    ASSERT_TRUE(kvtest::waitFor([&] {
        for (wxWindow* child : l->GetChildren())
            if (static_cast<const void*>(child) == static_cast<const void*>(l->m_mainWin))
                return child->GetPosition().y > 0;
        return false;
    })) << "the list has laid out its header";
}

// A left click at x pixels from the list's left edge, in the middle of the row.
inline void clickRow(CListe& list, int row, int x)
{
    auto* l = static_cast<wxListCtrl*>(list.GetWx());
    wxRect rect;
    ASSERT_TRUE(l->GetItemRect(row, rect));
    kvtest::pressLeftInList(l, wxPoint(x, rect.GetTop() + rect.GetHeight() / 2));
}
} // namespace immolisttest
