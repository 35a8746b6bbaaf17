#pragma once
// The assistant's settings that a property record takes over when it is prepared: one row per
// key, with its store, type, default and the record value it sets.

#include "core/Money.h"

#include <string>
#include <variant>

class CImmobilie;

namespace immoeinstellungen
{
enum class Speicher
{
    Benutzer, // CUserVal of the preparing user
    Firma     // CGlobal of the company-wide owner
};

using ZahlZiel = int& (*)(CImmobilie&);
using TextZiel = std::string& (*)(CImmobilie&);
using BetragZiel = CMoney& (*)(CImmobilie&);

struct Zahl
{
    int standard;
    ZahlZiel ziel; // null: read, passed on, not kept
};
struct Text
{
    // Null: the text the record already holds is the default.
    const char* standard;
    TextZiel ziel;
};
struct Betrag
{
    double standard;
    BetragZiel ziel;
};

struct Schluessel
{
    int nummer;
    const char* name;
    Speicher speicher;
    std::variant<Zahl, Text, Betrag> wert;
};

// All fifty keys in reading order.
const Schluessel* begin();
const Schluessel* end();
const Schluessel& nummer(int n);

// Key 10: only a stored 1 asks for cents in the PDF.
constexpr int DezimalstellenAusEinstellung(int gespeichert)
{
    return gespeichert == 1 ? 2 : 0;
}
} // namespace immoeinstellungen
