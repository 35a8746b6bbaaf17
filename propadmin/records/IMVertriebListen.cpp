// The lists of the sales partners: the partners, the units with and without a partner's
// commission, and the partners of a unit.
#include "core/Escape.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"

#include <initializer_list>

namespace
{
// A marker for orderBy, not a column: it stands for three sort keys.
constexpr const char* kENummerSort = "ENUMMER";

// In SQL a direction applies only to the key it follows, so "DESC" is repeated:
// "DATE_FORMAT(E.PADatum, '%y') DESC, E.EKN1 DESC, E.EKN2 DESC". An empty direction adds no blank
// and leaves the ascending default.
std::string orderBy(const std::string& sort, const std::string& direction)
{
    // Each key of the E-number order turns round, not only the last.
    if (sort == kENummerSort)
    {
        std::string order;
        for (const char* key : {"DATE_FORMAT(E.PADatum, '%y')", "E.EKN1", "E.EKN2"})
            order +=
                (order.empty() ? "" : ", ") + std::string(key) + (direction.empty() ? "" : " ") + direction;
        return order;
    }
    return sort + (direction.empty() ? "" : " ") + direction;
}
} // namespace

// The left join keeps a partner whose address is missing; its Suchbegriff is NULL, which MySQL
// sorts first.
std::string CIMVertrieb::ListeSql()
{
    CAdresse adresse;
    adresse.SetDatabase(GetDatabase());
    return Format("SELECT V.*, A.Suchbegriff FROM %s V LEFT JOIN %s A on V.IDAdr=A.ID ORDER BY A.Suchbegriff",
                  GetFullTableName(), adresse.GetFullTableName());
}

std::string CIMVertrieb::AdressenSql()
{
    CAdresse adresse;
    adresse.SetDatabase(GetDatabase());
    return Format("SELECT A.* FROM %s V LEFT JOIN %s A on V.IDAdr=A.ID WHERE V.ID ORDER BY A.Suchbegriff",
                  GetFullTableName(), adresse.GetFullTableName());
}

// The number is put together in SQL: EKN1 12, initials AB, EKN2 3 and a purchase in 2019 give
// "E12AB3/19"; without a purchase date it is empty. CONCAT turns NULL as soon as one part is NULL,
// hence the IFNULL around the initials.
std::string CIMVertriebskond::EinheitenSql(int idVertrieb, bool mitProvision, const std::string& sort,
                                           const std::string& direction)
{
    // A unit whose building has no owner initials still gets its number, as on the unit itself.
    const std::string felder =
        "SELECT E.*, IF(E.PADatum=0, '', CONCAT('E', E.EKN1, IFNULL(EGT.Initialien, ''), E.EKN2, '/', "
        "DATE_FORMAT(E.PADatum, '%y'))) AS ENummer, O.Objekt, O.Ort, P.Projekt";
    CIMEinheit einheit;
    CIMObjekt objekt;
    CIMProjekt projekt;
    CIMEigentuemer eigentuemer;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&einheit, &objekt, &projekt, &eigentuemer})
        t->SetDatabase(GetDatabase());
    const std::string einheiten = einheit.GetFullTableName(), konditionen = GetFullTableName(),
                      objekte = objekt.GetFullTableName(), projekte = projekt.GetFullTableName(),
                      eigentuemerTabelle = eigentuemer.GetFullTableName();
    // The partner belongs in the join condition, not in WHERE. A unit with a commission for
    // partner 2 only, asked for partner 5, then joins no row, has VK.ID NULL and is listed. The
    // field list and the sort order are appended outside Format because their '%y' would be read
    // as a format specifier.
    if (!mitProvision)
        return felder +
               Format(" FROM %s E LEFT JOIN %s VK on VK.IDIMEinheit=E.ID AND VK.IDIMVertrieb=%d LEFT JOIN %s "
                      "O on E.IDIMObjekt=O.ID LEFT JOIN %s P on O.IDIMProjekt=P.ID LEFT JOIN %s EGT ON "
                      "O.IDAEigentum=EGT.IDAEigentum WHERE VK.ID IS NULL ORDER BY ",
                      einheiten.c_str(), konditionen.c_str(), idVertrieb, objekte.c_str(), projekte.c_str(),
                      eigentuemerTabelle.c_str()) +
               orderBy(sort, direction);
    // Here the WHERE on VK drops units without a commission row of this partner. The partner's ID
    // is the last argument, after the table names, unlike in the statement above.
    return felder +
           Format(", VK.ProvPrz FROM %s E LEFT JOIN %s VK on VK.IDIMEinheit=E.ID LEFT JOIN %s O on "
                  "E.IDIMObjekt=O.ID LEFT JOIN %s P on O.IDIMProjekt=P.ID LEFT JOIN %s EGT ON "
                  "O.IDAEigentum=EGT.IDAEigentum WHERE VK.IDIMVertrieb=%d ORDER BY ",
                  einheiten.c_str(), konditionen.c_str(), objekte.c_str(), projekte.c_str(),
                  eigentuemerTabelle.c_str(), idVertrieb) +
           orderBy(sort, direction);
}

// Starts from the commissions, so a partner appears once for each commission row on the unit.
std::string CIMVertriebskond::VertriebeNachEinheit(int idEinheit)
{
    CIMVertrieb vertrieb;
    vertrieb.SetDatabase(GetDatabase());
    CAdresse adresse;
    adresse.SetDatabase(GetDatabase());
    // The partner's general rate (V.*), not the unit's own one.
    return Format("SELECT V.*, A.Suchbegriff FROM %s K LEFT JOIN %s V on V.ID=K.IDIMVertrieb LEFT JOIN %s A "
                  "on V.IDAdr=A.ID WHERE K.IDIMEinheit=%d ORDER BY A.Suchbegriff",
                  GetFullTableName(), vertrieb.GetFullTableName(), adresse.GetFullTableName(), idEinheit);
}

// Both IDs are in the condition, so other partners' commissions on the same unit stay. An empty
// list deletes nothing.
void CIMVertriebskond::Entfernen(int idVertrieb, const std::vector<unsigned>& einheiten)
{
    for (unsigned id : einheiten)
        QuickDelete(Format("IDIMEinheit=%u AND IDIMVertrieb=%d", id, idVertrieb).c_str());
}

// Uses Delete rather than the QuickDelete of Entfernen, since these rows are to be restorable
// through undo.
void CIMVertriebskond::DeleteOfVertrieb(unsigned idVertrieb)
{
    Delete(Format("IDIMVertrieb=%u", idVertrieb).c_str());
}
