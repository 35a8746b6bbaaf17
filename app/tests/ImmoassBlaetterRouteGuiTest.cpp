// The assistant's sheets reached from its view: the income-tax table from the print dialog
// (command 188 hides the print dialog, runs the table dialog and shows the print dialog again;
// OK writes and opens the table of the chosen year with the remembered range, "Abbrechen"
// stores nothing) and the sample exposé of command 1630.
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/view/DruckoptionenRes.h"
#include "immoass/view/EinkommensteuertabelleDlg.h"
#include "immoass/view/ExposeRes.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienPrintOptions.h"
#include "immoass/view/SteuertabelleRes.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// The value under this key is a position in the year choice, not a year. The first test picks
// position 3, gets the file of 2007 and reads 3 back from the user's values.
const char* const kJahrSchluessel = "IMMOASS Einkommensteuertabelle Jahr";
const char* const kUnteresSchluessel = "IMMOASS Einkommensteuertabelle Unteres Einkommen";

// What a test enters in the table dialog. A null text leaves that field as the dialog filled it,
// so tabelle({}) accepts the remembered or default values with OK, while an empty string would be
// typed.
struct Eingabe
{
    int jahr = -1; // position in the year choice, -1 leaves it
    const char* unteres = nullptr;
    const char* oberes = nullptr;
    const char* schritt = nullptr;
    int knopf = IDOK;
};

// What the table dialog showed when it opened.
struct Anzeige
{
    CString jahr, unteres, oberes, schritt;
    bool druckdialogVersteckt = false;
};

// Starts the program with one buyer and one property and catches the files it would open on the
// desktop. tabelle() drives view, print dialog and table dialog in one call, einkommen() reads the
// written PDF back. Values stored by one tabelle() call are still there for the next call of the
// same test.
class ImmoassBlaetterRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or a failed ASSERT in the base only leaves the base's SetUp, so it has to be
        // asked for here before the program is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        ASSERT_EQ(CImmoBild().Exists(0), 1);
        m_user = CKvApp::GetCurrentUserID();
        // Written sheets are recorded by path instead of being opened, and the handler reports
        // success. It captures the fixture, so the earlier handler is kept and put back in
        // TearDown.
        m_alterOeffner = SetDesktopOpenHandler([this](const std::string& pfad) {
            m_geoeffnet.push_back(pfad);
            return true;
        });
        CAdresse a;
        a.FirmenName = a.Suchbegriff = "Hafen GmbH";
        CErwerber e(m_user);
        ASSERT_TRUE(e.InsertErwerber(a.QuickInsert(false), 100));
        CImmobilie i;
        i.Bezeichnung = "Parkstraße";
        i.KpNeubau = 180000;
        // The ID finds the property's row again in tabelle(), whatever position the list gives it.
        m_objekt = i.QuickInsert();
    }
    void TearDown() override
    {
        SetDesktopOpenHandler(m_alterOeffner);
        KorvdeskApp::TearDown();
    }

    // Opens the print dialog from the view, sends it command 188 and works the table dialog.
    CImmoassView* ansicht()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        // The assignment inside the condition leaves v set as soon as the view exists. After a
        // timeout it is still null, which is reported here and returned, so callers have to check
        // it.
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        EXPECT_NE(v, nullptr);
        return v;
    }

    // Returns what the table dialog showed before anything was typed, so a second call reveals
    // what the first one stored. Without a view the result is an empty Anzeige, and ansicht() has
    // already reported the failure.
    Anzeige tabelle(const Eingabe& eingabe)
    {
        CImmoassView* v = ansicht();
        Anzeige anzeige;
        if (!v)
            return anzeige;
        for (int r = 0; r < v->m_ListeImmobilien.GetCount(); ++r)
            if (v->m_ListeImmobilien.GetRowID(r) == m_objekt)
            {
                v->m_ListeImmobilien.UnselectAll();
                v->m_ListeImmobilien.SelectRow(r);
            }
        // The view takes over the selection with a delay. Clicking before it holds the property
        // would open the print dialog for another one or for none.
        KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, m_objekt) << "the view shows the property";
        bool druckdialog = false, tabellendialog = false, wiederSichtbar = false;
        // The handlers are nested because the dialogs are: this one has to be in place before the
        // click on the view, the inner one before the command is sent. Both write to locals of
        // this method, which is why it waits for druckdialog before it returns.
        TestScript::OnDialog<CImmobilienPrintOptions>([&](CImmobilienPrintOptions& d) {
            druckdialog = true;
            TestScript::OnDialog<CEinkommensteuertabelleDlg>([&](CEinkommensteuertabelleDlg& t) {
                tabellendialog = true;
                // Visibility and field contents are read before the first input, otherwise the
                // test would see its own values instead of the remembered ones.
                anzeige.druckdialogVersteckt = !d.IsWindowVisible();
                const int pos = t.m_comboJahr.GetCurSel();
                if (pos >= 0)
                    t.m_comboJahr.GetLBText(pos, anzeige.jahr);
                anzeige.unteres = TestScript::Text(t, IDC_EST_UNTERES);
                anzeige.oberes = TestScript::Text(t, IDC_EST_OBERES);
                anzeige.schritt = TestScript::Text(t, IDC_EST_SCHRITT);
                if (eingabe.jahr >= 0)
                    t.m_comboJahr.SetCurSel(eingabe.jahr);
                if (eingabe.unteres)
                    TestScript::Type(t, IDC_EST_UNTERES, eingabe.unteres);
                if (eingabe.oberes)
                    TestScript::Type(t, IDC_EST_OBERES, eingabe.oberes);
                if (eingabe.schritt)
                    TestScript::Type(t, IDC_EST_SCHRITT, eingabe.schritt);
                TestScript::Click(t, eingabe.knopf);
            });
            // The command has no control of its own in the dialog: it comes as a command.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PO_EINKOMMENSTEUERTABELLE, 0), 0);
            // SendMessage returns after the table dialog has closed, so from here on the print
            // dialog has to become visible again. It is then cancelled, since the tests want
            // nothing printed.
            wiederSichtbar = kvtest::waitFor([&] { return d.IsWindowVisible(); });
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, IDC_IA_MONITOR);
        KV_EXPECT_SOON(druckdialog);
        EXPECT_TRUE(tabellendialog) << "command 188 opens the table dialog";
        EXPECT_TRUE(wiederSichtbar) << "the print dialog shows again";
        return anzeige;
    }

    // The income column of the table's first page, top down.
    static std::vector<std::string> einkommen(const std::string& datei, int seite = 1)
    {
        std::vector<kvtest::PdfWord> spalte;
        // The income column is recognised by its right edge, within 1 of x = 100, and by the
        // ending \",--\" of whole amounts. Headings and the other columns fail one of the two
        // conditions. A changed page layout has to be followed here.
        for (const auto& w : kvtest::PdfWords(datei, seite))
            if (std::abs(w.xMax - 100) < 1 && w.text.find(",--") != std::string::npos)
                spalte.push_back(w);
        std::sort(spalte.begin(), spalte.end(), [](const auto& a, const auto& b) { return a.yMin > b.yMin; });
        std::vector<std::string> texte;
        for (const auto& w : spalte)
            texte.push_back(w.text);
        return texte;
    }

    unsigned m_user = 0;
    unsigned m_objekt = 0;
    std::vector<std::string> m_geoeffnet;
    DesktopOpenHandler m_alterOeffner;
};
} // namespace

// Three runs build on each other: the defaults are accepted, then values out of range are
// confirmed, then the dialog is only looked at and cancelled.
TEST_F(ImmoassBlaetterRoute, DefaultsWriteTheTableOf2004AndTheChoiceIsRemembered)
{
    const Anzeige erst = tabelle({});
    EXPECT_TRUE(erst.druckdialogVersteckt) << "the print dialog hides while the table dialog runs";
    EXPECT_EQ(erst.jahr, "2004");
    EXPECT_EQ(erst.unteres, "7.664,00");
    EXPECT_EQ(erst.oberes, "102.848,00");
    EXPECT_EQ(erst.schritt, "72,00");
    ASSERT_EQ(m_geoeffnet.size(), 1u) << "the written table is opened";
    EXPECT_EQ(std::filesystem::path(m_geoeffnet[0]).filename(), "Einkommensteuertabelle_2004.pdf");
    const auto zeilen = einkommen(m_geoeffnet[0]);
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], "7.664,--");
    // The second row is the lower income plus the step: 7664 + 72 = 7736.
    EXPECT_EQ(zeilen[1], "7.736,--");

    // Position 3 with lower income 5000, upper income 1000 and step 0. The repair applies to the
    // written table: it starts at 7230 and continues with 7230 + 36 = 7266. The stored values stay
    // as typed, as the third run shows with 5.000,00 and an empty step.
    const Anzeige zweit = tabelle({3, "5000", "1000", "0"});
    EXPECT_EQ(zweit.jahr, "2004");
    ASSERT_EQ(m_geoeffnet.size(), 2u);
    EXPECT_EQ(std::filesystem::path(m_geoeffnet[1]).filename(), "Einkommensteuertabelle_2007.pdf");
    const auto repariert = einkommen(m_geoeffnet[1]);
    ASSERT_GE(repariert.size(), 2u);
    EXPECT_EQ(repariert[0], "7.230,--") << "a lower income below 7230 starts at 7230";
    EXPECT_EQ(repariert[1], "7.266,--") << "a step of 0 becomes 36";
    EXPECT_EQ(CUserVal(m_user).GetZahl(kJahrSchluessel, 1), 3);

    const Anzeige dritt = tabelle({-1, nullptr, nullptr, nullptr, IDCANCEL});
    EXPECT_EQ(dritt.jahr, "2007 - 2008") << "the stored position selects the year again";
    EXPECT_EQ(dritt.unteres, "5.000,00");
    EXPECT_EQ(dritt.schritt, "") << "a stored step of 0 shows as an empty field";
    EXPECT_EQ(m_geoeffnet.size(), 2u) << "Abbrechen writes nothing";
}

TEST_F(ImmoassBlaetterRoute, CancelStoresNothing)
{
    const Anzeige a = tabelle({5, "20000", "30000", "500", IDCANCEL});
    EXPECT_EQ(a.jahr, "2004");
    EXPECT_TRUE(m_geoeffnet.empty());
    // The second argument is the value returned when nothing is stored. Getting 1 and 7664 back,
    // not the entered 5 and 20000, shows that the cancelled input was not kept.
    EXPECT_EQ(CUserVal(m_user).GetZahl(kJahrSchluessel, 1), 1);
    EXPECT_EQ(CUserVal(m_user).GetBetrag(kUnteresSchluessel, 7664).value, 7664);
    const Anzeige b = tabelle({-1, nullptr, nullptr, nullptr, IDCANCEL});
    EXPECT_EQ(b.unteres, "7.664,00");
}

TEST_F(ImmoassBlaetterRoute, CommandExposeWritesAndOpensTheSampleOfOnePage)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(ID_IA_EXPOSE, 0), 0);
    // An ASSERT, because the following lines access the first path.
    KV_ASSERT_EQ_SOON(m_geoeffnet.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_geoeffnet[0]).filename(), "Expose.pdf");
    // pdfinfo pads its columns with spaces. tr squeezes them to one, so the line can be compared
    // as a whole, including its line end.
    EXPECT_EQ(kvtest::runCommand("pdfinfo '" + m_geoeffnet[0] + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    std::string text;
    // The PDF yields single words. Joined with spaces, they let a sentence of several words be
    // found.
    for (const auto& w : kvtest::PdfWords(m_geoeffnet[0]))
        text += w.text + " ";
    EXPECT_NE(text.find("Lage"), std::string::npos);
    EXPECT_NE(text.find("Ein Traum wird Wirklichkeit."), std::string::npos);
}
