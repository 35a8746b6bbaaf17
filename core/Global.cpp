/*
 * Keeps named settings in the table "global", one row per key and owner, each with a text, an
 * amount, a number and a date column. The getters fetch one column through Lookup and also leave
 * the result in the matching member. The Set overloads clear the value members, fill one and let
 * Store insert or update the row, so an object carries one value at a time.
 */
#include "core/Global.h"
#include "core/Escape.h"

CGlobal::CGlobal(unsigned owner) : IDOwner(owner)
{
    m_strTable = "global";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Wert", &Wert, 'S', 100, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
    m_Felder.Add("Betrag", &Betrag, 'm', 24, 10, 0);
    m_Felder.Add("Zahl", &Zahl, 'i', 0, 0, 0);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    // Store relies on this index: it makes a second insert of the same key and owner fail instead
    // of adding a duplicate row.
    AddIndex("key_unique", "Wert,IDOwner", kUniqueIndex);
}

// Only key is escaped; column goes into the statement as it is and must be a fixed column name.
MYSQL_RES* CGlobal::Lookup(const char* column, const std::string& key)
{
    return RunSql(Format("SELECT %s FROM %s WHERE Wert='%s' AND IDOwner=%d", column, GetFullTableName(),
                         Escape(key).c_str(), int(IDOwner)));
}

std::string CGlobal::GetText(const std::string& key, const std::string& defaultText)
{
    MYSQL_RES* res = Lookup("Text", key);
    MYSQL_ROW row = FetchRow(res);
    Text = row ? GetField(row, "Text") : std::string();
    FreeResult(res);
    // An empty stored text counts as missing here; GetStoredText returns it as it is and uses the
    // default only without a row.
    if (Text.empty())
        Text = defaultText;
    return Text;
}

std::string CGlobal::GetStoredText(const std::string& key, const std::string& defaultText)
{
    MYSQL_RES* res = Lookup("Text", key);
    MYSQL_ROW row = FetchRow(res);
    Text = row ? GetField(row, "Text") : defaultText;
    FreeResult(res);
    return Text;
}

int CGlobal::GetZahl(const std::string& key, int defaultNumber)
{
    Zahl = defaultNumber;
    MYSQL_RES* res = Lookup("Zahl", key);
    if (MYSQL_ROW row = FetchRow(res))
        Zahl = GetIntField(row, "Zahl");
    FreeResult(res);
    return Zahl;
}

CMoney CGlobal::GetBetrag(const std::string& key, double defaultAmount)
{
    MYSQL_RES* res = Lookup("Betrag", key);
    MYSQL_ROW row = FetchRow(res);
    Betrag = row ? GetDoubleField(row, "Betrag") : defaultAmount;
    FreeResult(res);
    return Betrag;
}

CMoney CGlobal::GetBetrag(const std::string& key, const CMoney& defaultAmount)
{
    // Passing the plain double selects the other overload; passing the CMoney would call this one
    // again.
    return GetBetrag(key, defaultAmount.value);
}

CDatum CGlobal::GetDatum(const std::string& key)
{
    MYSQL_RES* res = Lookup("Datum", key);
    MYSQL_ROW row = FetchRow(res);
    Datum = row ? GetLongField(row, "Datum") : 0L;
    FreeResult(res);
    return Datum;
}

// Returns 0 both for a missing row and for a failed read, so callers check m_nStatus to tell them
// apart. The members holding the value to be stored are not touched.
unsigned CGlobal::RowOf(const std::string& key)
{
    MYSQL_RES* res = Lookup("ID", key);
    MYSQL_ROW row = m_nStatus ? FetchRow(res) : nullptr;
    const unsigned id = row ? unsigned(GetIntField(row, "ID")) : 0;
    FreeResult(res);
    return id;
}

void CGlobal::Store(const std::string& key)
{
    Wert = key;
    ID = RowOf(key);
    // A read that failed says nothing about the row: adding one could make a second.
    if (!m_nStatus)
        return;
    if (!ID)
    {
        // Another desk can add the key between the look-up and the insert (the sessions of
        // several desks end at once): its row is kept, and this value goes onto it.
        if (InsertUnlessKeyTaken() || !m_nStatus)
            return;
        // Reached only when the key was already taken: the second look-up finds the other desk's
        // row so that Update can address it. If that gives no ID either, the value is not stored.
        ID = RowOf(key);
        if (!ID)
            return;
    }
    Update("");
}

namespace
{
// A row holds the one value set: what an earlier set left on the object must not go along.
void clearValues(CGlobal& g)
{
    g.Text.clear();
    g.Betrag = CMoney();
    g.Zahl = 0;
    g.Datum = CDatum();
}
} // namespace

void CGlobal::Set(const std::string& key, const CString& text)
{
    std::string doubled = text.str();
    // One pass is essential: with again set, the search would keep finding the backslashes it just
    // inserted. The std::string overload does not double them, so the two are not interchangeable.
    Replace(doubled, "\\", "\\\\");
    clearValues(*this);
    Text = doubled;
    Store(key);
}

void CGlobal::Set(const std::string& key, const std::string& text)
{
    // Clearing comes before the assignment, so text must not refer to this object's own Text,
    // which would be empty by then.
    clearValues(*this);
    Text = text;
    Store(key);
}

void CGlobal::Set(const std::string& key, int number)
{
    clearValues(*this);
    Zahl = number;
    Store(key);
}

void CGlobal::Set(const std::string& key, const CMoney& amount)
{
    clearValues(*this);
    Betrag = amount;
    Store(key);
}

void CGlobal::Set(const std::string& key, const CDatum& date)
{
    clearValues(*this);
    Datum = date;
    Store(key);
}
