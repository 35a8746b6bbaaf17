#include "telemarketing/PkCsvImport.h"
#include "core/InsertFailure.h"

#include "controls/Table.h"
#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/Number.h"
#include "core/Transaktion.h"
#include "platform/kvdata/Vorgang.h"
#include "platform/kvimmoass/Adresse.h"
#include "platform/kvimmoass/PAZ.h"
#include "platform/kvimmoass/Person.h"
#include "telemarketing/PotentiellerKunde.h"

#include <cctype>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
const char* const kVorgang = "Importiert aus CSV-Datei";

std::string wert(CTableRow& row, const char* title)
{
    return Trim(row.GetValue(title).GetDisplayText(), ' ');
}

std::string ohneDoppelteBlanks(std::string text)
{
    Replace(text, "  ", " ", true);
    return Trim(text, ' ');
}

// The firm address with that name, post code and town, so that the employees of one firm
// share it; 0 when there is none.
unsigned vorhandeneFirma(CAdresse& firma)
{
    unsigned id = 0;
    if (MYSQL_RES* res = firma.NewQuery("SELECT ID FROM %s WHERE TRIM(FirmenName)='%s' AND TRIM(Plz)='%s' "
                                        "AND TRIM(Ort)='%s' ORDER BY ID LIMIT 1",
                                        firma.GetFullTableName(), Escape(Trim(firma.FirmenName)).c_str(),
                                        Escape(Trim(firma.Plz)).c_str(), Escape(Trim(firma.Ort)).c_str()))
    {
        if (MYSQL_ROW row = firma.FetchRow(res))
            id = unsigned(firma.GetLongField(row, "ID"));
        firma.FreeResult(res);
    }
    return id;
}

enum class Ergebnis
{
    Uebersprungen,
    Importiert,
    Fehler
};

void personAus(CTableRow& row, CPerson& person)
{
    person.Anrede = wert(row, "Anrede");
    person.Name = wert(row, "Nachname");
    person.Vorname = wert(row, "Vorname");
    person.Titel = wert(row, "Titel");
    person.Position = wert(row, "Position");
    person.Email = wert(row, "fEmail");
    person.Mobiltelefon = wert(row, "fMobil");
    person.MobiltelefonPrivat = wert(row, "pMobil");
    person.Durchwahl = wert(row, "fTelefon");
    person.DurchwahlFax = wert(row, "fTelefax");
    const std::string geburt = wert(row, "GebDat");
    if (geburt.size() == 4)
        person.Geburtsdatum = CString("01.01." + geburt);
    else if (geburt.size() == 10)
        person.Geburtsdatum = geburt.c_str();
    person.SetAnsprache();
}

// The private address of the person; its letter salutation is the person's.
void privatAus(CTableRow& row, const CPerson& person, CAdresse& privat)
{
    privat.Strasse = wert(row, "pStrasse");
    privat.Plz = wert(row, "pPLZ");
    privat.Ort = wert(row, "pOrt");
    privat.Telefon = wert(row, "pTelefon");
    privat.Telefax = wert(row, "pTelefax");
    privat.FirmenEmail = wert(row, "pEmail");
    privat.IDForeign = wert(row, "KNR");
    privat.Suchbegriff = ohneDoppelteBlanks(person.Name + " " + person.Titel + " " + person.Vorname);
    privat.SelectPerson(int(person.ID));
}

void firmaAus(CTableRow& row, CAdresse& firma)
{
    firma.FirmenName = wert(row, "fName");
    firma.Strasse = wert(row, "fStrasse");
    firma.Plz = wert(row, "fPLZ");
    firma.Ort = wert(row, "fOrt");
    firma.Telefon = wert(row, "fTelefon");
    firma.Telefax = wert(row, "fTelefax");
    firma.Briefanrede();
    firma.Suchbegriff = GetLeft(firma.FirmenName, 50);
}

void pkAus(CTableRow& row, CPotentiellerKunde& pk, unsigned person, unsigned privat, unsigned firma)
{
    pk.IDPerson = person;
    pk.IDAdrFirma = firma;
    pk.IDAdrPrivat = privat;
    pk.Adressquelle = "Importiert MB";
    pk.Vorzimmer = wert(row, "fVorzimmer");
    pk.TelVorzimmer = wert(row, "fVorzimmerTelefon");
}

Ergebnis importRow(CTableRow& row, bool& neueFirma)
{
    neueFirma = false;
    CPerson person;
    CAdresse privat, firma;
    CPotentiellerKunde pk;
    CPAZ paz;
    CVorgang vorgang;
    person.Anrede = wert(row, "Anrede");
    person.Name = wert(row, "Nachname");
    person.Vorname = wert(row, "Vorname");
    if (person.Name.empty() || person.AlredyExists(0))
        return Ergebnis::Uebersprungen;

    // One row is one unit: a failed write removes what the row wrote before, so no link or
    // prospect points to a row that is not there.
    CTransaktion transaktion(person.GetDatabase());
    personAus(row, person);
    if (!person.QuickInsert(false))
        return Ergebnis::Fehler;

    privatAus(row, person, privat);
    privat.Briefanrede();
    if (!privat.QuickInsert(false))
        return Ergebnis::Fehler;
    person.AssignAdresse(int(privat.ID));
    person.QuickUpdate();
    paz.Add(person, int(privat.ID), "privat", false);
    vorgang.InsertUserVorgang(privat.ID, kVorgang);

    firmaAus(row, firma);
    if (!firma.FirmenName.empty())
    {
        if (const unsigned vorhanden = vorhandeneFirma(firma))
            firma.ID = vorhanden;
        else
        {
            if (!firma.QuickInsert(false))
                return Ergebnis::Fehler;
            neueFirma = true;
            vorgang.InsertUserVorgang(firma.ID, kVorgang);
        }
        paz.Blank();
        paz.Add(person, int(firma.ID), "geschäftlich", false);
    }

    pkAus(row, pk, person.ID, privat.ID, firma.FirmenName.empty() ? 0 : firma.ID);
    pk.QuickInsert(false);
    if (!transaktion.Commit())
    {
        neueFirma = false;
        return Ergebnis::Fehler;
    }
    return Ergebnis::Importiert;
}

// A key under which two texts the server might take as equal are equal: only the letters and
// digits of plain ASCII, in lower case. Rows whose keys meet are not written in one batch.
std::string grobSchluessel(const std::string& a, const std::string& b, const std::string& c = std::string())
{
    std::string key;
    for (const std::string* text : {&a, &b, &c})
    {
        for (unsigned char ch : *text)
            if (std::isalnum(ch) && ch < 0x80)
                key += char(std::tolower(ch));
        key += '\x01';
    }
    return key;
}

// Many rows at once: one question to the server for which persons are there and which firms,
// then each kind of row in one statement. A row that needs telling the user (a text longer
// than its column) goes alone; a batch the server refuses is written again row by row.
class Stapel
{
  public:
    explicit Stapel(PkCsvImportResult& result) : m_Result(result) {}

    // Whether the row may join the rows gathered; false when it must wait for them: its person
    // or firm might be one of theirs as the server compares, yet is not the same text.
    bool Passt(CTableRow& row)
    {
        if (m_Rows.size() >= kGroesse)
            return false;
        const Schluessel k = schluessel(row);
        auto gleich = [](const std::unordered_map<std::string, std::string>& seen,
                         const Schluessel::Paar& p) {
            const auto at = seen.find(p.grob);
            return at == seen.end() || at->second == p.genau;
        };
        return k.person.grob.empty() || (gleich(m_Personen, k.person) && gleich(m_Firmen, k.firma));
    }
    // Whether the row can go in a batch: every text fits its column.
    static bool Stapelbar(CTableRow& row)
    {
        CPerson person;
        CAdresse privat, firma;
        CPotentiellerKunde pk;
        personAus(row, person);
        privatAus(row, person, privat);
        privat.FirmenAnsprache = person.Ansprache;
        firmaAus(row, firma);
        pkAus(row, pk, 0, 0, 0);
        return person.TextWidthError().empty() && privat.TextWidthError().empty() &&
               (firma.FirmenName.empty() || firma.TextWidthError().empty()) && pk.TextWidthError().empty();
    }
    void Add(CTableRow& row)
    {
        m_Rows.push_back(&row);
        const Schluessel k = schluessel(row);
        if (k.person.grob.empty())
            return;
        m_Personen.emplace(k.person.grob, k.person.genau);
        if (!k.firma.genau.empty())
            m_Firmen.emplace(k.firma.grob, k.firma.genau);
    }
    bool Leer() const { return m_Rows.empty(); }
    void Schreiben()
    {
        if (m_Rows.empty())
            return;
        if (!schreibenAufEinmal())
            for (CTableRow* row : m_Rows)
                Einzeln(*row, m_Result);
        m_Rows.clear();
        m_Personen.clear();
        m_Firmen.clear();
    }
    static void Einzeln(CTableRow& row, PkCsvImportResult& result)
    {
        bool neueFirma = false;
        switch (importRow(row, neueFirma))
        {
        case Ergebnis::Importiert:
            ++result.personen;
            result.firmen += neueFirma ? 1 : 0;
            break;
        case Ergebnis::Fehler:
            ++result.fehler;
            break;
        case Ergebnis::Uebersprungen:
            break;
        }
    }

  private:
    static constexpr size_t kGroesse = 200;

    // A person's and a firm's texts as the import compares them, and their coarse keys; empty
    // when the row names no person or no firm.
    struct Schluessel
    {
        struct Paar
        {
            std::string grob, genau;
        } person, firma;
    };
    static Schluessel schluessel(CTableRow& row)
    {
        Schluessel k;
        const std::string name = Trim(wert(row, "Nachname")), vorname = Trim(wert(row, "Vorname"));
        if (name.empty())
            return k;
        k.person = {grobSchluessel(name, vorname), name + '\x01' + vorname};
        CAdresse firma;
        firmaAus(row, firma);
        if (!firma.FirmenName.empty())
            k.firma = {grobSchluessel(firma.FirmenName, firma.Plz, firma.Ort),
                       Trim(firma.FirmenName) + '\x01' + Trim(firma.Plz) + '\x01' + Trim(firma.Ort)};
        return k;
    }

    struct Neu
    {
        CTableRow* row;
        unsigned person = 0, privat = 0, firma = 0;
        bool neueFirma = false;
    };

    // For each row with a name: whether its person is there, and the firm it names (0: none).
    bool nachschlagen(std::vector<Neu>& neu)
    {
        CPerson person;
        CAdresse adresse;
        std::string sql;
        std::vector<CTableRow*> mitNamen;
        for (CTableRow* row : m_Rows)
        {
            if (wert(*row, "Nachname").empty())
                continue;
            mitNamen.push_back(row);
            CAdresse firma;
            firmaAus(*row, firma);
            sql += Format("%sEXISTS(SELECT 1 FROM %s WHERE TRIM(Vorname)='%s' AND TRIM(Name)='%s'),",
                          sql.empty() ? "SELECT " : ",", person.GetFullTableName(),
                          Escape(Trim(wert(*row, "Vorname"))).c_str(),
                          Escape(Trim(wert(*row, "Nachname"))).c_str());
            sql += firma.FirmenName.empty()
                       ? std::string("0")
                       : Format("(SELECT ID FROM %s WHERE TRIM(FirmenName)='%s' AND TRIM(Plz)='%s' AND "
                                "TRIM(Ort)='%s' ORDER BY ID LIMIT 1)",
                                adresse.GetFullTableName(), Escape(Trim(firma.FirmenName)).c_str(),
                                Escape(Trim(firma.Plz)).c_str(), Escape(Trim(firma.Ort)).c_str());
        }
        if (mitNamen.empty())
            return true;
        MYSQL_RES* res = person.Query(sql.c_str());
        MYSQL_ROW werte = res ? person.FetchRow(res) : nullptr;
        if (!werte)
        {
            person.FreeResult(res);
            return false;
        }
        // A person named twice in the batch comes with the first line, as one already there.
        std::unordered_set<std::string> personen;
        for (size_t i = 0; i < mitNamen.size(); ++i)
            if ((!werte[2 * i] || std::string(werte[2 * i]) == "0") &&
                personen.insert(schluessel(*mitNamen[i]).person.genau).second)
                neu.push_back(
                    {mitNamen[i], 0, 0, werte[2 * i + 1] ? unsigned(std::stoul(werte[2 * i + 1])) : 0});
        person.FreeResult(res);
        return true;
    }

    bool schreibenAufEinmal()
    {
        CPerson person;
        CTransaktion transaktion(person.GetDatabase());
        std::vector<Neu> neu;
        if (!transaktion.Ok() || !nachschlagen(neu))
            return false;
        if (neu.empty())
            return transaktion.Commit();
        // One statement's rows get consecutive IDs: the persons', then their private addresses'.
        CInsertBatch personen(person);
        for (Neu& n : neu)
        {
            person.Blank();
            personAus(*n.row, person);
            personen.Add();
        }
        const unsigned erstePerson = personen.Send();
        if (!erstePerson)
            return false;
        CAdresse adresse;
        CInsertBatch privat(adresse);
        for (size_t i = 0; i < neu.size(); ++i)
        {
            neu[i].person = erstePerson + unsigned(i);
            person.Blank();
            personAus(*neu[i].row, person);
            person.ID = neu[i].person;
            adresse.Blank();
            privatAus(*neu[i].row, person, adresse);
            adresse.FirmenAnsprache = person.Ansprache;
            privat.Add();
        }
        const unsigned erstesPrivat = privat.Send();
        if (!erstesPrivat || !person.Execute(Format("UPDATE %s SET IDAdr=ID-%u+%u WHERE ID BETWEEN %u AND %u",
                                                    person.GetFullTableName(), erstePerson, erstesPrivat,
                                                    erstePerson, erstePerson + unsigned(neu.size()) - 1)))
            return false;
        // A firm the server does not have is made once, for the first line naming it.
        CInsertBatch firmen(adresse);
        std::unordered_map<std::string, size_t> neueFirmen;
        std::vector<size_t> firmaVon(neu.size(), 0);
        for (size_t i = 0; i < neu.size(); ++i)
        {
            neu[i].privat = erstesPrivat + unsigned(i);
            const std::string firma = schluessel(*neu[i].row).firma.genau;
            if (firma.empty() || neu[i].firma)
                continue;
            const auto [at, erste] = neueFirmen.emplace(firma, firmen.Count());
            firmaVon[i] = at->second;
            neu[i].neueFirma = erste;
            if (erste)
            {
                adresse.Blank();
                firmaAus(*neu[i].row, adresse);
                firmen.Add();
            }
        }
        const unsigned ersteFirma = firmen.Count() ? firmen.Send() : 0;
        if (firmen.Count() && !ersteFirma)
            return false;
        for (size_t i = 0; i < neu.size(); ++i)
            if (!neu[i].firma && !schluessel(*neu[i].row).firma.genau.empty())
                neu[i].firma = ersteFirma + unsigned(firmaVon[i]);
        CPAZ paz;
        CInsertBatch links(paz);
        CVorgang vorgang;
        CInsertBatch vorgaenge(vorgang);
        CPotentiellerKunde pk;
        CInsertBatch kunden(pk);
        auto link = [&](unsigned idPerson, unsigned idAdr, const char* art) {
            paz.Blank();
            paz.IDPerson = int(idPerson);
            paz.IDAdr = int(idAdr);
            paz.Adressart = art;
            links.Add();
        };
        for (Neu& n : neu)
        {
            link(n.person, n.privat, "privat");
            vorgang.SetUserVorgang(n.privat, kVorgang);
            vorgaenge.Add();
            if (n.neueFirma)
            {
                vorgang.SetUserVorgang(n.firma, kVorgang);
                vorgaenge.Add();
            }
            if (n.firma)
                link(n.person, n.firma, "geschäftlich");
            pk.Blank();
            pkAus(*n.row, pk, n.person, n.privat, n.firma);
            kunden.Add();
        }
        if (!links.Send() || !vorgaenge.Send() || !kunden.Send() || !transaktion.Commit())
            return false;
        for (const Neu& n : neu)
        {
            ++m_Result.personen;
            m_Result.firmen += n.neueFirma ? 1 : 0;
        }
        return true;
    }

    PkCsvImportResult& m_Result;
    std::vector<CTableRow*> m_Rows;
    // Coarse key to the text of the persons and firms gathered.
    std::unordered_map<std::string, std::string> m_Personen, m_Firmen;
};
} // namespace

std::string PkCsvImportResult::Message() const
{
    CNumber p(personen, true), f(firmen, true);
    std::string text = Format("Es wurden %s Personen und %s Firmenadressen importiert", p.Str(), f.Str());
    if (fehler)
    {
        CNumber n(fehler, true);
        text += Format(fehler == 1 ? "\n%s Zeile konnte nicht importiert werden."
                                   : "\n%s Zeilen konnten nicht importiert werden.",
                       n.Str());
    }
    return text;
}

PkCsvImportResult ImportProspects(CTable& table, const std::function<void(int, int)>& progress)
{
    // Rows that could not be saved are counted and told in the summary.
    CInsertFailureToldByCaller toldHere;
    PkCsvImportResult result;
    const int anzahl = table.GetRowCount();
    Stapel stapel(result);
    for (int nr = 0; nr < anzahl; ++nr)
    {
        CTableRow* row = table.GetRow(UINT(nr));
        if (progress)
            progress(nr + 1, anzahl);
        if (!Stapel::Stapelbar(*row))
        {
            // Alone, after the rows before it, so its message comes as it always did.
            stapel.Schreiben();
            Stapel::Einzeln(*row, result);
            continue;
        }
        if (!stapel.Passt(*row))
            stapel.Schreiben();
        stapel.Add(*row);
    }
    stapel.Schreiben();
    return result;
}
