/*
 * Keeps the list of a user's buyers and their shares, and words a buyer's data for output.
 * InsertErwerber is the central write: it rounds the new share to hundredths of a percent, reads
 * the existing rows, lets verteilen divide what is left among them and stores everything in one
 * transaction. The list methods only build SQL text for the caller to run. IDOwner selects the
 * rows in the counts, sums and lists, so it must be set before them.
 */
#include "immoass/property/Erwerber.h"

#include "core/Escape.h"
#include "core/Transaktion.h"
#include "immoass/property/RowQueries.h"
#include "platform/afxbase/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A buyer row with its share in hundredths of a percent, so that 100 percent is 10000 and sums are
// exact.
struct Anteilszeile
{
    unsigned id = 0;
    long long cents = 0;
};

// Splits rest (in cents) over the rows in proportion to their old shares, by largest
// remainder, so that the new shares add up to rest exactly. Rows without a positive share
// get an equal part when no row has one.
std::vector<long long> verteilen(const std::vector<Anteilszeile>& zeilen, long long rest)
{
    // Needs at least one row; the caller handles an empty list itself.
    const size_t n = zeilen.size();
    std::vector<long long> gewicht(n);
    long long summe = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // A negative share counts as 0. The weights need not add up to 10000: two rows of 10000
        // each and a rest of 5000 give 2500 each.
        gewicht[i] = std::max(0LL, zeilen[i].cents);
        summe += gewicht[i];
    }
    if (summe == 0)
    {
        std::fill(gewicht.begin(), gewicht.end(), 1);
        summe = (long long)n;
    }
    std::vector<long long> neu(n);
    std::vector<std::pair<long long, size_t>> reste(n);
    long long verteilt = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // Shares are at most 10000 cents, so the product stays far inside 64 bits.
        neu[i] = gewicht[i] * rest / summe;
        reste[i] = {gewicht[i] * rest % summe, i};
        verteilt += neu[i];
    }
    // Rows with equal remainders keep their order, so the same input gives the same division.
    std::stable_sort(reste.begin(), reste.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Rounding down loses less than one cent per row, so fewer than n cents are left to hand out.
    // Shares of 3333, 3333 and 3334 with a rest of 7500 first give 2499, 2499 and 2500; the two
    // missing cents go to the first two rows, whose remainder is 7500 against 5000, and each ends
    // at 2500.
    for (size_t k = 0; verteilt < rest; ++k, ++verteilt)
        ++neu[reste[k % n].second];
    return neu;
}
} // namespace

CErwerber::CErwerber(unsigned int owner) : IDOwner(owner)
{
    m_strTable = "erwerber";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Anteil", &Anteil, 'm', 5, 2, 0);
}

CErwerber& CErwerber::operator=(const CErwerber* other)
{
    // A null source or the object itself leaves everything as it is.
    if (!other || other == this)
        return *this;
    ID = other->ID;
    CopyFields(*other);
    // The buyer's person, address and tax data; the name parts are read with the person.
    Adresse = other->Adresse;
    Person = other->Person;
    Steuerdaten = &other->Steuerdaten;
    return *this;
}

int CErwerber::GetAnzahl()
{
    return int(rowquery::firstNumber(
        *this, Format("SELECT COUNT(*) AS Anzahl FROM %s WHERE IDOwner=%u", GetFullTableName(), IDOwner),
        "Anzahl"));
}

CMoney CErwerber::GetSummeAnteile()
{
    return rowquery::firstNumber(
        *this,
        Format("SELECT SUM(Anteil) AS SummeAnteile FROM %s WHERE IDOwner=%u", GetFullTableName(), IDOwner),
        "SummeAnteile");
}

// Overwrites this object's share and address, and they stay changed even when the insert fails.
bool CErwerber::insertRow(unsigned int idAdr, double anteil)
{
    Anteil = anteil;
    IDAdr = idAdr;
    return Insert() != 0;
}

bool CErwerber::InsertErwerber(unsigned int idAdr, double anteil)
{
    // Written as a negation so that a NaN is refused as well.
    if (!(anteil > 0))
        return false;
    // Shares are kept in cents; the sum check works on the stored values.
    const long long neuCents = std::min(10000LL, std::llround(std::min(anteil, 100.0) * 100));
    if (neuCents <= 0)
        return false;
    const std::string tabelle = GetFullTableName();

    // This branch runs before the limit is checked, so a full list can still be replaced.
    if (neuCents == 10000)
    {
        CTransaktion transaktion(GetDatabase());
        bool ok = Execute(Format("DELETE FROM %s WHERE IDOwner=%u", tabelle.c_str(), IDOwner)) != 0;
        if (ok && idAdr)
            ok = insertRow(idAdr, 100);
        // The commit stands before the test of idAdr: with address 0 the deletion is kept, yet the
        // result is false because no buyer was added.
        return ok && transaktion.Commit() && idAdr;
    }
    // Without an address the other buyers would only lose share and nobody would gain it.
    if (!idAdr)
        return false;

    std::vector<Anteilszeile> andere;
    {
        CTabelle scratch;
        scratch.SetDatabase(GetDatabase());
        MYSQL_RES* res = scratch.Query(
            Format("SELECT ID, Anteil FROM %s WHERE IDOwner=%u ORDER BY ID", tabelle.c_str(), IDOwner)
                .c_str());
        while (MYSQL_ROW row = scratch.FetchRow(res))
            andere.push_back({unsigned(scratch.GetIntField(row, "ID")),
                              std::llround(scratch.GetDoubleField(row, "Anteil") * 100)});
        scratch.FreeResult(res);
        // A failed query also yields no rows. Without this test it would pass for an empty list,
        // and the new buyer would get 100 percent beside the existing ones.
        if (!scratch.GetStatus())
            return false;
    }
    if (andere.size() >= size_t(kMaxErwerber))
    {
        AfxMessageBox(Format("Es können höchstens %d Erwerber erfasst werden.", kMaxErwerber).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (andere.empty())
        return insertRow(idAdr, 100);

    const std::vector<long long> neu = verteilen(andere, 10000 - neuCents);
    // The rescaled shares and the new row belong together: if only some were stored, the sum would
    // no longer be 100. The first failure ends the loop and skips the commit.
    CTransaktion transaktion(GetDatabase());
    bool ok = true;
    for (size_t i = 0; ok && i < andere.size(); ++i)
        if (neu[i] != andere[i].cents)
            ok = Execute(Format("UPDATE %s SET Anteil=", tabelle.c_str()) +
                         rowquery::sqlNumber(neu[i] / 100.0, 2) + Format(" WHERE ID=%u", andere[i].id)) != 0;
    if (ok)
        ok = insertRow(idAdr, neuCents / 100.0);
    return ok && transaktion.Commit();
}

unsigned int CErwerber::GetErwerber1(unsigned int owner)
{
    ID = 0;
    rowquery::loadFirst(*this,
                        Format("SELECT * FROM %s WHERE IDOwner=%u ORDER BY ID", GetFullTableName(), owner));
    // Set after loading so that a row created here belongs to the requested owner.
    IDOwner = owner;
    if (!ID)
        QuickInsert(false);
    return ID;
}

unsigned int CErwerber::GetErwerber2(unsigned int owner)
{
    ID = 0;
    // LIMIT 1,1 skips one row and takes the next. If the owner has no row yet, the one created
    // here becomes the first, so GetErwerber1 should be called before this.
    rowquery::loadFirst(
        *this, Format("SELECT * FROM %s WHERE IDOwner=%u ORDER BY ID LIMIT 1,1", GetFullTableName(), owner));
    IDOwner = owner;
    if (!ID)
        QuickInsert(false);
    return ID;
}

std::string CErwerber::GetFamilienstand(int declined, int capitalised) const
{
    static const char* const klein[] = {"verheiratet", "ledig", "geschieden", "verwitwet"};
    static const char* const gross[] = {"Verheiratet", "Ledig", "Geschieden", "Verwitwet"};
    const int stand = Steuerdaten.Familienstand;
    // A value outside 0 to 3 is worded as married.
    const int i = stand >= 0 && stand <= 3 ? stand : 0;
    std::string text = capitalised ? gross[i] : klein[i];
    // Status 1 gives "lediger " when declined and "ledig " otherwise; the trailing blank lets a
    // noun follow directly.
    return text + (declined ? "er " : " ");
}

std::string CErwerber::GetGueterstand() const
{
    if (Steuerdaten.Familienstand != 0)
        return {};
    switch (Steuerdaten.Gueterstand)
    {
    case 0:
        return "gesetzlich";
    case 1:
        return "getrennt";
    default:
        return {};
    }
}

std::string CErwerber::GetAdresse(bool html) const
{
    std::string text;
    // An empty field drops its separator too, so a missing title leaves no double blank and a
    // missing street no empty lines.
    auto teil = [&text, html](const std::string& feld, const char* danach) {
        if (!feld.empty())
            text += (html ? EscapeHtml(feld) : feld) + danach;
    };
    teil(Person.Anrede, "<BR>");
    teil(Person.Titel, " ");
    teil(Person.Vorname, " ");
    teil(Person.Name, "<BR>");
    teil(Adresse.Strasse, "<BR><BR>");
    teil(Adresse.Plz, " ");
    teil(Adresse.Ort, "<BR>");
    return text;
}

std::string CErwerber::GetAnsprache() const
{
    return Person.GetAnsprache();
}

std::string CErwerber::ListeSql(CTabelle& adresse, CTabelle& person)
{
    // The inner IFNULL takes the address's chosen contact only if that person still carries this
    // address, else the person with the lowest ID. CONCAT_WS skips NULL parts, and the left joins
    // keep buyers whose address or person is missing.
    return Format("SELECT E.*, IF(LENGTH(A.FirmenName), IF(P.ID, CONCAT(A.FirmenName, ' (', "
                  "TRIM(CONCAT_WS(' ', P.Titel, P.Vorname, P.Name)), ')'), A.FirmenName), "
                  "TRIM(CONCAT_WS(' ', P.Titel, P.Vorname, P.Name))) AS Name FROM %s E LEFT JOIN %s A ON "
                  "E.IDAdr=A.ID LEFT JOIN %s P ON P.ID=IFNULL((SELECT C.ID FROM %s C WHERE C.ID=A.IDPerson AND "
                  "C.IDAdr=A.ID), (SELECT MIN(F.ID) FROM %s F WHERE F.IDAdr=A.ID)) WHERE E.IDOwner=%u GROUP BY "
                  "A.ID ORDER BY E.Anteil",
                  GetFullTableName(), adresse.GetFullTableName(), person.GetFullTableName(), person.GetFullTableName(),
                  person.GetFullTableName(), IDOwner);
}

std::string CErwerber::ReservierungListeSql(CTabelle& adresse, CTabelle& person)
{
    // The join matches each person of the address, and GROUP BY reduces them to one line. LTRIM
    // removes the blank that an empty title leaves in front.
    return Format("SELECT E.*, LTRIM(IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Titel, ' ', P.Vorname, "
                  "' ', P.Name))) AS Name FROM %s E LEFT JOIN %s A ON E.IDAdr=A.ID LEFT JOIN %s P ON "
                  "A.ID=P.IDAdr WHERE E.IDOwner=%u GROUP BY A.ID ORDER BY E.Anteil",
                  GetFullTableName(), adresse.GetFullTableName(), person.GetFullTableName(), IDOwner);
}
