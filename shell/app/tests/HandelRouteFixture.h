#pragma once
// The invoicing screen as the program opens it (the documents screen, or the older invoice
// view when the profile asks for it), with the address look-up of Ctrl+S, for the route tests
// of the trade dialogs.
#include "platform/afx/Toolkit.h"
#include "platform/kvimmoass/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "shell/app/tests/KorvdeskAppFixture.h"
#include "trade/FakturierungView.h"
#include "trade/RechnungView.h"

namespace kvtest
{
class HandelRoute : public KorvdeskApp
{
  protected:
    // Starts the program and opens the module from the main frame.
    CFakturierungView* open()
    {
        if (!startAsFirstAdministrator() || !frame())
            return nullptr;
        sendCommand(ID_FAKTURIERUNG);
        pumpEvents(50);
        return moduleView<CFakturierungView>(m_app->m_pRechnungTemplate);
    }
    // The same with "Alter Dialog" set in the profile before the start: the older view.
    CRechnungView* openAlterDialog()
    {
        {
            CKvApp profile("korvane desk");
            profile.SetRegistryKey("Quillmark");
            profile.WriteProfileInt("Fakturierung", "Alter Dialog", 1);
        }
        if (!startAsFirstAdministrator() || !frame())
            return nullptr;
        sendCommand(ID_FAKTURIERUNG);
        pumpEvents(50);
        return moduleView<CRechnungView>(m_app->m_pRechnungTemplate);
    }
    static unsigned adresse(const char* name, const char* kundennummer = "")
    {
        CAdresse a;
        a.FirmenName = name;
        a.Suchbegriff = name;
        a.Strasse = "Hafenweg 3";
        a.Plz = "50667";
        a.Ort = "Köln";
        a.Kundennummer = kundennummer;
        a.QuickInsert();
        return a.ID;
    }
    // The address search of Ctrl+S, as the main frame's accelerator sends it.
    void suchen(unsigned idAdr)
    {
        kvafx::TestScript::OnDialog<CAdresseSuchen>([idAdr](CAdresseSuchen& s) {
            ASSERT_TRUE(s.m_Adresse.Seek(int(idAdr)));
            s.EndDialog(IDOK);
        });
        sendCommand(ID_SPEICHERN);
        pumpEvents(10);
    }
    static void click(CWnd& d, int id)
    {
        kvafx::TestScript::Click(d, id);
        pumpEvents(10);
    }
};
} // namespace kvtest
