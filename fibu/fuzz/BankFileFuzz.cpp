/*
 * Feeds one input through LeseBankdatei and, if that yields a protocol, through
 * LeseSammelauftraege, checking after each step what must hold for any bytes.
 */
#include "fibu/fuzz/BankFileFuzz.h"

#include "core/Table.h"
#include "fibu/BankImport.h"
#include "testsupport/FuzzSupport.h"

#include <string>

namespace kvfuzz
{
void RunBankFile(const uint8_t* data, size_t size)
{
    // Built with the size, so zero bytes inside the input are kept.
    const std::string input(reinterpret_cast<const char*>(data), size);
    CTable table;
    bool starMoney = false;
    std::string fehler;
    if (!LeseBankdatei(InputFile(input), table, starMoney, &fehler))
    {
        kvfuzz::Check((!fehler.empty() || !table.CsvError().empty()) && table.GetColumnCount() == 0,
                      "a refused file says why and leaves no table");
        return;
    }
    if (starMoney)
        return;
    kvfuzz::Check(table.GetColumnCount() == 2, "a protocol has the columns F1 and F2");
    const Sammelprotokoll protokoll = LeseSammelauftraege(table);
    // rfind from position 0 tests the beginning only: "Zeile 3" passes, a line named later in the
    // text does not.
    kvfuzz::Check(protokoll.Fehler.empty() || protokoll.Fehler.rfind("Zeile ", 0) == 0,
                  "a refused value is named by its line");
    for (const CSammelauftrag& auftrag : protokoll.Auftraege)
        kvfuzz::Check(auftrag.Posten.size() <= size_t(table.GetRowCount()), "an item per line at most");
}
} // namespace kvfuzz
