#include "telemarketing/PkErfassung.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Vermittler.h"
#include "telemarketing/Terminleger.h"

std::string EinfacheLeerzeichen(std::string text)
{
    Replace(text, "  ", " ", true);
    return Trim(text);
}

namespace
{
// The steps in their order; false at the first write that fails.
bool schreiben(PkErfassung& e, bool& firmaWritten)
{
    CPerson& person = e.person;
    CAdresse& privat = e.privat;
    CAdresse& firma = e.firma;
    CPotentiellerKunde& pk = e.pk;

    // The person.
    person.Ansprache = person.Briefanrede();
    const bool personNeu = person.ID == 0;
    // A prospect loaded for editing gets only what this desk changed, over what it read.
    if (!person.SaveChanged())
        return false;

    // The customer row.
    if (!pk.SaveForPerson(person, e.adressquelle))
        return false;

    // The private address, saved even when its fields are empty.
    privat.Suchbegriff = EinfacheLeerzeichen(person.Name + " " + person.Titel + " " + person.Vorname);
    privat.SelectPerson(int(person.ID));
    privat.Briefanrede();
    const bool privatNeu = privat.ID == 0;
    if (!privat.SaveChanged())
        return false;
    person.AssignAdresse(int(privat.ID));
    if (!person.UpdateChanged())
        return false;
    if (!e.paz.Add(person, int(privat.ID), "privat", false))
        return false;
    pk.IDAdrPrivat = privat.ID;
    if (!pk.UpdateChanged())
        return false;

    // Captured by a setter: a new customer goes to the setter when the setter is the
    // logged-in user.
    CTerminleger tl;
    if (e.idTerminleger && tl.Seek(e.idTerminleger) && personNeu && privatNeu && tl.IDUser == e.idUser)
    {
        CGlobal settings;
        pk.AssignToTerminleger(tl, settings.GetZahl("TELEFONMARKETING Sperrtage", 90));
        pk.IssueToTerminleger(tl);
    }

    // Captured by an agent: handed over only when the logged-in user is that agent.
    CVermittler vm;
    const bool agentFound = e.idVermittler && vm.GetByName(e.userName) != 0;
    if (e.idVermittler && personNeu && privatNeu && agentFound && int(vm.ID) == e.idVermittler)
        pk.IssueToVermittler(unsigned(e.idVermittler));

    // The business address; without a company the save ends here.
    firma.Briefanrede();
    firma.Suchbegriff = firma.FirmenName;
    if (Trim(firma.FirmenName).empty())
        return true;
    const bool firmaNeu = firma.ID == 0;
    if (!firma.SaveChanged())
        return false;

    // Activities and the history sentence.
    if (privatNeu)
        e.vorgang.InsertUserVorgang(privat.ID, "Erfasst");
    if (firmaNeu)
        e.vorgang.InsertUserVorgang(firma.ID, "Erfasst");
    if (personNeu)
    {
        e.vorgang.InsertUserVorgang(privat.ID, "Person hinzugefügt");
        e.vorgang.InsertUserVorgang(firma.ID, "Person hinzugefügt");
        if (e.idVermittler)
            pk.m_History.Add(int(person.ID), "PK erfasst von Vermittler %s", agentFound ? vm.GetName().c_str() : "");
        else if (e.idTerminleger)
            pk.m_History.Add(int(person.ID), "PK erfasst von Terminleger %s", tl.ID ? tl.GetName().c_str() : "");
        else
            pk.m_History.Add(int(person.ID), "PK erfasst");
    }

    // The link to the business address.
    if (!e.paz.Add(person, int(firma.ID), "geschäftlich", false))
        return false;
    pk.IDAdrFirma = firma.ID;
    if (!pk.UpdateChanged())
        return false;
    firmaWritten = true;
    return true;
}
} // namespace

PkSpeichernErgebnis PkSpeichern(PkErfassung& erfassung)
{
    bool firmaWritten = false;
    // The records as typed: a repeat after a deadlock's rollback starts from them again.
    const CPerson person = erfassung.person;
    const CAdresse privat = erfassung.privat, firma = erfassung.firma;
    const CPotentiellerKunde pk = erfassung.pk;
    const bool ok = AlsEinheit(GetDefaultDatabase(), [&](CTransaktion&) {
        erfassung.person = person;
        erfassung.privat = privat;
        erfassung.firma = firma;
        erfassung.pk = pk;
        firmaWritten = false;
        return schreiben(erfassung, firmaWritten);
    });
    if (!ok)
        return PkSpeichernErgebnis::Fehler;
    return firmaWritten ? PkSpeichernErgebnis::MitFirma : PkSpeichernErgebnis::OhneFirma;
}
