#include "core/Escape.h"
#include "core/Money.h"
#include "core/Transaktion.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Vortraege.h"
#include "family/kvimmoass/records/Konto.h"

#include <cmath>

namespace
{
// The other data set's database, when its name may reach SQL; else empty after telling so.
std::string checkedSource(const CString& quelle)
{
    std::string name = quelle.str();
    if (IsValidSqlName(name))
        return name;
    AfxMessageBox(InvalidSqlNameMessage(name).c_str(), MB_OK | MB_ICONERROR);
    return {};
}
} // namespace

int CKonto::KontenrahmenUebernehmen(const CString& quelle)
{
    std::string source = checkedSource(quelle);
    if (source.empty() || !MayWrite())
        return 0;
    // Without the IDs, so a chart that already holds accounts takes the copies as new rows.
    std::string columns;
    for (const CFeld& f : m_Felder)
        if (!f.IsID())
            columns += (columns.empty() ? "`" : ",`") + f.name + "`";
    return Execute(Format("INSERT INTO %s (%s) SELECT %s FROM `%s`.`konto`", GetFullTableName(), columns.c_str(),
                          columns.c_str(), source.c_str()));
}

int CKonto::EBWerteUebernehmen(const CString& quelle, const CDatum& datum, const CString& sachkonten,
                               const CString& kreditoren, const CString& debitoren, const CString&,
                               const CString&, const CString& text)
{
    std::string source = checkedSource(quelle);
    if (source.empty() || !MayWrite())
        return -1;
    struct Pass
    {
        const char* classes;
        const CString& gegenkonto;
    } passes[] = {{"K.Art=0 OR K.Art=1", sachkonten}, {"K.Art=11", kreditoren}, {"K.Art=10", debitoren}};
    std::vector<Vortrag> vortraege;
    for (const Pass& pass : passes)
    {
        MYSQL_RES* res = NewQuery("SELECT B.Konto, SUM(IF(B.SollHaben, -B.Betrag, B.Betrag)) AS Saldo FROM "
                                  "`%s`.`buchung` B, `%s`.`konto` K WHERE (%s) AND B.Konto=K.Konto GROUP BY "
                                  "B.Konto ORDER BY B.Konto",
                                  source.c_str(), source.c_str(), pass.classes);
        while (MYSQL_ROW row = FetchRow(res))
        {
            double saldo = CMoney::RoundCents(GetDoubleField(row, "Saldo"));
            if (saldo == 0)
                continue;
            // A debit balance debits the account: the line's side names the counter account's.
            vortraege.push_back({GetField(row, "Konto").c_str(), pass.gegenkonto, std::fabs(saldo), saldo > 0 ? 1 : 0});
        }
        FreeResult(res);
    }
    CBuchung buchung;
    CBuchungszeile zeile;
    zeile.Blank();
    zeile.Datum = datum;
    zeile.Text = text;
    zeile.Periode = 1;
    // All balances or none: a refused statement takes back those before it.
    CTransaktion transaktion(GetDatabase());
    const VortraegeErgebnis ergebnis = VortraegeBuchen(buchung, zeile, vortraege);
    return transaktion.Ende(!ergebnis.abgelehnt) ? ergebnis.gebucht : -1;
}
