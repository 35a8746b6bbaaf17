#pragma once
// The rows of a list over one statement, read from the server page by page: the first page at
// once, the IDs of all rows once per load (one snapshot, which selection and delete go by),
// then each further page when it is asked for. A statement whose rows are not one per record
// is read whole. The list control asks for rows by position and never sees the server.

#include "core/Ergebnis.h"
#include "core/Tabelle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CListeQuery;

class CListeQuelle
{
  public:
    CListeQuelle();
    // Frees through its own reader: the table of the list may be gone by now.
    ~CListeQuelle();
    CListeQuelle(const CListeQuelle&) = delete;
    CListeQuelle& operator=(const CListeQuelle&) = delete;

    // Reads the cells of a list that has no table of its own.
    CTabelle& Leser() { return m_Reader; }

    // Whether the statement can be read page by page.
    static bool Seitenweise(const std::string& sql);
    // The statement's whole set, read through the table (null when refused), for Ganz.
    static CErgebnis Abfrage(CTabelle& tabelle, const std::string& sql);

    // A new load: forgets the IDs, the paging and a failed read. The sets of the last load stay
    // until Freigeben (the rows handed out from them stay valid that long).
    void Neu();
    // Frees every set through the table that reads them.
    void Freigeben(CTabelle& leser);
    // Takes the rows as the whole list (none: no rows); the sets of the last load are freed
    // through leser.
    void Ganz(CErgebnis rows, CTabelle& leser);
    // As above for a set not yet owned (null: no rows), or one the list shows already: that one
    // stays.
    void Ganz(MYSQL_RES* res, CTabelle& leser);
    // Reads the first pageRows rows of a statement that Seitenweise accepts; the IDs follow with
    // Schluessel. A statement without a key column of its own is read whole. No rows when the
    // statement is refused.
    void Laden(CTabelle& tabelle, const std::string& sql, int pageRows);
    // As Laden, but the IDs are read first and the first page by its IDs: for a statement sorted
    // by a joined table, whose first page alone costs the join of every row, while the IDs need
    // only the tables of the condition and the order.
    void LadenUeberSchluessel(CTabelle& tabelle, const std::string& sql, int pageRows);

    // The IDs are still to be read.
    bool SchluesselOffen() const { return m_bKeysPending; }
    // Reads the snapshot of the IDs when it is due, through the table (none: nothing is read).
    // True when the number of rows may have changed since the first page.
    bool Schluessel(CTabelle* tabelle);

    // The number of rows known (of the first page until the IDs are read).
    int Anzahl() const { return m_nRowCount; }
    // Every row was deleted: none is shown until the next load.
    void KeineZeilen() { m_nRowCount = 0; }
    // The ID of row n as it was when the IDs were read (0 for none).
    unsigned ID(int n) const;
    // The ID in a row of this list (0 for none).
    unsigned IdOf(MYSQL_ROW row) const;
    // Whether row n is read already; reading another may read the IDs first.
    bool Gelesen(int n) const;
    // Row n, read through tabelle when its page is not yet and fetched through leser so that
    // its field readers see it; valid until the next Freigeben. Null for a row that is gone or
    // could not be read; after a failed read nothing more is asked until the next load.
    MYSQL_ROW Zeile(int n, CTabelle* tabelle, CTabelle& leser);
    // The rows of the first page (or the whole set).
    MYSQL_RES* Ergebnis() const { return m_pResult; }
    // The same rows with their owner, valid until the next Freigeben; null for none.
    const CErgebnis* ErsteSeite() const;

    // Deletes the rows with the IDs through the table, all or none in one transaction, each
    // after Seek and only when loeschen(id) agrees (it may write in the same transaction and
    // move the table's row). False when a statement failed or a row was not found: nothing is
    // deleted then, and the caller tells the user. geloescht gets the positions in ids of the
    // rows deleted.
    static bool Loeschen(CTabelle& tabelle, const std::vector<unsigned>& ids,
                         const std::function<bool(unsigned)>& loeschen, std::vector<size_t>& geloescht);

  private:
    // Rows of one fetched page: the set and, by position within the page, where each row
    // starts in it (null for a row that is gone).
    struct Page
    {
        CErgebnis res;
        std::vector<MYSQL_ROW_OFFSET> rows;
    };

    void takeWhole(CErgebnis res);
    Page* page(int index, CTabelle* tabelle);
    CErgebnis fetch(CTabelle* tabelle, const std::string& sql);

    CTabelle m_Reader;
    MYSQL_RES* m_pResult = nullptr;
    int m_nRowCount = 0;
    std::map<int, Page> m_Pages;
    // Sets replaced during a load; their rows stay valid until the next load.
    std::vector<CErgebnis> m_Retired;
    int m_nPageRows = 50;
    std::unique_ptr<CListeQuery> m_pListQuery;
    std::string m_strKeyColumn;
    int m_nIdColumn = -1;
    // The ID of each row in list order, fixed for the load.
    std::vector<unsigned> m_Ids;
    bool m_bKeysPending = false;
    // A fetch failed: the list shows what it has until the next load, without asking again.
    bool m_bFetchFailed = false;
};
