// Loading the rows that belong to a property into the record's lists and pools.
#include "core/Escape.h"
#include "core/Query.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/Immobilie.h"

void CImmobilie::SetImmoHinweisTexte()
{
    // The list is replaced, so a record prepared twice lists each text once.
    Hinweistexte.clear();
    CTexte texte;
    CImmoHinweisTexte links;
    texte.SetDatabase(GetDatabase());
    links.SetDatabase(GetDatabase());
    const std::string linkTabelle = links.GetFullTableName();
    MYSQL_RES* res = texte.NewQuery(
        "SELECT T.* FROM %s T, %s IHT WHERE T.ID=IHT.IDTexte AND IHT.IDImmobilie=%u ORDER BY T.Titel",
        texte.GetFullTableName(), linkTabelle.c_str(), ID);
    // The list is already empty here, so a failed query leaves no texts rather than those of an
    // earlier load.
    if (!res)
        return;
    while (MYSQL_ROW row = texte.FetchRow(res))
    {
        // One object is refilled for each row, and the list receives its state after every fill.
        texte.GetData(row);
        Hinweistexte.push_back(texte);
    }
    texte.FreeResult(res);
}

// Replaces the rent rows of the record. They are emptied before the query, so rents of a property
// loaded earlier cannot remain if it fails.
void CImmobilie::SetMieteinnahmen()
{
    Mieten.DeleteAll();
    CMietJahr zeile;
    zeile.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        zeile.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY Jahr", zeile.GetFullTableName(), ID);
    if (!res)
        return;
    while (MYSQL_ROW row = zeile.FetchRow(res))
    {
        zeile.GetData(row);
        Mieten.AddMietJahr(zeile);
    }
    zeile.FreeResult(res);
}

void CImmobilie::SetWerbungskosten()
{
    // A null pointer clears the whole pool, so loading again does not append the same rows twice.
    delWerbkost(nullptr);
    CWerbungskosten zeile;
    zeile.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        zeile.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY ID", zeile.GetFullTableName(), ID);
    if (!res)
        return;
    // Rows beyond the pool's hundred slots are dropped: addWerbkost refuses them.
    while (MYSQL_ROW row = zeile.FetchRow(res))
    {
        zeile.GetData(row);
        // addWerbkost takes just year, name and amount, so the two IDs are copied afterwards to
        // tie the entry to its row.
        if (CWerbungskosten* w = addWerbkost(zeile.Jahr, zeile.Bezeichnung.c_str(), zeile.Betrag))
        {
            w->ID = zeile.ID;
            w->IDImmobilie = zeile.IDImmobilie;
        }
    }
    zeile.FreeResult(res);
}

void CImmobilie::SetDarlehen()
{
    CDarlehen zeile;
    zeile.SetDatabase(GetDatabase());
    // Must come before the loop: addDarlehen numbers by the count of loans present, so an emptied
    // list makes the numbers start at 1.
    delDarlehen(nullptr);
    MYSQL_RES* res =
        zeile.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY ID", zeile.GetFullTableName(), ID);
    if (!res)
        return;
    while (MYSQL_ROW row = zeile.FetchRow(res))
    {
        zeile.GetData(row);
        // The new loan gets its number and dates from the property first. They are saved here
        // because the assignment of the row overwrites them, and are put back after it.
        CDarlehen* darlehen = addDarlehen();
        const int nummer = darlehen->Nummer;
        const CDatum beginn = darlehen->GetBeginn();
        const CDatum ende = darlehen->GetEnde();
        *darlehen = &zeile;
        // The number follows the ID order and the dates always come from the property.
        darlehen->Nummer = nummer;
        darlehen->SetBeginn(beginn);
        darlehen->SetEnde(ende);
        darlehen->SetDisagioBeginn(Kauf);
        darlehen->SetDisagioNoLimit(DisagioUeber5SofortAbschreibbar);
        // Comes last, when the row's values and the property's dates are both in the loan.
        darlehen->SetZinssaetze();
    }
    zeile.FreeResult(res);
}

// The main loan is the one with the lowest ID. SetDarlehen loads in the same order, so it is also
// the first entry of Darlehensliste after loading.
unsigned int CImmobilie::GetIDHauptdarlehen()
{
    CDarlehen zeile;
    zeile.SetDatabase(GetDatabase());
    CQuery query(zeile);
    zeile.NewQuery("SELECT ID FROM %s WHERE IDImmobilie=%u ORDER BY ID LIMIT 1", zeile.GetFullTableName(),
                   ID);
    query.GetRowData();
    return zeile.ID;
}

CDatum CImmobilie::GetDarlehensbeginn()
{
    // For type 4 the last instalment date takes precedence; without a valid one the choice by
    // ZinsUndTilgung below applies.
    if (BauzeitzinsenArt == 4)
    {
        CDatum mabv = GetLetzteMaBVFaelligkeit();
        if (mabv.IsValid())
            return mabv;
    }
    switch (ZinsUndTilgung)
    {
    case 1:
        return Fertigstellung;
    case 2:
        return Bezug;
    default:
        return Kauf;
    }
}

CDatum CImmobilie::GetLetzteMaBVFaelligkeit()
{
    // The instalment shares must add up to 100 after rounding to a whole number: 99.6 is enough,
    // 99.4 is not, and then no instalment date is used.
    if (Round(GetSummeBzAnteile().value, 0) < 100)
        return CDatum();
    const CDatum* faellig[7] = {&BzFaelligkeit1, &BzFaelligkeit2, &BzFaelligkeit3, &BzFaelligkeit4,
                                &BzFaelligkeit5, &BzFaelligkeit6, &BzFaelligkeit7};
    const CMoney* anteil[7] = {&BzAnteil1, &BzAnteil2, &BzAnteil3, &BzAnteil4,
                               &BzAnteil5, &BzAnteil6, &BzAnteil7};
    // Searches backwards, so the first hit is the last instalment that has both a valid date and a
    // share.
    for (int n = 6; n >= 0; --n)
        if (faellig[n]->IsValid() && anteil[n]->value != 0)
        {
            CDatum d = *faellig[n];
            // Moves the date to an edge of its month: 15 March becomes 1 March, 16 March becomes
            // 31 March.
            if (d.day < 16)
                d.day = 1;
            else
                d.SetLastDayOfMonth();
            return d;
        }
    return CDatum();
}

// Two steps: the first Seek loads the given row, the second follows the IDOrigOrig found in it.
// The record's own content is replaced on the way, so call this on a record whose data is no
// longer needed.
unsigned int CImmobilie::GetOriginal(unsigned int id)
{
    if (!Seek(int(id)))
        return 0;
    if (!Seek(IDOrigOrig))
        return 0;
    return ID;
}

unsigned int CImmobilie::ErsteZeileLaden(const std::string& sql)
{
    // Reset first, so that a failed query or an empty result returns 0 and not the ID of the row
    // held before. The other fields are not cleared.
    ID = 0;
    MYSQL_RES* res = Query(sql.c_str());
    if (!res)
        return ID;
    // Reads one row even if several match; the queries passed in set no order, so they should
    // match at most one.
    if (MYSQL_ROW row = FetchRow(res))
        GetData(row);
    FreeResult(res);
    return ID;
}

unsigned int CImmobilie::GetByIDKVCAngebot(unsigned int id)
{
    return ErsteZeileLaden(Format("SELECT * FROM %s WHERE IDKVCAngebot=%u", GetFullTableName(), id));
}

unsigned int CImmobilie::GetByIDOriginal(unsigned int id)
{
    return ErsteZeileLaden(
        Format("SELECT * FROM %s WHERE IDOriginal=%u AND IDKVCAngebot=0", GetFullTableName(), id));
}
