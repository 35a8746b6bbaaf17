#pragma once
// The rows a statement answered, owned: the set is freed once, by its last owner, so a list or
// a dialog that shows rows never frees a server result itself.

#include <mysql.h>

class CTabelle;

class CErgebnis
{
  public:
    CErgebnis() = default;
    // Takes over the set (null: no rows, as for a refused statement).
    explicit CErgebnis(MYSQL_RES* res) : m_pRes(res) {}
    ~CErgebnis() { Freigeben(); }
    CErgebnis(CErgebnis&& other) noexcept : m_pRes(other.m_pRes) { other.m_pRes = nullptr; }
    CErgebnis& operator=(CErgebnis&& other) noexcept;
    CErgebnis(const CErgebnis&) = delete;
    CErgebnis& operator=(const CErgebnis&) = delete;

    explicit operator bool() const { return m_pRes != nullptr; }
    unsigned Anzahl() const;
    // The next row, null after the last; the field readers of every table find its columns.
    MYSQL_ROW Naechste();
    // Row n, null past the last; the next Naechste gives the row after it.
    MYSQL_ROW Zeile(unsigned n);
    // The set to read columns and rows from; the owner keeps it.
    MYSQL_RES* Satz() const { return m_pRes; }

    // Hands the set to an owner that frees it itself; this one holds none after.
    MYSQL_RES* Abgeben();

    void Freigeben();
    // Frees through the table that read the rows, so that it forgets them as well.
    void Freigeben(CTabelle& leser);

  private:
    MYSQL_RES* m_pRes = nullptr;
};
