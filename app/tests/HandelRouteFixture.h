#pragma once
// The invoicing screen as the program opens it (the documents screen, or the older invoice
// view when the profile asks for it), with the address look-up of Ctrl+S, for the route tests
// of the trade dialogs.
#include "core/Global.h"
#include "platform/afx/Toolkit.h"
#include "family/kvhandel/records/Ware.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "trade/FakturierungView.h"
#include "trade/RechnungView.h"
#include "testsupport/TempPath.h"

#include <wx/image.h>

#include <string>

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
        return shownView<CFakturierungView>();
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
        return shownView<CRechnungView>();
    }
    // The module's view once the command has opened it; null when it does not come.
    template <typename View> View* shownView()
    {
        View* v = nullptr;
        waitFor([&] { return (v = moduleView<View>(m_app->m_pRechnungTemplate)) != nullptr; });
        return v;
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
        bool gesucht = false;
        kvafx::TestScript::OnDialog<CAdresseSuchen>([idAdr, &gesucht](CAdresseSuchen& s) {
            gesucht = true;
            ASSERT_TRUE(s.m_Adresse.Seek(int(idAdr)));
            s.EndDialog(IDOK);
        });
        sendCommand(ID_SPEICHERN);
        KV_ASSERT_SOON(gesucht);
    }
};

// A red letter paper made for the test and set as the company's "STAMMDATEN Briefpapier"; its
// path.
inline std::string rotesBriefpapier()
{
    const std::string papier = (uniqueTempDir("briefpapier") / "papier.png").string();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage bild(40, 56);
    bild.SetRGB(wxRect(0, 0, 40, 56), 200, 40, 40);
    EXPECT_TRUE(bild.SaveFile(papier, wxBITMAP_TYPE_PNG));
    CGlobal(0).Set("STAMMDATEN Briefpapier", papier);
    return papier;
}

// An item in stock under the reference, named after it.
inline unsigned ware(const char* referenz, const char* seriennummer = "")
{
    CWare w;
    w.Referenz1 = referenz;
    w.Bezeichnung = referenz;
    w.Seriennummer = seriennummer;
    w.QuickInsert();
    return w.ID;
}
} // namespace kvtest
