// The bookings of stock items: each writes or removes goods-history links (and items) in one
// transaction, recorded in the undo lists of the item and its history record.

#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/Sperre.h"
#include "core/Transaktion.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/LieferSperre.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/WareKopien.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The unsigned values of the first columns of a statement's rows, read on the table's database
// without touching a cursor bound to the table; false when it failed.
bool readIDs(CTabelle& t, const std::string& sql, std::vector<unsigned>& ids, unsigned columns = 1)
{
    ids.clear();
    CTabelle scratch;
    scratch.SetDatabase(t.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    if (!res)
        return false;
    while (MYSQL_ROW row = scratch.FetchRow(res))
        for (unsigned i = 0; i < columns; ++i)
            ids.push_back(row[i] ? unsigned(std::strtoul(row[i], nullptr, 10)) : 0);
    scratch.FreeResult(res);
    return true;
}

std::string idList(const std::vector<unsigned>& ids)
{
    std::string list;
    for (unsigned id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

CDatum heute()
{
    CDatum d;
    d.Today();
    return d;
}

void setLink(CWarengeschichte& link, int type, unsigned idParent, unsigned idWare)
{
    link.ID = 0;
    link.ALRType = type;
    link.IDParent = idParent;
    link.IDWare = int(idWare);
    link.Datum.Today();
    link.Zeit.Now();
}

// The link that a removal from a document takes; true when nothing is to go.
bool removeLink(CWare& w, int type, unsigned idParent)
{
    std::string condition = Format("IDWare=%u AND ALRType=%d", w.ID, type);
    if (idParent)
        condition += Format(" AND IDParent=%u", idParent);
    if (type == WG_AUFTRAGSPOSITION && idParent)
    {
        // A return from a delivery note names the note, while the link names the order position.
        // The link with that parent goes when there is one; else the one written with the
        // delivery on that note: each delivery writes the position's link right before the
        // note's, so the note's link (or, once it is gone, the one link left without a
        // delivery) points at it.
        std::vector<unsigned> own;
        if (!readIDs(
                w, Format("SELECT ID FROM %s WHERE %s", w.m_Geschichte.GetFullTableName(), condition.c_str()),
                own))
            return false;
        if (own.empty())
        {
            std::vector<unsigned> positions, notes, noteOfDocument;
            const char* table = w.m_Geschichte.GetFullTableName();
            if (!readIDs(w,
                         Format("SELECT ID FROM %s WHERE IDWare=%u AND ALRType=16 ORDER BY ID", table, w.ID),
                         positions) ||
                !readIDs(w,
                         Format("SELECT ID FROM %s WHERE IDWare=%u AND ALRType=1 ORDER BY ID", table, w.ID),
                         notes) ||
                !readIDs(w,
                         Format("SELECT ID FROM %s WHERE IDWare=%u AND ALRType=1 AND IDParent=%u ORDER BY ID",
                                table, w.ID, idParent),
                         noteOfDocument))
                return false;
            unsigned target = 0;
            auto before = [&](unsigned noteRow, const std::vector<unsigned>& candidates) {
                unsigned found = 0;
                for (unsigned p : candidates)
                    if (p < noteRow)
                        found = p;
                return found;
            };
            if (!noteOfDocument.empty())
                target = before(noteOfDocument.back(), positions);
            else
            {
                std::vector<unsigned> left = positions;
                for (unsigned n : notes)
                    if (unsigned p = before(n, left))
                        left.erase(std::find(left.begin(), left.end(), p));
                target = left.empty() ? 0 : left.back();
            }
            if (!target)
                return true;
            condition = Format("ID=%u", target);
        }
    }
    return w.m_Geschichte.Delete(condition.c_str()) != 0;
}

// Books the reserved items on the delivery note, each on an open position of its order.
bool reservierteBuchen(CWare& w, const std::vector<std::pair<unsigned, unsigned>>& reserved,
                       unsigned idLieferschein, int& booked)
{
    CAuftragsPos pos;
    pos.SetDatabase(w.GetDatabase());
    const char* wg = w.m_Geschichte.GetFullTableName();
    bool ok = true;
    CWare item;
    item.SetDatabase(w.GetDatabase());
    for (auto [idWare, idAuftrag] : reserved)
    {
        if (item.Seek(int(idWare)) != 1)
            continue;
        std::vector<unsigned> open;
        ok = readIDs(
            w,
            Format("SELECT AP.ID FROM %s AP WHERE AP.IDAuftrag=%u AND AP.Referenz1='%s' AND AP.Menge > "
                   "(SELECT COUNT(*) FROM %s X WHERE X.ALRType=16 AND X.IDParent=AP.ID) ORDER BY AP.ID "
                   "LIMIT 1",
                   pos.GetFullTableName(), idAuftrag, Escape(item.Referenz1).c_str(), wg),
            open);
        if (!ok)
            break;
        if (open.empty())
            continue;
        ok = w.m_Geschichte.Link(WG_AUFTRAGSPOSITION, open.front(), idWare) != 0 &&
             w.m_Geschichte.Link(ALR_LIEFERSCHEIN, idLieferschein, idWare) != 0;
        if (!ok)
            break;
        ++booked;
    }
    return ok;
}
} // namespace

unsigned CWarengeschichte::Link(int type, unsigned idParent, unsigned idWare)
{
    setLink(*this, type, idParent, idWare);
    return unsigned(Insert());
}

CWare::CWare()
{
    m_strTable = "waren";
    m_Felder.Add("Lager", &Lager, 'i', 1, 0, 1);
    m_Felder.Add("Einkaufspreis", &Einkaufspreis, 'm', 12, 2, 1);
    m_Felder.Add("WarenEingang", &WarenEingang, 'D', 10, 0, 1);
    m_Felder.Add("Seriennummer", &Seriennummer, 'S', 50, 0, 1);
}

CWare& CWare::operator=(const COldArtikel& artikel)
{
    // The article's columns; ID, history and the item's own columns stay.
    CopyFields(artikel);
    return *this;
}

bool CWare::AddTo(int type, unsigned idParent)
{
    if (!ID)
        return false;
    return AlsEinheit(GetDatabase(),
                      [&](CTransaktion&) { return m_Geschichte.Link(type, idParent, ID) != 0; });
}

bool WareKopienHinzufuegen(CWare& ware, int anzahl, int type, unsigned idParent)
{
    if (anzahl <= 0)
        return true;
    CWare kopie;
    kopie.SetDatabase(ware.GetDatabase());
    return AlsEinheit(kopie.GetDatabase(), [&](CTransaktion&) {
        kopie.CopyFields(ware);
        kopie.ID = 0;
        CInsertBatch waren(kopie);
        std::vector<unsigned> ids;
        bool ok = true;
        for (int i = 0; ok && i < anzahl; ++i)
            ok = waren.AddFlushing(&ids);
        ok = ok && waren.Flush(&ids);
        CWarengeschichte link;
        link.SetDatabase(kopie.GetDatabase());
        CInsertBatch links(link);
        for (size_t i = 0; ok && i < ids.size(); ++i)
        {
            setLink(link, type, idParent, ids[i]);
            ok = links.AddFlushing();
        }
        return ok && links.Flush();
    });
}

bool CWare::RemoveFrom(int type, unsigned idParent)
{
    if (!ID)
        return false;
    return AlsEinheit(GetDatabase(), [&](CTransaktion&) { return removeLink(*this, type, idParent); });
}

bool CWare::WareneingangBuchen(CKreditor& kreditor)
{
    if (!ID || !kreditor.ID)
        return false;
    // The item as read: a repeat after a deadlock's rollback starts from it, as the store of
    // the attempt before took the row it wrote for the row as read.
    const CWare gelesen = *this;
    const bool gebucht = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        *this = gelesen;
        if (m_Geschichte.Link(ALR_KREDITOR, kreditor.ID, ID) == 0)
            return false;
        WarenEingang = kreditor.Datum.Long() ? kreditor.Datum : heute();
        // Only the goods-in date, over what this desk read: another desk's work on the item
        // stays, and an item it deleted gets no receipt.
        return UpdateChanged() != 0;
    });
    // A store refused because another desk changed the item holds the item as it is now (told).
    if (!gebucht && !OthersChangedRow())
        *this = gelesen;
    return gebucht;
}

unsigned CWare::UmbauBuchen(CKreditor& beleg, unsigned& idUmbau, const std::string& zielReferenz)
{
    idUmbau = 0;
    if (!ID)
        return 0;
    CWare quelle(*this);
    const bool gebucht = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        idUmbau = 0;
        beleg.Blank();
        beleg.ID = 0;
        beleg.Datum.Today();
        beleg.Obertext = "Umbau " + Referenz1 + " " + Bezeichnung;
        bool ok = beleg.Insert() != 0 && m_Geschichte.Link(WG_UMBAU_INPUT, beleg.ID, ID) != 0;
        if (ok)
        {
            // The new item takes the target article's values (the source's where none exists).
            CWare neu(quelle);
            COldArtikel artikel;
            artikel.SetDatabase(GetDatabase());
            if (unsigned idArtikel = artikel.GetIDByReferenz(zielReferenz);
                idArtikel && artikel.Seek(int(idArtikel)))
                neu = artikel;
            neu.ID = 0;
            neu.Referenz1 = zielReferenz;
            neu.Seriennummer.clear();
            neu.Einkaufspreis = 0;
            neu.WarenEingang = heute();
            unsigned idNeu = neu.QuickInsert(false);
            ok = idNeu != 0;
            if (ok)
            {
                RecordInserted(idNeu);
                ok = m_Geschichte.Link(WG_UMBAU_OUTPUT, beleg.ID, idNeu) != 0;
            }
            if (ok)
                idUmbau = idNeu;
        }
        return ok;
    });
    if (!gebucht)
    {
        idUmbau = 0;
        beleg.ID = 0;
        return 0;
    }
    return beleg.ID;
}

bool CWare::WarenausgangAufUmbauBuchen(CKreditor& beleg, unsigned)
{
    return beleg.ID && AddTo(WG_UMBAU_INPUT, beleg.ID);
}

bool CWare::WareneingangAusUmbauBuchen(CKreditor& beleg, unsigned)
{
    if (!beleg.ID)
        return false;
    const unsigned previous = ID;
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        ID = 0;
        WarenEingang = heute();
        return Insert() != 0 && m_Geschichte.Link(WG_UMBAU_OUTPUT, beleg.ID, ID) != 0;
    });
    if (!ok)
    {
        ID = previous;
        return false;
    }
    return true;
}

namespace
{
// The conversion document that brought forth item idUmbau; 0 when unknown.
unsigned umbauBeleg(CWare& w, unsigned idUmbau)
{
    std::vector<unsigned> ids;
    readIDs(w,
            Format("SELECT IDParent FROM %s WHERE IDWare=%u AND ALRType=%d ORDER BY ID LIMIT 1",
                   w.m_Geschichte.GetFullTableName(), idUmbau, int(WG_UMBAU_OUTPUT)),
            ids);
    return ids.empty() ? 0 : ids.front();
}
} // namespace

bool CWare::WarenInputAusUmbauLoeschen(unsigned idUmbau)
{
    if (!ID)
        return false;
    unsigned beleg = umbauBeleg(*this, idUmbau);
    return RemoveFrom(WG_UMBAU_INPUT, beleg);
}

bool CWare::WarenOutputAusUmbauLoeschen(unsigned)
{
    if (!ID)
        return false;
    const char* table = m_Geschichte.GetFullTableName();
    if (CountRows(Format("SELECT COUNT(*) FROM %s WHERE IDWare=%u AND ALRType!=%d", table, ID,
                         int(WG_UMBAU_OUTPUT))) != 0)
    {
        AfxMessageBox("Die Ware wurde bereits weiter gebucht und bleibt im Bestand.",
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        return m_Geschichte.Delete(Format("IDWare=%u", ID).c_str()) != 0 && Delete("") != 0;
    });
}

int CWare::ReservierteWareAufLieferscheinBuchen(unsigned idLieferschein)
{
    CLieferschein note;
    note.SetDatabase(GetDatabase());
    if (!idLieferschein || note.Seek(int(idLieferschein)) != 1)
        return -1;
    CAuftrag auftrag;
    auftrag.SetDatabase(GetDatabase());
    const char* wg = m_Geschichte.GetFullTableName();
    // Two desks delivering to one customer at once would both read the same reserved items and
    // open positions and book them twice: the choice and the bookings run under one lock.
    CSperre sperre(GetDatabase(), LieferSperre(*this));
    if (!sperre.Ok())
        return -1;
    std::string sql =
        Format("SELECT G.IDWare, G.IDParent FROM %s G JOIN %s A ON A.ID=G.IDParent AND A.IDAdr=%u "
               "WHERE G.ALRType=0 AND NOT EXISTS (SELECT 1 FROM %s D WHERE D.IDWare=G.IDWare AND "
               "D.ALRType=1) GROUP BY G.IDWare ORDER BY MIN(G.ID)",
               wg, auftrag.GetFullTableName(), note.IDParent, wg);
    std::vector<unsigned> pairs;
    if (!readIDs(*this, sql, pairs, 2))
        return -1;
    std::vector<std::pair<unsigned, unsigned>> reserved;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        reserved.emplace_back(pairs[i], pairs[i + 1]);

    int booked = 0;
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        booked = 0;
        return reservierteBuchen(*this, reserved, idLieferschein, booked);
    });
    return ok ? booked : -1;
}

std::string LieferSperre(CWare& ware)
{
    return std::string("kvlief.") + ware.m_Geschichte.GetFullTableName();
}

bool CWare::ReservierungAufheben(unsigned idAuftrag, const std::string& referenz)
{
    const char* wg = m_Geschichte.GetFullTableName();
    std::vector<unsigned> rows;
    if (!readIDs(
            *this,
            Format("SELECT G.ID FROM %s G JOIN %s W ON W.ID=G.IDWare WHERE G.ALRType=0 AND G.IDParent=%u AND "
                   "W.Referenz1='%s' AND NOT EXISTS (SELECT 1 FROM %s D WHERE D.IDWare=G.IDWare AND "
                   "D.ALRType=1)",
                   wg, GetFullTableName(), idAuftrag, Escape(referenz).c_str(), wg),
            rows))
        return false;
    if (rows.empty())
        return true;
    return AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        return m_Geschichte.Delete(("ID IN (" + idList(rows) + ")").c_str()) != 0;
    });
}

bool CWare::BestellpositionLoeschen()
{
    if (!ID)
        return false;
    const char* wg = m_Geschichte.GetFullTableName();
    int received =
        CountRows(Format("SELECT COUNT(*) FROM %s WHERE IDWare=%u AND ALRType=%d", wg, ID, ALR_KREDITOR));
    if (received != 0)
        return false;
    return AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        return m_Geschichte.Delete(Format("IDWare=%u", ID).c_str()) != 0 && Delete("") != 0;
    });
}

double CWare::GetOffeneAuftraege(unsigned idPosition)
{
    CAuftragsPos pos;
    pos.SetDatabase(GetDatabase());
    double open = 0;
    CTabelle scratch;
    scratch.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        scratch.Query(Format("SELECT AP.Menge - (SELECT COUNT(*) FROM %s G WHERE G.ALRType=16 AND "
                             "G.IDParent=AP.ID) FROM %s AP WHERE AP.ID=%u",
                             m_Geschichte.GetFullTableName(), pos.GetFullTableName(), idPosition)
                          .c_str());
    if (MYSQL_ROW row = res ? scratch.FetchRow(res) : nullptr)
        open = row[0] ? std::atof(row[0]) : 0;
    scratch.FreeResult(res);
    return open;
}

MYSQL_RES* CWare::DokumentAbfrage(int type, unsigned idDokument, bool expand)
{
    const char* wg = m_Geschichte.GetFullTableName();
    // Items not yet received (purchase orders only).
    std::string offen =
        Format("(SELECT COUNT(*) FROM %s E WHERE E.IDWare=W.ID AND E.ALRType=%d)=0", wg, int(ALR_KREDITOR));
    if (expand)
        return NewQuery("SELECT W.*, %s AS Offen FROM %s W JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND "
                        "G.IDParent=%u GROUP BY W.ID ORDER BY W.Referenz1, W.ID",
                        offen.c_str(), GetFullTableName(), wg, type, idDokument);
    return NewQuery("SELECT MIN(W.ID) AS ID, W.Referenz1, MIN(W.Bezeichnung) AS Bezeichnung, "
                    "MIN(W.Einzelpreis) AS Einzelpreis, COUNT(DISTINCT W.ID) AS Menge, SUM(%s) AS Offen "
                    "FROM %s W JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND G.IDParent=%u "
                    "GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                    offen.c_str(), GetFullTableName(), wg, type, idDokument);
}

MYSQL_RES* CWare::UmbauAbfrage(int type, unsigned idKreditor)
{
    return NewQuery("SELECT W.* FROM %s W JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND G.IDParent=%u "
                    "GROUP BY W.ID ORDER BY W.ID",
                    GetFullTableName(), m_Geschichte.GetFullTableName(), type, idKreditor);
}
