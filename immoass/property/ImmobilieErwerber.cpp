// Buyers of the property: loading them with their tax data, and their wording.
#include "core/Escape.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/Immobilie.h"

namespace
{
// The person's tax data with the incomes in ascending years.
void ladeSteuerdaten(CSteuerdaten& steuerdaten, unsigned idAdr, CDatenbank* db)
{
    // The row is read into a local object that has its own database set, and then assigned to the
    // buyer's tax data; the incomes are added after that, one by one.
    CSteuerdaten zeile;
    zeile.SetDatabase(db);
    zeile.Get(idAdr);
    steuerdaten = &zeile;
    CEinkommen einkommen;
    einkommen.SetDatabase(db);
    MYSQL_RES* res = einkommen.NewQuery("SELECT * FROM %s WHERE IDAdr=%u ORDER BY Jahr",
                                        einkommen.GetFullTableName(), idAdr);
    // If the income query fails, the buyer keeps the tax data without these incomes.
    if (!res)
        return;
    while (MYSQL_ROW row = einkommen.FetchRow(res))
    {
        einkommen.GetData(row);
        steuerdaten.AddEinkommen(einkommen);
    }
    einkommen.FreeResult(res);
}
} // namespace

// Rebuilds the buyer pool from the owner's rows. The old buyers are dealt with before the query,
// so this has happened even when the query fails.
void CImmobilie::SetErwerber(unsigned int idOwner)
{
    CErwerber zeile(idOwner);
    CImmoErwerberText ekText;
    zeile.SetDatabase(GetDatabase());
    ekText.SetDatabase(GetDatabase());
    delErwerber(nullptr);
    MYSQL_RES* res = zeile.NewQuery("SELECT * FROM %s WHERE IDOwner=%u", zeile.GetFullTableName(), idOwner);
    if (!res)
        return;
    bool erste = true;
    while (MYSQL_ROW row = zeile.FetchRow(res))
    {
        // More buyer rows than slots: the rest are left out, as a full pool refuses them.
        CErwerber* erwerber = addErwerber(idOwner);
        if (!erwerber)
            break;
        zeile.GetData(row);
        // Only the first row returned supplies the equity text, looked up by property and that
        // buyer's address ID.
        if (erste)
        {
            ekText.GetByIDs(ID, zeile.IDAdr);
            EkZusatztext = ekText.EkZusatztext;
            erste = false;
        }
        // The address is sought before the row goes into the slot, because person, salutation and
        // names are then read from the slot's own address.
        zeile.Adresse.SetDatabase(GetDatabase());
        zeile.Adresse.Seek(int(zeile.IDAdr));
        *erwerber = &zeile;
        erwerber->SetDatabase(GetDatabase());
        erwerber->Person = erwerber->Adresse.GetPerson();
        erwerber->Anrede = erwerber->Adresse.GetAnrede();
        // The title comes from Person, which must therefore be filled first.
        erwerber->Titel = Trim(erwerber->Person.Titel);
        erwerber->Vorname = erwerber->Adresse.GetVorname(0);
        erwerber->Name = erwerber->Adresse.GetNachname(0);
        ladeSteuerdaten(erwerber->Steuerdaten, zeile.IDAdr, GetDatabase());
    }
    // Leaving the loop at a full pool also ends here, so the result is released either way.
    zeile.FreeResult(res);
}

namespace
{
// The buyers of every occupied slot; a freed slot ahead of others hides none of them.
std::string erwerberListe(const CObjektPool<CErwerber, CImmobilie::kPoolGroesse>& pool, int mode, bool html)
{
    std::string text;
    bool erster = true;
    for (size_t i = 0; i < pool.size(); ++i)
    {
        CErwerber* e = pool[i];
        if (!e)
            continue;
        if (mode == 0)
        {
            const std::string name = e->Person.GetAnredeName(0);
            text += html ? EscapeHtml(name) : name;
            // The share is named only if it differs from 100 after rounding to one decimal: 99.96
            // is left out, 99.9 is printed.
            if (Round(e->Anteil.value, 1) != 100)
            {
                CMoney anteil = e->Anteil;
                text += std::string(", Anteil ") + anteil.Str(2) + " &#x25;<BR>";
            }
        }
        else if (mode == 1)
        {
            // The break goes between addresses; empty slots do not clear the flag, so none appears
            // ahead of the first.
            if (!erster)
                text += "<BR>";
            text += e->GetAdresse(html);
        }
        erster = false;
    }
    return text;
}
} // namespace

std::string CImmobilie::listErwerber(int mode) const
{
    return erwerberListe(ErwerberPool, mode, false);
}

// Escapes the names for direct use in a page, so callers must not escape the result again.
std::string CImmobilie::listErwerberHtml(int mode) const
{
    return erwerberListe(ErwerberPool, mode, true);
}
