// The unit list's reports reached from the program: menu "Immobilienadministration..." (30091),
// then the links "AKM-Liste", "VKM-Liste", "Mieten-Liste", "Preisliste" and
// "Reservierungsliste"; each document is written into the private folder and handed to the
// desktop under its name.
#include "core/Global.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"
#include "app/tests/IMListRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"

#include <filesystem>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
class IMListenRoute : public kvtest::IMListRoute
{
  protected:
    static int adresse(const char* name)
    {
        CAdresse a;
        a.Suchbegriff = name;
        a.FirmenName = name;
        return int(a.QuickInsert());
    }
    static int objekt(const char* name)
    {
        CIMObjekt o;
        o.Objekt = name;
        o.Strasse = "Parkweg 1";
        o.Plz = "10115";
        o.Ort = "Berlin";
        return int(o.QuickInsert());
    }
    static int einheit(int objekt, const char* nr, long pvDatum, long paDatum, int n)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        e.PVDatum = CDatum(pvDatum);
        e.PADatum = CDatum(paDatum);
        e.VKN1 = n;
        e.EKN1 = n;
        e.VkObjekt = CMoney(100000.0);
        return int(e.QuickInsert());
    }
    // Building "Haus A" with A1 (sold 2009, bought 2008) and A2 (reserved today by a prospect),
    // building "Alt/Bau*" with N1 (listed first).
    void fixture() override
    {
        m_haus = objekt("Haus A");
        m_nord = objekt("Alt/Bau*");
        m_a1 = einheit(m_haus, "A1", 20090315, 20080110, 1);
        m_a2 = einheit(m_haus, "A2", 0, 20080220, 2);
        m_n1 = einheit(m_nord, "N1", 0, 0, 3);
        CIMReservierung r;
        r.IDIMEinheit = m_a2;
        r.IDAdr = adresse("Interessent Ida");
        CDatum heute;
        heute.Today();
        r.Datum = heute - 1;
        r.Bis = heute + 10;
        r.QuickInsert();
    }
    // The document the link hands to the desktop: its name in the private folder.
    static std::string geschrieben(kvtest::DesktopOpenRecorder& rec, size_t n)
    {
        if (!kvtest::waitFor([&] { return rec.opened.size() == n; }))
            return "<nichts geöffnet>";
        const std::filesystem::path pfad(rec.opened.back());
        if (pfad.parent_path() != std::filesystem::path(PrivateTempDir()))
            return "<außerhalb: " + pfad.string() + ">";
        return pfad.filename().string();
    }
    int m_haus = 0, m_nord = 0, m_a1 = 0, m_a2 = 0, m_n1 = 0;
};
} // namespace

// The year boxes enable their lists; a four-digit year writes the list of that year, any other
// text is refused with the message and writes nothing.
TEST_F(IMListenRoute, YearListsFromTheYearBoxes)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(enabled(*dlg, IDC_IML_AKM_LISTE));
    EXPECT_FALSE(enabled(*dlg, IDC_IML_VKM_LISTE));

    kvtest::DesktopOpenRecorder geoeffnet;
    struct Case
    {
        int box;
        int link;
        const char* jahr;
        const char* datei;   // "" when refused
        const char* einheit; // a unit of the list
    };
    const Case faelle[] = {
        {IDC_IML_VERKAUFSJAHR, IDC_IML_VKM_LISTE, "2009", "Verkaufsmeldungsliste 2009.pdf", "A1"},
        {IDC_IML_ANKAUFSJAHR, IDC_IML_AKM_LISTE, "2008", "Ankaufsmeldungsliste 2008.pdf", "A2"},
    };
    for (const Case& c : faelle)
    {
        SCOPED_TRACE(c.jahr);
        TestScript::Type(*dlg, c.box, c.jahr);
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(*dlg, c.link); }));
        const size_t n = geoeffnet.opened.size() + 1;
        TestScript::Click(*dlg, c.link);
        ASSERT_EQ(geschrieben(geoeffnet, n), c.datei);
        const auto words = kvtest::PdfWords(geoeffnet.opened.back());
        EXPECT_NE(kvtest::FindWord(words, c.einheit), nullptr);
        EXPECT_EQ(kvtest::FindWord(words, "N1"), nullptr);
    }

    // A year typed into the box without choosing it: anything but four digits is refused.
    const size_t vorher = geoeffnet.opened.size();
    for (const char* jahr : {"09", "2009 OR 1=1", "../x"})
    {
        dlg->m_Verkaufsjahr.SetText(jahr);
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, "Bitte geben Sie das Jahr vierstellig ein.");
        TestScript::Click(*dlg, IDC_IML_VKM_LISTE);
        KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), meldungen + 1) << jahr;
        EXPECT_EQ(geoeffnet.opened.size(), vorher) << jahr;
    }
    dlg->m_Verkaufsjahr.SetText("2009");

    TestScript::Click(*dlg, IDC_IML_ALLE_ANZEIGEN);
    KV_EXPECT_SOON(!enabled(*dlg, IDC_IML_AKM_LISTE));
    KV_EXPECT_SOON(!enabled(*dlg, IDC_IML_VKM_LISTE));
}

// The three selection reports: disabled without a selection, then written for the selected
// units under their names.
TEST_F(IMListenRoute, SelectionReportsWriteTheirDocuments)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    const int links[] = {IDC_IML_MIETEN_LISTE, IDC_IML_PREISLISTE, IDC_IML_RESERVIERUNGSLISTE};
    for (int link : links)
        EXPECT_FALSE(enabled(*dlg, link)) << link;
    // The key date first, then the rows.
    TestScript::Type(*dlg, IDC_IML_STICHTAG, "01.06.2024");
    KV_ASSERT_EQ_SOON(text(*dlg, IDC_IML_STICHTAG), "01.06.2024");
    ASSERT_TRUE(waehle(*dlg, {m_a1, m_a2}));
    for (int link : links)
        EXPECT_TRUE(enabled(*dlg, link)) << link;
    EXPECT_FALSE(enabled(*dlg, IDC_IML_BEARBEITEN)) << "two rows";

    kvtest::DesktopOpenRecorder geoeffnet;
    TestScript::Click(*dlg, IDC_IML_MIETEN_LISTE);
    ASSERT_EQ(geschrieben(geoeffnet, 1), "Mietenliste Haus A.pdf");
    std::string text = kvtest::PdfText(geoeffnet.opened.back());
    EXPECT_NE(text.find("Objektübersicht zum Stichtag: 01.06.2024"), std::string::npos) << text;
    for (const char* e : {"A1", "A2"})
        EXPECT_NE(kvtest::FindWord(kvtest::PdfWords(geoeffnet.opened.back()), e), nullptr) << e;

    TestScript::Click(*dlg, IDC_IML_PREISLISTE);
    ASSERT_EQ(geschrieben(geoeffnet, 2), "Preisliste.pdf");
    text = kvtest::PdfText(geoeffnet.opened.back());
    EXPECT_NE(text.find("zum Stichtag: 01.06.2024"), std::string::npos) << text;

    // "Ja" restricts the list for outside use: no name columns; "Nein" gives them.
    struct Case
    {
        int antwort;
        bool namen;
    };
    for (const Case& c : {Case{IDYES, false}, Case{IDNO, true}})
    {
        TestScript::OnMessageBox(c.antwort,
                                 "Soll die Reservierungsliste für externe Verwendung eingeschränkt werden?");
        const size_t n = geoeffnet.opened.size() + 1;
        TestScript::Click(*dlg, IDC_IML_RESERVIERUNGSLISTE);
        ASSERT_EQ(geschrieben(geoeffnet, n), "Reservierungsliste.pdf");
        const auto words = kvtest::PdfWords(geoeffnet.opened.back());
        EXPECT_EQ(kvtest::FindWord(words, "Ida") != nullptr, c.namen);
        EXPECT_EQ(kvtest::FindWord(words, "Weiterer") != nullptr, c.namen);
        EXPECT_NE(kvtest::FindWord(words, "reserviert"), nullptr);
    }
}

// The rent list is named after the first listed building, made safe for a file name: a slash
// cannot lead out of the private folder.
TEST_F(IMListenRoute, RentListNameIsCleanedForTheFolder)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(waehle(*dlg, {m_n1, m_a1}));
    kvtest::DesktopOpenRecorder geoeffnet;
    TestScript::Click(*dlg, IDC_IML_MIETEN_LISTE);
    ASSERT_EQ(geschrieben(geoeffnet, 1), "Mietenliste Alt_Bau.pdf");
}
