#pragma once
// The exchange with partner installations on the local tables: what an export sends, the marks
// the partners' reconciliation of addresses relies on, the local properties an import replaces,
// and each import as one unit of work. The record stream itself is ImmobilienTransfer's.

#include <functional>
#include <iosfwd>
#include <vector>

class CAdresse;
class CImmobilie;

// Called with the number (from 1) of the block about to be read.
using AustauschFortschritt = std::function<void(int)>;

// The IDs of the selected properties, ascending; the rows pass through immobilie.
std::vector<unsigned> AusgewaehlteImmobilien(CImmobilie& immobilie);
// Marks every address first (an unset LastEdit from LastChange, else today; an unset
// IDOriginal from the ID), then the IDs of all, ascending.
std::vector<unsigned> AdressenZumExport(CAdresse& adresse);
// The number of local properties with the name and unit of immobilie.
int GleichnamigeImmobilien(const CImmobilie& immobilie);
// Reads anzahl property blocks and stores each in place of every local property of its name
// and unit, in one transaction; false, with nothing kept, when a block is broken or a statement
// failed.
bool ImmobilienUebernehmen(std::istream& is, int anzahl, const AustauschFortschritt& fortschritt);
// Reads anzahl address blocks and reconciles each with the local addresses, in one transaction;
// false, with nothing kept, when a block is broken or a statement failed.
bool AdressenUebernehmen(std::istream& is, int anzahl, const AustauschFortschritt& fortschritt);
