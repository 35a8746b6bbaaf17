// The readers of bank files: they need neither the database nor the window layer.
#include "fibu/BankImport.h"

#include "core/Table.h"
#include "core/Escape.h"
#include "core/FileValues.h"

#include <fstream>

namespace
{
// A text shorter than start compares as unequal, so short and empty fields need no check of their
// own.
bool beginnt(const std::string& text, const char* start)
{
    return text.compare(0, std::char_traits<char>::length(start), start) == 0;
}

std::string zuLang(int zeile, const std::string& path)
{
    return Format("Die Zeile %d der Datei %s ist länger als %d Zeichen. Die Datei wurde nicht gelesen.",
                  zeile, path.c_str(), int(kBankdateiZeileMax));
}
} // namespace

// Reads either the StarMoney export or the tab-separated protocol into table, decided by the first
// line. A false result with fehler filled means an overlong line; when the file cannot be opened,
// fehler and table stay as they were.
bool LeseBankdatei(const std::string& path, CTable& table, bool& starMoney, std::string* fehler)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    table.Clear();
    auto refuse = [&](int zeile) {
        if (fehler)
            *fehler = zuLang(zeile, path);
        return false;
    };
    std::string erste;
    std::getline(in, erste);
    // A line of exactly kBankdateiZeileMax characters is still accepted.
    if (erste.size() > kBankdateiZeileMax)
        return refuse(1);
    starMoney = erste.find(kStarMoneyKennung) != std::string::npos;
    if (starMoney)
    {
        // ReadCsvFile opens the file by its path itself, so the stream used for the first look is
        // closed before.
        in.close();
        return table.ReadCsvFile(path.c_str(), ";", 0);
    }
    std::string text = erste + "\n";
    int nummer = 1;
    for (std::string zeile; std::getline(in, zeile);)
    {
        if (zeile.size() > kBankdateiZeileMax)
            return refuse(nummer + 1);
        ++nummer;
        text += zeile + "\n";
    }
    // The protocol's lines differ in their number of fields; the import reads the first two.
    CTable::CsvRules rules;
    // The titles are given here instead of being taken from the file, so the first line of a
    // protocol stays a row of data.
    rules.separator = '\t';
    rules.titles = {"F1", "F2"};
    rules.raggedRows = true;
    return table.ReadCsv(text, path, rules);
}

// True as soon as one row's F1 equals an order title. The whole field is compared, so a longer
// text that merely begins with such a title does not count.
bool IstSammelprotokoll(CTable& table)
{
    static const char* const auftragszeilen[] = {"SEPA-Sammellastschrift", "SEPA-Lastschrift", "Sammellastschrift",
                                                 "SEPA-Sammelüberweisung", "Sammelüberweisung"};
    for (int i = 0; i < table.GetRowCount(); ++i)
        if (CTableRow* row = table.GetRow(UINT(i)))
        {
            const std::string f1 = row->GetValue("F1").GetDisplayText();
            for (const char* auftrag : auftragszeilen)
                if (f1 == auftrag)
                    return true;
        }
    return false;
}

std::string KeinBankformat(const std::string& path)
{
    return Format("Die Datei %s ist weder ein Export von StarMoney noch das Protokoll von Sammelaufträgen.\n\n"
                  "Eingelesen werden:\n"
                  "- der CSV-Export von StarMoney (mit dem Wort \"StarMoney\" in der ersten Zeile),\n"
                  "- das Protokoll von Sammelaufträgen (Sammellastschrift, Sammelüberweisung, SEPA-Sammellastschrift, "
                  "SEPA-Lastschrift, SEPA-Sammelüberweisung) mit Tabulatoren zwischen den Feldern.\n\n"
                  "Es wurde nichts gebucht.",
                  path.c_str());
}

// Walks the rows once as a small state machine: an order line opens an order, an item line opens
// an item in it, and the detail lines fill whichever is open. Details without an open order or
// item are skipped. The first unreadable amount or date fills Fehler and ends the loop, so the
// caller has to look at Fehler before using the orders.
Sammelprotokoll LeseSammelauftraege(CTable& table)
{
    Sammelprotokoll p;
    CSammelauftrag* auftrag = nullptr;
    CSammelauftragPosten* posten = nullptr;
    int zeile = 0;
    auto neuerAuftrag = [&] {
        // auftrag and posten point into the result's own lists, so each is taken anew after an
        // element is added. posten is cleared because it belonged to the previous order, and
        // details must not land there.
        p.Auftraege.emplace_back();
        auftrag = &p.Auftraege.back();
        auftrag->Zeile = zeile;
        posten = nullptr;
    };
    // Banks write debits in their protocols with the minus behind the amount too.
    constexpr FileAmountForm form = FileAmountForm::GermanTrailingMinus;
    auto betrag = [&](const std::string& text, int spalte, CMoney& ziel) {
        if (!ReadFileAmount(text, form, ziel))
            p.Fehler = FileAmountRefusal(zeile, spalte, text, form);
    };
    auto datum = [&](const std::string& text) {
        CDatum d;
        // A field that reads well but yields no date leaves the order's Datum as it was.
        if (!ReadFileDate(text, d))
            p.Fehler = FileDateRefusal(zeile, 2, text);
        else if (d.Long())
            auftrag->Datum = d;
    };
    auto neuerPosten = [&] {
        if (!auftrag)
            return;
        auftrag->Posten.emplace_back();
        posten = &auftrag->Posten.back();
    };
    for (int i = 0; i < table.GetRowCount() && p.Fehler.empty(); ++i)
    {
        // The title line in front of the file's text is the table's titles, not a row.
        zeile = i + 1;
        CTableRow* row = table.GetRow(UINT(i));
        if (!row)
            continue;
        const std::string f1 = row->GetValue("F1").GetDisplayText();
        const std::string f2 = row->GetValue("F2").GetDisplayText();
        if (f1 == "SEPA-Sammellastschrift")
        {
            // Every order line starts its own order, also a second one in the same file.
            p.Lastschrift = p.SepaLastschrift = true;
            neuerAuftrag();
        }
        else if (f1 == "SEPA-Lastschrift")
        {
            // Only a file without an earlier SEPA direct debit starts an order here. That single
            // debit has no item line to wait for, so its item is opened at once; after an earlier
            // SEPA debit line this one changes nothing.
            if (!p.SepaLastschrift)
            {
                p.Lastschrift = p.SepaLastschrift = true;
                neuerAuftrag();
                neuerPosten();
            }
        }
        else if (f1 == "Sammellastschrift")
        {
            p.Lastschrift = true;
            neuerAuftrag();
        }
        else if (f1 == "SEPA-Sammelüberweisung")
        {
            // Unlike the collective debit, only the first of these lines opens an order; repeats
            // are passed over and their items join the open order.
            if (!p.SepaUeberweisung)
            {
                p.SepaUeberweisung = true;
                neuerAuftrag();
            }
        }
        else if (f1 == "Sammelüberweisung")
            neuerAuftrag();
        else if (beginnt(f1, "Posten"))
            neuerPosten();
        else if (beginnt(f1, "Begünstigter") || beginnt(f1, "Zahlungspflichtiger"))
        {
            if (posten)
                posten->Name = f2;
        }
        else if (beginnt(f1, "Betrag"))
        {
            if (posten)
                betrag(f2, 2, posten->Betrag);
        }
        else if (beginnt(f1, "Verwendungszweck"))
        {
            // Each further line of the purpose is appended, and each ends with a line break, also
            // the last.
            if (posten)
                posten->Verwendung += f2 + "\r\n";
        }
        else if (beginnt(f1, "Mandat:") || beginnt(f1, "Mandatsreferenz:"))
        {
            if (posten)
            {
                // The first five characters of the mandate go in front of the name and behind the
                // account: "12345-A" with the name "Muster" gives "12345 Muster". The name line
                // assigns Name outright, so the prefix lasts only if the mandate follows it.
                const std::string m = f2.substr(0, 5);
                posten->Name = m + " " + posten->Name;
                posten->Konto += m;
            }
        }
        else if (beginnt(f1, "Gesamtsumme"))
        {
            if (auftrag)
            {
                // The total stands inside F1. In "Gesamtsumme: 1.234,56 EUR" von is 11 and bis is
                // 21, so 8 characters from position 13 give "1.234,56". Without " EUR" the rest of
                // the field is taken, and without ": " the text is empty.
                const size_t von = f1.find(": ");
                const size_t bis = von == std::string::npos ? von : f1.find(" EUR", von + 2);
                const std::string summe =
                    von == std::string::npos
                        ? std::string()
                        : f1.substr(von + 2, bis == std::string::npos ? bis : bis - von - 2);
                betrag(summe, 1, auftrag->Gesamtsumme);
                // Totals of transfers are stored as negative, those of direct debits as positive:
                // 100,00 becomes -100,00. The order line has to come first, since it sets
                // Lastschrift, and the flag then holds for the rest of the file.
                if (!p.Lastschrift)
                    auftrag->Gesamtsumme.value = -auftrag->Gesamtsumme.value;
            }
        }
        else if (!p.SepaLastschrift && beginnt(f1, "Erstellungsdatum"))
        {
            // Which date counts depends on the kind of order: the creation date here, but the
            // execution date below once a SEPA direct debit has been seen.
            if (auftrag)
                datum(f2);
        }
        else if (p.SepaLastschrift && beginnt(f1, "Auftrag ausführen am"))
        {
            if (auftrag)
                datum(f2);
        }
    }
    return p;
}
