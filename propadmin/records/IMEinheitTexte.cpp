/*
 * Builds the German texts that describe a unit: its sale status, the short purchase and sale
 * numbers, its name with project and object, its garages, the buyers, and the sentences on
 * payment, viewing, rent pool and letting. The methods start from the fields of the loaded record
 * and fetch related rows on demand through its database handle, so the unit needs both its data
 * and its database set before a call. What they read goes into local records and is not kept in
 * the unit, so a second call reads again. Small local helpers hold the lookups that several texts
 * share.
 */
#include "core/Query.h"
#include "propadmin/records/IMEinheit.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMTabellen.h"

std::string CIMEinheit::GetStatus()
{
    // The sale date outranks a reservation: a sold unit is reported as sold without asking for
    // reservations.
    if (PVDatum.Long())
        return "verkauft";
    CIMReservierung reservierung;
    reservierung.SetDatabase(GetDatabase());
    if (reservierung.SeekAktiv(int(ID)))
        return "reserviert";
    return "frei";
}

// Takes the last two characters of the date's standard text. An empty date text leads to an empty
// year, on which nummer gives no number.
std::string CIMEinheit::jahr(CDatum datum)
{
    return GetRight(datum.StandardText(), 2);
}

std::string CIMEinheit::GetPAJahr()
{
    return jahr(PADatum);
}

std::string CIMEinheit::GetPVJahr()
{
    return jahr(PVDatum);
}

// Goes from the unit to its object and from there to the owner's address, under which the initials
// are stored. If either row is missing the result is empty, and nummer then still builds a number,
// just without initials.
std::string CIMEinheit::GetInitialien()
{
    CIMObjekt objekt;
    objekt.SetDatabase(GetDatabase());
    if (!objekt.Seek(IDIMObjekt))
        return "";
    CIMEigentuemer eigentuemer;
    eigentuemer.SetDatabase(GetDatabase());
    if (!eigentuemer.SeekAdresse(objekt.IDAEigentum))
        return "";
    return eigentuemer.Initialien;
}

std::string CIMEinheit::nummer(const char* art, int n1, int n2, const std::string& jahr)
{
    // An unsaved unit or a missing year gives no number at all. Otherwise EKN1 = 12, initials
    // "AB", EKN2 = 7 and the year "23" make "E12AB7/23".
    if (ID == 0 || jahr.empty())
        return "";
    return Format("%s%d%s%d/%s", art, n1, GetInitialien().c_str(), n2, jahr.c_str());
}

std::string CIMEinheit::GetENummer()
{
    return nummer("E", EKN1, EKN2, GetPAJahr());
}

std::string CIMEinheit::GetVNummer()
{
    return nummer("V", VKN1, VKN2, GetPVJahr());
}

namespace
{
struct ProjektUndObjekt
{
    std::string projekt;
    std::string objekt;
};

ProjektUndObjekt ladeProjektUndObjekt(CDatenbank* db, int idObjekt)
{
    CIMObjekt objekt;
    objekt.SetDatabase(db);
    objekt.Seek(idObjekt);
    CIMProjekt projekt;
    projekt.SetDatabase(db);
    // The object has to be read first, as its IDIMProjekt selects the project.
    projekt.Seek(objekt.IDIMProjekt);
    return {projekt.Projekt, objekt.Objekt};
}
} // namespace

std::string CIMEinheit::GetBezeichnung()
{
    const ProjektUndObjekt po = ladeProjektUndObjekt(GetDatabase(), IDIMObjekt);
    std::string text;
    // Project and object bring their own separator, so a missing one leaves no stray comma in
    // front of the next part: without a project, "Haus 3" and "12" become "Haus 3, Einheit 12".
    if (!po.projekt.empty())
        text += po.projekt + ", ";
    if (!po.objekt.empty())
        text += po.objekt + ", ";
    if (!Einheit.empty())
        text += "Einheit " + Einheit;
    return text;
}

std::string CIMEinheit::GetProjektObjekt()
{
    const ProjektUndObjekt po = ladeProjektUndObjekt(GetDatabase(), IDIMObjekt);
    std::string text;
    if (!po.projekt.empty())
        text += po.projekt + ", ";
    return text + po.objekt;
}

namespace
{
// A text of every garage of the unit, in the order of the result, each followed by the
// separator.
template <typename Text>
std::string garagenListe(CDatenbank* db, int idEinheit, Text text, const char* trenner,
                         bool leereAuslassen = false)
{
    CIMGarage garage;
    garage.SetDatabase(db);
    // The query fills `garage` row by row, and `text` then reads its fields from that same record.
    CQuery query(garage);
    std::string liste;
    if (garage.NewQuery("SELECT * FROM %s WHERE IDIMEinheit=%d", garage.GetFullTableName(), idEinheit))
        while (query.GetRowData())
        {
            const std::string t = text(garage);
            // `leereAuslassen`: a garage without text adds no empty entry.
            if (!leereAuslassen || !Trim(t, ' ').empty())
                liste += t + trenner;
        }
    return liste;
}
} // namespace

std::string CIMEinheit::GetGaragenText()
{
    return TrimRight(garagenListe(
                         GetDatabase(), int(ID), [](CIMGarage& g) { return g.Beschreibung; }, " "),
                     ' ');
}

std::string CIMEinheit::GetGaragenEinheiten()
{
    // A garage without unit number would leave ", , " or a trailing ", ".
    const std::string liste = garagenListe(
        GetDatabase(), int(ID), [](CIMGarage& g) { return g.EinheitGarage; }, ", ", true);
    // The list ends in ", ", so the blank has to go before the comma can be reached: "G1, G2, "
    // becomes "G1, G2," and then "G1, G2".
    return TrimRight(TrimRight(liste, ' '), ',');
}

namespace
{
std::string erwerberName(CDatenbank* db, int idPerson, int idAdresse)
{
    // A linked person takes precedence over the address. The trim removes the blank left over when
    // the first name or surname is empty.
    if (idPerson)
    {
        CPerson person;
        person.SetDatabase(db);
        person.Seek(idPerson);
        return Trim(person.Vorname + " " + person.Name, ' ');
    }
    CAdresse adresse;
    adresse.SetDatabase(db);
    adresse.Seek(idAdresse);
    return adresse.Suchbegriff;
}
} // namespace

std::string CIMEinheit::GetErwerber1Name()
{
    return erwerberName(GetDatabase(), IDErwerberP1, IDErwerber1);
}

std::string CIMEinheit::GetErwerber2Name()
{
    return erwerberName(GetDatabase(), IDErwerberP2, IDErwerber2);
}

std::string CIMEinheit::GetAnteilText(int erwerber)
{
    // IDErwerber2 alone decides whether there are two shares. Without it buyer 1 holds everything
    // and any other number gets an empty text.
    if (IDErwerber2 == 0)
        return erwerber == 1 ? "100 %" : "";
    if (erwerber == 1)
        return Format("%s %%", CMoney(PVAnteilErwerber1.value).Text().c_str());
    // The second share is not stored but is the rest to 100, so both add up: 60 for the first
    // buyer gives 40 here.
    if (erwerber == 2)
        return Format("%s %%", CMoney(100 - PVAnteilErwerber1).Text().c_str());
    return "";
}

std::string CIMEinheit::GetPVTermin()
{
    const std::string datum = PVDatum.StandardText();
    // A zero time counts as not set, and the text is then the date alone.
    if (PVZeit.IsZero())
        return datum;
    CZeit zeit = PVZeit;
    return Format("%s, %s", datum.c_str(), zeit.Str(ZEIT_KURZ));
}

std::string CIMEinheit::GetFaelligkeitText()
{
    std::string text = PVMaBV ? "Der Kaufpreis wird fällig nach MaBV. " : "";
    return text + PVFaelligkeitKP;
}

std::string CIMEinheit::GetBesichtigungText()
{
    return PVBesichtigung ? "Besichtigungsservice (ist) erfolgt." : "Es erfolgt kein Besichtigungsservice.";
}

std::string CIMEinheit::GetMietpoolText()
{
    if (!PVMietpool)
        return "Mietenpool wird vom Erwerber nicht gewünscht.";
    return Format("Mietenpool wird vom Erwerber gewünscht. Die Mietenpoolgebühr beträgt € %s.",
                  PVMietpoolGebuehr.Text().c_str());
}

std::string CIMEinheit::GetMietText()
{
    // Works on a copy, so that falling back to today for an unsold unit leaves PVDatum untouched.
    CDatum stichtag = PVDatum;
    if (!stichtag.Long())
        stichtag.Today();
    const CMoney gesamt(GetIstMiete(stichtag) + GetGaragenIstMiete(stichtag));
    // No rent from the unit or its garages ends the text here, without a look at later rents.
    if (gesamt == 0)
        return "Das Objekt ist zum Zeitpunkt des Verkaufs unvermietet.";
    const std::string summe = gesamt.Text();
    CIMMiete aktuell = GetMieteStichtag(stichtag);
    std::string text;
    // Status 0 is the let state, as the sentences in the switch below show. With any other status
    // the sum is worded as rent for the garages.
    if (aktuell.Status != 0)
        text = Format("Garagen / Stellplätze sind für eine Nettogesamtmiete in Höhe von € %s vermietet.",
                      summe.c_str());
    else if (aktuell.Ab.Long())
        text = Format("Das Objekt ist ab %s für eine Nettogesamtmiete in Höhe von € %s vermietet.",
                      aktuell.Ab.StandardText().c_str(), summe.c_str());
    else
        text = Format("Das Objekt ist für eine Nettogesamtmiete in Höhe von € %s vermietet.", summe.c_str());

    CIMMiete naechste;
    naechste.SetDatabase(GetDatabase());
    // Finds the next change for the unit itself; rows of its garages have another IDIMGarage. The
    // comparison is strict because a rent starting on the key date already counts as current. With
    // starts in January, June and September and a key date in March, the June row is taken.
    if (!propadmin::seekFirst(
            naechste, Format("SELECT * FROM %s WHERE IDIMEinheit=%d AND IDIMGarage=0 AND Ab>%ld ORDER BY Ab",
                             naechste.GetFullTableName(), int(ID), stichtag.Long())))
        return text;
    const std::string ab = naechste.Ab.StandardText();
    const std::string miete = naechste.Miete.Text();
    switch (naechste.Status)
    {
    case 0:
        text += Format("\r\n\r\nDas Objekt ist ab %s für eine Nettomiete in Höhe von € %s vermietet.",
                       ab.c_str(), miete.c_str());
        break;
    case 1:
        text += Format("\r\n\r\nDas Objekt soll ab %s für eine Nettomiete in Höhe von € %s vermietet werden.",
                       ab.c_str(), miete.c_str());
        break;
    case 2:
        text += Format("\r\n\r\nFür das Objekt ist ab %s eine Nettomiete in Höhe von € %s vereinbart.",
                       ab.c_str(), miete.c_str());
        break;
    case 3:
        text += Format("\r\n\r\nAb %s ist das Objekt unvermietet.", ab.c_str());
        break;
    // An unknown status adds no sentence, and the text on the current rent stands alone.
    default:
        break;
    }
    return text;
}
