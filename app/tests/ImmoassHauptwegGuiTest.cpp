// The main road of the real-estate assistant as a new user walks it, every step pressed through
// the screen: "Anmeldung", the menu Module, a buyer and a property added from the assistant's
// links, price, rent and loan typed into their dialogs, then the proposal written as PDF with
// the default layout and as HTML. Registered a second time to run under a window manager.
#include "addresses/resource.h"
#include "immoass/property/Darlehen.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/financingdialogs/HypoListDlg.h"
#include "immoass/financingdialogs/HypoRechnerDlg.h"
#include "immoass/financingdialogs/HypoTilgDlg.h"
#include "immoass/property/tests/PrivateFolder.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/DruckoptionenRes.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienEditDlg.h"
#include "immoass/view/ImmobilienPrintOptions.h"
#include "immoass/view/ObjektdatenRes.h"
#include "platform/afx/FileDialog.h"
#include "platform/winbase/DesktopOpen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
class ImmoassHauptweg : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program was installed and its administrator made at the first start.
        ASSERT_TRUE(startAsFirstAdministrator());
        stop();
        // The desktop would open the written files in a viewer; the test keeps their paths.
        m_alterOeffner = SetDesktopOpenHandler([this](const std::string& pfad) {
            m_geoeffnet.push_back(pfad);
            return true;
        });
    }
    void TearDown() override
    {
        SetDesktopOpenHandler(m_alterOeffner);
        KorvdeskApp::TearDown();
    }

    static std::string lesen(const std::filesystem::path& datei)
    {
        std::ifstream in(datei, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The PDF's text as pdftotext reads it.
    std::string pdfText(const std::string& pdf)
    {
        const std::filesystem::path text = std::filesystem::path(m_privat.root) / "pdf.txt";
        if (std::system(("pdftotext -layout '" + pdf + "' '" + text.string() + "'").c_str()) != 0)
            return "";
        return lesen(text);
    }

    // An amount as the proposal prints it, as a pattern.
    static std::string betrag(CMoney m)
    {
        return std::regex_replace(std::string(m.Str(2, true)), std::regex("\\."), "\\.");
    }
    // The page's text with every tag and run of blanks made one blank. A loop, not a pattern: the
    // library's patterns recurse once per character, and a tag that holds a picture is long.
    static std::string ohneTags(const std::string& html)
    {
        std::string text;
        bool blank = false;
        auto blankOnce = [&] {
            if (!blank)
                text += ' ';
            blank = true;
        };
        for (size_t i = 0; i < html.size();)
        {
            if (html[i] == '<')
            {
                const size_t end = html.find('>', i);
                i = end == std::string::npos ? html.size() : end + 1;
                blankOnce();
            }
            else if (html.compare(i, 6, "&nbsp;") == 0)
            {
                i += 6;
                blankOnce();
            }
            else if (std::isspace(static_cast<unsigned char>(html[i])))
            {
                ++i;
                blankOnce();
            }
            else
            {
                text += html[i++];
                blank = false;
            }
        }
        return text;
    }

    // The written proposals and their text go with the test.
    pdftest::PrivateFolder m_privat{"hauptweg"};
    std::vector<std::string> m_geoeffnet;
    DesktopOpenHandler m_alterOeffner;
};
} // namespace

TEST_F(ImmoassHauptweg, FromTheLoginToBothProposalsWithClicksAndKeys)
{
    // The next start: "Anmeldung", name and password typed and confirmed.
    bool angemeldet = false;
    TestScript::OnDialog(IDD_KV_LOGIN, [&](CDialog& d) {
        angemeldet = true;
        EXPECT_EQ(d.GetWindowText(), CString("Anmeldung"));
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "chefin");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Click(d, IDOK);
    });
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_TRUE(angemeldet);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("chefin"));

    // Module → Adressverwaltung, then Module → Immobilienassistent.
    sendCommand(ID_ADRESSVERWALTUNG);
    EXPECT_TRUE(kvtest::waitFor([&] { return openModule() == "Adressen"; })) << openModule().str();
    sendCommand(ID_IMMOBILIENASSISTENT);
    ASSERT_TRUE(kvtest::waitFor([&] { return openModule() == "Immobilienassistent"; })) << openModule().str();
    CImmoassView* v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate);
    ASSERT_NE(v, nullptr);

    // The buyer: "Hinzufügen" under the address pane makes the new address the only buyer.
    TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
        TestScript::Type(d, IDC_VORNAME, "Jürgen");
        TestScript::Type(d, IDC_NAME, "Käufer");
        TestScript::Type(d, IDC_STRASSE, "Hafenweg 3");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_IA_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return value("SELECT COUNT(*) FROM erwerber") == "1"; }));
    const std::string kaeufer = value("SELECT IDAdr FROM erwerber");
    EXPECT_EQ(value("SELECT CONCAT(Vorname, ' ', Name) FROM personen WHERE IDAdr=" + kaeufer), "Jürgen Käufer");

    // The property with price, living area and rent: "Objekt hinzufügen".
    TestScript::OnDialog<CImmobilienEditDlg>([](CImmobilienEditDlg& d) {
        TestScript::Type(d, IDC_OD_BEZEICHNUNG, "Parkstraße 5");
        TestScript::Type(d, IDC_OD_EINHEIT, "WE 3");
        TestScript::Type(d, IDC_OD_WOHNFLAECHE, "80");
        TestScript::Type(d, IDC_OD_KP_GRUND, "40.000");
        TestScript::Type(d, IDC_OD_KP_NEUBAU, "260.000");
        TestScript::OnDialog(IDD_IMMOBILIEN_MIETEN, [](CDialog& m) {
            TestScript::Type(m, IDC_MI_OBJEKT, "900");
            TestScript::Click(m, IDOK);
        });
        TestScript::Click(d, IDC_OD_MIETE_HINZU);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_IA_OBJEKT_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return value("SELECT COUNT(*) FROM immobilien") == "1"; }));
    const std::string objekt = value("SELECT ID FROM immobilien");
    EXPECT_EQ(value("SELECT CONCAT_WS(':', Bezeichnung, Einheit, KpGrund, KpNeubau) FROM immobilien"),
              "Parkstraße 5:WE 3:40000.00:260000.00");
    EXPECT_EQ(value("SELECT Objekt FROM mieten WHERE IDImmobilie=" + objekt), "900.00");

    // The loan in "Finanzierung": the equity, then interest, fixed years and repayment of the
    // main loan, each field left for the next by a click.
    TestScript::OnDialog<CHypoRechnerDlg>([](CHypoRechnerDlg& d) {
        CHypoListDlg& liste = *d.m_pListDlg;
        CHypoInputDlg& form = *d.m_pInputDlg;
        TestScript::Type(liste, IDC_HL_EK, "60.000");
        TestScript::Type(form, IDC_HI_NOMINAL, "3,5");
        TestScript::Type(form, IDC_HI_FESTSCHREIBUNG, "10");
        ASSERT_NE(form.m_pTilgDlg, nullptr);
        TestScript::Type(*form.m_pTilgDlg, IDC_TA_TILGUNG, "2,5");
        TestScript::Click(form, IDC_HI_SCHLIESSEN);
    });
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    ASSERT_TRUE(kvtest::waitFor([&] { return v->GetParentFrame()->IsWindowVisible(); }));

    // The record's own calculation: its loans as the proposal computes them.
    CImmobilie rechnung;
    ASSERT_TRUE(rechnung.Seek(std::stoi(objekt)));
    rechnung.SetDarlehen();
    ASSERT_EQ(rechnung.countDarlehen(), 1);
    CDarlehen& darlehen = *rechnung.Darlehensliste[0];
    EXPECT_EQ(value("SELECT CONCAT_WS(':', NominalProzent, Festschreibung, TilgungProzent) FROM darlehen"),
              "3.50:10:2.50");
    EXPECT_EQ(darlehen.GetBrutto(), rechnung.Darlehensbedarf()) << "the main loan takes up the need";
    EXPECT_EQ(rechnung.Eigenkapital(), CMoney(60000.0));
    const int jahr = darlehen.GetStartJahr();

    // "Monitor": the PDF proposal of the default layout, opened for the user.
    std::string pdf;
    TestScript::OnDialog<CImmobilienPrintOptions>([&](CImmobilienPrintOptions& d) {
        EXPECT_EQ(d.m_ListeLayouts.GetCellText(d.m_ListeLayouts.GetFirstSelectedItem(), 0), "Standard");
        TestScript::Click(d, IDC_PO_PDF);
        TestScript::Click(d, IDC_PO_MONITOR);
        pdf = d.GetAnhang();
    });
    TestScript::Click(*v, IDC_IA_MONITOR);
    ASSERT_FALSE(pdf.empty());
    ASSERT_FALSE(m_geoeffnet.empty());
    EXPECT_EQ(m_geoeffnet.back(), pdf);
    // The repayment plan's first year: interest and remaining debt as the loan computes them.
    const std::string text = pdfText(pdf);
    const std::string zeile = std::to_string(jahr) + " +" + betrag(darlehen.Zinsen(jahr)) + " +" +
                              betrag(darlehen.Tilgung(jahr)) + " .* " + betrag(darlehen.Restschuld(jahr)) + "$";
    const size_t plan = text.find("Tilgungsplan Darlehen 1");
    ASSERT_NE(plan, std::string::npos);
    // Line by line: a pattern over the whole document recurses too deep.
    const std::regex muster(zeile);
    std::istringstream zeilen(text);
    bool gefunden = false;
    for (std::string z; !gefunden && std::getline(zeilen, z);)
        gefunden = std::regex_search(z, muster);
    EXPECT_TRUE(gefunden) << zeile << "\n" << text.substr(plan, 1000);

    // "Monitor" again: the HTML proposal into the file the user picks, shown in the main window.
    const std::string html = (std::filesystem::path(m_privat.root) / "Vorschlag.html").string();
    TestScript::OnDialog<CImmobilienPrintOptions>([&](CImmobilienPrintOptions& d) {
        TestScript::Click(d, IDC_PO_HTML);
        TestScript::OnFileDialog([&](CFileDialog& f) {
            f.SetPathName(html.c_str());
            return IDOK;
        });
        TestScript::Click(d, IDC_PO_AUSGABEDATEI);
        TestScript::Click(d, IDC_PO_MONITOR);
    });
    TestScript::Click(*v, IDC_IA_MONITOR);
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL"), CString(html.c_str()));
    // The forecast's loan interest of the first three years, in whole euros.
    std::string zinsen = "Darlehenszinsen";
    for (int j = jahr; j < jahr + 3; ++j)
        zinsen += std::string(" ") + CMoney(rechnung.sumZinsen(j)).Str(-2, true);
    EXPECT_NE(ohneTags(lesen(html)).find(zinsen), std::string::npos) << zinsen;

    // The effective rate is one figure: the repayment plan's, in both proposals and in
    // "Finanzierung" when it is opened again.
    const std::string effektiv = CMoney(darlehen.Effektivzins()).Str(2);
    ASSERT_NE(effektiv, "0,00");
    EXPECT_NE(text.find("Effektivzins " + effektiv + " %"), std::string::npos) << text.substr(plan, 300);
    const std::string htmlText = ohneTags(lesen(html));
    EXPECT_NE(htmlText.find(effektiv + " &#x25;"), std::string::npos) << effektiv;
    EXPECT_EQ(htmlText.find(" &#x25; &#x25;"), std::string::npos) << "no rate left blank";
    bool gezeigt = false;
    TestScript::OnDialog<CHypoRechnerDlg>([&](CHypoRechnerDlg& d) {
        CHypoInputDlg& form = *d.m_pInputDlg;
        KV_EXPECT_EQ_SOON(TestScript::Text(form, IDC_HI_EFFEKTIV), CString(effektiv.c_str()));
        gezeigt = true;
        TestScript::Click(form, IDC_HI_SCHLIESSEN);
    });
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(value("SELECT REPLACE(EffektivProzent, '.', ',') FROM darlehen"), effektiv) << "stored as shown";
}
