/*
 * Holds the column lists as macros that take another macro X and apply it to each column in turn.
 * Expanding a list with KV_PROPADMIN_MEMBER declares the fields, and expanding the same list with
 * KV_PROPADMIN_ADD registers them through addSpalte in m_Felder. Both passes follow the list's
 * order, so moving a line moves the member and its registration together. A new column needs one
 * line with all six values, since both macros take exactly six arguments. The type in the first
 * place must suit the code in the third, because the two are passed on separately and nothing here
 * compares them.
 */
#pragma once
// The columns of the property administration tables after ID, in stored order: type, name,
// code, length, decimals, key flag. One list per table gives the members and their
// registration; the table base copies them by the list, so nothing is copied by hand.

#include "core/Datum.h"
#include "core/Feld.h"
#include "core/Money.h"
#include "core/Zeit.h"

#include <concepts>
#include <string>

// grundbuch
#define KV_GRUNDBUCH_SPALTEN(X)                                                                              \
    X(int, IDIMEinheit, 'i', 10, 0, 1)                                                                       \
    X(int, IDIMGarage, 'i', 10, 0, 1)                                                                        \
    X(int, Sondernutzungsrecht, 'i', 1, 0, 1)                                                                \
    X(std::string, GrundbuchVon, 'S', 50, 0, 0)                                                              \
    X(std::string, Blatt, 'S', 50, 0, 0)                                                                     \
    X(std::string, Flur, 'S', 50, 0, 0)                                                                      \
    X(std::string, Flurstueck, 'S', 50, 0, 0)                                                                \
    X(std::string, Miteigentumsanteil, 'S', 50, 0, 0)                                                        \
    X(CMoney, Nutzflaeche, 'm', 10, 2, 0)                                                                    \
    X(std::string, Text, 'S', 0, 0, 0)

// imeigentuemer
#define KV_IMEIGENTUEMER_SPALTEN(X)                                                                          \
    X(int, IDAEigentum, 'i', 10, 0, 1)                                                                       \
    X(std::string, Initialien, 'S', 3, 3, 1)                                                                 \
    X(std::string, Papier2H, 'S', 250, 0, 0)

// improjekte
#define KV_IMPROJEKT_SPALTEN(X) X(std::string, Projekt, 'S', 50, 0, 0)

// imobjekte
#define KV_IMOBJEKT_SPALTEN(X)                                                                               \
    X(int, IDIMProjekt, 'i', 10, 0, 1)                                                                       \
    X(int, IDAEigentum, 'i', 10, 0, 1)                                                                       \
    X(int, IDABank, 'i', 10, 0, 1)                                                                           \
    X(int, IDASE, 'i', 10, 0, 1)                                                                             \
    X(int, IDAGE, 'i', 10, 0, 1)                                                                             \
    X(std::string, Objekt, 'S', 50, 0, 0)                                                                    \
    X(std::string, Strasse, 'S', 50, 0, 0)                                                                   \
    X(std::string, Plz, 'S', 5, 0, 0)                                                                        \
    X(std::string, Ort, 'S', 50, 0, 0)                                                                       \
    X(CMoney, WEGRuecklage, 'm', 10, 2, 0)                                                                   \
    X(CMoney, WEGRueckstand, 'm', 10, 2, 0)

// imgaragen
#define KV_IMGARAGE_SPALTEN(X)                                                                               \
    X(int, IDIMEinheit, 'i', 10, 0, 1)                                                                       \
    X(std::string, Beschreibung, 'S', 50, 0, 0)                                                              \
    X(std::string, EinheitGarage, 'S', 50, 0, 0)                                                             \
    X(CMoney, EkGarage, 'm', 10, 2, 0)                                                                       \
    X(CMoney, VkGarage, 'm', 10, 2, 0)

// imreservierungen
#define KV_IMRESERVIERUNG_SPALTEN(X)                                                                         \
    X(int, IDIMEinheit, 'i', 10, 0, 1)                                                                       \
    X(int, IDAdr, 'i', 10, 0, 1)                                                                             \
    X(int, IDAdrVertrieb, 'i', 10, 0, 1)                                                                     \
    X(CDatum, Bis, 'D', 8, 0, 1)                                                                             \
    X(CDatum, Datum, 'D', 8, 0, 1)

// imvertriebe
#define KV_IMVERTRIEB_SPALTEN(X)                                                                             \
    X(int, IDAdr, 'i', 10, 0, 1)                                                                             \
    X(CMoney, ProvPrz, 'm', 10, 2, 0)

// imvertriebskond
#define KV_IMVERTRIEBSKOND_SPALTEN(X)                                                                        \
    X(int, IDIMVertrieb, 'i', 10, 0, 1)                                                                      \
    X(int, IDIMEinheit, 'i', 10, 0, 1)                                                                       \
    X(CMoney, ProvPrz, 'm', 10, 2, 0)

// immieten
#define KV_IMMIETE_SPALTEN(X)                                                                                \
    X(int, IDIMEinheit, 'i', 10, 0, 1)                                                                       \
    X(int, IDIMGarage, 'i', 10, 0, 1)                                                                        \
    X(int, IDMieter, 'i', 10, 0, 1)                                                                          \
    X(CDatum, Ab, 'D', 8, 0, 1)                                                                              \
    X(CMoney, Miete, 'm', 10, 2, 0)                                                                          \
    X(int, Status, 'i', 1, 0, 1)                                                                             \
    X(std::string, Text, 'S', 50, 0, 0)

// imeinheiten
#define KV_IMEINHEIT_SPALTEN(X)                                                                              \
    X(int, IDIMObjekt, 'i', 10, 0, 1)                                                                        \
    X(int, IDVoreigentuemer, 'i', 10, 0, 1)                                                                  \
    X(int, IDNotarPA, 'i', 10, 0, 1)                                                                         \
    X(int, IDNotarPV, 'i', 10, 0, 1)                                                                         \
    X(int, IDEkVermittler, 'i', 10, 0, 1)                                                                    \
    X(int, IDErwerber1, 'i', 10, 0, 1)                                                                       \
    X(int, IDErwerber2, 'i', 10, 0, 1)                                                                       \
    X(int, IDErwerberP1, 'i', 10, 0, 1)                                                                      \
    X(int, IDErwerberP2, 'i', 10, 0, 1)                                                                      \
    X(int, IDVertrieb, 'i', 10, 0, 1)                                                                        \
    X(int, IDVertriebsleiter, 'i', 10, 0, 1)                                                                 \
    X(int, EKN1, 'i', 4, 0, 1)                                                                               \
    X(int, EKN2, 'i', 4, 0, 1)                                                                               \
    X(int, VKN1, 'i', 4, 0, 1)                                                                               \
    X(int, VKN2, 'i', 4, 0, 1)                                                                               \
    X(std::string, Einheit, 'S', 50, 0, 0)                                                                   \
    X(std::string, Zimmer, 'S', 50, 0, 0)                                                                    \
    X(int, Gewerbe, 'i', 1, 0, 1)                                                                            \
    X(std::string, Gebauede, 'S', 50, 0, 0)                                                                  \
    X(std::string, Stockwerk, 'S', 50, 0, 0)                                                                 \
    X(std::string, Balkon, 'S', 50, 0, 0)                                                                    \
    X(std::string, Sondernutzungsrechte, 'S', 0, 0, 0)                                                       \
    X(CMoney, Wohnflaeche, 'm', 10, 2, 0)                                                                    \
    X(CMoney, WohnflaecheMV, 'm', 10, 2, 0)                                                                  \
    X(CMoney, EkObjekt, 'm', 10, 2, 0)                                                                       \
    X(CMoney, EkNebenkostenPrz, 'm', 10, 6, 0)                                                               \
    X(CMoney, EkProvisionPrz, 'm', 10, 6, 0)                                                                 \
    X(CMoney, VkNotariell, 'm', 10, 2, 0)                                                                    \
    X(CMoney, VkRabattVertriebPrz, 'm', 10, 6, 0)                                                            \
    X(CMoney, VkObjekt, 'm', 10, 2, 0)                                                                       \
    X(CMoney, VkGrundPrz, 'm', 10, 6, 0)                                                                     \
    X(CMoney, VkAltbauPrz, 'm', 10, 6, 0)                                                                    \
    X(CMoney, VkNeubauPrz, 'm', 10, 6, 0)                                                                    \
    X(CMoney, VkNeubauGewerbePrz, 'm', 10, 6, 0)                                                             \
    X(CMoney, VkAussenanlagenPrz, 'm', 10, 6, 0)                                                             \
    X(CMoney, VkSanierungPrz, 'm', 10, 6, 0)                                                                 \
    X(CMoney, VkDenkmalPrz, 'm', 10, 6, 0)                                                                   \
    X(CMoney, Instandhaltung, 'm', 10, 2, 0)                                                                 \
    X(CMoney, Wohngeld, 'm', 10, 2, 0)                                                                       \
    X(CMoney, VerwaltungSE, 'm', 10, 2, 0)                                                                   \
    X(CMoney, VerwaltungGE, 'm', 10, 2, 0)                                                                   \
    X(CMoney, NKVorauszahlung, 'm', 10, 2, 0)                                                                \
    X(CDatum, MietBegin, 'D', 8, 0, 1)                                                                       \
    X(CMoney, Kaution, 'm', 10, 2, 0)                                                                        \
    X(std::string, KautionArt, 'S', 50, 0, 0)                                                                \
    X(CMoney, MietRueckstand, 'm', 10, 2, 0)                                                                 \
    X(CMoney, MietKuerzung, 'm', 10, 2, 0)                                                                   \
    X(std::string, AKM_Original, 'S', 50, 0, 0)                                                              \
    X(std::string, AKM_CC, 'S', 200, 0, 0)                                                                   \
    X(std::string, PAUrNummer, 'S', 50, 0, 0)                                                                \
    X(int, PAAAVerfahren, 'i', 1, 0, 0)                                                                      \
    X(std::string, PAFaelligkeitKP, 'S', 0, 0, 0)                                                            \
    X(std::string, PANutzenLasten, 'S', 0, 0, 0)                                                             \
    X(std::string, PASonstVereinb, 'S', 0, 0, 0)                                                             \
    X(std::string, PASonstiges, 'S', 0, 0, 0)                                                                \
    X(CDatum, PADatum, 'D', 8, 0, 1)                                                                         \
    X(CZeit, PAZeit, 'Z', 0, 0, 1)                                                                           \
    X(int, PAVollmachtslos, 'i', 1, 0, 0)                                                                    \
    X(int, PAAnnahme, 'i', 1, 0, 0)                                                                          \
    X(CMoney, PVAnteilErwerber1, 'm', 10, 2, 0)                                                              \
    X(std::string, PVUrNummer, 'S', 50, 0, 0)                                                                \
    X(int, PVAAVerfahren, 'i', 1, 0, 0)                                                                      \
    X(std::string, PVFaelligkeitKP, 'S', 0, 0, 0)                                                            \
    X(std::string, PVNutzenLasten, 'S', 0, 0, 0)                                                             \
    X(std::string, PVZusatzinfo, 'S', 0, 0, 0)                                                               \
    X(std::string, PVSonderabsprachen, 'S', 0, 0, 0)                                                         \
    X(CDatum, PVDatum, 'D', 8, 0, 1)                                                                         \
    X(CZeit, PVZeit, 'Z', 0, 0, 1)                                                                           \
    X(int, PVBesichtigung, 'i', 1, 0, 0)                                                                     \
    X(int, PVMaBV, 'i', 1, 0, 0)                                                                             \
    X(int, PVKapitalanleger, 'i', 1, 0, 0)                                                                   \
    X(int, PVMietpool, 'i', 1, 0, 0)                                                                         \
    X(CMoney, PVMietpoolGebuehr, 'm', 10, 2, 0)                                                              \
    X(std::string, PVFinanzierung, 'S', 50, 0, 0)                                                            \
    X(std::string, Energieausweis, 'S', 50, 0, 0)                                                            \
    X(std::string, Bemerkungen, 'S', 0, 0, 0)                                                                \
    X(CMoney, Grundsteuer, 'm', 10, 2, 0)                                                                    \
    X(CMoney, GrundsteuerFolgejahre, 'm', 10, 2, 0)                                                          \
    X(std::string, PABearbeiter, 'S', 50, 0, 0)                                                              \
    X(std::string, PVBearbeiter, 'S', 50, 0, 0)

namespace propadmin
{
// Registers one column; a money member shows the column's decimals in its text.
template <typename T>
void addSpalte(CFeldListe& felder, const char* name, T& member, char code, unsigned len, unsigned dec,
               int key)
{
    // Add gets the member's address and not its value, so a registration belongs to the one object
    // whose member was passed. The name comes from a string literal when called through
    // KV_PROPADMIN_ADD and so stays valid for the whole run. The test that follows is made at
    // compile time: int or std::string have no decimals member, and an ordinary if would not
    // compile for them. Wohnflaeche with 2 decimals therefore shows two places and
    // EkNebenkostenPrz shows 6, while for Initialien the 3 goes into the registration alone.
    felder.Add(name, &member, code, len, dec, key);
    if constexpr (std::same_as<T, CMoney>)
        member.decimals = int(dec);
}
} // namespace propadmin

// Uses just the type and the name; the other four values are there so that one list serves both
// macros. The empty braces start numbers at 0 and texts empty, where a plain int member could
// otherwise hold an undefined value. X(int, Status, 'i', 1, 0, 1) becomes int Status{}; with its
// own semicolon, which is why the list entries stand side by side without separators. A type
// containing a comma outside parentheses, such as a template with two arguments, cannot be passed,
// because the preprocessor would split it into two values.
#define KV_PROPADMIN_MEMBER(typ, name, code, len, dec, key) typ name{};
// The name is used twice: as text for the registered column and as the member itself. Renaming a
// member in a list therefore renames the column that is registered, and the stored table has to
// agree. X(CMoney, Miete, 'm', 10, 2, 0) becomes a call of addSpalte with m_Felder, "Miete",
// Miete, 'm', 10, 2 and 0. It has to be expanded inside a function that sees both m_Felder and the
// members, normally one of the class that declares them. The call is fully qualified because a
// macro is expanded in whatever namespace its user happens to be in.
#define KV_PROPADMIN_ADD(typ, name, code, len, dec, key)                                                     \
    propadmin::addSpalte(m_Felder, #name, name, code, len, dec, key);
