#pragma once
// A column offered for entry by name, with its German caption.

#include "core/Feld.h"

#include <ostream>
#include <string>

class CImmobilie;

class CSetValue
{
  public:
    std::string Feldname;
    std::string Bezeichnung;
    int Flag = 0;

    // The caption, or the field name when the caption is empty.
    std::string GetName() const;
    // The type code of the column the value stands for; ' ' when there is none.
    char GetType() const;
    // The record's column as text (string, money with its own decimals, integer "%d") and a
    // date as year * 10000 + month * 100 + day; empty or 0 when no column has the name.
    std::string GetString(CImmobilie* immobilie) const;
    std::string GetMoneyString(CImmobilie* immobilie) const;
    std::string GetIntString(CImmobilie* immobilie) const;
    long GetDatumLong(CImmobilie* immobilie) const;
    // Writes one HTML input line for the value to out, every text escaped for its attribute;
    // nothing for a column type without a text form or an unknown name.
    void PrintInputfield(std::ostream& out, const std::string& cssClass, const std::string& name,
                         const std::string& value) const;

  private:
    // The name of the record's column the value stands for.
    std::string spaltenname() const;
    // That column's descriptor in the record, null when it has none.
    const CFeld* spalte(CImmobilie* immobilie) const;
};
