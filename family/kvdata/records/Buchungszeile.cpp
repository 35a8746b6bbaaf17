#include "family/kvdata/records/Buchungszeile.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"

#include <cctype>
#include <cmath>

CBuchungszeile::CBuchungszeile()
{
    m_strTable = "buchungszeile";
    m_Felder.Add("EingabeDatum", &EingabeDatum, 'D', 10, 0, 1);
    m_Felder.Add("EingabeZeit", &EingabeZeit, 'Z', 8, 0, 1);
    m_Felder.Add("IDBankkonto", &IDBankkonto, 'i', 10, 0, 1);
}

int CBuchungszeile::DeleteComplete()
{
    if (!ID || !MayWrite())
        return 0;
    unsigned id = ID;
    CBuchung& postings = m_Buchungen;
    // A rollback takes the undo entries of the deletes along: the rows are still there, and
    // undoing them later would write old values over newer ones.
    CTransaktion transaktion(GetDatabase());
    // The line is locked before its postings, as everyone who changes a line does, so that two
    // desks at the same line wait for each other instead of deadlocking.
    if (!HasRow(*this, Format("SELECT ID FROM %s WHERE ID=%u FOR UPDATE", GetFullTableName(), id)) &&
        !transaktion.Ok())
        return 0;
    // The postings go first: should the line's delete fail, nothing is left without a line.
    bool ok = postings.CTabelle::Delete(Format("IDParent=%u", id).c_str()) &&
              CTabelle::Delete(Format("ID=%u", id).c_str());
    return ok && transaktion.Commit() ? 1 : 0;
}

int CBuchungszeile::CorrectPeriode()
{
    if (!MayWrite())
        return 0;
    return ExecuteWrite(*this,
                        Format("UPDATE %s SET Periode=MONTH(Datum) WHERE Datum>0", GetFullTableName()));
}

CString CBuchungszeile::GetKontoOhneSchluessel() const
{
    KontoMitSchluessel k = ParseKontoMitSchluessel(Konto);
    return k.valid ? k.konto : Konto;
}

CMoney CBuchungszeile::GetBetragMitVorzeichen() const
{
    return SollHaben ? CMoney(-Betrag.value) : Betrag;
}

KontoMitSchluessel ParseKontoMitSchluessel(const CString& text)
{
    KontoMitSchluessel result;
    int n = text.GetLength();
    if (n == 4 || n == 5)
    {
        result.valid = true;
        result.konto = text;
        return result;
    }
    if (n != 6)
        return result;
    std::string s = text.str();
    if (s[0] < '1' || s[0] > '9' || s[1] != '0')
        return result;
    for (int i = 2; i < 6; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return result;
    result.valid = true;
    result.schluessel = s[0] - '0';
    result.konto = text.Mid(2);
    return result;
}

double NettoAusBrutto(double brutto, double prozent)
{
    double netto = brutto / (1.0 + prozent / 100.0);
    // A small nudge keeps amounts like x.xx5 that a double holds a hair low from rounding down.
    double cents = std::round(netto * 100.0 + (netto >= 0 ? 1e-7 : -1e-7));
    return cents / 100.0;
}
