#pragma once
// korvdesk started with the telemarketing module's people: appointment setters, agents and a
// user without a role, and prospects made for them.
#include "core/Datum.h"
#include "core/Zeit.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLEditDlg.h"
#include "telemarketing/TLWorkDlg.h"
#include "telemarketing/TelefonmarketingView.h"
#include "telemarketing/Terminleger.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <string>
#include <vector>

class TelemarketingRoute : public kvtest::KorvdeskApp
{
  protected:
    // Starts the program as its first administrator and adds the module's people: the setter
    // Tina, the agent Vera, Max who is both, the agent Solo without first name, and azubi
    // without a role.
    bool startWithPeople()
    {
        if (!startAsFirstAdministrator() || !frame())
            return false;
        tinaUser = addUser("Tina Terminleger");
        addUser("Vera Vermittler");
        maxUser = addUser("Max Doppel");
        addUser("Solo");
        addUser("azubi");
        tina = addSetter(tinaUser);
        maxSetter = addSetter(maxUser);
        vera = CVermittler().Add("Vera", "Vermittler");
        maxAgent = CVermittler().Add("Max", "Doppel");
        solo = CVermittler().Add("", "Solo");
        return tina && maxSetter && vera && maxAgent && solo;
    }
    // The program shows its main window maximised, and the module is laid out for a screen
    // that size: the administration alone is wider than 1024 pixels. The test display has no
    // window manager to maximise the window, so it is given the screen as one would.
    bool fillScreen()
    {
        wxWindow* top = frame()->GetWx();
        const wxRect screen = wxGetClientDisplayRect();
        if (top->GetRect() != screen)
            top->SetSize(screen);
        return kvtest::waitFor([&] { return top->GetSize() == screen.GetSize(); });
    }
    static unsigned addUser(const char* name)
    {
        CUser u;
        u.Name = name;
        u.Rights = 1;
        return u.QuickInsert(false);
    }
    static unsigned addSetter(unsigned idUser)
    {
        CTerminleger tl;
        tl.IDUser = idUser;
        return tl.QuickInsert(false);
    }
    struct Prospect
    {
        const char* name;
        const char* vorname;
        const char* firma;
        unsigned setter = 0;
        unsigned agent = 0;
        bool zugewiesen = true;
        int gekauft = 0;
        const char* titel = "";
    };
    // A person with a business and a private address and the prospect row; the prospect's ID.
    static unsigned addProspect(const Prospect& p)
    {
        CPerson person;
        person.Name = p.name;
        person.Vorname = p.vorname;
        person.Titel = p.titel;
        person.Anrede = "Herr";
        person.QuickInsert(false);
        CAdresse firma;
        firma.FirmenName = p.firma;
        firma.QuickInsert(false);
        CAdresse privat;
        privat.Strasse = "Hauptstr. 1";
        privat.QuickInsert(false);
        CPotentiellerKunde pk;
        pk.IDPerson = person.ID;
        pk.IDAdrFirma = firma.ID;
        pk.IDAdrPrivat = privat.ID;
        pk.IDTerminleger = p.setter;
        pk.IDVermittler = p.agent;
        if (p.zugewiesen)
            pk.Zugewiesen = CDatum(20260301L);
        pk.gekauft = p.gekauft;
        pk.Adressquelle = "Messe";
        return pk.QuickInsert(false);
    }
    static unsigned personOf(unsigned idPK)
    {
        CPotentiellerKunde pk;
        pk.Seek(int(idPK));
        return pk.IDPerson;
    }
    // Opens the module as the user, after closing it when it is open.
    CTelefonmarketingView* openAs(const char* user)
    {
        EXPECT_TRUE(CKvApp::SetUser(user)) << user;
        CDocTemplate* t = m_app->m_pTelefonmarketingTemplate;
        if (POSITION pos = t->GetFirstDocPosition())
            t->GetNextDoc(pos)->OnCloseDocument();
        KV_EXPECT_SOON(!t->GetFirstDocPosition()) << "the module closes";
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TELEFONMARKETING, 0), 0);
        CTelefonmarketingView* view = nullptr;
        kvtest::waitFor([&] { return (view = moduleView<CTelefonmarketingView>(t)) != nullptr; });
        return view;
    }
    // The texts of one column of the work list, in its order.
    static std::vector<std::string> column(CTLWorkDlg& w, int c)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < w.m_Liste.GetItemCount(); ++i)
            texts.push_back(w.m_Liste.GetCellText(i, c));
        return texts;
    }
    // An older contact of another setter (Max) with the person: "von Max" on 2.1.2026 at 8:00.
    unsigned maxContact(unsigned idPerson) const
    {
        CTLAnruf max;
        max.IDPerson = idPerson;
        max.IDTerminleger = maxSetter;
        max.Datum = CDatum(20260102L);
        max.Zeit = CZeit(80000L);
        max.Bemerkung = "von Max";
        return max.QuickInsert(false);
    }
    // The card's person once the posted load has arrived.
    static bool cardShows(CTLEditDlg& card, unsigned idPerson)
    {
        return kvtest::waitFor([&] { return card.m_Person.ID == idPerson; });
    }
    // Tina's card with the prospect chosen in her work list, once it shows its person; nullptr
    // when it does not.
    CTLEditDlg* tinasCard(unsigned pk)
    {
        CTelefonmarketingView* view = openAs("Tina Terminleger");
        if (!view || !view->GetWorkDlg()->m_Liste.SelectRowByID(pk))
            return nullptr;
        CTLEditDlg* card = view->GetEditDlg();
        return cardShows(*card, personOf(pk)) ? card : nullptr;
    }

    unsigned tinaUser = 0, maxUser = 0, tina = 0, maxSetter = 0, vera = 0, maxAgent = 0, solo = 0;
};
