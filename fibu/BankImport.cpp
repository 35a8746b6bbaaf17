#include "fibu/BankImport.h"

#include "core/Table.h"
#include "core/TableFileValues.h"
#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuUmbuchenKtoDlg.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/Buchungszeile.h"

#include <errmsg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace
{
// Whether the statement that just failed lost the connection: any transaction is gone then.
bool verbindungVerloren(MYSQL* connection, unsigned generation)
{
    if (!connection)
        return true;
    const unsigned err = mysql_errno(connection);
    return ConnectionGeneration(connection) != generation || err == CR_SERVER_GONE_ERROR ||
           err == CR_SERVER_LOST || err == 1927 || err == 4031;
}

std::string anzahl(int n)
{
    return n == 0 ? std::string("keine") : CVal::FormatGrouped(n);
}

std::string trimRight(std::string s, char c)
{
    while (!s.empty() && s.back() == c)
        s.pop_back();
    return s;
}

// Runs of "<BR>" shrink to one, which becomes a blank; trailing blanks, line feeds and
// carriage returns go.
std::string verwendungstext(std::string text)
{
    for (size_t at = text.find("<BR><BR>"); at != std::string::npos; at = text.find("<BR><BR>", at))
        text.erase(at, 4);
    for (size_t at = text.find("<BR>"); at != std::string::npos; at = text.find("<BR>", at))
        text.replace(at, 4, " ");
    return trimRight(trimRight(trimRight(text, ' '), '\n'), '\r');
}

struct ExportWerte
{
    CDatum datum;
    CMoney betrag, saldo;
};

// The date and amounts of an export row in the banking program's own forms: dd.mm.yyyy and
// German amounts with the minus in front. False with the refusal when one is in another form.
bool exportWerte(CTableRow& row, int index, ExportWerte& w, std::string& fehler)
{
    // The titles are the file's first line.
    const int zeile = index + 2;
    constexpr FileAmountForm form = FileAmountForm::German;
    return ReadCellDate(row, zeile, "Buchung", w.datum, fehler) &&
           (w.datum.Long() != 0 || ReadCellDate(row, zeile, "Buchungstag", w.datum, fehler)) &&
           ReadCellAmount(row, zeile, "Betrag", form, w.betrag, fehler) &&
           ReadCellAmount(row, zeile, "Saldo", form, w.saldo, fehler);
}

// Writes to the data set only while it is open; a closed one says so.
bool offen(CFibuTabelle& table)
{
    if (!table.GetDatabase() || !table.GetDatabase()->GetMySQL())
        return false;
    if (table.IsClosed())
    {
        AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
} // namespace

std::string ImportStarMoney(CTable& table, const std::string& fibukonto)
{
    if (fibukonto.empty())
        return "Kein Fibukonto gewählt!";
    if (table.GetMarkedCount() == 0)
        return "Es waren keine Zeilen zum Importieren gewählt!";
    CWaitCursor wait;
    // A value in another form refuses the file before anything is written.
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        CTableRow* row = table.GetRow(UINT(i));
        ExportWerte w;
        std::string fehler;
        if (row && row->Marked && row->GetValue("Laufende Nummer").GetLong() != 0 &&
            !exportWerte(*row, i, w, fehler))
            return FileNotImported(fehler);
    }
    // Refused rows are counted and told in the summary.
    CInsertFailureToldByCaller toldHere;
    CBankkonto z;
    int importiert = 0, ohneNummer = 0, vorhanden = 0, fehlgeschlagen = 0;
    bool verloren = false;
    CDatenbank* db = z.GetDatabase();
    MYSQL* connection = db ? db->GetMySQL() : nullptr;
    if (!connection)
        return std::string();
    const unsigned generation = ConnectionGeneration(connection);
    // One transaction for all chosen rows; a row the server refuses fails only its own
    // statement, the others stay in it.
    CTransaktion transaktion(db);
    if (!transaktion.Ok())
        return std::string();
    // The account's whole line numbers, read once: the lines already imported.
    std::unordered_set<long> vorhandeneNummern;
    MYSQL_RES* res = z.Query(Format("SELECT Nummer FROM %s WHERE Fibukonto='%s' AND FLOOR(Nummer)=Nummer",
                                    z.GetFullTableName(), Escape(fibukonto).c_str())
                                 .c_str());
    if (!res)
        return std::string();
    while (MYSQL_ROW row = z.FetchRow(res))
        if (row[0])
            vorhandeneNummern.insert(std::lround(std::strtod(row[0], nullptr)));
    z.FreeResult(res);
    // The rows go in multi-row statements; when the server refuses one, its rows are sent
    // again one by one, so that only the refused rows fail.
    CInsertBatch batch(z);
    std::vector<long> wartend;
    auto abgelehnt = [&] {
        verloren = verbindungVerloren(connection, generation) || !transaktion.UebergehenNachAblehnung();
        return verloren;
    };
    auto senden = [&] {
        if (batch.Count() == 0)
            return true;
        if (batch.Send())
            importiert += int(batch.Count());
        else if (abgelehnt())
            return false;
        else
            for (size_t n = 0; n < batch.Count(); ++n)
                if (batch.SendRow(n))
                    ++importiert;
                else if (abgelehnt())
                    return false;
                else
                {
                    ++fehlgeschlagen;
                    vorhandeneNummern.erase(wartend[n]);
                }
        batch.Clear();
        wartend.clear();
        return true;
    };
    for (int i = 0; i < table.GetRowCount() && !verloren; ++i)
    {
        CTableRow* row = table.GetRow(UINT(i));
        if (!row || !row->Marked)
            continue;
        const long nummer = row->GetValue("Laufende Nummer").GetLong();
        if (nummer == 0)
        {
            ++ohneNummer;
            continue;
        }
        // A number waiting in the batch counts as imported only once the server took it.
        if (std::find(wartend.begin(), wartend.end(), nummer) != wartend.end() && !senden())
            break;
        if (vorhandeneNummern.count(nummer))
        {
            ++vorhanden;
            continue;
        }
        ExportWerte w;
        std::string fehler;
        exportWerte(*row, i, w, fehler);
        z.Datum = w.datum;
        z.Nummer = CMoney(double(nummer));
        z.Fibukonto = fibukonto;
        z.Name = row->GetValue("Empfänger/Absender").GetDisplayText() +
                 row->GetValue("Begünstigter/Absender - Name").GetDisplayText();
        if (z.Name.empty())
            z.Name = row->GetValue("Buchungstext").GetDisplayText();
        // Each purpose line ends a line of its own: joined by a line break, which becomes a blank.
        std::string verwendung = row->GetValue("Verwendungszweck").GetDisplayText();
        for (int n = 1; n <= 12; ++n)
            if (std::string teil = row->GetValue(Format("Verwendungszweckzeile %d", n)).GetDisplayText();
                !teil.empty())
                verwendung += (verwendung.empty() ? "" : "<BR>") + teil;
        z.Verwendung = verwendungstext(verwendung);
        z.Betrag = w.betrag;
        z.Saldo = w.saldo;
        z.Textschluessel = int(row->GetValue("Textschlüssel").GetLong());
        if (!batch.Add())
        {
            ++fehlgeschlagen;
            continue;
        }
        wartend.push_back(nummer);
        vorhandeneNummern.insert(nummer);
        if (batch.Full())
            senden();
    }
    if (!verloren)
        senden();
    // After a lost connection the transaction went with the session, and the database layer
    // has told the user.
    if (verloren || !transaktion.Commit())
        return std::string();
    std::string message = importiert == 0   ? std::string("Es wurden keine neuen Zeilen importiert")
                          : importiert == 1 ? std::string("Es wurde 1 neue Zeile importiert")
                                            : "Es wurden " + anzahl(importiert) + " neue Zeilen importiert";
    // Counts of none are left out: "keine hatten keine" says nothing.
    auto zeile = [&](int count, const char* one, const char* many) {
        if (count > 0)
            message += "\n" + anzahl(count) + (count == 1 ? one : many);
    };
    zeile(ohneNummer, " Zeile hatte keine laufende Nummer", " Zeilen hatten keine laufende Nummer");
    zeile(vorhanden, " Zeile war bereits importiert", " Zeilen waren bereits importiert");
    zeile(fehlgeschlagen, " Zeile konnte nicht importiert werden.",
          " Zeilen konnten nicht importiert werden.");
    return message;
}

std::string SammelauftragText(CSammelauftrag& auftrag)
{
    std::string text = Format("%s Gesamtbetrag %s - %d Posten\r\n", auftrag.Datum.StandardText().c_str(),
                              auftrag.Gesamtsumme.Str(-1, true), int(auftrag.Posten.size()));
    for (CSammelauftragPosten& p : auftrag.Posten)
        text += Format("EUR %s %s %s", p.Betrag.Str(-1, true), p.Name.c_str(), p.Verwendung.c_str());
    return text;
}

namespace
{
// Why an order's items do not give its total; empty when they do. A credit transfer's total is
// held negative, as its statement line shows it, its items positive.
std::string summenFehler(const CSammelauftrag& auftrag, bool lastschrift)
{
    long long summe = 0;
    for (const CSammelauftragPosten& item : auftrag.Posten)
        summe += CMoney::Cents(item.Betrag.value);
    const long long gesamt =
        lastschrift ? CMoney::Cents(auftrag.Gesamtsumme.value) : -CMoney::Cents(auftrag.Gesamtsumme.value);
    if (summe == gesamt)
        return std::string();
    CMoney posten(double(summe) / 100), total(double(gesamt) / 100);
    return Format(
        "Die %d Posten des Sammelauftrags in Zeile %d ergeben %s EUR, seine Gesamtsumme ist %s EUR.",
        int(auftrag.Posten.size()), auftrag.Zeile, posten.Str(2, true), total.Str(2, true));
}
} // namespace

std::string ImportSammelauftraege(CTable& table, const std::string& fibukonto, const LinienWahl& waehle)
{
    if (fibukonto.empty())
        return "Kein Fibukonto gewählt!";
    CWaitCursor wait;
    Sammelprotokoll p = LeseSammelauftraege(table);
    if (!p.Fehler.empty())
        return FileNotImported(p.Fehler);
    auto uebersprungen = [&p](const CSammelauftrag& auftrag) {
        return p.Lastschrift && !p.SepaLastschrift && auftrag.Posten.size() < 2;
    };
    // Every order is checked before the first is booked: the file goes in whole or not at all.
    for (const CSammelauftrag& auftrag : p.Auftraege)
        if (!uebersprungen(auftrag))
            if (const std::string fehler = summenFehler(auftrag, p.Lastschrift); !fehler.empty())
                return FileNotImported(fehler);
    int verbucht = 0, posten = 0, nichtVerarbeitet = 0, bereits = 0;
    CBankkonto z;
    MYSQL* connection = z.GetDatabase() ? z.GetDatabase()->GetMySQL() : nullptr;
    if (!connection)
        return std::string();
    const unsigned generation = ConnectionGeneration(connection);
    // The refusals are told below, with the order they stopped.
    CInsertFailureToldByCaller toldHere;
    CTransaktion t(z.GetDatabase());
    auto abbruch = [&](const std::string& was) {
        if (verbindungVerloren(connection, generation))
            return std::string();
        const std::string grund = UntoldRefusal(connection);
        return FileNotImported(grund.empty() ? was : was + "\n\nDer Datenbankserver meldet: " + grund);
    };
    for (CSammelauftrag& auftrag : p.Auftraege)
    {
        const int anzahlPosten = int(auftrag.Posten.size());
        if (uebersprungen(auftrag))
            continue;
        if (z.GetBySammelauftrag(fibukonto, auftrag.Gesamtsumme, auftrag.Datum, anzahlPosten))
        {
            ++bereits;
            continue;
        }
        std::string sql;
        UINT id = z.GetByBetragDatum(fibukonto, auftrag.Gesamtsumme, auftrag.Datum, sql);
        if (id == 0 && sql.empty())
        {
            ++nichtVerarbeitet;
            continue;
        }
        if (id == 0)
        {
            z.ID = 0;
            if (!waehle || !waehle(z, sql, SammelauftragText(auftrag)) || z.ID == 0)
            {
                ++nichtVerarbeitet;
                continue;
            }
            id = UINT(z.ID);
        }
        // The split line as it is stored now, whatever the choice left in the object.
        if (!z.Seek(int(id)))
        {
            ++nichtVerarbeitet;
            continue;
        }
        const std::string gesplittet =
            Format("Die Kontoauszugszeile des Sammelauftrags in Zeile %d konnte nicht aufgeteilt werden.",
                   auftrag.Zeile);
        const CMoney vorher = z.Betrag;
        z.Saldo.value -= auftrag.Gesamtsumme.value;
        // The items go in multi-row statements; the transaction takes back the whole file.
        CInsertBatch zeilen(z);
        for (CSammelauftragPosten& item : auftrag.Posten)
        {
            z.Nummer.value = std::round((z.Nummer.value + 0.01) * 100) / 100;
            if (p.Lastschrift)
            {
                z.Betrag = item.Betrag;
                z.Saldo.value += item.Betrag.value;
                z.FibuGegenkonto = item.Konto;
            }
            else
            {
                z.Betrag.value = -item.Betrag.value;
                z.Saldo.value -= item.Betrag.value;
            }
            z.Name = item.Name;
            z.Verwendung = item.Verwendung;
            if (!zeilen.AddFlushing())
                return abbruch(gesplittet);
        }
        if (!zeilen.Flush())
            return abbruch(gesplittet);
        CBankkonto split;
        if (!split.Seek(int(id)))
            return abbruch(gesplittet);
        CMoney former = vorher;
        split.Name += Format(" (%s)", former.Str(-1, true));
        split.Betrag = 0;
        split.AnzahlPosten = anzahlPosten;
        split.BetragOrig = vorher;
        split.Erstellungsdatum = auftrag.Datum;
        if (!split.QuickUpdate())
            return abbruch(gesplittet);
        ++verbucht;
        posten += anzahlPosten;
    }
    if (!t.Commit())
        return abbruch("Die Buchungen konnten nicht gespeichert werden.");
    return Format(
        "%d Sammelaufträge mit insgesamt %d Posten wurden verbucht.\n\n%d Sammelaufträge wurden nicht "
        "verarbeitet.\n\n%d Sammelaufträge waren bereits verarbeitet.",
        verbucht, posten, nichtVerarbeitet, bereits);
}

namespace
{
// The booking line that books the statement line: same accounts (the counter account also in
// its keyed form), amount and day, and not linked to another statement line.
unsigned buchungszeileZu(CBuchungszeile& zeilen, const CBankkonto& b)
{
    if (b.FibuGegenkonto.empty() || b.Datum.Long() == 0)
        return 0;
    const std::string gegen = Escape(b.FibuGegenkonto), bank = Escape(b.Fibukonto);
    const int soll = b.Betrag.value < 0 ? 1 : 0;
    const std::string sql = Format(
        "SELECT ID FROM %s WHERE Datum=%ld AND ROUND(Betrag,2)=%.2f AND IDBankkonto IN (0,%d) AND "
        "(((Konto='%s' OR (LENGTH(Konto)=6 AND SUBSTRING(Konto,3)='%s')) AND Gegenkonto='%s' AND "
        "SollHaben=%d) OR "
        "(Konto='%s' AND (Gegenkonto='%s' OR (LENGTH(Gegenkonto)=6 AND SUBSTRING(Gegenkonto,3)='%s')) AND "
        "SollHaben=%d)) ORDER BY ID LIMIT 1",
        zeilen.GetFullTableName(), b.Datum.Long(), std::fabs(b.Betrag.value), int(b.ID), gegen.c_str(),
        gegen.c_str(), bank.c_str(), soll, bank.c_str(), gegen.c_str(), gegen.c_str(), 1 - soll);
    const std::vector<unsigned> found = ReadFirstColumn(zeilen, sql);
    return found.empty() ? 0 : found.front();
}

bool neuSortieren(const std::string& fibukonto, long von, long bis)
{
    CBankkonto b;
    CBuchung buchung;
    for (unsigned id :
         ReadFirstColumn(b, Format("SELECT ID FROM %s WHERE Datum>=%ld AND Datum<=%ld AND Fibukonto='%s' "
                                   "ORDER BY Nummer",
                                   b.GetFullTableName(), von, bis, Escape(fibukonto).c_str())))
        if (!buchung.RenewID(id))
            return false;
    return true;
}
} // namespace

int ZuordnenBankzeilen(const std::string& fibukonto, long von, long bis)
{
    CWaitCursor wait;
    CBuchungszeile zeilen;
    if (!offen(zeilen))
        return -1;
    CTransaktion t(zeilen.GetDatabase());
    CBankkonto b;
    std::vector<unsigned> linien =
        ReadFirstColumn(b, Format("SELECT ID FROM %s WHERE Datum>=%ld AND Datum<=%ld AND "
                                  "Fibukonto='%s' ORDER BY Nummer",
                                  b.GetFullTableName(), von, bis, Escape(fibukonto).c_str()));
    int verknuepft = 0;
    for (unsigned id : linien)
    {
        if (!b.Seek(int(id)))
            continue;
        if (const unsigned zeile = buchungszeileZu(zeilen, b))
        {
            if (!b.LinkBuchungszeile(zeile))
                return -1;
            ++verknuepft;
        }
    }
    if (verknuepft && !neuSortieren(fibukonto, von, bis))
        return -1;
    return t.Commit() ? verknuepft : -1;
}

bool NeuSortierenBankzeilen(const std::string& fibukonto, long von, long bis)
{
    CWaitCursor wait;
    CBuchung buchung;
    if (!offen(buchung))
        return false;
    CTransaktion t(buchung.GetDatabase());
    return neuSortieren(fibukonto, von, bis) && t.Commit();
}

int UmbuchenBankzeilen(const std::vector<unsigned>& bankzeilen, const std::string& ziel)
{
    if (!UmbuchenKontoGueltig(CString(ziel.c_str())))
        return -1;
    CBuchungszeile zeile;
    if (!offen(zeile))
        return -1;
    CBuchung buchung;
    CTransaktion t(zeile.GetDatabase());
    int bewegt = 0;
    for (unsigned id : bankzeilen)
    {
        const std::vector<unsigned> found =
            ReadFirstColumn(zeile, Format("SELECT ID FROM %s WHERE IDBankkonto=%u ORDER BY ID LIMIT 1",
                                          zeile.GetFullTableName(), id));
        if (found.empty() || !zeile.Seek(int(found.front())))
            continue;
        const std::string alt = Escape(zeile.Konto.str());
        if (!zeile.Execute(Format("UPDATE %s SET Konto='%s' WHERE Konto='%s' AND IDParent=%u",
                                  buchung.GetFullTableName(), ziel.c_str(), alt.c_str(),
                                  unsigned(zeile.ID))) ||
            !zeile.Execute(Format("UPDATE %s SET Gegenkonto='%s' WHERE Gegenkonto='%s' AND IDParent=%u",
                                  buchung.GetFullTableName(), ziel.c_str(), alt.c_str(), unsigned(zeile.ID))))
            return -1;
        zeile.Konto = ziel.c_str();
        if (!zeile.QuickUpdate())
            return -1;
        ++bewegt;
    }
    return t.Commit() ? bewegt : -1;
}
