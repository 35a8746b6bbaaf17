#pragma once
// Print layouts: a user's named choice of what a financing proposal holds. A layout
// (immolayout) owns its pages (immopages) in print order and its calculation tables
// (immoasstab), each with ordered columns (immoasstabspalte). The report run and the PDF
// composition recognise pages by their exact titles.

#include "core/Tabelle.h"

#include <string>
#include <vector>

namespace immolayout
{
// Whether the table holds a row of that id; false too when the read fails, so nothing is
// written beside a row that may be gone.
bool RowExists(CTabelle& table, unsigned int id);
} // namespace immolayout

class CImmoLayout : public CTabelle
{
  public:
    CImmoLayout();

    // The user's first layout by name, loaded; a user without one gets "Standard" with the
    // default pages. 0 only when nothing could be read or written.
    unsigned int GetLayout(unsigned int IDUser);
    // A copy named "unbenannt" of the layout IDLayout for the user (pages, tables, columns,
    // overall-table flag and text), or a fresh layout with the defaults when it does not exist.
    unsigned int Add(unsigned int IDUser, unsigned int IDLayout);
    // Deletes the loaded layout with its pages, tables and columns.
    void DeleteComplete();

    unsigned int IDUser = 0;
    std::string Name;
    int Gesamttabelle = 0;
    std::string TextGesamttabelle;

    static constexpr const char* kStandardName = "Standard";
    static constexpr const char* kNeuerName = "unbenannt";
};

class CImmoPages : public CTabelle
{
  public:
    CImmoPages();
    ~CImmoPages() override;
    // Copies take the columns; an open iteration stays with the object that opened it.
    CImmoPages(const CImmoPages& other);
    CImmoPages& operator=(const CImmoPages& other);

    // Copies everything but ID.
    CImmoPages& operator=(const CImmoPages* other);
    void SetOwnerID(unsigned int owner) { IDOwner = owner; }

    // Adds the missing pages of the default list at the end and refreshes the HTML and PDF
    // flags of the present ones; print choice and order stay as the user left them.
    void Init(unsigned int layout);
    void AddPage(const std::string& title, int html, int pdf, unsigned int layout);
    void SetNextFreePos(unsigned int layout);
    int GetMaxReihenfolge(unsigned int layout);
    // Swap the loaded page with its neighbour (found by title); the page's ID.
    unsigned int MoveUp(unsigned int layout);
    unsigned int MoveDown(unsigned int layout);
    void SelectAll(unsigned int layout);
    void SelectNone(unsigned int layout);
    // The titles of the printed pages in order, one per call; "" at the end, and the next
    // call starts over.
    std::string GetPageToPrint(unsigned int layout);
    // The pages with a PDF form in order, each loaded into this object; null at the end.
    CImmoPages* GetPdfPage(unsigned int layout);
    int CountPdfPageToPrint(unsigned int layout);
    int PdfPageCount(unsigned int layout);
    // Loads the page of that title; its ID, 0 when there is none.
    unsigned int Get(const std::string& title, unsigned int layout);
    std::string ShortTitle() const;

    unsigned int IDOwner = 0;
    unsigned int IDLayout = 0;
    int Drucken = 1;
    int Reihenfolge = 0;
    std::string Title;
    int PDF = 0;
    int HTML = 0;

    struct DefaultPage
    {
        const char* title;
        int html;
        int pdf;
    };
    static const DefaultPage kDefaultPages[26];
    static constexpr const char* kUngedruckt = "Vermittlungsauftrag";
    // Pages whose content nothing describes: they print nothing, so a new layout leaves them
    // unticked and the page list shows them grey with this hint.
    static constexpr const char* kKeineVorlage = "Für diese Seite gibt es keine Vorlage.";
    static bool HatVorlage(const std::string& title);

  private:
    enum class Iteration
    {
        None,
        Print,
        Pdf
    };
    // Opens the cursor for the iteration unless it is already open for it on that layout.
    bool openCursor(Iteration kind, unsigned int layout, const std::string& sql);
    void closeCursor();
    MYSQL_RES* m_pCursor = nullptr;
    Iteration m_Iteration = Iteration::None;
    unsigned int m_nCursorLayout = 0;
};

class CImmoassTab : public CTabelle
{
  public:
    CImmoassTab();

    unsigned int New(unsigned int layout);
    // The two default tables with their columns, for a layout that has no table yet.
    void CreateStdTabellen(unsigned int layout);
    // Deletes the loaded table with its columns.
    void DeleteComplete();
    void DeleteAllColumns();
    // Every report column of the property record, in the record's order.
    void AddAllColumns();

    unsigned int IDLayout = 0;
    std::string Tabellenname;
    int ToPrint = 0;
    int SubText = 0;
};

class CImmoassTabSpalte : public CTabelle
{
  public:
    CImmoassTabSpalte();

    // Appends the title to the table unless the table holds it already.
    void Add(unsigned int table, const std::string& title);
    // The ID of the table's column of that title, 0 when none.
    unsigned int IsAlreadyInTable(unsigned int table, const std::string& title);
    // The same, loading the column into this object.
    unsigned int Get(unsigned int table, const std::string& title);
    int GetMaxReihenfolge();
    // The titles of the table's columns in their order.
    std::vector<std::string> Titel(int idImmoassTab);
    void SetNextFreePos();
    // Swap the loaded column with its neighbour (found by ID); false when nothing moved.
    bool MoveUp();
    bool MoveDown();
    // Moves the loaded column to the end, then deletes it, so the positions stay 1, 2, 3 ...
    int Delete();

    unsigned int IDImmoassTab = 0;
    std::string Spaltentitel;
    int Reihenfolge = 0;
};
