#pragma once
// Whole properties (with their costs, rents, deposits, loans and loan stages) and whole
// addresses (with their persons, tax data and incomes) written to and read from the record
// stream, and the deletes and the reconciliation of imported addresses that go with them.
//
// The readers stop at the first broken or missing value and return false; what they stored up
// to then belongs to the caller's transaction, which rolls it back.

#include <iosfwd>

class CAdresse;
class CImmobilie;

// The loaded property with its dependent rows.
std::ostream& ImmobilieSchreiben(std::ostream& os, CImmobilie& immobilie);
// Reads one property block and stores it as new rows; the property then has its new ID.
bool ImmobilieEinlesen(std::istream& is, CImmobilie& immobilie);
// Reads one property block without storing anything: the property record ends up in the object
// (its sender's ID), the rest is checked and dropped.
bool ImmobiliePruefen(std::istream& is, CImmobilie& immobilie);
// Deletes the loaded property's dependent rows, and the property row when mitImmobilie.
bool ImmobilieLoeschen(CImmobilie& immobilie, bool mitImmobilie);

// The loaded address with its persons, tax data and incomes.
std::ostream& AdresseSchreiben(std::ostream& os, CAdresse& adresse);
// Reads one address block and stores it as new rows; the address then has its new ID.
bool AdresseEinlesen(std::istream& is, CAdresse& adresse);
// Deletes the loaded address's persons, tax data and incomes.
bool AdresseLoeschen(CAdresse& adresse);
// Reconciles a freshly imported address (loaded, with its new ID) with the local address whose
// ID is its IDOriginal: the later LastEdit keeps the row and its persons, tax data and incomes;
// an equal date keeps the local ones. The surviving row carries the ID IDOriginal.
bool AdresseZuordnen(CAdresse& adresse);
