/*
 * Replaces one account number by another with UPDATE statements in one transaction. KontoUmziehen
 * saves the chart record under the new number, then changes postings and entered lines on the
 * account and the counter account side; BuchungszeilenUmbuchen changes the entered lines alone and
 * leaves chart and postings as they are. In both, the statements are built first and run in order,
 * and a refused one returns before Commit, so the earlier ones are rolled back.
 */
#include "fibu/records/KontoUmziehen.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

// Looks at characters, not at a value: '0800' passes with its leading zero, while '-800', '12 4'
// and an empty text do not. Each character goes through unsigned char because isdigit is undefined
// for other negative values than EOF.
bool KontoUmziehenNummerGueltig(const CString& konto)
{
    const std::string s = konto.GetString();
    if (s.size() != 4 && s.size() != 5)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool KontoUmziehen(CKonto& konto, const CString& alt, const CString& neu, const CString& name)
{
    if (!KontoUmziehenNummerGueltig(neu) || alt.IsEmpty())
        return false;
    const std::string n = Escape(neu.GetString());
    const std::string a = Escape(alt.GetString());
    CBuchung buchung;
    CBuchungszeile zeile;
    CTransaktion t(konto.GetDatabase());
    konto.Konto = neu;
    konto.Bezeichnung = name;
    if (!konto.QuickSave())
        return false;
    // Each statement is kept with the record whose table it changes, as ExecuteWrite works through
    // that record.
    std::vector<std::pair<CTabelle*, std::string>> schritte;
    for (CTabelle* tabelle : {static_cast<CTabelle*>(&buchung), static_cast<CTabelle*>(&zeile)})
    {
        const std::string table = tabelle->GetFullTableName();
        schritte.emplace_back(tabelle, Format("UPDATE %s SET Konto='%s' WHERE Konto='%s'", table.c_str(),
                                              n.c_str(), a.c_str()));
        schritte.emplace_back(tabelle, Format("UPDATE %s SET Gegenkonto='%s' WHERE Gegenkonto='%s'",
                                              table.c_str(), n.c_str(), a.c_str()));
    }
    // Only a four-digit neu fits behind the two characters of tax key; five digits would make
    // seven characters. With alt 8400 and neu 8401, '038400' keeps '03' and becomes '038401'. A
    // five-digit alt matches no such line, since RIGHT yields four characters.
    if (neu.GetLength() == 4)
    {
        const std::string table = zeile.GetFullTableName();
        schritte.emplace_back(&zeile,
                              Format("UPDATE %s SET Konto=CONCAT(LEFT(Konto,2), '%s') WHERE LENGTH(Konto)=6 "
                                     "AND RIGHT(Konto,4)='%s'",
                                     table.c_str(), n.c_str(), a.c_str()));
        schritte.emplace_back(&zeile,
                              Format("UPDATE %s SET Gegenkonto=CONCAT(LEFT(Gegenkonto,2), '%s') WHERE "
                                     "LENGTH(Gegenkonto)=6 AND RIGHT(Gegenkonto,4)='%s'",
                                     table.c_str(), n.c_str(), a.c_str()));
    }
    // The first refused step is told and ends the move; the transaction takes back the others.
    for (const auto& [tabelle, sql] : schritte)
        if (!ExecuteWrite(*tabelle, sql))
            return false;
    return t.Commit();
}

bool BuchungszeilenUmbuchen(CBuchungszeile& zeilen, const CString& von, const CString& auf)
{
    const std::string tabelle = zeilen.GetFullTableName();
    // Checked to digits by the caller; escaped all the same, as every literal is.
    const std::string a = Escape(auf.str());
    const std::string v = Escape(von.str());
    std::vector<std::string> statements = {
        Format("UPDATE %s SET Konto='%s' WHERE Konto='%s'", tabelle.c_str(), a.c_str(), v.c_str())};
    // The statement above compares the whole value and so leaves the six-character form alone:
    // moving 1200 to 1800 turns '1200' into '1800' there, and '091200' into '091800' here.
    if (a.size() == 4)
        statements.push_back(
            Format("UPDATE %s SET Konto=CONCAT(LEFT(Konto, 2), '%s') WHERE LENGTH(Konto)=6 AND "
                   "RIGHT(Konto, 4)='%s'",
                   tabelle.c_str(), a.c_str(), v.c_str()));
    statements.push_back(
        Format("UPDATE %s SET Gegenkonto='%s' WHERE Gegenkonto='%s'", tabelle.c_str(), a.c_str(), v.c_str()));
    if (a.size() == 4)
        statements.push_back(Format("UPDATE %s SET Gegenkonto=CONCAT(LEFT(Gegenkonto, 2), '%s') WHERE "
                                    "LENGTH(Gegenkonto)=6 AND RIGHT(Gegenkonto, 4)='%s'",
                                    tabelle.c_str(), a.c_str(), v.c_str()));
    // All four or none.
    CTransaktion transaktion(zeilen.GetDatabase());
    for (const std::string& sql : statements)
        if (!zeilen.Execute(sql))
            return false;
    return transaktion.Commit();
}
