/*
 * Turns a booking line into two postings, or three when one account carries a tax key, and writes
 * them under the line's ID. AddBuchung does this for one line in a transaction. VortraegeBuchen
 * does it for many balances: it collects those without a key into batches and hands each keyed one
 * to AddBuchung. GetGegenbuchung goes the other way and finds the posting opposite a loaded one.
 */
#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/Money.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Vortraege.h"

#include <cstdlib>
#include <vector>

namespace
{
// What differs between the postings of one line; the other fields come from the line through
// CopyFields.
struct Posting
{
    CString konto;
    CString gegenkonto;
    int sollHaben;
    double betrag;
};

// The two postings of a line without a tax key: its side names the counter account's side, the
// account gets the other one.
std::vector<Posting> ohneSteuer(const KontoMitSchluessel& konto, const KontoMitSchluessel& gegen, int sollHaben,
                                double brutto)
{
    const int gegenSeite = sollHaben ? 1 : 0;
    return {{konto.konto, gegen.konto, 1 - gegenSeite, brutto}, {gegen.konto, konto.konto, gegenSeite, brutto}};
}
} // namespace

unsigned CBuchung::AddBuchung(CBuchungszeile& zeile, unsigned parentID, bool quick)
{
    KontoMitSchluessel konto = ParseKontoMitSchluessel(zeile.Konto);
    KontoMitSchluessel gegen = ParseKontoMitSchluessel(zeile.Gegenkonto);
    // A key on both sides is refused, because the split below knows one keyed and one plain
    // account.
    if (!konto.valid || !gegen.valid || (konto.schluessel && gegen.schluessel))
        return 0;
    if (!MayWrite())
        return 0;

    // The line's side names its counter account's side; the account gets the other one.
    const int gegenSeite = zeile.SollHaben ? 1 : 0;
    const int kontoSeite = 1 - gegenSeite;
    const double brutto = zeile.Betrag.value;
    std::vector<Posting> postings;
    if (int key = konto.schluessel ? konto.schluessel : gegen.schluessel)
    {
        MYSQL_RES* res = NewQuery("SELECT Konto, Prozent FROM %s WHERE Schluessel=%d ORDER BY ID LIMIT 1",
                                  CFibuTabelle("konto").GetFullTableName(), key);
        MYSQL_ROW row = FetchRow(res);
        CString ustKonto = row ? CString(GetField(row, "Konto").c_str()) : CString();
        double prozent = row ? GetDoubleField(row, "Prozent") : 0;
        FreeResult(res);
        // Without a row for the key, or without a tax account in it, the line is refused before
        // anything is written.
        if (!row || ustKonto.IsEmpty())
            return 0;
        const KontoMitSchluessel& keyed = konto.schluessel ? konto : gegen;
        const KontoMitSchluessel& plain = konto.schluessel ? gegen : konto;
        int keyedSeite = konto.schluessel ? kontoSeite : gegenSeite;
        double netto = NettoAusBrutto(brutto, prozent);
        // In whole cents, so 119.00 - 100.00 stores 19.00 and not a hair below.
        const double steuer = CMoney::RoundCents(brutto - netto);
        // With 119.00 gross and 100.00 net, the plain account gets 119.00 on one side, the keyed
        // account 100.00 and the tax account 19.00 on the other, so both sides are equal.
        postings = {{plain.konto, keyed.konto, 1 - keyedSeite, brutto},
                    {keyed.konto, plain.konto, keyedSeite, netto},
                    {ustKonto, plain.konto, keyedSeite, steuer}};
        // The account's posting first, then the counter account's, then the tax.
        if (konto.schluessel)
            std::swap(postings[0], postings[1]);
    }
    else
        postings = ohneSteuer(konto, gegen, zeile.SollHaben, brutto);

    // Inside a caller's transaction the caller commits or rolls back the whole.
    CTransaktion transaktion(GetDatabase());
    if (!transaktion.Ok())
        return 0;
    // Kept so that a failed booking hands the line back with the ID it came with.
    const unsigned previousLineID = zeile.ID;
    unsigned lineID = parentID;
    bool ok = true;
    if (!parentID)
    {
        // When the line was entered, unless its caller knows better (an import keeps its own).
        if (!zeile.EingabeDatum.IsValid())
        {
            zeile.EingabeDatum.Today();
            zeile.EingabeZeit.Now();
        }
        lineID = zeile.CTabelle::QuickInsert(false);
        ok = lineID != 0;
    }
    unsigned firstID = 0;
    if (ok)
    {
        // One statement for all postings: the server hands out their IDs as one block.
        CopyFields(zeile);
        // Set after CopyFields, so that it replaces whatever was taken from the line; the same
        // holds for the fields filled per posting.
        IDParent = lineID;
        m_Felder.SetID(0);
        CInsertBatch batch(*this);
        for (const Posting& p : postings)
        {
            Konto = p.konto;
            Gegenkonto = p.gegenkonto;
            SollHaben = p.sollHaben;
            Betrag = p.betrag;
            ok = ok && batch.Add();
        }
        firstID = ok ? batch.Send() : 0;
        ok = firstID != 0 && transaktion.Commit();
    }
    if (!ok)
    {
        transaktion.Rollback();
        zeile.SetID(previousLineID);
        return 0;
    }
    // With a first ID of 500 and three postings the block is 500 to 502; the record takes 502, as
    // the loop left the last posting's fields in it.
    SetID(firstID + unsigned(postings.size()) - 1);
    if (!quick)
    {
        // Undo records are made only after the booking succeeded, and for the line only if it was
        // inserted here.
        if (!parentID)
            zeile.RecordInserted(lineID);
        for (unsigned i = 0; i < postings.size(); ++i)
            RecordInserted(firstID + i);
    }
    return lineID;
}

// Counts each balance as booked, invalid (account not readable or two keys) or left out. A refusal
// sets abgelehnt and ends the run; the count of those booked before it stays in the result.
VortraegeErgebnis VortraegeBuchen(CBuchung& buchung, CBuchungszeile& zeile, const std::vector<Vortrag>& vortraege)
{
    VortraegeErgebnis ergebnis;
    auto fuellen = [&zeile](const Vortrag& v) {
        zeile.Konto = v.konto;
        zeile.Gegenkonto = v.gegenkonto;
        zeile.Betrag = v.betrag;
        zeile.SollHaben = v.sollHaben;
        zeile.SetID(0);
    };
    // Set once, so the whole run shares one entry time; AddBuchung leaves a valid date alone.
    zeile.EingabeDatum.Today();
    zeile.EingabeZeit.Now();
    // The balances without a tax key since the last keyed one, written together.
    std::vector<const Vortrag*> offen;
    // Works in two passes, because a posting needs the ID of its line: first all lines are
    // inserted and their IDs collected, then the postings follow. ids[i] must belong to offen[i],
    // so both passes keep the same order.
    auto schreiben = [&]() {
        CInsertBatch zeilen(zeile);
        std::vector<unsigned> ids;
        bool ok = true;
        for (size_t i = 0; ok && i < offen.size(); ++i)
        {
            fuellen(*offen[i]);
            ok = zeilen.AddFlushing(&ids, true);
        }
        ok = ok && zeilen.Flush(&ids, true);
        CInsertBatch postings(buchung);
        for (size_t i = 0; ok && i < offen.size(); ++i)
        {
            // Filled again, since after the first pass the line still holds the last balance.
            fuellen(*offen[i]);
            buchung.CopyFields(zeile);
            buchung.IDParent = ids[i];
            buchung.m_Felder.SetID(0);
            for (const Posting& p :
                 ohneSteuer(ParseKontoMitSchluessel(offen[i]->konto), ParseKontoMitSchluessel(offen[i]->gegenkonto),
                            offen[i]->sollHaben, offen[i]->betrag))
            {
                buchung.Konto = p.konto;
                buchung.Gegenkonto = p.gegenkonto;
                buchung.SollHaben = p.sollHaben;
                buchung.Betrag = p.betrag;
                ok = ok && postings.AddFlushing(nullptr, true);
            }
        }
        if (!ok || !postings.Flush(nullptr, true))
            return false;
        ergebnis.gebucht += int(offen.size());
        offen.clear();
        return true;
    };
    for (const Vortrag& v : vortraege)
    {
        const KontoMitSchluessel konto = ParseKontoMitSchluessel(v.konto);
        const KontoMitSchluessel gegen = ParseKontoMitSchluessel(v.gegenkonto);
        if (!konto.valid || !gegen.valid || (konto.schluessel && gegen.schluessel))
        {
            ++ergebnis.ungueltig;
            continue;
        }
        if (!konto.schluessel && !gegen.schluessel)
        {
            offen.push_back(&v);
            continue;
        }
        // What is waiting goes first, to keep the given order: for plain A and B, keyed C and
        // plain D, A and B are written together, then C, and D by the call after the loop.
        if (!schreiben())
        {
            ergebnis.abgelehnt = true;
            return ergebnis;
        }
        fuellen(v);
        // A returned 0 does not say why. If either record reports a bad status the run ends;
        // otherwise, as for a key without a tax account, the balance is left out and the run goes
        // on.
        if (buchung.AddBuchung(zeile, 0, false))
            ++ergebnis.gebucht;
        else if (!buchung.GetStatus() || !zeile.GetStatus())
        {
            ergebnis.abgelehnt = true;
            return ergebnis;
        }
        else
            ++ergebnis.ausgelassen;
    }
    ergebnis.abgelehnt = !schreiben();
    return ergebnis;
}

unsigned CBuchung::GetGegenbuchung()
{
    if (!ID)
        return 0;
    // Postings of one line name each other; a tax posting names the plain account, which
    // names the keyed account, so the own account among the counter's is preferred.
    std::string konto = Escape(Konto.str());
    std::string gegen = Escape(Gegenkonto.str());
    // With a parent ID the search stays within the line: a row naming the own account sorts first,
    // then the nearest ID. For a tax posting no row of the plain account names it, so the distance
    // decides. Without a parent ID, the accounts must be swapped, the side opposite and the date
    // equal.
    MYSQL_RES* res =
        IDParent ? NewQuery("SELECT ID FROM %s WHERE IDParent=%u AND Konto='%s' AND ID!=%u "
                            "ORDER BY Gegenkonto='%s' DESC, ABS(ID-%u) LIMIT 1",
                            GetFullTableName(), IDParent, gegen.c_str(), ID, konto.c_str(), ID)
                 : NewQuery("SELECT ID FROM %s WHERE IDParent=0 AND Konto='%s' AND Gegenkonto='%s' AND "
                            "SollHaben!=%d AND Datum=%ld AND ID!=%u ORDER BY ABS(ID-%u) LIMIT 1",
                            GetFullTableName(), gegen.c_str(), konto.c_str(), SollHaben, Datum.Long(), ID, ID);
    MYSQL_ROW row = FetchRow(res);
    unsigned id = row && row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
    FreeResult(res);
    return id;
}
