/*
 * Gives database tests the tables of the trade records before each test body runs, together with
 * small helpers that insert rows and read them back as text. The base fixture runs first, and
 * nothing more is created when it was skipped or failed. The insert helpers return the ID of the
 * new row, which tests then use as the parent of further rows. The reading helpers fold several
 * rows or figures into one string, so that a single comparison covers them.
 */
#pragma once
// A db test with every table of the trade library created.

#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "family/kvhandel/records/ArtikelMengen.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/KundenKategorie.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvhandel/records/RechnungY.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The first column of the statement's first row, read on the table's own connection (a client
// of the several-desks tests has its own); -1 when the statement failed.
inline long firstValue(CTabelle& t, const std::string& sql)
{
    // The query runs through a table object of its own on t's database, so the record held in t is
    // not used for it.
    CTabelle scratch;
    scratch.SetDatabase(t.GetDatabase());
    long value = -1;
    if (MYSQL_RES* res = scratch.Query(sql.c_str()))
    {
        // An SQL NULL in the first column counts as 0, while a result without any row leaves the
        // -1 in place.
        if (MYSQL_ROW row = scratch.FetchRow(res))
            value = row[0] ? std::atol(row[0]) : 0;
        scratch.FreeResult(res);
    }
    return value;
}

// What another desk does to an item it read: stores another serial number, or deletes it.
inline bool andereSeriennummer(CWare& w)
{
    w.Seriennummer = "SN-9";
    return w.UpdateChanged() == 1;
}
inline bool wareLoeschen(CWare& w)
{
    return w.Delete("") == 1;
}

class HandelDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the state must be
        // asked here before the tables are created.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::vector<std::unique_ptr<CTabelle>> tables;
        tables.push_back(std::make_unique<CWare>());
        tables.push_back(std::make_unique<CWarengeschichte>());
        tables.push_back(std::make_unique<COldArtikel>());
        tables.push_back(std::make_unique<CHersteller>());
        tables.push_back(std::make_unique<CAuftrag>());
        tables.push_back(std::make_unique<CAuftragsPos>());
        tables.push_back(std::make_unique<CLieferschein>());
        tables.push_back(std::make_unique<CRechnung>());
        tables.push_back(std::make_unique<CGutschrift>());
        tables.push_back(std::make_unique<CBestellung>());
        tables.push_back(std::make_unique<CKreditor>());
        tables.push_back(std::make_unique<CRechnungY>());
        tables.push_back(std::make_unique<CRechnungsposition>());
        tables.push_back(std::make_unique<CKundenKategorie>());
        tables.push_back(std::make_unique<CArtikelEigenschaft>());
        tables.push_back(std::make_unique<CArtikelEigenschaftAuswahl>());
        tables.push_back(std::make_unique<CGlobal>(0));
        // Exists(1) creates a table that is not there yet and must answer 1; the first table that
        // fails ends the setup with its name.
        for (auto& t : tables)
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
    }

    unsigned item(const std::string& referenz, const std::string& serial = "")
    {
        CWare w;
        w.Referenz1 = referenz;
        w.Bezeichnung = "Ware " + referenz;
        w.Seriennummer = serial;
        w.EkFremd = 100;
        // The result is the new ID, with 0 standing for a failed insert.
        return w.QuickInsert(false);
    }
    unsigned position(unsigned idAuftrag, const std::string& referenz, double menge)
    {
        CAuftragsPos p;
        p.IDParent = idAuftrag;
        p.Referenz1 = referenz;
        p.Menge = menge;
        return p.QuickInsert(false);
    }
    // The nine figures of a reference in the order of their kinds.
    std::string figures(const std::string& referenz)
    {
        CArtikelMengen m;
        EXPECT_TRUE(m.GetMengen(referenz.c_str()));
        std::string text;
        for (int kind = 0; kind < 9; ++kind)
            text += (kind ? "," : "") + std::to_string(m.Get(kind));
        return text;
    }
    std::string stock() { return rowsOf("waren") + "\n" + rowsOf("warengeschichte"); }
    std::string links(unsigned idWare)
    {
        // Items are joined in the order they were linked: type 2 with parent 7, then type 5 with
        // parent 3, gives "2:7,5:3". Without any link GROUP_CONCAT yields NULL, which IFNULL turns
        // into an empty text.
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(ALRType,':',IDParent) ORDER BY ID),'') FROM warengeschichte "
            "WHERE IDWare=" +
            std::to_string(idWare));
    }
};
