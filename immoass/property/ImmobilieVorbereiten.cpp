// Preparing a property for a calculation: its dates and table years, its rows, the main loan
// and the assistant's settings, all on the record to prepare.
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieEinstellungen.h"

namespace
{
using namespace immoeinstellungen;

int leseZahl(CGlobal& store, const Schluessel& s)
{
    return store.GetZahl(s.name, std::get<Zahl>(s.wert).standard);
}

// One key into the record's value it sets.
void uebernehmen(CGlobal& store, const Schluessel& s, CImmobilie& ziel)
{
    if (const Zahl* z = std::get_if<Zahl>(&s.wert))
    {
        const int wert = store.GetZahl(s.name, z->standard);
        if (z->ziel)
            z->ziel(ziel) = s.nummer == 10 ? DezimalstellenAusEinstellung(wert) : wert;
    }
    else if (const Text* t = std::get_if<Text>(&s.wert))
    {
        std::string& wert = t->ziel(ziel);
        wert = store.GetText(s.name, t->standard ? std::string(t->standard) : wert);
    }
    else if (const Betrag* b = std::get_if<Betrag>(&s.wert))
        b->ziel(ziel) = store.GetBetrag(s.name, b->standard);
}

void datumNichtAelterAls5Jahre(CDatum& datum, const CDatum& heute)
{
    if (datum.year < heute.year - 5)
        datum = heute;
}
} // namespace

void CImmobilie::SetImmobilienDaten(unsigned int idUser, CImmobilie* record, unsigned int idGlobalOwner)
{
    CDatum heute;
    heute.Today();
    SetImmobilienDaten(idUser, record, idGlobalOwner, heute);
}

void CImmobilie::SetImmobilienDaten(unsigned int idUser, CImmobilie* record, unsigned int idGlobalOwner,
                                    const CDatum& heute)
{
    CImmobilie& r = record ? *record : *this;
    CGlobal firma(idGlobalOwner);
    CUserVal benutzer(idUser);
    firma.SetDatabase(r.GetDatabase());
    benutzer.SetDatabase(r.GetDatabase());

    for (CDatum* datum : {&r.Kauf, &r.Fertigstellung, &r.Bezug})
        datumNichtAelterAls5Jahre(*datum, heute);
    const int s = r.Kauf.year;
    if (r.TabellenVon < s || r.TabellenVon > s + 49)
        r.TabellenVon = s;
    if (r.TabellenBis < s || r.TabellenBis > s + 49)
        r.TabellenBis = s + 15;

    // Every loan the loader creates takes the disagio switch.
    uebernehmen(benutzer, nummer(1), r);
    r.SetImmoHinweisTexte();
    r.SetWerbungskosten();
    r.SetMieteinnahmen();
    r.SetDarlehen();
    // A prepared record carries no recurring costs of an earlier property or run.
    r.SetVertrauteKosten();

    const CMoney eigenkapital = r.Eigenkapital();
    const int eigenkapitalNebenkosten = leseZahl(benutzer, nummer(2));
    const int runden = leseZahl(benutzer, nummer(3));
    r.SetHauptdarlehen(eigenkapital, runden, eigenkapitalNebenkosten);

    r.SetErwerber(idUser);
    r.ZQDRenteEinstellen(idGlobalOwner);
    // Carried-forward losses belong to one calculation run.
    r.VerlustvortraegeZuruecksetzen();

    if (r.Finanzierungsvorschlag.empty())
        uebernehmen(benutzer, nummer(4), r);

    for (const Schluessel* k = begin(); k != end(); ++k)
        if (k->nummer > 4)
            uebernehmen(k->speicher == Speicher::Benutzer ? benutzer : firma, *k, r);
}
