// Switching modules from the menu as a user does, after dialogs of another module came and
// went: the new module opens and nothing of the closed dialogs is used again.
#include "core/Datum.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienPrintOptions.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

using kvafx::TestScript;
using kvtest::KorvdeskApp;

// Seeds an address, its purchaser record and one property in the database, opens the assistant,
// cancels its print options dialog and then sends the command for the property administration. The
// records are written before the first command so that the assistant finds them when it opens. The
// test ends once the name of the open module has changed.
TEST_F(KorvdeskApp, FromTheAssistantsClosedPrintDialogToThePropertyAdministration)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    ASSERT_NE(frame(), nullptr);
    CAdresse a;
    a.FirmenName = "Hafen GmbH";
    a.Suchbegriff = "Hafen GmbH";
    const unsigned hafen = a.QuickInsert(false);
    CErwerber e(CKvApp::GetCurrentUserID());
    ASSERT_TRUE(e.InsertErwerber(hafen, 100));
    CImmobilie i;
    i.Bezeichnung = "Parkstraße";
    i.Einheit = "WE 1";
    i.KpGrund = 20000;
    i.KpNeubau = 180000;
    ASSERT_NE(i.QuickInsert(), 0u);

    sendCommand(ID_ADRESSVERWALTUNG);
    sendCommand(ID_IMMOBILIENASSISTENT);
    auto* v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate);
    ASSERT_NE(v, nullptr);
    // The button is not taken to be enabled as soon as the view exists, so the click waits for it.
    ASSERT_TRUE(kvtest::waitFor([&] { return v->GetDlgItem(IDC_IA_MONITOR)->IsWindowEnabled(); }));
    bool gesehen = false;
    // Registered before the click, because the dialog runs inside that click; the flag shows
    // afterwards that it really appeared.
    TestScript::OnDialog<CImmobilienPrintOptions>([&](CImmobilienPrintOptions& d) {
        gesehen = true;
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_MONITOR);
    EXPECT_TRUE(gesehen);

    sendCommand(ID_IMMOBILIENADMINISTRATION);
    EXPECT_TRUE(kvtest::waitFor([&] { return openModule() == "Immo-Admin"; }));
}
