// A building project entered once as a record is multiplied into its numbered units.
#include "core/Transaktion.h"
#include "immoass/property/Immobilie.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvdata/records/ZiffernText.h"

#include <string>
#include <vector>

namespace
{
// The next unit's name: the last number of the name replaced by n, zero-filled to the width
// that number had; cut to the column's size without splitting a character.
std::string einheitName(const std::string& name, int n, unsigned spaltenGroesse)
{
    std::string vorher, nachher;
    const int breite = ParseReverseInDigitsAndStrings(name, vorher, nachher);
    // As "%s%0<breite>d%s" prints it: the sign counts to the width, a longer number is whole.
    const long long wert = n;
    std::string zahl = std::to_string(wert < 0 ? -wert : wert);
    const size_t ziffern = size_t(breite) - (wert < 0 && breite > 0 ? 1 : 0);
    if (zahl.size() < ziffern)
        zahl.insert(0, ziffern - zahl.size(), '0');
    if (wert < 0)
        zahl.insert(0, 1, '-');
    std::string neu = vorher + zahl + nachher;
    if (spaltenGroesse && Utf8Length(neu) > spaltenGroesse)
        neu = Utf8Left(neu, spaltenGroesse);
    return neu;
}
} // namespace

bool CImmobilie::EinheitenAnlegen(unsigned count, int first, unsigned& firstID, unsigned& lastID, bool quick)
{
    if (count == 0)
        return true;
    const CImmobilie sicherung(*this);
    const size_t undoVorher = GetUndoCount();
    const CFeld* einheitFeld = GetFeld("Einheit");
    const unsigned groesse = einheitFeld ? einheitFeld->size : 0;

    std::vector<unsigned> neu;
    bool ok = true;
    {
        CTransaktion t(GetDatabase());
        for (int n = first; unsigned(n) < unsigned(first + int(count)); ++n)
        {
            Einheit = einheitName(Einheit, n, groesse);
            KpAltbau = 0;
            KpAussenanlagen = 0;
            KpGrund = 0;
            KpNeubau = 0;
            KpNeubauGewerbe = 0;
            Sanierung = 0;
            Denkmal = 0;
            KpErhaltungsaufwand = 0;
            Wohnflaeche = 0;
            BauzeitzinsenBetrag = 0;
            const unsigned id = quick ? QuickInsert(false) : unsigned(Insert());
            if (!id || !t.Ok())
            {
                ok = false;
                break;
            }
            neu.push_back(id);
        }
        ok = ok && t.Commit();
    }
    *this = sicherung;
    if (!ok)
    {
        // The rows are gone with the rollback; their undo entries must not delete others later.
        DropUndoAfter(undoVorher);
        return false;
    }
    if (!neu.empty())
    {
        firstID = neu.front();
        lastID = neu.back();
    }
    return true;
}
