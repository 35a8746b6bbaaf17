// The picture editor as its owner uses it: a dialog that stands in for the catalogue's item
// dialog opens it for one picture entry and listens for its change message.
#include "things/pictureedit/XPictureEditDlg.h"
#include "things/pictureedit/resource.h"
#include "controls/tests/PictureStoreDb.h"
#include "pictureedittestres.h"
#include "platform/afx/Script.h"
#include "platform/win/WinApp.h"
#include "shell/tests/ControlGrowth.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>

using kvafx::TestScript;

namespace
{
// Stands in for the owner of the editor: its picture control is handed to ShowPicture as the one
// to reload, and the window collects the change messages the editor sends back.
class CEntryHost : public CDialog
{
  public:
    CEntryHost() : CDialog(IDD_PICTUREEDITHOST, nullptr) {}
    CXPictureCtrl m_picture;
    // Each change message with the name the row held when it came.
    std::vector<std::pair<LPARAM, std::string>> m_changes;
    // Called while a message is being handled, so the recorded name is the one the database held
    // at that moment. Without a function the name is recorded as empty.
    std::function<std::string(unsigned)> m_nameOf;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_PICTUREEDITHOST_BILD, m_picture); }
    LRESULT OnEntryChanged(WPARAM, LPARAM lParam)
    {
        m_changes.emplace_back(lParam, m_nameOf ? m_nameOf(unsigned(lParam)) : std::string());
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEntryHost, CDialog)
ON_MESSAGE(WM_XPICTURE_ENTRY_CHANGED, OnEntryChanged)
END_MESSAGE_MAP()

class XPictureEditDlgTest : public PictureStoreDbTest
{
  protected:
    // Builds on the base fixture's database: settings directory first, then the application, then
    // the host window, and last the editor, which takes the host as its parent.
    void SetUp() override
    {
        PictureStoreDbTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here before anything else is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the application and the dialogs exist, so that settings kept under this
        // variable go to the test's own directory instead of the user's.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CWinApp>("korvane desk");
        ASSERT_EQ(CThingPic().Exists(1), 1);
        m_host.m_nameOf = [this](unsigned id) {
            return value("SELECT Name FROM thingpic WHERE ID=" + std::to_string(id));
        };
        ASSERT_TRUE(m_host.CreateForRun(false));
        m_host.ShowWindow(SW_SHOW);
        m_dlg = std::make_unique<CXPictureEditDlg>(&m_host);
        ASSERT_NE(m_dlg->GetWx(), nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the editor goes before the host it has as parent, and both go
        // while the application still exists.
        m_dlg.reset();
        m_host.DestroyWindow();
        m_app.reset();
        PictureStoreDbTest::TearDown();
    }
    // A picture of four coloured quarters, so that every turn shows.
    unsigned storeQuarters(int w, int h)
    {
        CImage image;
        image.Create(w, h, RGB(220, 0, 0));
        // Create has filled everything with red, so only the other three quarters are painted. At
        // 64 x 48, (40,10) becomes green, (10,30) yellow and (40,30) blue, while (10,10) stays
        // red.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x >= w / 2 || y >= h / 2)
                    image.SetPixel(x, y, x >= w / 2 && y >= h / 2 ? RGB(0, 0, 220) : x >= w / 2 ? RGB(0, 200, 0) : RGB(250, 250, 0));
        CXPicture p;
        p.Import(writePicture("bild" + std::to_string(w) + ".png", image));
        EXPECT_NE(p.ID, 0u);
        return p.ID;
    }
    // The tests compare against the texts written here, so a changed value has to change in their
    // expectations too.
    unsigned storeEntry(unsigned picture)
    {
        CThingPic e;
        e.IDParent = 3;
        e.IDPicture = int(picture);
        e.Pos = 1;
        e.Name = "Bild 1";
        e.BeforePic = "Vorher";
        e.AfterPic = "Nachher";
        return e.QuickInsert(false);
    }
    // The name goes into the SQL as it stands, so it has to be a plain column name.
    std::string column(const char* name, unsigned entry)
    {
        return value(std::string("SELECT ") + name + " FROM thingpic WHERE ID=" + std::to_string(entry));
    }
    // Allows 40 steps per channel for colours shifted by storing. Two different quarters lie at
    // least 220 apart in some channel, so they cannot be taken for each other.
    static bool near(COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 40 && std::abs(GetGValue(a) - GetGValue(b)) <= 40 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 40;
    }
    void click(int id) { TestScript::Click(*m_dlg, id); }

    std::unique_ptr<CWinApp> m_app;
    CEntryHost m_host;
    std::unique_ptr<CXPictureEditDlg> m_dlg;
};
} // namespace

TEST_F(XPictureEditDlgTest, ShowsTheEntryAndSavesANewNameBeforeTellingTheOwner)
{
    const unsigned entry = storeEntry(storeQuarters(64, 48));
    m_dlg->ShowPicture(entry, &m_host.m_picture);
    ASSERT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_EQ(TestScript::Text(*m_dlg, IDC_XPICTUREEDIT_NAME), CString("Bild 1"));
    EXPECT_EQ(TestScript::Text(*m_dlg, IDC_XPICTUREEDIT_BEFORE), CString("Vorher"));
    EXPECT_EQ(TestScript::Text(*m_dlg, IDC_XPICTUREEDIT_AFTER), CString("Nachher"));
    EXPECT_NE(m_dlg->m_Picture.GetCurrent(), nullptr);

    TestScript::Focus(*m_dlg, IDC_XPICTUREEDIT_NAME);
    TestScript::Type(*m_dlg, IDC_XPICTUREEDIT_NAME, "Terrasse");
    // Moving the focus away from the name is what makes the editor save it; typing alone is not
    // enough for the message awaited below.
    TestScript::Focus(*m_dlg, IDC_XPICTUREEDIT_BEFORE);
    // Whatever is posted at the focus loss itself arrives now, before the save that follows.
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(kvtest::waitFor([&] { return !m_host.m_changes.empty(); }));
    // Compares the name read inside the message handler. Reading the row here instead would also
    // pass if the message had come before the save.
    EXPECT_EQ(m_host.m_changes.front(), std::make_pair(LPARAM(entry), std::string("Terrasse")))
        << "the owner reads the new name when it hears of it";
    // The owner must not hear of the one new name twice.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(m_host.m_changes.size(), 1u);
}

TEST_F(XPictureEditDlgTest, CancelTakesTheTextsBackAndCloseKeepsThem)
{
    const unsigned entry = storeEntry(storeQuarters(64, 48));
    struct Case
    {
        const char* name;
        // 0 stands for no link at all: that case presses Escape instead.
        int link;
        const char* kept;
    } cases[] = {
        {"cancel", IDC_XPICTUREEDIT_CANCEL, "Vorher"},
        {"Escape", 0, "Vorher"},
        {"close", IDC_XPICTUREEDIT_CLOSE, "Davor geändert"},
    };
    // All cases share one row, and the close case leaves its text in it. It has to stay last,
    // because the cases before it expect to find "Vorher" again.
    for (const Case& c : cases)
    {
        m_host.m_changes.clear();
        m_dlg->ShowPicture(entry, &m_host.m_picture);
        TestScript::Focus(*m_dlg, IDC_XPICTUREEDIT_BEFORE);
        TestScript::Type(*m_dlg, IDC_XPICTUREEDIT_BEFORE, "Davor geändert");
        TestScript::Focus(*m_dlg, IDC_XPICTUREEDIT_AFTER);
        // The text is already in the database before the dialog is left, so cancel has to write
        // the old one back; emptying the edit field would not do.
        ASSERT_TRUE(kvtest::waitFor([&] { return column("BeforePic", entry) == "Davor geändert"; })) << c.name;
        EXPECT_TRUE(m_host.m_changes.empty()) << c.name << ": a text is no name";
        if (c.link)
            click(c.link);
        else
            TestScript::PressKey(*m_dlg, VK_ESCAPE);
        EXPECT_FALSE(m_dlg->IsWindowVisible()) << c.name;
        EXPECT_EQ(column("BeforePic", entry), c.kept) << c.name;
        const bool cancelled = c.link != IDC_XPICTUREEDIT_CLOSE;
        if (cancelled)
        {
            KV_EXPECT_EQ_SOON(m_host.m_changes.size(), 1u) << c.name;
        }
        // No further word to the owner must follow; closing sends none at all.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(m_host.m_changes.size(), cancelled ? 1u : 0u) << c.name;
        // The size check above does not stop the test, and front() on an empty vector is
        // undefined.
        if (cancelled && !m_host.m_changes.empty())
        {
            EXPECT_EQ(m_host.m_changes.front().first, LPARAM(entry));
        }
    }
}

TEST_F(XPictureEditDlgTest, FourRightTurnsBringThePictureBackEachStoredAtOnce)
{
    const unsigned picture = storeQuarters(64, 48);
    const unsigned entry = storeEntry(picture);
    m_host.m_picture.ShowPicture(picture);
    m_dlg->ShowPicture(entry, &m_host.m_picture);
    const CImage original = stored(picture);
    const COLORREF topLeft = original.GetPixel(4, 4);

    click(IDC_XPICTUREEDIT_TURNRIGHT);
    CImage once = stored(picture);
    EXPECT_EQ(once.Width(), 48);
    EXPECT_EQ(once.Height(), 64);
    // Clockwise, (x,y) goes to (47-y,x) in a picture 48 high, so (4,4) lands at (43,4), which is
    // Width() - 5.
    EXPECT_TRUE(near(once.GetPixel(once.Width() - 5, 4), topLeft)) << "clockwise: top left goes to top right";
    EXPECT_EQ(m_host.m_picture.GetCurrent()->image.Width(), 48) << "the owner's control was reloaded";

    click(IDC_XPICTUREEDIT_TURNLEFT);
    EXPECT_EQ(stored(picture).Width(), 64) << "a left turn takes the right turn back";
    // The right and left turn above cancelled out. This click and the three of the loop make the
    // four quarter turns that have to end at the start.
    click(IDC_XPICTUREEDIT_TURNRIGHT);
    for (int i = 0; i < 3; ++i)
        click(IDC_XPICTUREEDIT_TURNRIGHT);
    click(IDC_XPICTUREEDIT_CANCEL);
    const CImage back = stored(picture);
    ASSERT_EQ(back.Width(), 64) << "turns survive cancel";
    ASSERT_EQ(back.Height(), 48);
    // Samples x and y at 4, 24 and 44, nine points that between them reach all four quarters, so a
    // half turn left over would show.
    for (int y = 4; y < 48; y += 20)
        for (int x = 4; x < 64; x += 20)
            EXPECT_TRUE(near(back.GetPixel(x, y), original.GetPixel(x, y))) << x << "," << y;
}

TEST_F(XPictureEditDlgTest, ALandscapePictureAtTheLimitsIsStoredReducedAfterATurn)
{
    const unsigned picture = storeQuarters(2240, 1680);
    m_dlg->ShowPicture(storeEntry(picture), nullptr);
    click(IDC_XPICTUREEDIT_TURNRIGHT);
    const CImage turned = stored(picture);
    // Turned, the picture measures 1680 x 2240. Brought down to a height of 1680 it shrinks by
    // 0.75, which gives 1680 * 0.75 = 1260 for the width.
    EXPECT_EQ(turned.Width(), 1260);
    EXPECT_EQ(turned.Height(), 1680);
    EXPECT_EQ(m_dlg->m_Picture.GetCurrent()->image.Width(), 1680) << "the editor shows the whole turned picture";
}

TEST_F(XPictureEditDlgTest, ALostConnectionLeavesTheStoredPictureAsItWas)
{
    const unsigned picture = storeQuarters(64, 48);
    m_dlg->ShowPicture(storeEntry(picture), nullptr);
    // The turned picture goes through a connection of its own, which dies while it writes.
    std::string error;
    // Only the editor's picture record uses this connection. The fixture's own survives the kill
    // and can still read the stored picture afterwards.
    MYSQL* own = kvtest::connectTestServer(databaseName(), &error);
    ASSERT_NE(own, nullptr) << error;
    CDatenbank storeDb;
    storeDb.m_strName = databaseName();
    ASSERT_EQ(storeDb.OpenDatabase(own), 1);
    m_dlg->m_XPicture.SetDatabase(&storeDb);
    // Holds the update for five seconds so that the killer can catch it running. Both branches of
    // the IF return the same value, so the trigger itself changes nothing.
    exec("CREATE TRIGGER slow_picture BEFORE UPDATE ON xpicture FOR EACH ROW "
         "SET NEW.Extension=IF(SLEEP(5)=0,NEW.Extension,NEW.Extension)");
    {
        // Has to be waiting before the click, since the update it looks for runs during that
        // click; the join makes sure it is done before the trigger is dropped.
        kvtest::ConnectionKiller killer(mysql_thread_id(own), "INFO LIKE 'UPDATE%'");
        click(IDC_XPICTUREEDIT_TURNRIGHT);
        killer.join();
    }
    exec("DROP TRIGGER slow_picture");
    // storeDb ends with this test body but the dialog lives until TearDown, so the pointer to it
    // must be taken back here.
    m_dlg->m_XPicture.SetDatabase(nullptr);
    EXPECT_EQ(m_dlg->m_Picture.GetCurrent()->image.Width(), 48) << "the control shows the turned picture";
    EXPECT_EQ(stored(picture).Width(), 64) << "the stored picture stays as it was";
    if (storeDb.GetMySQL())
        mysql_close(storeDb.GetMySQL());
}

TEST_F(XPictureEditDlgTest, GrowingTheDialogMovesAndStretchesByTheTable)
{
    m_dlg->ShowPicture(storeEntry(storeQuarters(64, 48)), nullptr);
    ASSERT_TRUE(kvtest::waitForPainted(m_dlg->GetWx()));
    // Each row gives the shift in x and y, then the gain in width and height, for a dialog 20
    // wider and 40 taller. The height is shared out as 10 for the text before, 20 for the picture
    // and 10 for the text after, so the turn links below the picture move by 10 + 20 = 30.
    expectControlsFollowGrowth(*m_dlg, 20, 40,
                               {
                                   {IDC_XPICTUREEDIT_NAME, 0, 0, 20, 0},
                                   {IDC_XPICTUREEDIT_BEFORE, 0, 0, 20, 10},
                                   {IDC_XPICTUREEDIT_PICTURE, 0, 10, 20, 20},
                                   {IDC_XPICTUREEDIT_TURNRIGHT, 0, 30, 0, 0},
                                   {IDC_XPICTUREEDIT_TURNLEFT, 0, 30, 0, 0},
                                   {IDC_XPICTUREEDIT_AFTER, 0, 30, 20, 10},
                                   {IDC_XPICTUREEDIT_CANCEL, 20, 40, 0, 0},
                                   {IDC_XPICTUREEDIT_CLOSE, 20, 40, 0, 0},
                               });
}

TEST_F(XPictureEditDlgTest, ClickingThePictureOpensTheFullScreenView)
{
    m_dlg->ShowPicture(storeEntry(storeQuarters(64, 48)), nullptr);
    wxWindow* picture = m_dlg->m_Picture.GetWx();
    // The event goes straight to the control's handler, so the test does not depend on where the
    // pointer is. The view opens on button up and closes on button down.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(picture);
    picture->GetEventHandler()->ProcessEvent(up);
    ASSERT_TRUE(kvtest::waitFor([&] { return m_dlg->m_Popup.GetWx() != nullptr; }));
    wxWindow* w = m_dlg->m_Popup.GetWx();
    wxMouseEvent e(wxEVT_LEFT_DOWN);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
    EXPECT_TRUE(kvtest::waitFor([&] { return m_dlg->m_Popup.GetWx() == nullptr; }));
}

TEST_F(XPictureEditDlgTest, TheEditorOpensWhereItWasLastClosed)
{
    const unsigned entry = storeEntry(storeQuarters(64, 48));
    m_dlg->ShowPicture(entry, nullptr);
    ASSERT_TRUE(kvtest::waitForPainted(m_dlg->GetWx()));
    m_dlg->SetWindowPos(nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect moved;
    // The move may take effect later than the call; closing before it has would let the editor
    // remember the old place.
    ASSERT_TRUE(kvtest::waitFor([&] {
        m_dlg->GetWindowRect(&moved);
        return moved.left == 140 && moved.top == 90;
    }));
    click(IDC_XPICTUREEDIT_CLOSE);

    // A new object knows nothing of the old one's position, so the place has to come from what was
    // kept outside the dialog.
    m_dlg = std::make_unique<CXPictureEditDlg>(&m_host);
    m_dlg->ShowPicture(entry, nullptr);
    CRect again;
    EXPECT_TRUE(kvtest::waitFor([&] {
        m_dlg->GetWindowRect(&again);
        return again.left == 140 && again.top == 90;
    })) << again.left << "," << again.top;
}
