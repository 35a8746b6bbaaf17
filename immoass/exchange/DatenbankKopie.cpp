#include "immoass/exchange/DatenbankKopie.h"
#include "core/InsertFailure.h"
#include "core/Query.h"

#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/Transaktion.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Werbungskosten.h"
#include "family/kvdata/windows/User.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace kvkopie
{
const char* const kKennwortSchluessel = "IMMOASS Kennwort Objekte Exportieren";

bool Verbunden(const CDatenbank* zweite)
{
    return zweite && zweite->GetMySQL();
}

namespace
{
// The dependent tables of a property that travel with it, by their parent column.
template <typename T> void aufZweite(T& t, CDatenbank* db)
{
    if (db)
        t.SetDatabase(db);
}

// Every row of `sql` on the source table, kept as copies of the record object.
template <typename T> std::vector<std::unique_ptr<T>> zeilen(T& quelle, const std::string& sql)
{
    std::vector<std::unique_ptr<T>> out;
    CQuery q(quelle);
    quelle.Query(sql.c_str());
    while (q.GetRowData())
    {
        auto kopie = std::make_unique<T>();
        kopie->CopyFields(quelle);
        kopie->ID = quelle.ID;
        out.push_back(std::move(kopie));
    }
    return out;
}

// Copies the rents, costs and loans with their stages of the property `von` (read through
// tables on `quelleDb`) to the property `nach` (written through tables on `zielDb`); null is
// the main database. False at the first failed insert.
bool abhaengigeKopieren(CDatenbank* quelleDb, CDatenbank* zielDb, unsigned von, unsigned nach, KopieFortschritt& f)
{
    auto liste = [&](auto muster, const char* spalte, unsigned id) {
        aufZweite(muster, quelleDb);
        return zeilen(muster, Format("SELECT * FROM %s WHERE %s=%u ORDER BY ID", muster.GetFullTableName(), spalte, id));
    };
    auto einfuegen = [&](auto& zeile, const char* spalte, unsigned parent) {
        using T = std::decay_t<decltype(zeile)>;
        T ziel;
        aufZweite(ziel, zielDb);
        ziel.CopyFields(zeile);
        if (const CFeld* feld = ziel.GetFeld(spalte))
            *static_cast<unsigned*>(feld->member) = parent;
        return ziel.QuickInsert(false);
    };
    auto zeilenKopieren = [&](auto rows, const char* spalte) {
        f.untenBereich(int(rows.size()));
        int n = 0;
        for (auto& row : rows)
        {
            f.untenPos(++n);
            if (!einfuegen(*row, spalte, nach))
                return false;
        }
        return true;
    };
    if (!zeilenKopieren(liste(CMietJahr(), "IDImmobilie", von), "IDImmobilie") ||
        !zeilenKopieren(liste(CWerbungskosten(), "IDImmobilie", von), "IDImmobilie"))
        return false;
    auto darlehen = liste(CDarlehen(), "IDImmobilie", von);
    f.untenBereich(int(darlehen.size()));
    int n = 0;
    for (auto& d : darlehen)
    {
        f.untenPos(++n);
        const unsigned neu = einfuegen(*d, "IDImmobilie", nach);
        if (!neu)
            return false;
        for (auto& z : liste(CZinssatz(), "IDDarlehen", d->ID))
            if (!einfuegen(*z, "IDDarlehen", neu))
                return false;
        for (auto& t : liste(CTilgungssatz(), "IDDarlehen", d->ID))
            if (!einfuegen(*t, "IDDarlehen", neu))
                return false;
    }
    return true;
}

// Deletes a local property with its rents, costs and loans (its incidental costs and deposits
// stay, as the copy brings none of them).
bool lokaleLoeschen(unsigned id)
{
    bool ok = true;
    CMietJahr miete;
    CWerbungskosten werbungskosten;
    CDarlehen darlehen;
    CZinssatz zins;
    CTilgungssatz tilgung;
    ok &= miete.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", miete.GetFullTableName(), id)) != 0;
    ok &= werbungskosten.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", werbungskosten.GetFullTableName(),
                                        id)) != 0;
    std::vector<unsigned> darlehenIDs;
    {
        CQuery q(darlehen);
        darlehen.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u", darlehen.GetFullTableName(), id);
        while (q.GetRowData())
            darlehenIDs.push_back(darlehen.ID);
    }
    for (unsigned d : darlehenIDs)
    {
        ok &= zins.Execute(Format("DELETE FROM %s WHERE IDDarlehen=%u", zins.GetFullTableName(), d)) != 0;
        ok &= tilgung.Execute(Format("DELETE FROM %s WHERE IDDarlehen=%u", tilgung.GetFullTableName(), d)) != 0;
    }
    ok &= darlehen.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", darlehen.GetFullTableName(), id)) != 0;
    CImmobilie immobilie;
    ok &= immobilie.Execute(Format("DELETE FROM %s WHERE ID=%u", immobilie.GetFullTableName(), id)) != 0;
    return ok;
}

// The local properties with that name and unit (the texts escaped, never read as SQL).
std::vector<unsigned> gleichnamige(const std::string& bezeichnung, const std::string& einheit)
{
    CImmobilie lokal;
    std::vector<unsigned> ids;
    CQuery q(lokal);
    lokal.Query(Format("SELECT * FROM %s WHERE Bezeichnung='%s' AND Einheit='%s'", lokal.GetFullTableName(),
                       Escape(bezeichnung).c_str(), Escape(einheit).c_str())
                    .c_str());
    while (q.GetRowData())
        ids.push_back(lokal.ID);
    return ids;
}

// A plain table object with the local table's name and columns (bound to the local object's
// members) on the given database.
std::unique_ptr<CTabelle> spiegel(CTabelle& lokal, CDatenbank* db, const std::string& name)
{
    auto t = std::make_unique<CTabelle>();
    t->m_strTable = name;
    t->m_Felder = lokal.m_Felder;
    t->m_Indexe = lokal.m_Indexe;
    if (db)
        t->SetDatabase(db);
    else
        t->SetDatabase(lokal.GetDatabase());
    return t;
}

bool tabelleVorhanden(CDatenbank& db, const std::string& name)
{
    MYSQL* c = db.GetMySQL();
    if (!c)
        return false;
    const std::string sql = "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                            EscapeFor(c, db.m_strName.data(), db.m_strName.size()) + "' AND TABLE_NAME='" +
                            EscapeFor(c, name.data(), name.size()) + "'";
    MYSQL_RES* res = db.Query(sql.c_str());
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    const bool ja = row && row[0] && std::string(row[0]) != "0";
    if (res)
        mysql_free_result(res);
    return ja;
}

std::string grossgeschrieben(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}
} // namespace

CString ZielDatenbank(const CString& eingabe, const CString& hauptDatenbank, CString* fehler)
{
    CString gross = eingabe;
    gross.MakeUpper();
    CString name = CheckedDatenstammDatabaseName(gross, fehler);
    if (name.IsEmpty())
        return name;
    const std::string n = grossgeschrieben(name.str());
    for (const std::string& verboten : {grossgeschrieben(hauptDatenbank.str()), std::string("PLZ"), std::string("MYSQL"),
                                         std::string("INFORMATION_SCHEMA"), std::string("PERFORMANCE_SCHEMA"),
                                         std::string("SYS")})
        if (n == verboten)
        {
            if (fehler)
                *fehler = "Diese Datenbank kann nicht als Ziel oder Quelle verwendet werden.";
            return CString();
        }
    return name;
}

bool KennwortPruefen(CDatenbank& zweite, const std::string& kennwort)
{
    CGlobal global(0);
    global.SetDatabase(&zweite);
    global.Exists(1);
    const std::string gespeichert = global.GetText(kKennwortSchluessel);
    if (!gespeichert.empty())
    {
        if (!kvpassword::Verify(gespeichert, kennwort))
            return false;
        if (!kvpassword::NeedsRehash(gespeichert))
            return true;
    }
    global.Set(kKennwortSchluessel, kvpassword::Hash(kennwort));
    return true;
}

bool ObjekteExportieren(CDatenbank& zweite, const std::vector<unsigned>& ids, KopieFortschritt& f,
                        std::vector<std::string>& fehler)
{
    // What could not be copied is listed to the user at the end.
    CInsertFailureToldByCaller toldHere;
    {
        CImmobilie i;
        CMietJahr m;
        CWerbungskosten w;
        CDarlehen d;
        CZinssatz z;
        CTilgungssatz t;
        for (CTabelle* tab : std::initializer_list<CTabelle*>{&i, &m, &w, &d, &z, &t})
        {
            tab->SetDatabase(&zweite);
            // A table that could not be dropped is caught by Exists below, which then fails.
            tab->Execute(Format("DROP TABLE IF EXISTS %s", tab->GetFullTableName()));
            if (!tab->Exists(1))
            {
                fehler.push_back(tab->GetTableName());
                return false;
            }
        }
    }
    f.obenBereich(int(ids.size()));
    int n = 0;
    for (unsigned id : ids)
    {
        f.obenPos(++n);
        CImmobilie lokal;
        if (!lokal.Seek(int(id)))
            continue;
        CTransaktion transaktion(&zweite);
        CImmobilie aus;
        aus.SetDatabase(&zweite);
        aus.CopyFields(lokal);
        aus.ID = 0;
        const unsigned neu = aus.QuickInsert(false);
        if (!neu || !abhaengigeKopieren(nullptr, &zweite, id, neu, f) || !transaktion.Commit())
            fehler.push_back(lokal.Bezeichnung + ", " + lokal.Einheit);
    }
    return fehler.empty();
}

int ObjekteImportieren(CDatenbank& zweite, int idCompany, KopieFortschritt& f, std::vector<std::string>& fehler,
                       const std::function<bool(int)>& ersetzen)
{
    // What could not be copied is listed to the user at the end.
    CInsertFailureToldByCaller toldHere;
    CImmobilie quelle;
    quelle.SetDatabase(&zweite);
    const std::string sql = idCompany >= 0 ? Format("SELECT * FROM %s WHERE IDCompany=%d ORDER BY ID",
                                                    quelle.GetFullTableName(), idCompany)
                                           : Format("SELECT * FROM %s ORDER BY ID", quelle.GetFullTableName());
    auto quellen = zeilen(quelle, sql);

    int zuErsetzen = 0;
    for (auto& q : quellen)
        zuErsetzen += int(gleichnamige(q->Bezeichnung, q->Einheit).size());
    if (zuErsetzen > 0 && !ersetzen(zuErsetzen))
        return -1;

    f.obenBereich(int(quellen.size()));
    int n = 0, kopiert = 0;
    for (auto& q : quellen)
    {
        f.obenPos(++n);
        CTransaktion transaktion(GetDefaultDatabase());
        bool ok = true;
        for (unsigned alt : gleichnamige(q->Bezeichnung, q->Einheit))
            ok &= lokaleLoeschen(alt);
        CImmobilie neu;
        neu.CopyFields(*q);
        neu.ID = 0;
        const unsigned id = ok ? neu.QuickInsert(false) : 0;
        if (!id || !abhaengigeKopieren(&zweite, nullptr, q->ID, id, f) || !transaktion.Commit())
            fehler.push_back(q->Bezeichnung + ", " + q->Einheit);
        else
            ++kopiert;
    }
    return kopiert;
}

bool TabelleExportieren(CDatenbank& zweite, CTabelle& lokal, KopieFortschritt& f)
{
    // The caller names the table that could not be copied.
    CInsertFailureToldByCaller toldHere;
    auto ziel = spiegel(lokal, &zweite, lokal.GetTableName());
    // A table that could not be dropped is caught by Exists below, which then fails.
    ziel->Execute(Format("DROP TABLE IF EXISTS %s", ziel->GetFullTableName()));
    if (!ziel->Exists(1))
        return false;
    CQuery q(lokal);
    lokal.Query(Format("SELECT * FROM %s", lokal.GetFullTableName()).c_str());
    const int anzahl = int(q.RowCount());
    f.obenBereich(anzahl);
    CTransaktion transaktion(&zweite);
    int n = 0;
    while (q.GetRowData())
    {
        f.obenPos(++n);
        if (!ziel->QuickInsert(true))
            return false;
    }
    return transaktion.Commit();
}

TabellenImport TabelleImportieren(CDatenbank& zweite, CTabelle& lokal, bool mitDelete, KopieFortschritt& f)
{
    // The caller names the table that could not be copied.
    CInsertFailureToldByCaller toldHere;
    const std::string name = lokal.GetTableName();
    if (!tabelleVorhanden(zweite, name))
        return TabellenImport::Uebersprungen;
    auto quelle = spiegel(lokal, &zweite, name);
    CQuery q(*quelle);
    // The whole source is read before the local table is touched.
    if (!quelle->Query(Format("SELECT * FROM %s", quelle->GetFullTableName()).c_str()))
        return TabellenImport::Uebersprungen;
    const int anzahl = int(q.RowCount());
    f.obenBereich(anzahl);
    CDatenbank* haupt = lokal.GetDatabase();
    if (!haupt)
        return TabellenImport::Fehlgeschlagen;

    if (mitDelete)
    {
        auto ziel = spiegel(lokal, haupt, name);
        ziel->Exists(1);
        CTransaktion transaktion(haupt);
        // A failure fails the transaction, and with it its Commit.
        ziel->Execute(Format("DELETE FROM %s", ziel->GetFullTableName()));
        int n = 0;
        bool ok = true;
        while (ok && q.GetRowData())
        {
            f.obenPos(++n);
            ok = ziel->QuickInsert(true) != 0;
        }
        return ok && transaktion.Commit() ? TabellenImport::Uebernommen : TabellenImport::Fehlgeschlagen;
    }

    // Built aside under a scratch name, then swapped in at once.
    const std::string neuName = name.substr(0, 50) + "_kvimport";
    const std::string altName = name.substr(0, 50) + "_kvalt";
    auto neu = spiegel(lokal, haupt, neuName);
    auto alt = spiegel(lokal, haupt, altName);
    // Left-overs of an earlier run; one that could not be dropped makes a step below fail.
    neu->Execute(Format("DROP TABLE IF EXISTS %s", neu->GetFullTableName()));
    alt->Execute(Format("DROP TABLE IF EXISTS %s", alt->GetFullTableName()));
    bool ok = neu->Exists(1) != 0;
    if (ok)
    {
        CTransaktion transaktion(haupt);
        int n = 0;
        while (ok && q.GetRowData())
        {
            f.obenPos(++n);
            ok = neu->QuickInsert(true) != 0;
        }
        ok = transaktion.Commit() && ok;
    }
    if (ok)
    {
        auto ziel = spiegel(lokal, haupt, name);
        const std::string zielName = ziel->GetFullTableName();
        const std::string neuVoll = neu->GetFullTableName();
        const std::string altVoll = alt->GetFullTableName();
        if (tabelleVorhanden(*haupt, name))
            ok = ziel->Execute("RENAME TABLE " + zielName + " TO " + altVoll + ", " + neuVoll + " TO " + zielName) != 0;
        else
            ok = ziel->Execute("RENAME TABLE " + neuVoll + " TO " + zielName) != 0;
        // The old copy left behind is dropped by the next run, as is a failed new one.
        if (ok)
            alt->Execute(Format("DROP TABLE IF EXISTS %s", altVoll.c_str()));
    }
    if (!ok)
        neu->Execute(Format("DROP TABLE IF EXISTS %s", neu->GetFullTableName()));
    return ok ? TabellenImport::Uebernommen : TabellenImport::Fehlgeschlagen;
}
} // namespace kvkopie
