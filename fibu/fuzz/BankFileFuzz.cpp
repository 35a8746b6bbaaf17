#include "fibu/fuzz/BankFileFuzz.h"

#include "controls/Table.h"
#include "core/fuzz/InputFile.h"
#include "fibu/BankImport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
void check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "bank file invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

namespace kvfuzz
{
void RunBankFile(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CTable table;
    bool starMoney = false;
    check(LeseBankdatei(InputFile(input), table, starMoney), "a written file reads");
    if (starMoney)
        return;
    check(table.GetColumnCount() == 2, "a protocol has the columns F1 and F2");
    const Sammelprotokoll protokoll = LeseSammelauftraege(table);
    for (const CSammelauftrag& auftrag : protokoll.Auftraege)
        check(auftrag.Posten.size() <= size_t(table.GetRowCount()), "an item per line at most");
}
} // namespace kvfuzz
