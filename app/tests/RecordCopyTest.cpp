// Copies of records: copies and assignments give every column in storage of their own, and the
// assignments from a record pointer take over what they take and keep what they keep.
// Every column is filled generically by its type code, so a column added later is covered
// without touching the tests.
#include "core/Blob.h"
#include "core/DatumZeit.h"
#include "core/KVTabellen.h"
#include "core/Number.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvhandel/records/Warenbestand.h"
#include "family/kvimmoass/records/Adresse.h"
#include "app/KorvdeskApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
// Fills the columns of records by type code, copies or assigns the records, and compares the
// columns as text by name. fillColumn writes through the member pointer that a CFeld holds, shown
// reads through the same pointer, and values gathers the texts in a map, so the tests need no list
// of columns. Different seeds for target and source show which side a column came from. The cast
// behind both directions is unchecked, so the type code has to match the member's real type.
template <typename T> T& as(const CFeld& f)
{
    return *static_cast<T*>(f.member);
}

// A value per column and seed that is never the default and differs between seeds and
// between the columns of one record.
void fillColumn(const CFeld& f, int seed, int column)
{
    // Seed 2 and column 3 give 2004. Up to 1000 columns, two seeds share no number.
    const long n = 1000L * seed + column + 1;
    switch (f.type)
    {
    case 'i':
        as<int>(f) = int(n);
        break;
    case 'u':
        as<unsigned>(f) = unsigned(n);
        break;
    case 'd':
        // A quarter has an exact binary form, so the text is stable: 1001.25 is shown as
        // 1001.250000.
        as<double>(f) = double(n) + 0.25;
        break;
    case 'm':
        as<CMoney>(f) = CMoney(double(n) + 0.5);
        break;
    case 'n':
        as<CNumber>(f) = n;
        break;
    case 'D':
        // Year, month and day as one number: seed 2 and column 13 give 19230214. The day stops at
        // 28, so it exists in every month, and each seed has a decade of its own.
        as<CDatum>(f) = (1900L + 10 * seed + column % 10) * 10000 + (column % 12 + 1) * 100 + column % 28 + 1;
        break;
    case 'T':
        // Fourteen digits down to the second: seed 2 and column 13 give 20020214130207.
        as<CDatumZeit>(f) = (2000L + seed) * 10000000000L + (column % 12 + 1) * 100000000L +
                            (column % 28 + 1) * 1000000L + (column % 24) * 10000L + (seed % 60) * 100L + 7;
        break;
    case 'Z':
        // Only the minute carries the seed here: column 13 gives 130213 for seed 2 and 130313 for
        // seed 3. Seeds 60 apart would give the same time.
        as<CZeit>(f) = (column % 24) * 10000L + (seed % 60) * 100L + column % 60;
        break;
    case 'b': {
        const std::string bytes = "blob " + std::to_string(n);
        // The local string ends with this case, so the blob has to hold bytes of its own for shown
        // to read later.
        as<CBlob>(f).CopyBuffer(bytes.data(), unsigned(bytes.size()));
        break;
    }
    case 'S':
        as<std::string>(f) = f.name + " " + std::to_string(n);
        break;
    case 's':
        as<CString>(f) = (f.name + " " + std::to_string(n)).c_str();
        break;
    default:
        // The column stays unfilled and shown gives "?" on both sides, which would compare as
        // equal, so this failure is what reports a new type code.
        ADD_FAILURE() << "column " << f.name << " has the unknown type " << f.type;
    }
}

// The position in m_Felder serves as the column number, so neighbouring columns of one type get
// different values and a mix-up between them is noticed.
void fillColumns(CTabelle& t, int seed)
{
    int column = 0;
    for (const CFeld& f : t.m_Felder)
        fillColumn(f, seed, column++);
}

std::string shown(const CFeld& f)
{
    // Text is the common form that lets columns of all these types be compared in one map.
    switch (f.type)
    {
    case 'i':
        return std::to_string(as<int>(f));
    case 'u':
        return std::to_string(as<unsigned>(f));
    case 'd':
        return std::to_string(as<double>(f));
    case 'm':
        return std::to_string(as<CMoney>(f).value);
    case 'n':
        return std::to_string(as<CNumber>(f).Long());
    case 'D':
        return std::to_string(as<CDatum>(f).Long());
    case 'T':
        return as<CDatumZeit>(f).MySqlStr();
    case 'Z':
        return std::to_string(as<CZeit>(f).Long());
    case 'b':
        // Built from pointer and size, so a zero byte within the blob does not cut the text short.
        return std::string(as<CBlob>(f).Buffer(), as<CBlob>(f).Size());
    case 'S':
        return as<std::string>(f);
    case 's':
        return as<CString>(f).str();
    default:
        return "?";
    }
}

std::map<std::string, std::string> values(const CTabelle& t)
{
    // Keyed by name, not by position, so records of different classes can be compared column by
    // column. Of two columns with the same name only the later one would remain.
    std::map<std::string, std::string> out;
    for (const CFeld& f : t.m_Felder)
        out[f.name] = shown(f);
    return out;
}

// An assignment from a pointer: the target's columns afterwards, each either the source's
// column of the same name, the target's own value (kept), or another source column (taken).
struct PointerCase
{
    const char* name;
    // Factories instead of records, because the table of cases knows its records only as CTabelle
    // while each case needs fresh ones of its own types.
    std::function<std::unique_ptr<CTabelle>()> makeTarget;
    std::function<std::unique_ptr<CTabelle>()> makeSource;
    std::function<void(CTabelle&, const CTabelle&)> assign;
    std::set<std::string> kept;
    // The key is the target's column and the value the source's: {"IDZinssatz", "ID"} expects the
    // source's ID in the target's IDZinssatz.
    std::map<std::string, std::string> taken;
};

// Packs the two types into functions without type parameters, so that cases of many classes fit in
// one array. Without S the source has the target's class.
template <class T, class S = T>
PointerCase pointerCase(const char* name, std::set<std::string> kept = {},
                        std::map<std::string, std::string> taken = {})
{
    // The address taken on the right selects the assignment from a pointer; without it, a source
    // of the same class would go through the ordinary copy assignment. The casts to references
    // throw if a record is not of the expected class.
    return PointerCase{
        name,
        [] { return std::make_unique<T>(); },
        [] { return std::make_unique<S>(); },
        [](CTabelle& t, const CTabelle& s) { dynamic_cast<T&>(t) = &dynamic_cast<const S&>(s); },
        std::move(kept),
        std::move(taken)};
}
} // namespace

TEST(RecordPointerAssign, TakesTheSourceColumnsAndKeepsWhatEachFormKeeps)
{
    // Assignments from a live row keep IDAngebot too, while those from another copy take it along.
    // The last row lists only Finanzierung as kept, so there even ID is expected from the source.
    const PointerCase cases[] = {
        pointerCase<CAdresse>("CAdresse"),
        pointerCase<CVKosten>("CVKosten"),
        pointerCase<CDarlehen>("CDarlehen"),
        pointerCase<CMietJahr>("CMietJahr"),
        pointerCase<CImmobilie>("CImmobilie", {"Finanzierung"}),
        pointerCase<CErwerber>("CErwerber"),
        pointerCase<CEinkommen>("CEinkommen"),
        pointerCase<CSteuerdaten>("CSteuerdaten"),
        pointerCase<CDepotEinzahlung>("CDepotEinzahlung"),
        pointerCase<CWerbungskosten>("CWerbungskosten"),
        // Offer stages keep their own key and remember the live row's.
        pointerCase<CZinssatzAngebot, CZinssatz>("CZinssatzAngebot from live", {"ID", "IDAngebot"},
                                                 {{"IDZinssatz", "ID"}}),
        pointerCase<CZinssatzAngebot>("CZinssatzAngebot from copy", {"ID"}),
        pointerCase<CTilgungssatzAngebot, CTilgungssatz>("CTilgungssatzAngebot from live",
                                                         {"ID", "IDAngebot"}, {{"IDTilgungssatz", "ID"}}),
        pointerCase<CTilgungssatzAngebot>("CTilgungssatzAngebot from copy", {"ID"}),
        pointerCase<CVKostenAngebot, CVKosten>("CVKostenAngebot from live", {"ID", "IDAngebot"},
                                               {{"IDVKosten", "ID"}}),
        pointerCase<CVKostenAngebot>("CVKostenAngebot from copy", {"ID"}),
        pointerCase<CDarlehenAngebot, CDarlehen>("CDarlehenAngebot from live", {"ID", "IDAngebot"},
                                                 {{"IDDarlehen", "ID"}}),
        pointerCase<CDarlehenAngebot>("CDarlehenAngebot from copy", {"ID"}),
        pointerCase<CMietenAngebot, CMietJahr>("CMietenAngebot from live", {"ID", "IDAngebot"},
                                               {{"IDMieten", "ID"}}),
        pointerCase<CMietenAngebot>("CMietenAngebot from copy", {"ID"}),
        pointerCase<CSteuerdatenAngebot, CSteuerdaten>("CSteuerdatenAngebot from live", {"ID", "IDAngebot"},
                                                       {{"IDSteuerdaten", "ID"}}),
        pointerCase<CSteuerdatenAngebot>("CSteuerdatenAngebot from copy", {"ID"}),
        pointerCase<CEinkommenAngebot, CEinkommen>("CEinkommenAngebot from live", {"ID", "IDAngebot"},
                                                   {{"IDEinkommen", "ID"}}),
        pointerCase<CEinkommenAngebot>("CEinkommenAngebot from copy", {"ID"}),
        pointerCase<CWerbungskostenAngebot, CWerbungskosten>(
            "CWerbungskostenAngebot from live", {"ID", "IDAngebot"}, {{"IDWerbungskosten", "ID"}}),
        pointerCase<CWerbungskostenAngebot>("CWerbungskostenAngebot from copy", {"ID"}),
        pointerCase<CDepotEinzahlungAngebot, CDepotEinzahlung>(
            "CDepotEinzahlungAngebot from live", {"ID", "IDAngebot"}, {{"IDDepotEinzahlung", "ID"}}),
        pointerCase<CDepotEinzahlungAngebot>("CDepotEinzahlungAngebot from copy", {"ID"}),
        // A property snapshot keeps its own key and, as the property does, its financing.
        pointerCase<CImmobilienAngebot, CImmobilie>("CImmobilienAngebot from live", {"ID", "Finanzierung"},
                                                    {{"IDImmobilie", "ID"}}),
        pointerCase<CImmobilienAngebot>("CImmobilienAngebot from copy", {"Finanzierung"}),
    };
    for (const PointerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto target = c.makeTarget();
        auto source = c.makeSource();
        fillColumns(*target, 1);
        fillColumns(*source, 2);
        // Both snapshots come before the assignment, since the target's old values are gone
        // afterwards.
        const auto before = values(*target);
        const auto from = values(*source);
        c.assign(*target, *source);
        for (const auto& [column, value] : values(*target))
        {
            // The order of the branches matters: a taken column wins over a source column of its
            // own name, and a column is kept if it is listed or if the source has none of that
            // name. For a CZinssatzAngebot from a live row, ID stays the target's and IDZinssatz
            // becomes the source's ID.
            std::string expected;
            if (auto t = c.taken.find(column); t != c.taken.end())
                expected = from.at(t->second);
            else if (c.kept.count(column) || !from.count(column))
                expected = before.at(column);
            else
                expected = from.at(column);
            EXPECT_EQ(value, expected) << "column " << column;
        }
        // The loop above walks the target's columns only, so a misspelt name in taken would never
        // be looked up there and would pass unnoticed.
        for (const auto& [column, unused] : c.taken)
            EXPECT_TRUE(before.count(column)) << "no column " << column;
    }
}

TEST(RecordPointerAssign, ABuyerTakesTheOtherBuyersTaxDataAndAPersonsAddress)
{
    // The tax data and the address are records inside the buyer with columns of their own. Those
    // of a stay unfilled, so they can match b's only if the assignment carried them over.
    CErwerber a, b;
    fillColumns(b.Steuerdaten, 3);
    fillColumns(b.Adresse, 4);
    b.Name = "Beispiel";
    a.Name = "Eigen";
    a = &b;
    EXPECT_EQ(values(a.Steuerdaten), values(b.Steuerdaten));
    EXPECT_EQ(values(a.Adresse), values(b.Adresse));
    // Names are read with the person; the assignment leaves them.
    EXPECT_EQ(a.Name, "Eigen");
}

TEST(RecordPointerAssign, APropertyKeepsItsOwnFinancingAndANullSourceChangesNothing)
{
    CImmobilie a, b;
    fillColumns(a, 1);
    fillColumns(b, 2);
    const auto before = values(a);
    // The cast gives the null the pointer type of the assignment under test.
    a = static_cast<const CImmobilie*>(nullptr);
    EXPECT_EQ(values(a), before);
    a = &b;
    EXPECT_EQ(a.Finanzierung, before.at("Finanzierung"));
    EXPECT_EQ(a.Bezeichnung, b.Bezeichnung);
}

namespace
{
// A copy and an assignment of a record: every column equal to the source's, each in storage of
// its own (columns written afterwards leave the source as it was).
void expectOwnEqualCopies(const CKVTabellen::Klasse& k)
{
    auto source = k.make();
    // This leaves only this function on failure; the caller goes on with its next record.
    ASSERT_TRUE(source);
    fillColumns(*source, 1);
    const auto original = values(*source);

    auto copy = k.copy(*source);
    auto assigned = k.make();
    // Filled with other values first, so a column that the assignment passes over shows its old
    // content instead of a default that might look right.
    fillColumns(*assigned, 2);
    k.assign(*assigned, *source);
    EXPECT_EQ(values(*copy), original) << "copy";
    EXPECT_EQ(values(*assigned), original) << "assignment";

    // Equal values alone do not prove separate storage: a copy whose fields still pointed at the
    // source's members would read the same. Writing through the copies' fields would then change
    // the source. The two last checks show that the writes did arrive in the copies.
    fillColumns(*copy, 3);
    fillColumns(*assigned, 4);
    EXPECT_EQ(values(*source), original);
    EXPECT_NE(values(*copy), original);
    EXPECT_NE(values(*assigned), original);
}

// Gives the same three functions that a registered class has, so expectOwnEqualCopies can test a
// class without looking it up in the registry.
template <class T> CKVTabellen::Klasse klasse()
{
    return CKVTabellen::Klasse{KvTabelleMaker<T>(), KvTabelleCopier<T>(), KvTabelleAssigner<T>()};
}
} // namespace

TEST(RecordCopy, EveryRegisteredRecordCopiesAndAssignsEveryColumnIntoItsOwnStorage)
{
    CKorvdeskApp::RegisterTables();
    const std::vector<std::string> names = CKVTabellen::RegisteredNames();
    // With no names the loop would check nothing and the test would pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const CKVTabellen::Klasse* k = CKVTabellen::Registered(name);
        // The pointer is tested before its three functions, as an unknown name may give null. A
        // failure ends the whole test, leaving the names after it unchecked.
        ASSERT_TRUE(k && k->make && k->copy && k->assign);
        expectOwnEqualCopies(*k);
    }
}

// Records named one by one: the trade documents (registered with the table check too since the
// trade tables joined it) and the rows read only through their property or buyer, which the
// check does not register.
TEST(RecordCopy, UnregisteredRecordsCopyAndAssignEveryColumnIntoItsOwnStorage)
{
    const std::pair<const char*, CKVTabellen::Klasse> records[] = {
        {"CAuftrag", klasse<CAuftrag>()},           {"CLieferschein", klasse<CLieferschein>()},
        {"CRechnung", klasse<CRechnung>()},         {"CBestellung", klasse<CBestellung>()},
        {"CKreditor", klasse<CKreditor>()},         {"CGutschrift", klasse<CGutschrift>()},
        {"CWarenbestand", klasse<CWarenbestand>()}, {"CMietJahr", klasse<CMietJahr>()},
        {"CEinkommen", klasse<CEinkommen>()},       {"CSteuerdaten", klasse<CSteuerdaten>()},
        {"CErwerber", klasse<CErwerber>()},         {"CWerbungskosten", klasse<CWerbungskosten>()},
    };
    for (const auto& [name, k] : records)
    {
        SCOPED_TRACE(name);
        expectOwnEqualCopies(k);
    }
}

TEST(RecordCopy, TradeDocumentsKeepPointingAtTheirOwnItem)
{
    CRechnung a;
    CRechnung b(a);
    CRechnung c;
    c = a;
    // b covers the copy constructor and c the assignment to a finished object. A pointer taken
    // over unchanged would lead to the item of a, and would dangle once a is gone.
    EXPECT_EQ(b.GetPosition(), &b.m_Position);
    EXPECT_EQ(c.GetPosition(), &c.m_Position);
}

TEST(RecordCopy, AcrossClassesOnlyTheColumnsOfTheSameNameAndTypeOtherThanTheKeyAreCopied)
{
    // Two records sharing some columns, one of them under another type.
    struct A : CTabelle
    {
        // A and B share ID and Name under one type and Betrag under two, and each has one column
        // that the other lacks.
        A()
        {
            m_Felder.Add("ID", &ID, 'i');
            m_Felder.Add("Name", &Name, 'S', 20);
            m_Felder.Add("Betrag", &Betrag, 'm', 12, 2);
            m_Felder.Add("Nur", &Nur, 'S', 20);
        }
        std::string Name;
        CMoney Betrag;
        std::string Nur;
    };
    struct B : CTabelle
    {
        B()
        {
            m_Felder.Add("ID", &ID, 'i');
            m_Felder.Add("Name", &Name, 'S', 20);
            // Text here but money in A: writing a CMoney through this pointer would destroy the
            // string, so the same name is not enough for a copy.
            m_Felder.Add("Betrag", &Betrag, 'S', 20);
            m_Felder.Add("Jahr", &Jahr, 'i');
        }
        std::string Name;
        std::string Betrag;
        int Jahr = 0;
    };
    A a;
    B b;
    fillColumns(a, 1);
    fillColumns(b, 2);
    const auto before = values(b);
    b.CopyFields(a);
    EXPECT_EQ(b.Name, a.Name);
    // The key stays b's own, although name and type agree in both records.
    EXPECT_EQ(b.ID, unsigned(std::stoul(before.at("ID"))));
    EXPECT_EQ(b.Betrag, before.at("Betrag"));
    EXPECT_EQ(std::to_string(b.Jahr), before.at("Jahr"));
}
