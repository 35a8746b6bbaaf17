#include "fibu/DebitorenBuchen.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Money.h"
#include "core/Transaktion.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Konto.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
struct Tabellen
{
    CRechnungsposition position;
    CRechnungY rechnung;
    CAdresse adresse;
    CKonto konto;
    std::string p, r, a, k;
    long von = 0, bis = 0;
    Tabellen()
    {
        p = position.GetFullTableName();
        r = rechnung.GetFullTableName();
        a = adresse.GetFullTableName();
        k = konto.GetFullTableName();
        von = konto.GetWirtschaftsjahrVon().Long();
        bis = konto.GetWirtschaftsjahrBis().Long();
    }
    bool vollstaendig() const { return !p.empty() && !r.empty() && !a.empty() && !k.empty(); }
};

// The positions of invoices of the fiscal year that are (not) posted, with what a posting needs.
struct Posten
{
    unsigned id = 0;
    unsigned idBuchungszeile = 0;
    std::string bezeichnung, erloeskonto, konto, rechnungsnummer;
    CDatum datum;
    double netto = 0;
};

std::vector<Posten> posten(Tabellen& t, bool gebucht)
{
    std::vector<Posten> result;
    MYSQL_RES* res =
        t.position.NewQuery("SELECT P.ID, P.IDBuchungszeile, P.Bezeichnung, P.Erloeskonto, K.Konto, "
                            "R.Rechnungsnummer, R.Datum AS "
                            "Rechnungsdatum, P.Menge * P.Einzelpreis * IF(R.Gutschrift, -1, 1) AS Netto FROM "
                            "%s P LEFT JOIN %s R ON "
                            "P.IDRechnung=R.ID LEFT JOIN %s K ON R.IDAdr=K.IDAdr WHERE P.IDBuchungszeile%s0 "
                            "AND R.ID AND R.Datum>=%ld "
                            "AND R.Datum<=%ld GROUP BY P.ID ORDER BY P.ID",
                            t.p.c_str(), t.r.c_str(), t.k.c_str(), gebucht ? "!=" : "=", t.von, t.bis);
    while (MYSQL_ROW row = t.position.FetchRow(res))
    {
        Posten x;
        x.id = unsigned(t.position.GetIntField(row, "ID"));
        x.idBuchungszeile = unsigned(t.position.GetIntField(row, "IDBuchungszeile"));
        x.bezeichnung = t.position.GetField(row, "Bezeichnung");
        x.erloeskonto = t.position.GetField(row, "Erloeskonto");
        x.konto = t.position.GetField(row, "Konto");
        x.rechnungsnummer = t.position.GetField(row, "Rechnungsnummer");
        x.datum = t.position.GetDatumField(row, "Rechnungsdatum");
        x.netto = t.position.GetDoubleField(row, "Netto");
        result.push_back(std::move(x));
    }
    t.position.FreeResult(res);
    return result;
}

// The booking line the position is linked to, read with a lock on the position that holds to
// the end of the caller's transaction; -1 when it cannot be read.
long verknuepfteZeile(Tabellen& t, unsigned position)
{
    MYSQL_RES* res =
        t.position.NewQuery("SELECT IDBuchungszeile FROM %s WHERE ID=%u FOR UPDATE", t.p.c_str(), position);
    MYSQL_ROW row = t.position.FetchRow(res);
    const long id = row ? long(t.position.GetIntField(row, "IDBuchungszeile")) : -1;
    t.position.FreeResult(res);
    return id;
}

// The rate of a tax key in the current chart; negative when the chart has no such key.
double prozentDesSchluessels(CKonto& konto, int schluessel)
{
    MYSQL_RES* res = konto.NewQuery("SELECT Prozent FROM %s WHERE Schluessel=%d ORDER BY ID LIMIT 1",
                                    konto.GetFullTableName(), schluessel);
    MYSQL_ROW row = konto.FetchRow(res);
    double prozent = row ? konto.GetDoubleField(row, "Prozent") : -1;
    konto.FreeResult(res);
    return prozent;
}

bool zeigeListe(CTabelle& table, const std::string& sql, const char* kopf, const char* spalte1,
                const char* spalte2)
{
    std::string zeilen;
    MYSQL_RES* res = table.Query(sql.c_str());
    while (MYSQL_ROW row = table.FetchRow(res))
        zeilen +=
            Format("%s %s\n", table.GetField(row, spalte1).c_str(), table.GetField(row, spalte2).c_str());
    table.FreeResult(res);
    if (zeilen.empty())
        return true;
    AfxMessageBox((std::string(kopf) + zeilen).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace

double DebitorBrutto(double netto, double prozent)
{
    return CMoney::RoundCents(netto * (1 + prozent / 100));
}

CString DebitorText(const CString& bezeichnung)
{
    CString text = bezeichnung;
    for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<br>"})
        text.Replace(tag, "");
    return text;
}

bool DebitorenPruefen()
{
    Tabellen t;
    if (!t.vollstaendig())
        return false;
    if (!zeigeListe(
            t.position,
            Format("SELECT P.Bezeichnung, R.Rechnungsnummer FROM %s P LEFT JOIN %s R ON P.IDRechnung=R.ID "
                   "WHERE LENGTH(TRIM(IFNULL(P.Erloeskonto, ''))) = 0 ORDER BY R.Rechnungsnummer, P.ID",
                   t.p.c_str(), t.r.c_str()),
            "Folgende Rechnungspositionen haben kein Erlöskonto\n\n", "Rechnungsnummer", "Bezeichnung"))
        return false;
    return zeigeListe(
        t.rechnung,
        Format("SELECT A.Suchbegriff, MIN(R.Rechnungsnummer) AS Rechnungsnummer FROM %s R LEFT JOIN "
               "%s A ON R.IDAdr=A.ID LEFT JOIN %s K ON R.IDAdr=K.IDAdr WHERE R.Datum>=%ld AND "
               "R.Datum<=%ld AND K.ID IS NULL GROUP BY A.Suchbegriff ORDER BY A.Suchbegriff",
               t.r.c_str(), t.a.c_str(), t.k.c_str(), t.von, t.bis),
        "Folgende Rechnungen haben kein Debitorkonto\n\n", "Rechnungsnummer", "Suchbegriff");
}

void DebitorenBuchen()
{
    if (!DebitorenPruefen())
        return;
    int gebucht = 0;
    // "Rechnungsnummer Bezeichnung" of each position left unposted.
    std::string abgelehnt;
    {
        CWaitCursor wait;
        Tabellen t;
        // A refused position is named in the one message below, with the others left unposted.
        CInsertFailureToldByCaller toldBelow;
        std::map<int, double> prozente;
        for (const Posten& x : posten(t, false))
        {
            // Up to 2006 the revenue went with tax key 3, from 2007 on with key 4.
            const int schluessel = x.datum.Long() < 20070101 ? 3 : 4;
            if (!prozente.count(schluessel))
                prozente[schluessel] = prozentDesSchluessels(t.konto, schluessel);
            CBuchungszeile zeile;
            zeile.Konto = x.konto.c_str();
            zeile.Gegenkonto = Format("%d0%s", schluessel, x.erloeskonto.c_str()).c_str();
            zeile.Betrag = DebitorBrutto(x.netto, std::max(prozente[schluessel], 0.0));
            zeile.SollHaben = 1;
            zeile.Belegnr = x.rechnungsnummer.c_str();
            zeile.Datum = x.datum;
            zeile.Periode = int(x.datum.Long() / 100 % 100);
            zeile.Text = DebitorText(x.bezeichnung.c_str());
            // The posting and its link to the position together, or neither.
            CTransaktion transaktion(t.position.GetDatabase());
            // Another desk may have posted the position since the list was read: it waits here
            // for that desk's link, and the position is passed over.
            if (verknuepfteZeile(t, x.id) != 0)
                continue;
            CBuchung buchung;
            const unsigned line = buchung.AddBuchung(zeile, 0, false);
            if (line &&
                t.position.Execute(
                    Format("UPDATE %s SET IDBuchungszeile=%u WHERE ID=%u", t.p.c_str(), line, x.id)) &&
                transaktion.Commit())
                ++gebucht;
            else
                abgelehnt += Format("%s %s\n", x.rechnungsnummer.c_str(), x.bezeichnung.c_str());
        }
    }
    std::string meldung;
    if (gebucht)
        meldung = Format("%d Rechnungspositionen wurden gebucht.", gebucht);
    else if (abgelehnt.empty())
        meldung = "Es waren keine noch nicht verbuchten Rechnungspositionen vorhanden";
    if (!abgelehnt.empty())
        meldung += (meldung.empty() ? "" : "\n\n") +
                   std::string("Folgende Rechnungspositionen konnten nicht gebucht werden\n\n") + abgelehnt;
    AfxMessageBox(meldung.c_str(), abgelehnt.empty() ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
}

void DebitorenbuchungenLoeschen()
{
    if (!DebitorenPruefen())
        return;
    int geloescht = 0;
    bool abgebrochen = false;
    {
        CWaitCursor wait;
        Tabellen t;
        CBuchungszeile zeile;
        CBuchung buchung;
        const std::string z = zeile.GetFullTableName();
        const std::string b = buchung.GetFullTableName();
        for (const Posten& x : posten(t, true))
        {
            // The line, its postings and the link go together, or none of them. The first
            // refused statement is told; the ones after it are not sent.
            CTransaktion transaktion(t.position.GetDatabase());
            // A position another desk has taken back (or posted anew, or removed) since the list
            // was read is passed over: its new posting is not this run's to delete.
            if (verknuepfteZeile(t, x.id) != long(x.idBuchungszeile))
                continue;
            // The line before its postings, in the order every desk locks them.
            const bool ok =
                ExecuteWrite(t.position,
                             Format("DELETE FROM %s WHERE ID=%u", z.c_str(), x.idBuchungszeile)) &&
                ExecuteWrite(t.position,
                             Format("DELETE FROM %s WHERE IDParent=%u", b.c_str(), x.idBuchungszeile)) &&
                ExecuteWrite(t.position,
                             Format("UPDATE %s SET IDBuchungszeile=0 WHERE ID=%u", t.p.c_str(), x.id));
            if (!transaktion.Ende(ok))
            {
                abgebrochen = true;
                break;
            }
            ++geloescht;
        }
    }
    // After a stop the failure has been told; what was deleted before it is still worth saying.
    if (geloescht)
        AfxMessageBox(Format("Bei %d Rechnungspositionen wurden die Buchungen gelöscht.", geloescht).c_str());
    else if (!abgebrochen)
        AfxMessageBox("Es waren keine bereits verbuchten Rechnungspositionen vorhanden");
}
