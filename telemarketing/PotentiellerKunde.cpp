#include "telemarketing/PotentiellerKunde.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "shell/Reminder.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"
#include "telemarketing/VMTermin.h"

#include <cstdarg>
#include <set>
#include <tuple>

namespace
{
// The longest prefix of a UTF-8 text that has at most n bytes and ends on a whole character.
std::string cutBytes(const std::string& text, size_t n)
{
    if (text.size() <= n)
        return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

CDatum heute()
{
    CDatum d;
    d.Today();
    return d;
}

std::string zeitText(CZeit z)
{
    return z.Str(ZEIT_KURZ);
}
} // namespace

CPotentiellerKunde::CPotentiellerKunde()
{
    m_strTable = "potentiellerkunde";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDAdrFirma", &IDAdrFirma, 'i', 10, 0, 1);
    m_Felder.Add("IDAdrPrivat", &IDAdrPrivat, 'i', 10, 0, 1);
    m_Felder.Add("IDTerminleger", &IDTerminleger, 'i', 10, 0, 1);
    m_Felder.Add("IDVermittler", &IDVermittler, 'i', 10, 0, 1);
    m_Felder.Add("Zugewiesen", &Zugewiesen, 'D', 0, 0, 1);
    m_Felder.Add("LastContact", &LastContact, 'D', 0, 0, 1);
    m_Felder.Add("Adressquelle", &Adressquelle, 'S', 100, 0, 1);
    m_Felder.Add("Branche", &Branche, 'S', 100, 0, 1);
    m_Felder.Add("Vorzimmer", &Vorzimmer, 'S', 100, 0, 0);
    m_Felder.Add("TelVorzimmer", &TelVorzimmer, 'S', 100, 0, 0);
    m_Felder.Add("BruttoEK", &BruttoEK, 'm', 14, 2, 0);
    m_Felder.Add("Steuerlast", &Steuerlast, 'm', 14, 2, 0);
    m_Felder.Add("AndererOrt", &AndererOrt, 'S', 250, 0, 0);
    m_Felder.Add("TerminDatum", &TerminDatum, 'D', 0, 0, 1);
    m_Felder.Add("TerminZeit", &TerminZeit, 'Z', 0, 0, 1);
    m_Felder.Add("TerminErgebnis", &TerminErgebnis, 'i', 2, 0, 1);
    m_Felder.Add("KI", &KI, 'i', 1, 0, 1);
    m_Felder.Add("VMStatus", &VMStatus, 'i', 1, 0, 1);
    m_Felder.Add("TLWdvDatum", &TLWdvDatum, 'D', 0, 0, 1);
    m_Felder.Add("TLWdvZeit", &TLWdvZeit, 'Z', 0, 0, 1);
    m_Felder.Add("VMWdvDatum", &VMWdvDatum, 'D', 0, 0, 1);
    m_Felder.Add("VMWdvZeit", &VMWdvZeit, 'Z', 0, 0, 1);
    m_Felder.Add("TerminOrt", &TerminOrt, 'i', 1, 0, 0);
    m_Felder.Add("Motiv", &Motiv, 'S', 100, 0, 0);
    m_Felder.Add("MSteuer", &MSteuer, 'i', 1, 0, 1);
    m_Felder.Add("MRente", &MRente, 'i', 1, 0, 1);
    m_Felder.Add("MInflation", &MInflation, 'i', 1, 0, 1);
    m_Felder.Add("MAnlage", &MAnlage, 'i', 1, 0, 1);
    m_Felder.Add("Huerde", &Huerde, 'S', 100, 0, 1);
    m_Felder.Add("HPartner", &HPartner, 'i', 1, 0, 1);
    m_Felder.Add("HAngst", &HAngst, 'i', 1, 0, 1);
    m_Felder.Add("HSteuerberater", &HSteuerberater, 'i', 1, 0, 1);
    m_Felder.Add("Unterlagen", &Unterlagen, 'S', 100, 0, 0);
    m_Felder.Add("UExpose", &UExpose, 'i', 1, 0, 0);
    m_Felder.Add("UKaufvertrag", &UKaufvertrag, 'i', 1, 0, 0);
    m_Felder.Add("UTeilungs", &UTeilungs, 'i', 1, 0, 0);
    m_Felder.Add("UImmoordner", &UImmoordner, 'i', 1, 0, 0);
    m_Felder.Add("Situation", &Situation, 'S', 0, 0, 0);
    m_Felder.Add("Mieter", &Mieter, 'i', 1, 0, 0);
    m_Felder.Add("Eigentuemer", &Eigentuemer, 'i', 1, 0, 0);
    m_Felder.Add("blau", &blau, 'i', 1, 0, 0);
    m_Felder.Add("gruen", &gruen, 'i', 1, 0, 0);
    m_Felder.Add("rot", &rot, 'i', 1, 0, 0);
    m_Felder.Add("gekauft", &gekauft, 'i', 1, 0, 0);
}

const char* CPotentiellerKunde::TerminErgebnisText(int code)
{
    static const char* const texts[] = {" ",
                                        "Termin OK",
                                        "zu geringe Restberufsfähigkeit",
                                        "zu geringe Steuerlast",
                                        "PK nicht verfügbar",
                                        "falsche Anschrift",
                                        "Termin nicht wahrgenommen",
                                        "Innenstorno",
                                        "Innenstorno, neu vereinbaren"};
    if (code < 0 || code > 8)
        return "";
    return texts[code];
}

unsigned CPotentiellerKunde::GetByPerson(unsigned idPerson)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDPerson=%u", GetFullTableName(), idPerson));
}

bool CPotentiellerKunde::ReleaseTerminleger(unsigned idTerminleger)
{
    // The unset date is the zero date; the strict session refuses an empty text in a date column.
    return ExecuteWrite(
               *this, Format("UPDATE %s SET IDTerminleger=0, Zugewiesen='0000-00-00' WHERE IDTerminleger=%u",
                             GetFullTableName(), idTerminleger)) != 0;
}

unsigned CPotentiellerKunde::findFirst(const char* column, const std::string& text, const std::string& query)
{
    // The list's query is formatted once more when it runs, which turns its "%%" into "%";
    // the typed text is spliced in after that pass, escaped for the literal and for LIKE, so
    // neither a quote, a wildcard nor a "%n" in it is read as anything but text.
    std::string sql = SecondFormatPass(query);
    const std::string head = std::string("WHERE ") + column + " LIKE '";
    // The condition fits 299 bytes; a longer typed text is cut to fit.
    std::string prefix = text;
    std::string escaped = EscapeLike(prefix);
    while (head.size() + escaped.size() + 2 > 299 && !prefix.empty())
    {
        prefix = cutBytes(prefix, prefix.size() - 1);
        escaped = EscapeLike(prefix);
    }
    Replace(sql, "WHERE 1", head + escaped + "%'");
    sql += " LIMIT 1";
    return LoadFirstRow(*this, sql);
}

unsigned CPotentiellerKunde::FindFirmenName(const std::string& text, const std::string& query)
{
    return findFirst("A.FirmenName", text, query);
}

unsigned CPotentiellerKunde::FindAdressquelle(const std::string& text, const std::string& query)
{
    return findFirst("PK.Adressquelle", text, query);
}

unsigned CPotentiellerKunde::FindName(const std::string& text, const std::string& query)
{
    return findFirst("TRIM(CONCAT(P.Name, ' ', P.Vorname))", text, query);
}

CNumber CPotentiellerKunde::CountFree(int sperrtage)
{
    CNumber anzahl;
    const CDatum grenze = heute() - sperrtage;
    MYSQL_RES* res = NewQuery("SELECT SUM(1) AS Anzahl FROM %s WHERE IDTerminleger=0 AND LastContact<%ld ",
                              GetFullTableName(), grenze.Long());
    if (!res)
        return anzahl;
    if (MYSQL_ROW row = FetchRow(res))
        anzahl = GetLongField(row, "Anzahl");
    FreeResult(res);
    return anzahl;
}

unsigned CPotentiellerKunde::SaveForPerson(CPerson& person, const std::string& adressquelle)
{
    GetByPerson(person.ID);
    IDPerson = person.ID;
    Adressquelle = adressquelle;
    // Just read, but another desk may move the prospect in the pool meanwhile: only what
    // changed here is written.
    return SaveChanged() ? ID : 0;
}

void CPotentiellerKunde::SetLastContact()
{
    SetLastContact(heute());
}

void CPotentiellerKunde::SetLastContact(const CDatum& datum)
{
    storeKeepingPool([&] { LastContact = datum; });
}

bool CPotentiellerKunde::UpdateKeepingPool()
{
    return storeKeepingPool(nullptr);
}

bool CPotentiellerKunde::storeKeepingPool(const std::function<void()>& then)
{
    // A card or dialog holds its record for as long as it is open; the pool's columns are
    // taken as the row holds them at the write, so its save does not undo another desk's move.
    const CPotentiellerKunde mine(*this);
    return move([&](std::vector<std::string>&) {
               const unsigned tl = IDTerminleger, vm = IDVermittler;
               const CDatum zugewiesen = Zugewiesen, lastContact = LastContact;
               const int ki = KI, vmStatus = VMStatus;
               *this = mine;
               IDTerminleger = tl;
               IDVermittler = vm;
               Zugewiesen = zugewiesen;
               LastContact = lastContact;
               KI = ki;
               VMStatus = vmStatus;
               if (then)
                   then();
               return true;
           }) == Zug::Gemacht;
}

CTLTermin CPotentiellerKunde::termin()
{
    CTLTermin termin;
    termin.SetDatabase(GetDatabase());
    termin.IDPerson = IDPerson;
    termin.IDTerminleger = IDTerminleger;
    termin.IDVermittler = IDVermittler;
    termin.TerminDatum = TerminDatum;
    termin.TerminZeit = TerminZeit;
    termin.TerminErgebnis = TerminErgebnis;
    return termin;
}

void CPotentiellerKunde::InsertTLTermin()
{
    termin().QuickInsert(false);
}

void CPotentiellerKunde::StoreTLTermin()
{
    termin().Store();
}

bool CPotentiellerKunde::IsGesperrt(int sperrtage) const
{
    if (LastContact.IsUnset())
        return false;
    return LastContact >= heute() - sperrtage;
}

std::string CPotentiellerKunde::terminlegerName(unsigned idTerminleger)
{
    if (!idTerminleger)
        return "";
    CTerminleger tl;
    tl.SetDatabase(GetDatabase());
    if (!LoadFirstRow(tl, Format("SELECT * FROM %s WHERE ID=%u", tl.GetFullTableName(), idTerminleger)))
        return "";
    return tl.GetName();
}

std::string CPotentiellerKunde::vermittlerName(unsigned idVermittler)
{
    CVermittler vm;
    vm.SetDatabase(GetDatabase());
    return vm.GetVermittler(idVermittler);
}

CPotentiellerKunde::Zug CPotentiellerKunde::move(const std::function<bool(std::vector<std::string>&)>& change)
{
    // Another desk may have moved the prospect since this one read it: the row is read again
    // under its lock, the move is decided on what it holds now, and the row and its history
    // lines are written together, so no desk writes back a state it read before another's move
    // and no line stands for a move that was not written.
    CTransaktion transaktion(GetDatabase());
    if (!ID || !LoadFirstRow(*this, Format("SELECT * FROM %s WHERE ID=%u FOR UPDATE", GetFullTableName(), ID)))
        return Zug::Fehler;
    std::vector<std::string> lines;
    if (!change(lines))
        return transaktion.Commit() ? Zug::Nichts : Zug::Fehler;
    // Only the columns that differ from the row as read under the lock, or, for a card's record
    // put back by the change, from the row as the card read it: another desk's work on the other
    // columns stays, and a column it changed meanwhile is told and not written.
    if (!UpdateChanged())
        return Zug::Fehler;
    for (const std::string& line : lines)
        m_History.Add(int(IDPerson), "%s", line.c_str());
    return transaktion.Commit() ? Zug::Gemacht : Zug::Fehler;
}

bool CPotentiellerKunde::AssignToTerminleger(CTerminleger& tl, int sperrtage)
{
    return move([&](std::vector<std::string>& lines) {
               if (IDTerminleger != 0 || KI == kErledigt || IsGesperrt(sperrtage))
                   return false;
               VMStatus = 0;
               KI = kZugewiesen;
               Zugewiesen = CDatum();
               IDTerminleger = tl.ID;
               lines.push_back(Format("PK zugewiesen an Terminleger %s", tl.GetName().c_str()));
               return true;
           }) == Zug::Gemacht;
}

bool CPotentiellerKunde::IssueToTerminleger(CTerminleger& tl)
{
    // Only the setter who holds the prospect is handed it; another desk may have taken it back.
    return move([&](std::vector<std::string>& lines) {
               if (IDTerminleger != tl.ID)
                   return false;
               lines.push_back(Format("PK ausgegeben an Terminleger %s", tl.GetName().c_str()));
               Zugewiesen = heute();
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::IssueToVermittler(unsigned idVermittler)
{
    return move([&](std::vector<std::string>& lines) {
               lines.push_back(Format("Termin am %s um %s ausgegeben an Vermittler %s",
                                      TerminDatum.StandardText().c_str(), zeitText(TerminZeit).c_str(),
                                      vermittlerName(idVermittler).c_str()));
               VMStatus = 0;
               IDVermittler = idVermittler;
               return true;
           }) != Zug::Fehler;
}

std::string CPotentiellerKunde::returnFromTerminleger()
{
    const std::string line = Format("PK zurück von Terminleger %s", terminlegerName(IDTerminleger).c_str());
    if (KI != kKeinInteresse && KI != kErledigt)
        KI = kZurueck;
    Zugewiesen = CDatum();
    IDTerminleger = 0;
    return line;
}

bool CPotentiellerKunde::ReturnFromTerminleger()
{
    // A prospect that no setter holds any more (another desk took it back) is not taken back twice.
    return move([&](std::vector<std::string>& lines) {
               if (IDTerminleger == 0)
                   return false;
               lines.push_back(returnFromTerminleger());
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::SetKeinInteresse()
{
    return move([&](std::vector<std::string>& lines) {
               lines.push_back(
                   Format("PK hat laut Terminleger %s kein Interesse", terminlegerName(IDTerminleger).c_str()));
               KI = kKeinInteresse;
               LastContact = heute();
               lines.push_back(returnFromTerminleger());
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::SetErledigt(bool byVermittler)
{
    return move([&](std::vector<std::string>& lines) {
               lines.push_back(byVermittler ? Format("PK von Vermittler %s auf Status erledigt gesetzt",
                                                     vermittlerName(IDVermittler).c_str())
                                            : Format("PK von Terminleger %s auf Status erledigt gesetzt",
                                                     terminlegerName(IDTerminleger).c_str()));
               KI = kErledigt;
               LastContact = heute();
               lines.push_back(returnFromTerminleger());
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::UnassignTerminleger()
{
    return move([&](std::vector<std::string>& lines) {
               if (Zugewiesen.IsUnset())
                   return false;
               lines.push_back(
                   Format("Zuweisung an Terminleger %s aufgehoben", terminlegerName(IDTerminleger).c_str()));
               Zugewiesen = CDatum();
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::ClearSperre()
{
    return move([&](std::vector<std::string>& lines) {
               lines.push_back(Format("Sperre aufgehoben, Letzter Kontakt war am %s",
                                      LastContact.StandardText().c_str()));
               LastContact = CDatum();
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::ClearErledigt()
{
    return move([&](std::vector<std::string>& lines) {
               if (KI != kErledigt)
                   return false;
               lines.push_back(Format("Status Erledigt aufgehoben, Letzter Kontakt war am %s",
                                      LastContact.StandardText().c_str()));
               KI = kZurueck;
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::ReturnFromVermittler(int vmStatus)
{
    // As with the setter: a prospect that no agent holds any more is not taken back twice.
    return move([&](std::vector<std::string>& lines) {
               if (IDVermittler == 0)
                   return false;
               lines.push_back(Format("PK zurück von Vermittler %s", vermittlerName(IDVermittler).c_str()));
               VMStatus = vmStatus;
               IDVermittler = 0;
               return true;
           }) != Zug::Fehler;
}

bool CPotentiellerKunde::SetTerminErgebnis(int code)
{
    const bool ok = move([&](std::vector<std::string>& lines) {
                        lines.push_back(Format("Termin als %s bewertet von Vermittler %s",
                                               TerminErgebnisText(code), vermittlerName(IDVermittler).c_str()));
                        TerminErgebnis = code;
                        return true;
                    }) == Zug::Gemacht;
    if (ok)
        StoreTLTermin();
    return ok;
}

void CPotentiellerKunde::RepairAdressIDs()
{
    CPAZ paz;
    paz.SetDatabase(GetDatabase());
    const std::string pazTable = paz.GetFullTableName();
    MYSQL_RES* res = NewQuery(
        "SELECT PK.ID, PK.IDPerson, PK.Adressquelle, PK.Vorzimmer, PK.TelVorzimmer, PK.Branche, g.IDAdr AS "
        "IDAdrFirma, p.IDAdr AS IDAdrPrivat FROM %s PK LEFT JOIN %s g ON g.IDPerson=PK.IDPerson AND "
        "g.Adressart='geschäftlich' LEFT JOIN %s p ON p.IDPerson=PK.IDPerson AND p.Adressart='privat' WHERE "
        "IDAdrFirma=0 OR IDAdrPrivat=0 GROUP BY PK.ID",
        GetFullTableName(), pazTable.c_str(), pazTable.c_str());
    if (!res)
        return;
    struct Fix
    {
        unsigned id, firma, privat;
    };
    std::vector<Fix> fixes;
    while (MYSQL_ROW row = FetchRow(res))
        fixes.push_back({unsigned(GetLongField(row, "ID")), unsigned(GetLongField(row, "IDAdrFirma")),
                         unsigned(GetLongField(row, "IDAdrPrivat"))});
    FreeResult(res);
    // Each row is read whole before it is written, so its other columns keep their values.
    for (const Fix& fix : fixes)
    {
        if (!Seek(int(fix.id)))
            continue;
        IDAdrFirma = fix.firma;
        IDAdrPrivat = fix.privat;
        QuickUpdate();
    }
}

void CPotentiellerKunde::buildRemindersFrom(CTabelle& calls, bool agents)
{
    // Per person the call with the latest follow-up gives the date, the time, the remark and
    // the caller.
    MYSQL_RES* res =
        calls.NewQuery("SELECT DISTINCT IDPerson FROM %s WHERE WdvDatum", calls.GetFullTableName());
    if (!res)
        return;
    std::vector<unsigned> persons;
    while (MYSQL_ROW row = calls.FetchRow(res))
        persons.push_back(unsigned(calls.GetLongField(row, "IDPerson")));
    calls.FreeResult(res);

    CTLAnruf anruf;
    anruf.SetDatabase(GetDatabase());
    anruf.SetTableName(calls.GetTableName());
    for (unsigned idPerson : persons)
    {
        if (!anruf.SeekLastWdv(idPerson))
            continue;
        if (GetByPerson(idPerson))
        {
            if (agents)
            {
                VMWdvDatum = anruf.WdvDatum;
                VMWdvZeit = anruf.WdvZeit;
            }
            else
            {
                TLWdvDatum = anruf.WdvDatum;
                TLWdvZeit = anruf.WdvZeit;
            }
            QuickUpdate();
        }

        unsigned idUser = 0;
        if (agents)
        {
            // User names are not unique: the reminder goes to the agent's user only when
            // exactly one user carries the agent's name.
            const std::string name = vermittlerName(anruf.IDTerminleger);
            CUser user;
            user.SetDatabase(GetDatabase());
            if (name.empty())
                continue;
            MYSQL_RES* users = user.NewQuery("SELECT ID FROM %s WHERE Name='%s'", user.GetFullTableName(),
                                             Escape(name).c_str());
            if (!users)
                continue;
            if (user.GetRowCount(users) == 1)
                if (MYSQL_ROW row = user.FetchRow(users))
                    idUser = unsigned(user.GetLongField(row, "ID"));
            user.FreeResult(users);
        }
        else
        {
            CTerminleger tl;
            tl.SetDatabase(GetDatabase());
            if (LoadFirstRow(
                    tl, Format("SELECT * FROM %s WHERE ID=%u", tl.GetFullTableName(), anruf.IDTerminleger)))
                idUser = tl.IDUser;
        }
        if (!idUser)
            continue;

        CReminder reminder;
        reminder.SetDatabase(GetDatabase());
        const int vorhanden = reminder.CountRows(Format(
            "SELECT COUNT(*) FROM %s WHERE IDUser=%u AND IDPerson=%u AND Datum=%ld AND Zeit=%ld",
            reminder.GetFullTableName(), idUser, idPerson, anruf.WdvDatum.Long(), anruf.WdvZeit.Long()));
        if (vorhanden != 0)
            continue;
        reminder.Add(idUser, idPerson, anruf.WdvDatum, anruf.WdvZeit, anruf.Bemerkung);
    }
}

void CPotentiellerKunde::BuildReminders()
{
    CTLAnruf tlanruf;
    tlanruf.SetDatabase(GetDatabase());
    buildRemindersFrom(tlanruf, false);
    CVMTermin vmtermin;
    vmtermin.SetDatabase(GetDatabase());
    buildRemindersFrom(vmtermin, true);
}
