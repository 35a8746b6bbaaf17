// The unit list as a new user meets it, driven through the screen: the unit form's place and
// its closing, the rows a click selects for "Bearbeiten" and the price list, how the links and
// labels look, and the window's close box.
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"
#include "propadmin/IMEditDlg.h"
#include "app/tests/IMListRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"

#include <wx/window.h>

#include <filesystem>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
class IMListScreen : public kvtest::IMListRoute
{
  protected:
    // One building with enough units to fill the list, so a click at its centre hits a row.
    void fixture() override
    {
        const int haus = objekt(projekt("Seeblick"), "Uferstraße 4");
        for (int i = 1; i <= 40; ++i)
        {
            CIMEinheit e;
            e.IDIMObjekt = haus;
            e.Einheit = "W" + std::to_string(i);
            e.VkObjekt = CMoney(100000.0 + i);
            e.Wohnflaeche = CMoney(50.0);
            e.QuickInsert();
        }
    }
    std::string anzahl() { return value("SELECT COUNT(*) FROM imeinheiten"); }
    // A click into the middle of the list selects the row there; the unit of that row, 0 when
    // no row stays selected.
    static unsigned klickInDieListe(CIMListDlg& dlg)
    {
        TestScript::Click(dlg, IDC_IML_LISTE);
        const auto gewaehlt = [&] { return dlg.m_Liste.GetSelectedCount() == 1 && dlg.m_Einheit.ID != 0; };
        if (!kvtest::waitFor(gewaehlt))
            return 0;
        const unsigned id = dlg.m_Einheit.ID;
        // The search field giving up the focus must not take the selection away.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        return gewaehlt() && dlg.m_Einheit.ID == id ? id : 0;
    }
    static std::string nummer(unsigned id)
    {
        CIMEinheit e;
        return e.Seek(int(id)) ? e.Einheit : "";
    }
};
} // namespace

// "Hinzufügen" shows the unit form over the list, below the main window's menu, on a new unit
// even while the list still selects the unit stored last. Input with neither building nor unit
// number is never stored: "Schließen" asks, "Nein" keeps the form open, "Ja" drops the input;
// with a number the unit is stored with its price.
TEST_F(IMListScreen, TheNewUnitFormOpensOverTheListAndStoresNoUnitWithoutBuildingAndNumber)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg& ed = *dlg.GetEditDlg();
    TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
    // The window manager places the form after it is shown; until then it may report 0,0.
    const wxPoint client = frame()->GetWx()->ClientToScreen(wxPoint(0, 0));
    const auto form = [&] { return ed.GetWx()->GetScreenRect(); };
    KV_EXPECT_SOON(form().y >= client.y) << "below the main window's menu, at " << form().x << "," << form().y;
    EXPECT_TRUE(form().Intersects(dlg.GetWx()->GetScreenRect())) << "over the list";

    TestScript::Type(ed, IDC_IME_VK_OBJEKT, "250000");
    TestScript::PressKey(ed, VK_TAB);
    // Leaving the field must store no unit without building and number.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(anzahl(), "40") << "the field left stores no empty unit";
    const size_t fragen = TestScript::MessageBoxTexts().size();
    TestScript::OnMessageBox(IDNO, "weder ein Objekt noch eine Einheitennummer");
    TestScript::Click(ed, IDC_IME_SCHLIESSEN);
    KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), fragen + 1) << "the question comes";
    EXPECT_TRUE(ed.IsWindowVisible()) << "\"Nein\": the form stays for the building or number";
    EXPECT_EQ(anzahl(), "40");

    TestScript::Type(ed, IDC_IME_EINHEIT, "W41");
    TestScript::PressKey(ed, VK_TAB);
    ASSERT_TRUE(kvtest::waitFor([&] { return !ed.IsChanged(); }));
    EXPECT_EQ(value("SELECT VkObjekt FROM imeinheiten WHERE Einheit='W41'"), "250000.00");
    EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_Einheit.ID != 0 && dlg.m_Einheit.ID == ed.m_Einheit.ID; }))
        << "the list selects the stored unit";
    TestScript::Click(ed, IDC_IME_SCHLIESSEN);
    EXPECT_TRUE(kvtest::waitFor([&] { return !ed.IsWindowVisible(); }));

    TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
    // The list's late selection of the stored unit must not carry the new form onto it.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(ed.m_Einheit.ID, 0u) << "a new unit, not the one the list selected after the store";
    EXPECT_EQ(text(ed, IDC_IME_EINHEIT), "");
    TestScript::Type(ed, IDC_IME_VK_OBJEKT, "99000");
    TestScript::PressKey(ed, VK_TAB);
    TestScript::OnMessageBox(IDYES, "Sollen die Eingaben verworfen werden?");
    TestScript::Click(ed, IDC_IME_SCHLIESSEN);
    EXPECT_TRUE(kvtest::waitFor([&] { return !ed.IsWindowVisible(); })) << "\"Ja\" closes the form";
    // The dropped input must store no unit.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(anzahl(), "41");
}

// A row clicked in the list stays selected (the search field the pane opens with gives up the
// focus to it): "Bearbeiten" and a double click open that unit, and the price list lists it, as
// "Preisliste.pdf".
TEST_F(IMListScreen, AClickedRowIsTheOneBearbeitenAndThePriceListTake)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg& ed = *dlg.GetEditDlg();
    const unsigned id = klickInDieListe(dlg);
    ASSERT_NE(id, 0u) << "the click selects a row";
    const std::string nr = nummer(id);

    // "Bearbeiten", then a double click on a row (the one at the list's centre again).
    for (bool doppelklick : {false, true})
    {
        SCOPED_TRACE(doppelklick ? "double click" : "Bearbeiten");
        if (doppelklick)
            TestScript::DoubleClick(dlg, IDC_IML_LISTE);
        else
            TestScript::Click(dlg, IDC_IML_BEARBEITEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
        EXPECT_EQ(text(ed, IDC_IME_EINHEIT), nr);
        TestScript::Click(ed, IDC_IME_SCHLIESSEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return !ed.IsWindowVisible(); }));
    }

    kvtest::DesktopOpenRecorder geoeffnet;
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_PREISLISTE); }));
    TestScript::Click(dlg, IDC_IML_PREISLISTE);
    ASSERT_TRUE(kvtest::waitFor([&] { return geoeffnet.opened.size() == 1; }));
    const std::filesystem::path pdf(geoeffnet.opened.back());
    EXPECT_EQ(pdf.filename().string(), "Preisliste.pdf");
    const auto words = kvtest::PdfWords(pdf.string());
    EXPECT_NE(kvtest::FindWord(words, nr), nullptr) << "the clicked unit is listed";
    const std::string andere = nr == "W1" ? "W2" : "W1";
    EXPECT_EQ(kvtest::FindWord(words, andere), nullptr) << "only the clicked unit";
}

// The links look as they work: enabled ones in the link colour, disabled ones grey.
TEST_F(IMListScreen, LinksLookAsTheyWork)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    ASSERT_NE(klickInDieListe(dlg), 0u);
    for (auto& [id, link] : dlg.m_Links)
    {
        SCOPED_TRACE(link->GetText().str());
        const bool an = enabled(dlg, id);
        EXPECT_TRUE(kvtest::waitFor([&, link = link.get()] {
            const wxColour c = link->GetWx()->GetForegroundColour();
            return (wxColour(120, 120, 120) == c) != an;
        })) << (an ? "enabled but grey" : "disabled but not grey");
    }
    EXPECT_TRUE(enabled(dlg, IDC_IML_BEARBEITEN));
    EXPECT_FALSE(enabled(dlg, IDC_IML_AKM_LISTE));
}

// The check boxes show their whole labels; the bottom row's links lie side by side inside the
// window.
TEST_F(IMListScreen, LabelsAreWholeAndTheLinksDoNotOverlap)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    for (int id : {IDC_IML_BESTAND, IDC_IML_VERKAUFT, IDC_IML_VERMIETET, IDC_IML_UNVERMIETET})
    {
        wxWindow* box = dlg.GetDlgItem(id)->GetWx();
        EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << "label cut: " << box->GetLabel();
    }
    const int zeile[] = {IDC_IML_HINZUFUEGEN,   IDC_IML_KOPIEREN,  IDC_IML_BEARBEITEN,        IDC_IML_LOESCHEN,
                         IDC_IML_GARAGE,        IDC_IML_GRUNDBUCH, IDC_IML_PROTOKOLLIERUNG,   IDC_IML_AKM_LISTE,
                         IDC_IML_VKM_LISTE,     IDC_IML_MIETEN_LISTE, IDC_IML_PREISLISTE,     IDC_IML_RESERVIERUNGSLISTE,
                         IDC_IML_IMPORT,        IDC_IML_EXPORT};
    for (size_t i = 0; i + 1 < std::size(zeile); ++i)
    {
        wxWindow* links = dlg.GetDlgItem(zeile[i])->GetWx();
        wxWindow* rechts = dlg.GetDlgItem(zeile[i + 1])->GetWx();
        EXPECT_LT(links->GetRect().GetRight(), rechts->GetRect().GetLeft())
            << links->GetLabel() << " runs into " << rechts->GetLabel() << ": " << links->GetRect().GetRight()
            << " / " << rechts->GetRect().GetLeft();
    }
    EXPECT_LE(dlg.GetDlgItem(IDC_IML_EXPORT)->GetWx()->GetRect().GetRight(), dlg.GetWx()->GetClientSize().x)
        << "inside the window";
}

// The close box of the pane closes the module, as its frame's close does.
TEST_F(IMListScreen, TheCloseBoxClosesTheModule)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    // The close box asks the window to close, as the window manager does.
    list->GetWx()->Close();
    EXPECT_TRUE(kvtest::waitFor([&] { return moduleView<CIMFormView>(m_app->m_pIMTemplate) == nullptr; }));
}
