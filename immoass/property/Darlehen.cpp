// CDarlehen: columns, copies and the amounts derived from the rates.
#include "immoass/property/Darlehen.h"

#include "core/Escape.h"
#include "platform/afxbase/String.h"

#include <cmath>
#include <cstdio>

// Builds a loan record and converts between the percentages it stores and the amounts users enter
// or read. One column list drives registration and copying, so a column added there reaches both.
// The getters work out amounts from the gross amount on each call, and the matching setters turn
// an amount back into its percentage, so the gross amount has to be set first. Deviating start,
// commitment start and special repayments are held as separate month and year numbers, where year
// 0 means not set.
CDarlehen::CDarlehen()
{
    m_strTable = "darlehen";
    RegisterColumns();
}

// The bases start fresh instead of being copied, so the table binding is taken over by hand here;
// assignment leaves it alone.
CDarlehen::CDarlehen(const CDarlehen& other) : CTabelle(), CImmoassPDF()
{
    m_strTable = other.m_strTable;
    m_strDatabase = other.m_strDatabase;
    m_pDatenbank = other.m_pDatenbank;
    m_pMySQL = other.m_pMySQL;
    // Registration hands over the addresses of this object's own members, so each copy must
    // register its own columns.
    RegisterColumns();
    CopyLoan(other);
}

CDarlehen::~CDarlehen() = default;

void CDarlehen::RegisterColumns()
{
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
#define KV_DARLEHEN_ADD(typ, name, code, len, dec, key, access)                                              \
    m_Felder.Add(#name, &name, code, len, dec, key);
    KV_DARLEHEN_SPALTEN(KV_DARLEHEN_ADD)
#undef KV_DARLEHEN_ADD
}

// The cached plan and its key are not copied, only the inputs of the plan.
void CDarlehen::CopyLoan(const CDarlehen& other)
{
    ID = other.ID;
#define KV_DARLEHEN_COPY(typ, name, code, len, dec, key, access) name = other.name;
    KV_DARLEHEN_SPALTEN(KV_DARLEHEN_COPY)
#undef KV_DARLEHEN_COPY
    Nummer = other.Nummer;
    m_Beginn = other.m_Beginn;
    m_Ende = other.m_Ende;
    m_DisagioBeginn = other.m_DisagioBeginn;
    m_DisagioNoLimit = other.m_DisagioNoLimit;
    m_Zinsstufen = other.m_Zinsstufen;
    m_Tilgungsstufen = other.m_Tilgungsstufen;
    m_FondsBetrag = other.m_FondsBetrag;
    m_FondsMonat = other.m_FondsMonat;
    m_FondsJahr = other.m_FondsJahr;
}

CDarlehen& CDarlehen::operator=(const CDarlehen& other)
{
    if (this != &other)
        CopyLoan(other);
    return *this;
}

CDarlehen& CDarlehen::operator=(const CDarlehen* other)
{
    // A null pointer leaves the loan unchanged.
    if (other)
        operator=(*other);
    return *this;
}

// Amounts derived from the percentages: a percentage is what the row stores, the amount is
// always derived, and setting an amount sets the percentage (nothing with a gross amount of 0).

CMoney CDarlehen::GetNettobetrag() const
{
    // Gross 200000 with 4 % disagio gives 200000 x 96 / 100 = 192000.
    return CMoney::RoundCents(Brutto.value * (100 - DisagioProzent.value) / 100);
}

void CDarlehen::SetNettobetrag(CMoney v)
{
    // The reverse: 192000 of 200000 is 96 %, which leaves 4 % disagio.
    if (Brutto.value != 0)
        DisagioProzent = 100 - v.value / Brutto.value * 100;
}

CMoney CDarlehen::Auszahlung() const
{
    return 100 - DisagioProzent.value;
}

void CDarlehen::SetAuszahlungProzent(CMoney v)
{
    DisagioProzent = 100 - v.value;
}

CMoney CDarlehen::GetDisagiobetrag() const
{
    return CMoney::RoundCents(Brutto.value * DisagioProzent.value / 100);
}

void CDarlehen::SetDisagiobetrag(CMoney v)
{
    if (Brutto.value != 0)
        DisagioProzent = v.value / Brutto.value * 100;
}

CMoney CDarlehen::Bearbeitungbetrag() const
{
    // The fee is taken from the gross amount, not from the net amount.
    return CMoney::RoundCents(Brutto.value * BearbeitungProzent.value / 100);
}

void CDarlehen::SetBearbeitungbetrag(CMoney v)
{
    if (Brutto.value != 0)
        BearbeitungProzent = v.value / Brutto.value * 100;
}

CMoney CDarlehen::GetAnfaenglichenTilgungssatz() const
{
    return m_Tilgungsstufen.empty() ? TilgungProzent : CMoney(m_Tilgungsstufen.front().Prozent);
}

CMoney CDarlehen::GetZinssatz(int stufe) const
{
    if (stufe < 0 || stufe >= int(m_Zinsstufen.size()))
        return 0;
    return m_Zinsstufen[stufe].Prozent;
}

CMoney CDarlehen::GetBSV_Abschlussgebuehr() const
{
    return CMoney::RoundCents(Brutto.value * BSV_AbschlussgebPrz.value / 100);
}

void CDarlehen::SetBSV_Abschlussgebuehr(CMoney v)
{
    if (Brutto.value != 0)
        BSV_AbschlussgebPrz = v.value / Brutto.value * 100;
}

CMoney CDarlehen::GetBSV_Darlehensbetrag() const
{
    return BSV_Darlehen.value != 0 ? BSV_Darlehen : GetBSV_DarlehensbetragBerechnet();
}

CMoney CDarlehen::GetBSV_Annuitaet() const
{
    if (BSV_Nominal.value == 0 || BSV_Tilgung.value == 0)
        return 0;
    // 50000 at 4.5 % interest and 7.5 % repayment is 6000 a year, so 500 a month; the result is
    // not rounded to cents.
    return GetBSV_Darlehensbetrag().value * (BSV_Nominal.value + BSV_Tilgung.value) / 100 / 12;
}

void CDarlehen::SetBSV_Annuitaet(CMoney v)
{
    const double betrag = GetBSV_Darlehensbetrag().value;
    if (betrag == 0)
        return;
    // Takes a year's interest from twelve payments and expresses the rest as a percentage: (6000 -
    // 2250) x 100 / 50000 = 7.5.
    BSV_Tilgung = (12 * v.value - betrag * BSV_Nominal.value / 100) * 100 / betrag;
    // Matches the eight decimals of the column, since two would shift the monthly payment when it
    // is derived again.
    BSV_Tilgung.decimals = 8;
}

CMoney CDarlehen::GetAblaufleistungBetrag() const
{
    return Tilgungsart == 1 ? Ablaufleistung : CMoney(0);
}

CDatum CDarlehen::GetAbwBeginn() const
{
    if (AbwBeginnJahr == 0)
        return CDatum();
    CDatum d;
    d.day = 1;
    // A year without a month counts from January, unlike special repayments, where month 0 is
    // December.
    d.month = AbwBeginnMonat ? AbwBeginnMonat : 1;
    d.year = AbwBeginnJahr;
    return d;
}

void CDarlehen::SetAbwBeginn(CDatum d)
{
    // The day is dropped: 20 March reads back as 1 March.
    AbwBeginnMonat = d.IsUnset() ? 0 : d.month;
    AbwBeginnJahr = d.IsUnset() ? 0 : d.year;
}

CDatum CDarlehen::GetBereitstBeginn() const
{
    if (BereitstAbJahr == 0)
        return CDatum();
    CDatum d;
    d.day = 1;
    d.month = BereitstAbMonat ? BereitstAbMonat : 1;
    d.year = BereitstAbJahr;
    return d;
}

void CDarlehen::SetBereitstBeginn(CDatum d)
{
    BereitstAbMonat = d.IsUnset() ? 0 : d.month;
    BereitstAbJahr = d.IsUnset() ? 0 : d.year;
}

void CDarlehen::SetInvestmentfondsSondertilgung(CMoney betrag, int monat, int jahr)
{
    m_FondsBetrag = betrag;
    m_FondsMonat = monat;
    m_FondsJahr = jahr;
}

namespace
{
std::string sondertilgungsText(const std::string& text, const CMoney& betrag, int monat, int jahr)
{
    // Without an amount or a year there is no repayment to print, even if a text is stored.
    if (betrag.value == 0 || jahr == 0)
        return "";
    CMoney b = betrag;
    char zeile[400];
    // Month 0 prints as 12, and snprintf limits the line to the buffer.
    std::snprintf(zeile, sizeof zeile, "Sondertilgung %02d/%04d: EUR %s%s%s<br>\n", monat ? monat : 12, jahr,
                  b.Str(2), text.empty() ? "" : " ", text.c_str());
    return zeile;
}
} // namespace

std::string CDarlehen::GetSondertilgungsText() const
{
    return sondertilgungsText(STText, Sondertilgung, STMonat, STJahr);
}

std::string CDarlehen::GetSondertilgungsText2() const
{
    return sondertilgungsText(STText2, Sondertilgung2, STMonat2, STJahr2);
}
