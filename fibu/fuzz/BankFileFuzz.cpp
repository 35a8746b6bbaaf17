#include "fibu/fuzz/BankFileFuzz.h"

#include "controls/Table.h"
#include "testsupport/FuzzSupport.h"
#include "fibu/BankImport.h"

#include <string>

namespace kvfuzz
{
void RunBankFile(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CTable table;
    bool starMoney = false;
    if (!LeseBankdatei(InputFile(input), table, starMoney))
    {
        kvfuzz::Check(!table.CsvError().empty() && table.GetColumnCount() == 0,
                      "a refused file says why and leaves no table");
        return;
    }
    if (starMoney)
        return;
    kvfuzz::Check(table.GetColumnCount() == 2, "a protocol has the columns F1 and F2");
    const Sammelprotokoll protokoll = LeseSammelauftraege(table);
    for (const CSammelauftrag& auftrag : protokoll.Auftraege)
        kvfuzz::Check(auftrag.Posten.size() <= size_t(table.GetRowCount()), "an item per line at most");
}
} // namespace kvfuzz
