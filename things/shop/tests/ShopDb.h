#pragma once
// A db test with the catalogue's and the shop's tables, addresses and persons, and helpers that
// plant what the shop server's requests work on: priced entries, addresses, customers.

#include "core/Clock.h"
#include "core/Global.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "things/shop/ThingBill.h"
#include "things/shop/ThingWK.h"
#include "things/shop/ThingWKUser.h"
#include "things/catalogue/tests/ThingsDb.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

class ShopDbTest : public ThingsDbTest
{
  protected:
    void SetUp() override
    {
        ThingsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CThingWKUser().Exists(1), 1);
        ASSERT_EQ(CThingAdmin().Exists(1), 1);
        ASSERT_EQ(CThingWK().Exists(1), 1);
        ASSERT_EQ(CThingWKPos().Exists(1), 1);
        ASSERT_EQ(CThingBill().Exists(1), 1);
        ASSERT_EQ(CThingBillPos().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
    }
    void TearDown() override
    {
        SetRecordClock({});
        CThingWK::SetBookingHook({});
        ThingsDbTest::TearDown();
    }

    // An entry with shop data: price and weight per piece, the supplier's codes.
    unsigned article(const std::string& name, double price, int weight, const std::string& code1 = "",
                     const std::string& code2 = "")
    {
        const unsigned id = entry(name, "Beschreibung von " + name);
        CThingDeal deal;
        deal.IDParent = id;
        deal.VKB = price;
        deal.Gewicht = weight;
        deal.SuppCode1 = code1;
        deal.SuppCode2 = code2;
        EXPECT_NE(deal.QuickInsert(false), 0u) << name;
        return id;
    }
    unsigned address(const std::string& firm, const std::string& street = "Hauptstraße 1",
                     const std::string& plz = "10115", const std::string& ort = "Berlin")
    {
        CAdresse a;
        a.FirmenName = firm;
        a.Strasse = street;
        a.Plz = plz;
        a.Ort = ort;
        const unsigned id = a.QuickInsert(false);
        EXPECT_NE(id, 0u) << firm;
        return id;
    }
    // The id the session of a test label carries: the label's bytes as hexadecimal digits until
    // a login through customer() gave the session a new one.
    std::string session(const std::string& label)
    {
        if (auto it = m_sessions.find(label); it != m_sessions.end())
            return it->second;
        std::string hex;
        char digits[3];
        for (unsigned char c : label)
        {
            std::snprintf(digits, sizeof digits, "%02X", c);
            hex += digits;
        }
        return std::string(kShopSessionIDWidth - std::min<size_t>(hex.size(), kShopSessionIDWidth), '0') +
               hex;
    }
    // A registered customer, logged in to the session of the label when one is given.
    unsigned customer(const std::string& name, const std::string& password, const std::string& label,
                      unsigned adr = 0, unsigned adrL = 0)
    {
        CThingWKUser u;
        u.Name = name;
        u.Email = name + "@example.org";
        u.PlainPassword = password;
        const int id = u.SaveAccount(session(label.empty() ? "setup" : label), int(adr), int(adrL));
        EXPECT_NE(id, 0) << name;
        if (!label.empty())
        {
            CThingWKUser login;
            EXPECT_TRUE(login.Login(session(label), name, password)) << name;
            m_sessions[label] = login.GetSID();
        }
        else
            exec("UPDATE thingwkuser SET SID='' WHERE ID=" + std::to_string(id));
        return unsigned(id);
    }
    // A cart of the session of the label with these entries and quantities.
    void fill(const std::string& label, std::initializer_list<std::pair<unsigned, int>> lines)
    {
        CThingWK cart;
        for (auto [thing, quantity] : lines)
            cart.SetQuantity(session(label), int(thing), quantity);
    }
    // The record layer's clock stands still at `at` until moved.
    void clockAt(std::time_t at)
    {
        m_now = at;
        SetRecordClock([this] { return m_now; });
    }
    void advance(long seconds) { m_now += seconds; }
    std::string rows(const std::string& table) { return rowsOf(table); }

    std::time_t m_now = 0;
    std::map<std::string, std::string> m_sessions;
};
