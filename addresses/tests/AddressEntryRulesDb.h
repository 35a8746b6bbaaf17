#pragma once
// The address tables on a fresh test database, made by the program's own table check, and
// addresses and persons put there as the program stores them.
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <gtest/gtest.h>

#include <string>

class AddressEntryRulesDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
    }
    unsigned addAdresse(const std::string& firma, const std::string& vorwahl = "",
                        const std::string& telefon = "", const std::string& kundennummer = "")
    {
        CAdresse a;
        a.FirmenName = firma;
        a.TelefonVorwahl = vorwahl;
        a.Telefon = telefon;
        a.Kundennummer = kundennummer;
        return a.QuickInsert();
    }
    unsigned addPerson(unsigned idAdr, const std::string& vorname, const std::string& name)
    {
        CPerson p;
        p.IDAdr = int(idAdr);
        p.Vorname = vorname;
        p.Name = name;
        return p.QuickInsert();
    }
};
