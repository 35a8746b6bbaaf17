/*
 * Maps one rent row to a record and runs the queries that look up, add, rescale and clean up a
 * property's rent years. The constructor ties each column to a member, and the row reads and
 * inserts work through that list. Methods that load a row overwrite this object, so AddJahr looks
 * up the latest year in a second record while ChangeMieteByQm deliberately seeks with this one.
 */
#include "immoass/property/MietJahr.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/OrphanRows.h"
#include "immoass/property/RowQueries.h"

#include <algorithm>
#include <utility>
#include <vector>

CMietJahr::CMietJahr()
{
    m_strTable = "mieten";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("Objekt", &Objekt, 'm', 12, 2, 0);
    m_Felder.Add("ProGarage", &ProGarage, 'm', 12, 2, 0);
    m_Felder.Add("ProStellplatz", &ProStellplatz, 'm', 12, 2, 0);
    m_Felder.Add("IndexProzent", &IndexProzent, 'm', 12, 2, 0);
    m_Felder.Add("Jahr", &Jahr, 'i', 4, 0, 1);
    m_Felder.Add("Objekt_Selbstgenutzt", &Objekt_Selbstgenutzt, 'm', 12, 2, 0);
    m_Felder.Add("ProGarage_Selbstgenutzt", &ProGarage_Selbstgenutzt, 'm', 12, 2, 0);
    m_Felder.Add("ProStellplatz_Selbstgenutzt", &ProStellplatz_Selbstgenutzt, 'm', 12, 2, 0);
    m_Felder.Add("IndexProzent_Selbstgenutzt", &IndexProzent_Selbstgenutzt, 'm', 12, 2, 0);
    m_Felder.Add("MietgarantieJahre", &MietgarantieJahre, 'i', 2, 0, 0);
}

CMietJahr& CMietJahr::operator=(const CMietJahr& other)
{
    // Both assignments share the pointer form, which also accepts null and then leaves the target
    // as it was.
    return operator=(&other);
}

CMietJahr& CMietJahr::operator=(const CMietJahr* other)
{
    if (!other)
        return *this;
    ID = other->ID;
    CopyFields(*other);
    return *this;
}

unsigned int CMietJahr::Vorhanden(unsigned int idImmobilie)
{
    return unsigned(rowquery::firstNumber(
        *this,
        Format("SELECT COUNT(*) AS Anzahl FROM %s WHERE IDImmobilie=%u", GetFullTableName(), idImmobilie),
        "Anzahl"));
}

unsigned int CMietJahr::GetLastJahr(unsigned int idImmobilie)
{
    // Cleared first, so that a property without rent rows returns 0 and not the ID of a row loaded
    // earlier.
    ID = 0;
    rowquery::loadFirst(*this, Format("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY Jahr DESC LIMIT 1",
                                      GetFullTableName(), idImmobilie));
    return ID;
}

unsigned int CMietJahr::AddJahr(unsigned int idImmobilie)
{
    // The current values stay for the first row, so GetLastJahr must not blank them.
    CMietJahr letzte;
    letzte.SetDatabase(GetDatabase());
    if (letzte.GetLastJahr(idImmobilie))
    {
        *this = letzte;
        ++Jahr;
    }
    else
    {
        // Without an earlier row the values already in this record are kept and only the year is
        // set, to the current one.
        CDatum heute;
        heute.Today();
        Jahr = heute.year;
    }
    // Set last, because the branch without an earlier row leaves whatever property key this record
    // held.
    IDImmobilie = idImmobilie;
    return QuickInsert(false);
}

int CMietJahr::GetNextNewJahr(RentedProperty* immobilie)
{
    if (!immobilie)
        return 0;
    const int neu =
        int(rowquery::firstNumber(*this,
                                  Format("SELECT MAX(Jahr) + 1 AS NewJahr FROM %s WHERE IDImmobilie=%u",
                                         GetFullTableName(), immobilie->GetImmobilienID()),
                                  "NewJahr"));
    // A latest row of 2022 with occupancy in 2025 gives 2025; a latest row of 2026 gives 2027.
    return std::max(neu, immobilie->GetBezug().year);
}

void CMietJahr::ChangeMieteByQm(unsigned int idImmobilie, CMoney alteFlaeche, CMoney neueFlaeche)
{
    // The old area is the divisor in the statement below, so tiny values stop here before anything
    // is read.
    if (!(alteFlaeche >= 0.1))
        return;
    // The server works out the new rents as the one statement did; they are written row by
    // row with this object's undo record, so that the dialog that rescaled can take them back.
    CTabelle scratch;
    scratch.SetDatabase(GetDatabase());
    // A rent of 600 on 60 m² becomes 600/60*75 = 750 on 75 m². Only Objekt is scaled; the garage,
    // parking and self-use amounts stay.
    MYSQL_RES* res = scratch.Query((Format("SELECT ID, ROUND(Objekt/") + rowquery::sqlNumber(alteFlaeche.value, 6) +
                                    "*" + rowquery::sqlNumber(neueFlaeche.value, 6) +
                                    Format(", 2) AS Neu FROM %s WHERE IDImmobilie=%u ORDER BY ID",
                                           GetFullTableName(), idImmobilie))
                                       .c_str());
    std::vector<std::pair<unsigned, double>> neu;
    while (MYSQL_ROW row = scratch.FetchRow(res))
        neu.emplace_back(unsigned(scratch.GetIntField(row, "ID")), scratch.GetDoubleField(row, "Neu"));
    scratch.FreeResult(res);
    for (const auto& [id, objekt] : neu)
    {
        // A row deleted since the list was read is skipped. Seek loads into this object, which
        // therefore no longer holds its earlier row afterwards.
        if (!Seek(int(id)) || ID != id)
            continue;
        // The row as read, for UpdateChanged to compare with the new rent.
        CMietJahr gelesen(*this);
        Objekt = objekt;
        UpdateChanged(gelesen);
    }
}

int CMietJahr::DeleteUnuseables()
{
    return DeleteOrphanRows(
        *this, "SELECT M.ID FROM %s M LEFT JOIN %s I ON M.IDImmobilie=I.ID WHERE I.ID IS NULL", "immobilien");
}

std::string CMietJahr::ListeSql(int garagen, int stellplaetze, int idImmobilie)
{
    // With Objekt 800, ProGarage 50, ProStellplatz 30, one garage and two spaces, Garagen is 50,
    // Stellplaetze 60 and Gesamt 910, all monthly and without indexation.
    return Format("SELECT *, Objekt + ProGarage * %d + ProStellplatz * %d AS Gesamt, ProGarage * %d AS Garagen, "
                  "ProStellplatz * %d AS Stellplaetze FROM %s WHERE IDImmobilie=%d ORDER BY Jahr",
                  garagen, stellplaetze, garagen, stellplaetze, GetFullTableName(), idImmobilie);
}
