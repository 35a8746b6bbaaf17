/*
 * Keeps the pages of a layout as database rows and decides their order, which of them print and
 * which comes next in a run. A layout is filled from a fixed list, and a title is looked up within
 * its layout, so it works as a second key beside the ID. Moving a page finds its neighbour in
 * print order and shifts both rows. The two page iterations hand out one row per call from a
 * single cursor held in the object, so one object can run only one of them at a time.
 */
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/StoreChanged.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/RowQueries.h"

// The pages of a new layout, in print order, with whether each has an HTML and a PDF form.
const CImmoPages::DefaultPage CImmoPages::kDefaultPages[26] = {
    {"Deckblatt", 1, 1},
    {"Wer zahlt was?", 1, 1},
    {"Berechnungsgrundlagen", 1, 1},
    {"Kurzbetrachtung", 1, 1},
    {"Sparkonto Depotwertentwicklung", 1, 1},
    {"Vermögenszuwachsbetrachtung", 1, 1},
    {"Kosten- und Darlehensbedarfsrechnung", 1, 1},
    {"Bemessungsgrundlagen", 1, 1},
    {"steuerliche Betrachtung", 1, 1},
    {"Tabellen", 1, 1},
    {"Prognoseberechnung", 1, 0},
    {"Grafiken", 1, 1},
    {"Anlage V", 0, 1},
    {"Haftungsausschluß", 1, 1},
    {"Kaufvertragsdaten", 0, 1},
    {"Tilgungspläne", 0, 1},
    {"Beratungsprotokoll", 0, 1},
    {"Einverständniserklärung", 0, 1},
    {"Gesprächsprotokoll / SCHUFA-Klausel", 0, 1},
    {"Auftragsbestätigung Einbauküche", 0, 1},
    {"KFW Einwilligung", 0, 1},
    {"Angebot Mietschutzpolice", 0, 1},
    {"Auftragsbest. TÜV Wohnungsabnahme", 0, 1},
    {"Auftragsbestätigung Erstvermietung", 0, 1},
    {"Tilgung in 12 Jahren", 0, 1},
    {"Vermittlungsauftrag", 0, 1},
};

namespace
{
// These titles are compared exactly with the stored ones, so a changed spelling must be changed in
// kDefaultPages as well.
const char* const kOhneVorlage[] = {"Beratungsprotokoll", "Auftragsbest. TÜV Wohnungsabnahme",
                                    "Auftragsbestätigung Erstvermietung", "Tilgung in 12 Jahren"};
} // namespace

// A title not on the list counts as having a template, so an unknown page is treated as printable.
bool CImmoPages::HatVorlage(const std::string& title)
{
    for (const char* t : kOhneVorlage)
        if (title == t)
            return false;
    return true;
}

CImmoPages::CImmoPages()
{
    // Each column is tied to the address of a member of this very object; loading and writing rows
    // go through these pointers.
    m_strTable = "immopages";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 10, 0, 1);
    m_Felder.Add("IDLayout", &IDLayout, 'i', 10, 0, 1);
    m_Felder.Add("Drucken", &Drucken, 'i', 1, 0, 1);
    m_Felder.Add("Reihenfolge", &Reihenfolge, 'i', 2, 0, 1);
    m_Felder.Add("Title", &Title, 'S', 100, 0, 1);
    m_Felder.Add("PDF", &PDF, 'i', 1, 0, 1);
    m_Felder.Add("HTML", &HTML, 'i', 1, 0, 1);
}

CImmoPages::~CImmoPages()
{
    closeCursor();
}

// Delegates to the default constructor so that the column list points at the new object's own
// members before any values are copied into them.
CImmoPages::CImmoPages(const CImmoPages& other) : CImmoPages()
{
    *this = other;
}

CImmoPages& CImmoPages::operator=(const CImmoPages& other)
{
    if (this == &other)
        return *this;
    CTabelle::operator=(other);
    CopyFields(other);
    return *this;
}

// Takes over the column values only, without the base assignment of the reference form; null and
// the object itself are ignored.
CImmoPages& CImmoPages::operator=(const CImmoPages* other)
{
    if (other && other != this)
        CopyFields(*other);
    return *this;
}

// Can be run again on a layout that already has pages: AddPage looks each title up first, so
// existing rows get their flags refreshed and only absent ones are inserted.
void CImmoPages::Init(unsigned int layout)
{
    CImmoLayout besitzer;
    besitzer.SetDatabase(GetDatabase());
    // A layout deleted in another session gets no pages.
    if (!immolayout::RowExists(besitzer, layout))
        return;
    for (const DefaultPage& page : kDefaultPages)
        AddPage(page.title, page.html, page.pdf, layout);
}

// Works on a separate page object, so the fields of the object it is called on stay as they are.
void CImmoPages::AddPage(const std::string& title, int html, int pdf, unsigned int layout)
{
    CImmoPages page;
    page.SetDatabase(GetDatabase());
    if (rowquery::loadFirst(page, Format("SELECT * FROM %s WHERE Title='%s' AND IDLayout=%u",
                                         page.GetFullTableName(), Escape(title).c_str(), layout)))
    {
        // Only the two flags, over the page as read: another desk's print choice or order stays.
        page.HTML = html;
        page.PDF = pdf;
        page.UpdateChanged();
        return;
    }
    // A page the user has not seen yet goes to the end; the brokerage order and the pages
    // without a template are offered, not printed.
    page.Blank();
    page.IDLayout = layout;
    page.Title = title;
    page.HTML = html;
    page.PDF = pdf;
    // Two conditions must both hold for a new page to start switched on: it is not kUngedruckt,
    // and HatVorlage finds it printable.
    page.Drucken = title != kUngedruckt && HatVorlage(title) ? 1 : 0;
    // The position is read from the table, so this has to come before Insert; with 7 as the
    // layout's highest order the new page gets 8.
    page.SetNextFreePos(layout);
    page.Insert();
}

void CImmoPages::SetNextFreePos(unsigned int layout)
{
    Reihenfolge =
        int(rowquery::firstNumber(*this,
                                  Format("SELECT MAX(Reihenfolge) + 1 AS NewPos FROM %s WHERE IDLayout=%u ",
                                         GetFullTableName(), layout),
                                  "NewPos"));
}

int CImmoPages::GetMaxReihenfolge(unsigned int layout)
{
    return int(rowquery::firstNumber(
        *this,
        Format("SELECT MAX(Reihenfolge) AS MaxPos FROM %s WHERE IDLayout=%u", GetFullTableName(), layout),
        "MaxPos"));
}

namespace
{
// The page and its neighbour trade places: only the order of both is written, over the rows as
// this desk read them, both or neither, so what another desk switched on either stays.
void tauschen(CImmoPages& seite, int schritt, CImmoPages& nachbar)
{
    // Both orders shift by one instead of being exchanged: a page at 5 moving up past one at 4
    // leaves them at 4 and 5 the other way round. The places are traded exactly when the two
    // orders differ by one.
    StoreBothChanged(
        seite, [&](CImmoPages& s) { s.Reihenfolge += schritt; }, nachbar,
        [&](CImmoPages& n) { n.Reihenfolge -= schritt; }, true);
}
} // namespace

// Walks the layout in ascending order and remembers the last readable row before the page's own
// title. With A at 0, B at 1 and C at 2, moving C up stops at C with B remembered, and the two
// swap. The ID is returned whether or not anything moved.
unsigned int CImmoPages::MoveUp(unsigned int layout)
{
    if (Reihenfolge == 0)
        return ID;
    CImmoPages nachbar;
    nachbar.SetDatabase(GetDatabase());
    unsigned int vorher = 0;
    for (unsigned id : rowquery::keys(*this, Format("SELECT * FROM %s WHERE IDLayout=%u ORDER BY Reihenfolge",
                                                    GetFullTableName(), layout)))
    {
        // A key whose row can no longer be read is passed over and not remembered, so the
        // neighbour is the nearest row that still loads.
        if (!nachbar.Seek(int(id)))
            continue;
        if (nachbar.Title == Title)
        {
            // nachbar holds the page's own row at this point and must be loaded again with the
            // remembered one. If the page came first in the list, vorher is still 0 and nothing is
            // written.
            if (vorher && nachbar.Seek(int(vorher)))
                tauschen(*this, -1, nachbar);
            break;
        }
        vorher = id;
    }
    return ID;
}

// The mirror image of MoveUp: the descending sort means that the row seen just before the page is
// the one printed after it. A page already at the highest order returns at once.
unsigned int CImmoPages::MoveDown(unsigned int layout)
{
    {
        CImmoPages scratch;
        scratch.SetDatabase(GetDatabase());
        if (Reihenfolge >= scratch.GetMaxReihenfolge(layout))
            return ID;
    }
    CImmoPages nachbar;
    nachbar.SetDatabase(GetDatabase());
    unsigned int nachher = 0;
    for (unsigned id :
         rowquery::keys(*this, Format("SELECT * FROM %s WHERE IDLayout=%u ORDER BY Reihenfolge DESC",
                                      GetFullTableName(), layout)))
    {
        if (!nachbar.Seek(int(id)))
            continue;
        if (nachbar.Title == Title)
        {
            if (nachher && nachbar.Seek(int(nachher)))
                tauschen(*this, 1, nachbar);
            break;
        }
        nachher = id;
    }
    return ID;
}

// Pages in kOhneVorlage are left untouched rather than switched off, so one that was ticked by
// hand stays ticked. kUngedruckt plays no part here, unlike in AddPage.
void CImmoPages::SelectAll(unsigned int layout)
{
    // Pages without a template would print nothing: "all" means all that print something.
    std::string ohne;
    // Builds a quoted list such as 'a','b'; the comma goes before each title but the first.
    for (const char* t : kOhneVorlage)
        ohne += (ohne.empty() ? "'" : ",'") + Escape(t) + "'";
    ExecuteWrite(*this, Format("UPDATE %s SET Drucken=1 WHERE IDLayout=%u AND Title NOT IN (%s)",
                               GetFullTableName(), layout, ohne.c_str()));
}

void CImmoPages::SelectNone(unsigned int layout)
{
    ExecuteWrite(*this, Format("UPDATE %s SET Drucken=0 WHERE IDLayout=%u", GetFullTableName(), layout));
}

// Runs the query only if no matching cursor is open; otherwise the sql argument is ignored and the
// iteration goes on where it stood. A caller that stops halfway and asks again for the same layout
// therefore gets the next page, not the first.
bool CImmoPages::openCursor(Iteration kind, unsigned int layout, const std::string& sql)
{
    // A cursor left open by the other iteration or for another layout would answer the wrong
    // question: start this one afresh.
    if (m_pCursor && (m_Iteration != kind || m_nCursorLayout != layout))
        closeCursor();
    if (m_pCursor)
        return true;
    CTabelle scratch;
    scratch.SetDatabase(GetDatabase());
    // The result outlives scratch: it stays in m_pCursor until closeCursor releases it.
    m_pCursor = scratch.Query(sql.c_str());
    if (!m_pCursor)
        return false;
    m_Iteration = kind;
    m_nCursorLayout = layout;
    return true;
}

void CImmoPages::closeCursor()
{
    FreeResult(m_pCursor);
    // Cleared after the release, so that the destructor does not free the same result again once
    // an iteration has run to its end.
    m_pCursor = nullptr;
    m_Iteration = Iteration::None;
    m_nCursorLayout = 0;
}

// Returns one title per call and an empty string at the end or when the query fails, without
// loading the row into the fields. Reaching the end closes the cursor, so the following call
// starts over.
std::string CImmoPages::GetPageToPrint(unsigned int layout)
{
    if (!openCursor(Iteration::Print, layout,
                    Format("SELECT * FROM %s WHERE Drucken=1 AND IDLayout=%u ORDER BY Reihenfolge",
                           GetFullTableName(), layout)))
        return "";
    if (MYSQL_ROW row = FetchRow(m_pCursor))
        return GetField(row, "Title");
    closeCursor();
    return "";
}

// Loads each row into this object and returns the object itself, so the pointer is not the
// caller's to delete and the next call overwrites what it shows. Pages with Drucken at 0 are
// included.
CImmoPages* CImmoPages::GetPdfPage(unsigned int layout)
{
    if (!openCursor(Iteration::Pdf, layout,
                    Format("SELECT * FROM %s WHERE PDF>0 AND IDLayout=%u ORDER BY Reihenfolge",
                           GetFullTableName(), layout)))
        return nullptr;
    if (MYSQL_ROW row = FetchRow(m_pCursor))
    {
        GetData(row);
        return this;
    }
    closeCursor();
    return nullptr;
}

namespace
{
int rowCount(CTabelle& on, const std::string& sql)
{
    CTabelle scratch;
    scratch.SetDatabase(on.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    // The count is read from the result, so it must be taken before the result is freed.
    const int count = int(scratch.GetRowCount(res));
    scratch.FreeResult(res);
    return count;
}
} // namespace

int CImmoPages::CountPdfPageToPrint(unsigned int layout)
{
    return rowCount(*this, Format("SELECT * FROM %s WHERE PDF>0 AND IDLayout=%u AND Drucken>0",
                                  GetFullTableName(), layout));
}

int CImmoPages::PdfPageCount(unsigned int layout)
{
    return rowCount(*this,
                    Format("SELECT * FROM %s WHERE PDF>0 AND IDLayout= %u", GetFullTableName(), layout));
}

// Loads the matching page into this object; 0 stands for a title the layout does not have.
unsigned int CImmoPages::Get(const std::string& title, unsigned int layout)
{
    if (!rowquery::loadFirst(*this, Format("SELECT * FROM %s WHERE IDLayout=%u AND Title='%s'",
                                           GetFullTableName(), layout, Escape(title).c_str())))
        return 0;
    return ID;
}

// Only two long titles have a short form; the rest come back unchanged. The comparison is exact,
// so these strings must match the stored titles.
std::string CImmoPages::ShortTitle() const
{
    if (Title == "Kosten- und Darlehensbedarfsrechnung")
        return "Kosten- und Darlehensbedarf";
    if (Title == "Gesprächsprotokoll / SCHUFA-Klausel")
        return "Gesprächsprotokoll / SCHUFA";
    return Title;
}
