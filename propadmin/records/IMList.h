#pragma once
// User-defined unit lists (table imlist) and their ordered columns (table imlistcol). The
// positions of one list's columns are 0, 1, 2 … without gaps; every operation here keeps them so.

#include "core/Table.h"
#include "core/Datum.h"
#include "core/Tabelle.h"
#include "family/kvimmoass/records/PDF.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CIMListCol : public CTabelle
{
  public:
    CIMListCol();

    // The display title: Titel, or the catalogue name when it is empty.
    std::string GetTitle() const { return Titel.empty() ? Name : Titel; }
    // "1", "2" … for a column with a footnote, counting the non-blank footnotes up to its
    // position; empty for a column without one. Reads the column's row into this record.
    std::string GetFootnoteNumber(int idList, const std::string& name);
    // Per name its footnote mark and text as GetFootnoteNumber and the record it reads give
    // them, from one statement for the whole list.
    std::vector<std::pair<std::string, std::string>> GetFootnotes(int idList,
                                                                  const std::vector<std::string>& names);
    // Deletes the columns of the list, each with an undo record.
    void DeleteOfList(unsigned idList);

    int IDIMList = 0;
    int Pos = 0;
    std::string Name;
    std::string Titel;
    int Width = 0;
    int Format = 4;
    int Align = -1;
    int Summenbildung = 0;
    std::string Fussnote;
};

// A column of the catalogue as it is added to a list.
struct CIMSpalte
{
    std::string Name;
    int Width = 80;
    int Format = 4;
    int Align = -1;
    int Summenbildung = 0;
};

// A list definition is also the PDF document that prints it: the caller fills the table
// (FillTable) and writes the file (MakeListPdf).
class CIMList : public CTabelle, public CPDF
{
  public:
    CIMList();

    // The lists by title.
    std::string ListeSql();
    int GetNextPos();
    float GetTotalWidth();
    int GetWidthBefore(int pos);
    bool ColumnExists(const std::string& name);
    int GetColumnID(const std::string& name);
    int GetColumnIDAt(int pos);
    // Inserts behind pos (pos < 0: at the end) and sets pos to the new position; the column's
    // width, or 0 when pos lies at or past the end or nothing was written: a definition that
    // has no row (another desk deleted it, told once) gets no column.
    int AddColumn(const CIMSpalte& spalte, int& pos);
    void MoveUp(int pos);
    void MoveDown(int pos);
    void DeleteColumn(int pos);

    void ClearEinheiten() { m_Einheiten.clear(); }
    void AddEinheit(int idEinheit) { m_Einheiten.push_back(idEinheit); }
    const std::vector<int>& GetEinheiten() const { return m_Einheiten; }

    // A copy with the columns; its title from MakeCopyTitle. The new list's ID.
    int CopyList();
    // The title without its digits, followed by the number of titles that begin with that.
    std::string MakeCopyTitle();

    // Rebuilds the table: one column per list column in position order, one row per unit in
    // the order added (tagged with the unit's ID), then the sums. Rents at the key date.
    void FillTable();
    CTable* GetTable() { return m_Table.get(); }

    // Writes the filled table as "<Titel>.pdf" into the private temporary folder; the title
    // becomes a file name only through CleanForFilename. False after a message on failure.
    bool MakeListPdf(bool open);

    // The PDF body and page heading: heading, texts above and below, column titles with
    // footnote marks, banded rows, sums, grouping by object, footnotes.
    void Pdf() override;
    void PdfPageHeader() override;
    void PrintObertext() { printTextBlock(Obertext); }
    void PrintUntertext() { printTextBlock(Untertext); }
    void PrintColumnHeads();
    void PrintRows();
    void PrintGroupedRows();
    void PrintGroupSums();
    void PrintFootnotes();
    void PrintLine(float width);

    // The date the rents are taken at and the heading names; unset means today.
    CDatum Stichtag;

    std::string Titel;
    std::string Obertext;
    std::string Untertext;
    int ObjekteZusammenfassen = 0;

  private:
    void printTextBlock(const std::string& text);
    // Ends the page and begins the next with its heading.
    void neueSeite();
    // The grey band behind a row at the current y.
    void printBand();
    // The cells of a row at the current y, aligned by column; sums are cells too.
    void printCells(const std::vector<std::string>& texte);
    void printCells(const CTableRow& zeile);
    // One cell's text at x in column i; empty text prints nothing.
    void printCell(int i, float x, const std::string& text);
    // The key date the heading names: today when unset or no valid date.
    CDatum stichtagOderHeute() const;

    // Points per width unit, and where the table starts below the heading on each page.
    float m_Skala = 0;
    float m_TabellenAnfang = 0;
    // Per column the height of its title, measured on the first page of a document.
    std::vector<float> m_KopfHoehen;
    // Running sums of the current object group, one per column; empty outside a group.
    std::vector<CVal> m_Summen;
    // Per column the footnote mark ("" for none) and text, read once per document.
    std::vector<std::string> m_FussnoteNummer;
    std::vector<std::string> m_FussnoteText;
    CIMEinheit m_GruppenEinheit;
    CIMObjekt m_GruppenObjekt;

    // The first column of the statement's first row as a number; 0 for none.
    int zahl(const std::string& sql);
    // False when the server refused the statement (the user was told).
    bool spalten(const char* format, int pos);

    std::vector<int> m_Einheiten;
    // A copied list starts with an empty table: the cells are rebuilt by each fill.
    struct Zellen
    {
        Zellen() : tabelle(std::make_unique<CTable>()) {}
        Zellen(const Zellen&) : Zellen() {}
        Zellen& operator=(const Zellen&) { return *this; }
        CTable* get() const { return tabelle.get(); }
        std::unique_ptr<CTable> tabelle;
    } m_Table;
};
