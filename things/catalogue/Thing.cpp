#include "things/catalogue/Thing.h"

#include "things/catalogue/ThingPic.h"
#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/InsertFailure.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "lists/MyList.h"
#include "things/catalogue/ThingSql.h"
#include "things/catalogue/ThingWord.h"

#include <cmath>
#include <deque>

using things::Quoted;

const char* const kThingCycleMessage =
    "Ein Eintrag kann nicht in sich selbst oder in einen seiner Untereinträge gelegt werden.";

// CThing

CThing::CThing()
{
    m_strTable = "things";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDThingType", &IDThingType, 'i', 10, 0, 1);
    m_Felder.Add("Type", &Type, 'i', 3, 0, 1);
    m_Felder.Add("No", &No, 'S', 50, 0, 1);
    m_Felder.Add("Menge", &Menge, 'm', 10, 2, 0);
    m_Felder.Add("ME", &ME, 'S', 50, 0, 1);
    m_Felder.Add("Gruppe", &Gruppe, 'S', 50, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
    m_Felder.Add("Lager", &Lager, 'S', 100, 0, 1);
    m_Felder.Add("Regal", &Regal, 'S', 50, 0, 1);
    m_Felder.Add("Fach", &Fach, 'S', 50, 0, 1);
    m_Felder.Add("ForeignID", &ForeignID, 'S', 50, 0, 1);
    m_Felder.Add("Parent", &Parent, 'i', 1, 0, 1);
}

template <typename Write> int CThing::writeIndexed(Write write, bool replaceWords)
{
    // A dropped connection or a refused statement must not leave an entry whose words are
    // half indexed: the row and its index rows commit together or not at all, and run again
    // as a deadlock's victim. The name's words replace the old index rows, the description's
    // only add.
    const size_t undo = GetUndoCount();
    // The entry as read and typed: a repeat after the rollback starts from it, as the row
    // store took the values it wrote for the row as read.
    const CThing gelesen = *this;
    int result = 0;
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion& unit) {
        *this = gelesen;
        result = write();
        if (!result)
            return false;
        CThingWord words;
        // Each step stops the unit at once, so its refusal is the last the connection saw and
        // a deadlock's victim is known as one.
        if (replaceWords)
            words.DeleteByThing(ID);
        if (!unit.Ok())
            return false;
        // Name and description looked up together: one set of statements per save.
        words.AddWords(ID, Name + " " + Text);
        return unit.Ok();
    });
    if (ok)
        return result;
    DropUndoAfter(undo);
    // A row store refused because another desk changed the entry holds the entry as it is
    // now (told); else the entry is as typed, with the row as read, for the next attempt (a
    // new one without the ID its rolled-back insert took).
    if (!gelesen.ID || !OthersChangedRow())
        *this = gelesen;
    return 0;
}

int CThing::Insert()
{
    return writeIndexed([this] { return CTabelle::Insert(); }, false);
}

unsigned CThing::QuickInsertIndexed()
{
    return unsigned(writeIndexed([this] { return int(QuickInsert(false)); }, false));
}

int CThing::UpdateIndexed()
{
    // Only the columns this desk changed, and only over what it read: another desk's work on the
    // same entry stays.
    return writeIndexed([this] { return CTabelle::UpdateChanged(); }, true);
}

int CThing::QuickUpdate()
{
    return writeIndexed([this] { return CTabelle::QuickUpdate(); }, true);
}

int CThing::Save()
{
    return m_Felder.GetID() ? UpdateIndexed() : (Insert() ? 1 : 0);
}

int CThing::QuickSave()
{
    return m_Felder.GetID() ? QuickUpdate() : (QuickInsertIndexed() ? 1 : 0);
}

void CThing::deleteLinks()
{
    CThingWord().DeleteByThing(ID);
    CThingValue().DeleteByParent(ID);
    CThingDeal().DeleteByParent(ID);
    CThingPC().DeleteAllOf(ID);
}

int CThing::DeleteWithLinks()
{
    deleteLinks();
    return Delete("");
}

void CThing::QuickDeleteWithLinks()
{
    deleteLinks();
    QuickDelete("");
}

int CThing::CountParents()
{
    CThingPC pc;
    return int(
        ReadFirstColumn(pc, Format("SELECT ID FROM %s WHERE IDChild=%u", pc.GetFullTableName(), ID)).size());
}

unsigned CThing::GetFirstParentID()
{
    CThingPC pc;
    LoadFirstRow(pc, Format("SELECT * FROM %s WHERE IDChild=%u LIMIT 1", pc.GetFullTableName(), ID));
    return pc.IDParent;
}

unsigned CThing::LoadParent()
{
    CThingPC pc;
    const std::string sql = Format("SELECT T.* FROM %s TPC LEFT JOIN ", pc.GetFullTableName()) +
                            Format("%s T ON TPC.IDParent=T.ID WHERE TPC.IDChild=%u", GetFullTableName(), ID);
    return LoadFirstRow(*this, sql);
}

bool CThing::HasChildren()
{
    CThingPC pc;
    return HasRow(pc, Format("SELECT * FROM %s WHERE IDParent=%u", pc.GetFullTableName(), ID));
}

bool CThing::HasChildCategories()
{
    CThingPC pc;
    const std::string sql =
        Format("SELECT PC.ID FROM %s PC LEFT JOIN ", pc.GetFullTableName()) +
        Format("%s T ON T.ID=PC.IDChild WHERE IDParent=%u AND T.Parent", GetFullTableName(), ID);
    return HasRow(pc, sql);
}

unsigned CThing::findByPrefix(const char* column, const std::string& prefix, const std::string& base)
{
    // The base text is a format of one pass: its "%%" stands for "%". The prefix goes in after
    // that pass, escaped for the literal and for LIKE, so it can neither break the statement
    // nor act as a format or a wildcard.
    std::string sql = SecondFormatPass(base);
    Replace(sql, "WHERE 1", std::string("WHERE T.") + column + " LIKE '" + EscapeLike(prefix) + "%'");
    sql += " LIMIT 1";
    return LoadFirstRow(*this, sql);
}

unsigned CThing::FindByNamePrefix(const std::string& prefix, const std::string& base)
{
    return findByPrefix("Name", prefix, base);
}
unsigned CThing::FindByNoPrefix(const std::string& prefix, const std::string& base)
{
    return findByPrefix("No", prefix, base);
}
unsigned CThing::FindByForeignIDPrefix(const std::string& prefix, const std::string& base)
{
    return findByPrefix("ForeignID", prefix, base);
}
unsigned CThing::FindByFachPrefix(const std::string& prefix, const std::string& base)
{
    return findByPrefix("Fach", prefix, base);
}
unsigned CThing::FindByRegalPrefix(const std::string& prefix, const std::string& base)
{
    return findByPrefix("Regal", prefix, base);
}
unsigned CThing::FindByLagerPrefix(const std::string& prefix, const std::string& base)
{
    return findByPrefix("Lager", prefix, base);
}

unsigned CThing::FindByForeignID(const std::string& foreignID)
{
    return LoadFirstRow(*this,
                        Format("SELECT * FROM %s WHERE ForeignID=", GetFullTableName()) + Quoted(foreignID));
}

unsigned CThing::FindByName(const std::string& name)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE Name=", GetFullTableName()) + Quoted(name));
}

namespace
{
// The rows of one entry given to another in their order, in multi-row statements; a refused
// statement fails the caller's transaction.
template <typename Row> void copyRows(Row& row, unsigned source, unsigned copy)
{
    CInsertBatch batch(row);
    CQuery rows(row);
    bool ok = row.NewQuery("SELECT * FROM %s WHERE IDParent=%u ORDER BY ID", row.GetFullTableName(), source);
    while (ok && rows.GetRowData())
    {
        row.IDParent = copy;
        ok = batch.AddFlushing();
    }
    rows.FreeResult();
    if (ok)
        batch.Flush();
}
} // namespace

unsigned CThing::Copy(unsigned category, bool withPictures, bool withDocuments)
{
    const unsigned source = ID;
    if (!source)
        return 0;
    CTransaktion transaction(GetDatabase());
    ForeignID.clear();
    const unsigned copy = QuickInsertIndexed();
    if (!copy)
    {
        SetID(source);
        return 0;
    }
    CThing original;
    if (original.Seek(int(source)))
        original.CopyValuesTo(copy);
    if (category)
        CThingPC().Link(category, copy);
    if (withPictures)
    {
        CThingPic pic;
        copyRows(pic, source, copy);
    }
    if (withDocuments)
    {
        CThingAtt att;
        copyRows(att, source, copy);
    }
    SetID(source);
    return transaction.Commit() ? copy : 0;
}

bool CThing::IsDealItem()
{
    if (!ID)
        return false;
    CThingDeal deal;
    if (deal.LoadByParent(ID) && deal.VKB.value != 0)
        return true;
    CThingPC pc;
    const std::string sql =
        Format("SELECT D.VKB FROM %s D LEFT JOIN ", deal.GetFullTableName()) +
        Format("%s P ON P.IDChild=D.IDParent WHERE P.IDParent=%u AND D.VKB", pc.GetFullTableName(), ID);
    if (HasRow(deal, sql))
        return true;
    if (ID == 1)
        return true;
    CThing walker;
    walker.SetID(ID);
    std::set<unsigned> visited{ID};
    while (walker.LoadParent())
    {
        if (walker.ID == 1)
            return true;
        if (!visited.insert(walker.ID).second)
            break;
    }
    return false;
}

bool CThing::HasDeal()
{
    CThingDeal deal;
    return deal.LoadByParent(ID) && (deal.VKB.value != 0 || deal.Shopformat);
}

// CThingPC

CThingPC::CThingPC()
{
    m_strTable = "thingspc";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDChild", &IDChild, 'i', 10, 0, 1);
}

bool CThingPC::IsAncestorOrSelf(unsigned thing, unsigned category)
{
    std::set<unsigned> seen{category};
    std::deque<unsigned> open{category};
    CThingPC scan;
    while (!open.empty())
    {
        const unsigned current = open.front();
        open.pop_front();
        if (current == thing)
            return true;
        for (unsigned parent : ReadFirstColumn(
                 scan, Format("SELECT IDParent FROM %s WHERE IDChild=%u", scan.GetFullTableName(), current)))
            if (seen.insert(parent).second)
                open.push_back(parent);
    }
    return false;
}

bool CThingPC::Link(unsigned category, unsigned thing)
{
    if (!category || !thing)
        return false;
    if (IsAncestorOrSelf(thing, category))
        return false;
    if (HasRow(*this, Format("SELECT ID FROM %s WHERE IDParent=%u AND IDChild=%u", GetFullTableName(),
                             category, thing)))
        return true;
    Blank();
    IDParent = category;
    IDChild = thing;
    return Insert() != 0;
}

void CThingPC::Unlink(unsigned category, unsigned thing)
{
    if (category && thing)
        ExecuteWrite(*this,
                     Format("DELETE FROM %s WHERE IDParent=%u AND IDChild=%u", GetFullTableName(), category, thing));
}

void CThingPC::DeleteAllOf(unsigned thing)
{
    if (ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDParent=%u", GetFullTableName(), thing)))
        ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDChild=%u", GetFullTableName(), thing));
}

// CThingRelated

CThingRelated::CThingRelated()
{
    m_strTable = "thingsrelated";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDRelated", &IDRelated, 'i', 10, 0, 1);
}

void CThingRelated::Link(unsigned thing, unsigned related)
{
    if (!thing || !related)
        return;
    if (HasRow(*this, Format("SELECT ID FROM %s WHERE IDParent=%u AND IDRelated=%u", GetFullTableName(),
                             thing, related)))
        return;
    Blank();
    IDParent = thing;
    IDRelated = related;
    Insert();
}

void CThingRelated::DeleteBoth()
{
    // The link goes both ways or stays both ways.
    if (!ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDParent=%u AND IDRelated=%u", GetFullTableName(),
                                    IDRelated, IDParent)))
        return;
    QuickDelete("");
}

// CThingDeal

CThingDeal::CThingDeal()
{
    m_strTable = "thingdeal";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDThumb", &IDThumb, 'i', 10, 0, 1);
    m_Felder.Add("OnlyThumb", &OnlyThumb, 'i', 1, 0, 1);
    m_Felder.Add("SuppCode1", &SuppCode1, 'S', 50, 0, 1);
    m_Felder.Add("SuppCode2", &SuppCode2, 'S', 50, 0, 1);
    m_Felder.Add("EK", &EK, 'm', 12, 2, 0);
    m_Felder.Add("VKB", &VKB, 'm', 12, 2, 0);
    m_Felder.Add("Gewicht", &Gewicht, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Shopformat", &Shopformat, 'i', 1, 0, 0);
}

unsigned CThingDeal::LoadByParent(unsigned thing)
{
    if (!thing)
    {
        Blank();
        return 0;
    }
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDParent=%u", GetFullTableName(), thing));
}

void CThingDeal::DeleteByParent(unsigned thing)
{
    ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDParent=%u", GetFullTableName(), thing));
}

void CThingDeal::ToggleThumb(unsigned picture)
{
    if (IDThumb != picture)
        IDThumb = picture;
    else if (!OnlyThumb)
        OnlyThumb = 1;
    else
    {
        IDThumb = 0;
        OnlyThumb = 0;
    }
    // Only the thumbnail's columns, over the deal as read.
    SaveChanged();
}

CMoney CThingDeal::GetVKBWithVAT() const
{
    CMoney result(CMoney::RoundCents(VKB.value * kVatFactor));
    result.decimals = 2;
    return result;
}
