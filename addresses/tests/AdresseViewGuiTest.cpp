// The address view in a window of its own: texts that SQL and format strings treat specially,
// and a server connection lost while the view loads.
#include "addresses/AdresseView.h"
#include "addrtestres.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/AdressVerbindung.h"
#include "shell/tests/PersonenDb.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LostAccount.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>

#include <string>

using kvafx::TestScript;

namespace
{
class CViewHost : public CDialog
{
  public:
    CViewHost() : CDialog(IDD_ADRTEST) {}
};

class AdresseViewTest : public PersonenDbTest
{
  protected:
    void SetUp() override
    {
        PersonenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("SET SESSION sql_mode=''");
        ASSERT_EQ(CAdressVerbindungText().Exists(1), 1);
        ASSERT_EQ(CAdressVerbindung().Exists(1), 1);
        CEigenschaft eigenschaft;
        eigenschaft.Init("adreigenschaft");
        ASSERT_EQ(eigenschaft.Exists(1), 1);
        ASSERT_EQ(eigenschaft.GetText().Exists(1), 1);
    }
    void TearDown() override
    {
        if (wxWindow* w = m_host.GetWx())
        {
            m_host.DestroyWindow();
            // The toolkit deletes the host when idle; it goes before the data it shows.
            kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(w); });
        }
        PersonenDbTest::TearDown();
    }
    unsigned adresse(unsigned id, const std::string& firma)
    {
        CAdresse a;
        a.ID = id;
        a.FirmenName = firma;
        a.Suchbegriff = "S";
        return a.QuickInsert(id != 0);
    }
    // The view on a host window, opened as the module opens it (on address 188: no profile here).
    CAdresseView* open()
    {
        EXPECT_TRUE(m_host.CreateForRun(false));
        auto* view = new CAdresseView;
        EXPECT_TRUE(view->Create(&m_host, AFX_IDW_PANE_FIRST, nullptr));
        view->MoveWindow(0, 0, 900, 500);
        view->OnInitialUpdate();
        return view;
    }

    CViewHost m_host;
};
} // namespace

TEST_F(AdresseViewTest, QuotesPercentBackslashAndFourByteCharactersShowAsStored)
{
    const std::string firma = "O'Brien & 100% \\ Söhne 😀";
    const std::string partner = "Partner %s %d 🏠";
    const unsigned id = adresse(188, firma);
    const unsigned andere = adresse(0, partner);
    CPerson p;
    p.Vorname = "Ünal";
    p.Name = "D'Angelo 50%";
    p.IDAdr = int(id);
    const unsigned person = p.QuickInsert(false);
    exec(Format("INSERT INTO personadresszuordnung (IDPerson, IDAdr) VALUES (%u, %u)", person, id));
    exec("INSERT INTO adressverbindungtext (Text) VALUES ('Schwester''s 5% \\\\ 🌳')");
    exec(Format("INSERT INTO adressverbindung (IDAdr1, IDAdr2, IDText) VALUES (%u, %u, LAST_INSERT_ID())", id,
                andere));

    CAdresseView* view = open();
    ASSERT_EQ(view->m_Adresse.ID, id);
    EXPECT_NE(view->m_ctrlAdresse.GetShownText().str().find(firma), std::string::npos);
    ASSERT_EQ(view->m_ListeVerbindungen.GetCount(), 1);
    EXPECT_EQ(view->m_ListeVerbindungen.GetCellText(0, 0), "Schwester's 5% \\ 🌳, " + partner);
    ASSERT_EQ(view->m_ListePersonen.GetCount(), 1);
    EXPECT_NE(view->m_ListePersonen.GetCellText(0, 0).find("D'Angelo 50%"), std::string::npos);

    // Choosing the person writes the address back whole.
    view->m_ListePersonen.SelectRow(0);
    KV_EXPECT_EQ_SOON(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", id)), std::to_string(person));
    EXPECT_EQ(value(Format("SELECT FirmenName FROM adressen WHERE ID=%u", id)), firma);

    // Moving through the relation and unlinking it.

    {
        wxWindow* w = view->m_ListeVerbindungen.GetWx();
        TestScript::OnMessageBox(IDYES, "Soll die markierte Verbindung aufgehoben werden?");
        wxListEvent e(wxEVT_LIST_ITEM_RIGHT_CLICK, w->GetId());
        e.SetEventObject(w);
        e.m_itemIndex = 0;
        w->GetEventHandler()->ProcessEvent(e);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressverbindung"), "0");
    EXPECT_EQ(value("SELECT Text FROM adressverbindungtext"), "Schwester's 5% \\ 🌳") << "the wording stays";
}

TEST_F(AdresseViewTest, ALostConnectionWhileLoadingShowsTheMessageOnceAndAnEmptyCard)
{
    const unsigned id = adresse(188, "Verloren GmbH");
    CPerson p;
    p.Name = "Fern";
    p.IDAdr = int(id);
    const unsigned person = p.QuickInsert(false);
    exec(Format("INSERT INTO personadresszuordnung (IDPerson, IDAdr) VALUES (%u, %u)", person, id));

    // The view's records run on a connection of their own whose account goes away.
    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    CDatenbank lost;
    lost.m_strName = databaseName();
    ASSERT_EQ(lost.OpenDatabase(account.connection()), 1);
    SetDatabasePointer(&lost, nullptr);
    account.Lose();

    const size_t shown = TestScript::MessageBoxTexts().size();
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    CAdresseView* view = open();
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), shown + 1) << "the layer's message, once";
    EXPECT_EQ(view->m_Adresse.ID, 0u);
    EXPECT_EQ(view->m_ctrlAdresse.GetShownText(), CString(""));
    EXPECT_EQ(view->m_ListePersonen.GetCount(), 0);
    EXPECT_EQ(view->m_ListeVerbindungen.GetCount(), 0);
    EXPECT_FALSE(view->m_ctrlKundennummer.GetWx()->IsShown());

    // Moving on while the server stays away neither asks again nor fails.
    view->DisplayAdresse(int(id));
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), shown + 1);
    EXPECT_EQ(view->m_Adresse.ID, 0u);

    wxWindow* host = m_host.GetWx();
    m_host.DestroyWindow();
    // The toolkit deletes the view when idle; it goes before its connection comes back.
    kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(host); });
    account.Restore();
    SetDatabasePointer(&m_db, nullptr);
}
