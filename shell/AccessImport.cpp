/*
 * Reads the customer table of an Access file and writes its customers as addresses with person,
 * link and Vorgang row, one transaction per page. ImportAdressen fills a page, and importiereSeite
 * drops the customers already remembered and splits the rest: schreibeNeue writes runs of new ones
 * with batched inserts, schreibeEinzeln hands the doubtful ones to CAdresse::Add. The order of the
 * customers matters, because a later one may match an address that an earlier one has just
 * created. Open has to succeed before ImportAdressen, which otherwise returns 0.
 */
#include "shell/AccessImport.h"

#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/UserVorgang.h"
#include "family/kvimmoass/records/AdresseImport.h"
#include "family/kvimmoass/records/PAZ.h"
#include "platform/win/WinApp.h"

#include <set>

namespace
{
const char* const kTable = "KundenStammdaten";
// The columns every customer record needs; the K_F_ columns are fallbacks and may be absent.
const char* const kColumns[] = {"K_KdNr",       "K_Anrede1",        "K_Zusatz1",        "K_Vorname1",
                                "K_Nachname1",  "K_Firma1",         "K_Straße1",        "K_PLZ1",
                                "K_Ort1",       "K_Tel_Geschaftl1", "K_Fax_Geschaftl1", "K_Tel_Auto1",
                                "K_Tel_Privat1", "K_Geburtstag1"};

// A field without a value reads as an empty text. Code that has to tell the two apart calls
// GetField itself.
std::string field(const kvdao::Recordset& r, const char* name)
{
    return r.GetField(name).value_or("");
}

// The fallback counts only when the main column has no value at all; a text that is present but
// empty is kept. HasField comes first because the fallback column may be absent from the table.
std::string withFallback(const kvdao::Recordset& r, const char* name, const char* fallback)
{
    std::optional<std::string> value = r.GetField(name);
    if (!value && r.HasField(fallback))
        value = r.GetField(fallback);
    return value.value_or("");
}

const char* const kTitel = "Adresse aus Access-Datenbank importiert";
// Customers read and written together: their rows go in one statement per table.
const size_t kSeite = 250;

// The texts that go into the SQL built here pass through this function, so a quote inside a name
// cannot end the literal.
std::string quoted(const std::string& text)
{
    return "'" + Escape(text) + "'";
}

// The row numbers a query answers (its first column).
bool readIndexes(CTabelle& table, const std::string& sql, std::set<size_t>& indexes)
{
    // False means that the query failed; true with nothing added to the set means that no row
    // matched.
    MYSQL_RES* res = table.Query(sql.c_str());
    if (!res)
        return false;
    while (MYSQL_ROW row = table.FetchRow(res))
        if (row[0])
            indexes.insert(std::strtoul(row[0], nullptr, 10));
    table.FreeResult(res);
    return true;
}
} // namespace

// One customer of a page: the identity under which it is remembered, and its mapped data. The
// identity is kept apart because cleaning the data must not change it, or a later run would not
// recognise the customer.
struct CAccessImport::Satz
{
    std::string kunde;
    CAdresseImport imp;
    // Not for the multi-row path: it may find an address already there, or one of its texts
    // does not fit; Add takes it alone, with its messages.
    bool einzeln = false;
};

CAccessImportEintrag::CAccessImportEintrag()
{
    m_strTable = "accessimport";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Datei", &Datei, 'S', 0);
    m_Felder.Add("Kunde", &Kunde, 'S', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
}

// Returns positions in kunden, not IDs. With the list "7", "8", "7" and nothing remembered, the
// result is {2}; with "7" remembered once for this file, it is {0, 2}.
std::set<size_t> CAccessImportEintrag::Importiert(const std::string& datei, const std::vector<std::string>& kunden)
{
    // A customer counts as imported when its file and customer are remembered once, or, not
    // yet remembered, an earlier customer of the same list has that name: that one is
    // remembered first. The first row takes the column's collation for the comparisons.
    const std::string tabelle = GetFullTableName();
    // This SELECT yields no row of its own, so the statement stays valid for an empty list too.
    std::string liste = "SELECT 0 AS i, Kunde AS k FROM " + tabelle + " WHERE FALSE";
    for (size_t i = 0; i < kunden.size(); ++i)
        liste += Format(" UNION ALL SELECT %zu, %s", i, quoted(kunden[i]).c_str());
    const std::string gemerkt =
        "(SELECT COUNT(*) FROM " + tabelle + " m WHERE m.Datei=" + quoted(datei) + " AND m.Kunde=t.k)";
    std::set<size_t> importiert;
    // A failed query gives the same empty set as a list with nothing to skip, so the caller has to
    // ask GetStatus before it trusts the result.
    if (!readIndexes(*this,
                     "WITH t AS (" + liste + ") SELECT t.i FROM t WHERE " + gemerkt + "=1 OR (" + gemerkt +
                         "=0 AND EXISTS (SELECT 1 FROM t e WHERE e.i<t.i AND e.k=t.k))",
                     importiert))
        return {};
    return importiert;
}

CAccessImport::CAccessImport() = default;
CAccessImport::~CAccessImport() = default;

void CAccessImport::showError(const std::string& problem) const
{
    AfxMessageBox(
        Format("Die Access-Datei \"%s\" kann nicht gelesen werden.\n\n%s", m_strPath.c_str(), problem.c_str()).c_str(),
        MB_OK | MB_ICONERROR);
}

// The path is stored before the attempt because showError names it. After a failure the old path
// comes back and m_pDatabase is left alone, so path and database still belong together. A null
// path is treated as an empty one.
int CAccessImport::Open(const char* path)
{
    auto database = std::make_unique<kvdao::Database>();
    std::string error;
    const std::string previous = m_strPath;
    m_strPath = path ? path : "";
    if (!database->Open(m_strPath, error))
    {
        showError(error);
        m_strPath = previous;
        return 0;
    }
    m_pDatabase = std::move(database);
    return 1;
}

// May be called without an open database or twice; afterwards ImportAdressen returns 0 until the
// next successful Open.
void CAccessImport::Close()
{
    if (m_pDatabase)
        m_pDatabase->Close();
    m_pDatabase.reset();
}

std::string CAccessImport::Kunde(const kvdao::Recordset& r)
{
    if (std::optional<std::string> nummer = r.GetField("K_KdNr"))
        return *nummer;
    // Without a number the values are joined in column order, a missing one leaving just its
    // separator: "Frau", nothing and "Ulm" give "Frau||Ulm|". The separator keeps "ab", "c" apart
    // from "a", "bc". Changing this format would make customers remembered under the old one look
    // new.
    std::string joined;
    for (const std::string& column : r.Columns())
        if (column.starts_with("K_"))
            joined += field(r, column.c_str()) + "|";
    return joined;
}

CAdresseImport CAccessImport::MapRecord(const kvdao::Recordset& r)
{
    CAdresseImport imp;
    imp.Kundennummer = field(r, "K_KdNr");
    imp.Anrede = field(r, "K_Anrede1");
    // Only this exact salutation is changed, to the form used in an address line; other values
    // pass through as they are.
    if (imp.Anrede == "Herr")
        imp.Anrede = "Herrn";
    imp.Zusatz = field(r, "K_Zusatz1");
    imp.Vorname = field(r, "K_Vorname1");
    imp.Nachname = field(r, "K_Nachname1");
    imp.Firma = field(r, "K_Firma1");
    imp.Strasse = withFallback(r, "K_Straße1", "K_F_Straße1");
    imp.Plz = withFallback(r, "K_PLZ1", "K_F_PLZ1");
    imp.Ort = withFallback(r, "K_Ort1", "K_F_Ort1");
    imp.Telefon = field(r, "K_Tel_Geschaftl1");
    imp.Telefax = field(r, "K_Fax_Geschaftl1");
    imp.Autotelefon = field(r, "K_Tel_Auto1");
    // The private number goes into the remark with a label. GetField is asked directly so that a
    // customer without one gets no bare label.
    if (std::optional<std::string> privat = r.GetField("K_Tel_Privat1"))
        imp.Bemerkung = "privat: " + *privat;
    // A date reads "MM DD YYYY"; the year keeps its four digits.
    const std::string geburtstag = field(r, "K_Geburtstag1");
    // "03 15 1962" gives day "15" from position 3, month "03" from position 0 and year "1962" from
    // position 6, so "15.03.1962". A shorter text leaves the birthday empty, which also keeps
    // substr within its range.
    if (geburtstag.size() >= 10)
        imp.Geburtsdatum = Format("%s.%s.%s", geburtstag.substr(3, 2).c_str(), geburtstag.substr(0, 2).c_str(),
                                  geburtstag.substr(6, 4).c_str())
                               .c_str();
    return imp;
}

int CAccessImport::ImportAdressen()
{
    if (!m_pDatabase)
        return 0;
    std::string error;
    std::unique_ptr<kvdao::Recordset> record = m_pDatabase->OpenTable(kTable, error);
    if (!record)
    {
        showError(error);
        return 0;
    }
    // Checked before the first write, because field would otherwise turn a missing column into
    // empty texts for all customers.
    for (const char* column : kColumns)
        if (!record->HasField(column))
        {
            showError(Format("Die Spalte %s fehlt in der Tabelle %s.", column, kTable));
            return 0;
        }
    // Customers are remembered and skipped only when the profile value is exactly 2; without an
    // application object the feature is off.
    const bool merken = AfxGetApp() && AfxGetApp()->GetProfileInt("Main", "TBV", 0) == 2;
    CAccessImportEintrag eintrag;
    if (merken && !eintrag.Exists(1))
        return 0;
    int count = 0;
    bool weiter = true;
    while (weiter && !record->IsEOF())
    {
        std::vector<Satz> seite;
        // Identity and data are taken from the same record before MoveNext. A table of 600 records
        // makes pages of 250, 250 and 100.
        for (; seite.size() < kSeite && !record->IsEOF(); record->MoveNext())
            seite.push_back({Kunde(*record), MapRecord(*record)});
        // Adds to count only after a commit, so the total returned at the end covers just the
        // customers really stored. False ends the loop and leaves the remaining records unread.
        weiter = importiereSeite(seite, merken, count);
    }
    return count;
}

bool CAccessImport::importiereSeite(std::vector<Satz>& seite, bool merken, int& count)
{
    CAdresse adresse;
    // A page is written whole or not at all: no address without its person or its mark.
    CTransaktion transaktion(adresse.GetDatabase());
    if (!transaktion.Ok())
        return false;
    if (merken)
    {
        std::vector<std::string> kunden;
        for (const Satz& k : seite)
            kunden.push_back(k.kunde);
        CAccessImportEintrag eintrag;
        // The positions refer to the page as it stands here, so the filtering below has to finish
        // before seite is replaced.
        const std::set<size_t> importiert = eintrag.Importiert(m_strPath, kunden);
        if (!eintrag.GetStatus())
            return false;
        std::vector<Satz> neu;
        for (size_t i = 0; i < seite.size(); ++i)
            if (!importiert.count(i))
                neu.push_back(std::move(seite[i]));
        seite = std::move(neu);
    }
    for (Satz& k : seite)
    {
        // Cleaning comes before the width check, so that passt measures the texts that will be
        // written.
        BereinigeImport(k.imp);
        k.einzeln = !passt(k, merken);
    }
    int hier = 0;
    bool weiter = true;
    // Runs of customers that are new go together; a customer that may find an address already
    // there goes alone, and the customers after it are looked at again, as it may have
    // written what they find.
    for (size_t pos = 0; weiter && pos < seite.size();)
    {
        // Marks are only added, not taken back, so a customer found unfit for the batch earlier
        // stays single in later rounds.
        if (!markiereVorhandene(seite, pos))
            return false;
        size_t ende = pos;
        while (ende < seite.size() && !seite[ende].einzeln)
            ++ende;
        if (ende > pos)
        {
            if (!schreibeNeue(seite, pos, ende, merken))
                return false;
            hier += int(ende - pos);
        }
        if (ende < seite.size())
        {
            // When Add fails for this customer the import stops, but the customers written before
            // it on this page are still committed and counted below.
            weiter = schreibeEinzeln(seite[ende], merken);
            if (weiter)
                ++hier;
        }
        pos = ende + 1;
    }
    if (!transaktion.Commit())
        return false;
    count += hier;
    return weiter;
}

// Fills trial records to measure their texts against the column widths and drops them again. The
// salutation is built from the person first, because it is stored in the address and has to fit
// there as well.
bool CAccessImport::passt(const Satz& k, bool merken) const
{
    CAdresse adresse;
    NeueAdresseAusImport(adresse, k.imp);
    if (!k.imp.Vorname.empty() || !k.imp.Nachname.empty())
    {
        CPerson person;
        NeuePersonAusImport(person, k.imp);
        if (!person.TextWidthError().empty())
            return false;
        adresse.FirmenAnsprache = person.Briefanrede();
    }
    if (!adresse.TextWidthError().empty())
        return false;
    // The mark counts only when customers are remembered; then an identity too wide for its column
    // also sends the customer the single way.
    if (!merken)
        return true;
    CAccessImportEintrag eintrag;
    eintrag.Datei = m_strPath;
    eintrag.Kunde = k.kunde;
    return eintrag.TextWidthError().empty();
}

// A customer matches by customer number; or by company, postcode and street; or, without a
// company, by first name, last name, postcode and street. If positions 4 and 6 both carry the new
// number "12", only 6 is marked, since 4 will be written first. Returns false only when the query
// fails.
bool CAccessImport::markiereVorhandene(std::vector<Satz>& seite, size_t pos)
{
    // Whether Add would find an address for a customer: one already written, or one of an
    // earlier customer of the list. The first row takes the columns' collations.
    CAdresse adresse;
    CPerson person;
    const std::string adressen = adresse.GetFullTableName();
    const std::string personen = person.GetFullTableName();
    std::string liste = "SELECT 0 AS i, a.Kundennummer AS knr, a.FirmenName AS firma, p.Vorname AS vorname, "
                        "p.Name AS name, a.Plz AS plz, a.Strasse AS strasse FROM " +
                        adressen + " a JOIN " + personen + " p WHERE FALSE";
    bool offen = false;
    for (size_t i = pos; i < seite.size(); ++i)
    {
        const CAdresseImport& imp = seite[i].imp;
        // Customers already marked are left out of the comparison list. That loses nothing: a run
        // ends at such a customer, and those behind it are checked again once it is written.
        if (seite[i].einzeln)
            continue;
        offen = true;
        liste += Format(" UNION ALL SELECT %zu, %s, %s, %s, %s, %s, %s", i, quoted(imp.Kundennummer).c_str(),
                        quoted(imp.Firma).c_str(), quoted(imp.Vorname).c_str(), quoted(imp.Nachname).c_str(),
                        quoted(imp.Plz).c_str(), quoted(imp.Strasse).c_str());
    }
    // With only marked customers left there is nothing to ask the database.
    if (!offen)
        return true;
    const std::string ort = "a.Plz=t.plz AND a.Strasse=t.strasse";
    // The tests for non-empty number, company and name keep customers from matching merely because
    // both lack the value.
    const std::string sql =
        "WITH t AS (" + liste + ") SELECT t.i FROM t WHERE (t.knr<>'' AND EXISTS (SELECT 1 FROM " + adressen +
        " a WHERE a.Kundennummer=t.knr)) OR (t.firma<>'' AND EXISTS (SELECT 1 FROM " + adressen +
        " a WHERE a.FirmenName=t.firma AND " + ort + ")) OR (t.firma='' AND t.name<>'' AND EXISTS (SELECT 1 FROM " +
        personen + " p JOIN " + adressen + " a ON a.ID=p.IDAdr WHERE TRIM(p.Vorname)=t.vorname AND " +
        "TRIM(p.Name)=t.name AND " + ort +
        ")) OR EXISTS (SELECT 1 FROM t e WHERE e.i<t.i AND ((t.knr<>'' AND e.knr=t.knr) OR (t.firma<>'' AND "
        "e.firma=t.firma AND e.plz=t.plz AND e.strasse=t.strasse) OR (t.firma='' AND t.name<>'' AND "
        "e.vorname=t.vorname AND e.name=t.name AND e.plz=t.plz AND e.strasse=t.strasse)))";
    std::set<size_t> vorhanden;
    if (!readIndexes(adresse, sql, vorhanden))
        return false;
    // The list carries page positions, not offsets from pos, so the results index seite directly.
    for (size_t i : vorhanden)
        seite[i].einzeln = true;
    return true;
}

// Writes the customers from von up to but not including bis. Addresses go first because persons,
// links, Vorgang rows and marks need their IDs, and persons go before links for the same reason.
// False at any step makes the caller leave without a commit.
bool CAccessImport::schreibeNeue(const std::vector<Satz>& seite, size_t von, size_t bis, bool merken)
{
    CAdresse adresse;
    CPerson person;
    CPAZ link;
    CVorgang vorgang;
    CAccessImportEintrag eintrag;
    CInsertBatch adressen(adresse), personen(person), links(link), vorgaenge(vorgang), marken(eintrag);
    // A customer with neither first nor last name gets an address but no person and no link.
    auto mitPerson = [](const CAdresseImport& imp) { return !imp.Vorname.empty() || !imp.Nachname.empty(); };
    std::vector<unsigned> idAdr, idPerson;
    for (size_t i = von; i < bis; ++i)
    {
        NeueAdresseAusImport(adresse, seite[i].imp);
        if (mitPerson(seite[i].imp))
        {
            NeuePersonAusImport(person, seite[i].imp);
            adresse.FirmenAnsprache = person.Briefanrede();
        }
        if (!adressen.AddFlushing(&idAdr))
            return false;
    }
    // Writes what the batch still holds. From here idAdr[i - von] has to be the address of
    // seite[i], so the IDs must arrive in the order in which the rows were added.
    if (!adressen.Flush(&idAdr))
        return false;
    // The contact of each address, and its link, as Add makes them.
    std::vector<unsigned> personAdr;
    for (size_t i = von; i < bis; ++i)
        if (mitPerson(seite[i].imp))
        {
            NeuePersonAusImport(person, seite[i].imp);
            person.AssignAdresse(int(idAdr[i - von]));
            // Runs parallel to idPerson. Customers without a person are missing from both, so
            // idAdr cannot be indexed with the person's number.
            personAdr.push_back(idAdr[i - von]);
            if (!personen.AddFlushing(&idPerson))
                return false;
        }
    if (!personen.Flush(&idPerson))
        return false;
    std::string kontakt, ids;
    for (size_t n = 0; n < idPerson.size(); ++n)
    {
        link.IDPerson = int(idPerson[n]);
        link.IDAdr = int(personAdr[n]);
        link.Adressart.clear();
        if (!links.AddFlushing())
            return false;
        // Collects the contact persons for one UPDATE. Addresses 10, 11 and 12, with persons 5 and
        // 6 for the first and last, give "CASE ID WHEN 10 THEN 5 WHEN 12 THEN 6 END" and the list
        // "10,12".
        kontakt += Format(" WHEN %u THEN %u", personAdr[n], idPerson[n]);
        ids += Format("%s%u", ids.empty() ? "" : ",", personAdr[n]);
    }
    if (!links.Flush())
        return false;
    // The ID list keeps the statement away from addresses the CASE does not name, which would get
    // NULL. Without persons the list is empty and IN () would not be valid SQL, so the statement
    // is left out.
    if (!ids.empty() && !ExecuteWrite(adresse, Format("UPDATE %s SET IDPerson=CASE ID%s END WHERE ID IN (%s)",
                                                      adresse.GetFullTableName(), kontakt.c_str(), ids.c_str())))
        return false;
    for (size_t i = von; i < bis; ++i)
    {
        SetUserVorgang(vorgang, idAdr[i - von], kTitel);
        if (!vorgaenge.AddFlushing())
            return false;
        if (merken)
        {
            eintrag.Datei = m_strPath;
            eintrag.Kunde = seite[i].kunde;
            eintrag.IDAdr = int(idAdr[i - von]);
            if (!marken.AddFlushing())
                return false;
        }
    }
    // The last rows of both batches are written only here; without these calls they would be lost.
    return vorgaenge.Flush() && marken.Flush();
}

// Takes one customer through Add, which looks for an existing address itself. Vorgang row and mark
// use the ID that the address holds afterwards, so they have to follow it.
bool CAccessImport::schreibeEinzeln(const Satz& k, bool merken)
{
    CAdresse adresse;
    if (!adresse.Add(k.imp))
        return false;
    CVorgang vorgang;
    vorgang.InsertUserVorgang(adresse.ID, kTitel);
    if (merken)
    {
        CAccessImportEintrag eintrag;
        eintrag.Datei = m_strPath;
        eintrag.Kunde = k.kunde;
        eintrag.IDAdr = int(adresse.ID);
        eintrag.QuickInsert(false);
    }
    return true;
}
