#pragma once
// Units of a building project on the test server: every table their assignments, creations and
// merges touch, rows filled column by column with values that tell source and target apart,
// and a fingerprint of all those tables for the failure cases.
#include "core/tests/CoreDb.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

class ProjektDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CImmobilie immobilie;
        CDarlehen darlehen;
        CZinssatz zins;
        CTilgungssatz tilgung;
        CVKosten kosten;
        CWerbungskosten werbungskosten;
        CMietJahr miete;
        CImmoHinweisTexte hinweise;
        CImmoBild bild;
        for (CTabelle* t : std::initializer_list<CTabelle*>{&immobilie, &darlehen, &zins, &tilgung, &kosten,
                                                            &werbungskosten, &miete, &hinweise, &bild})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
    }

    // Every column but the key, the company and the selection flag set to a value of its kind:
    // variant 1 for sources, 2 for targets, so each column differs between the two.
    static void fuellen(CImmobilie& i, int variante)
    {
        for (const CFeld& f : i.m_Felder)
        {
            if (f.IsID() || f.name == "IDCompany" || f.name == "selected")
                continue;
            std::string v;
            switch (f.type)
            {
            case 'i':
                v = f.size == 1 ? (variante == 1 ? "1" : "0")
                                : f.size == 2 ? (variante == 1 ? "7" : "3") : (variante == 1 ? "1987" : "2001");
                break;
            case 'm':
                v = variante == 1 ? "12.5" : "3.25";
                break;
            case 'D':
                v = variante == 1 ? "2025-03-02" : "2023-06-05";
                break;
            default:
                v = (variante == 1 ? "Q" : "Z") + f.name;
                if (f.size && v.size() > f.size)
                    v.resize(f.size);
            }
            CTabelle::ClearValue(f);
            i.ReadValue(f, v.c_str(), v.size());
        }
    }

    unsigned einheit(int variante, int company, int selected, const char* einheitName = nullptr)
    {
        CImmobilie i;
        fuellen(i, variante);
        i.IDCompany = company;
        i.selected = selected;
        if (einheitName)
            i.Einheit = einheitName;
        return i.QuickInsert(false);
    }

    // One row of a table as column -> value ("~" for NULL).
    std::map<std::string, std::string> zeile(const std::string& table, unsigned id)
    {
        std::map<std::string, std::string> out;
        const std::string sql = "SELECT * FROM " + table + " WHERE ID=" + std::to_string(id);
        if (mysql_query(connection(), sql.c_str()) != 0)
            return out;
        MYSQL_RES* res = mysql_store_result(connection());
        MYSQL_ROW row = mysql_fetch_row(res);
        const unsigned n = mysql_num_fields(res);
        MYSQL_FIELD* fields = mysql_fetch_fields(res);
        for (unsigned c = 0; row && c < n; ++c)
            out[fields[c].name] = row[c] ? row[c] : "~";
        mysql_free_result(res);
        return out;
    }

    // The rows of a query, one text per row, the columns joined by "|".
    std::string liste(const std::string& sql)
    {
        std::string text;
        if (mysql_query(connection(), sql.c_str()) != 0)
            return "error";
        MYSQL_RES* res = mysql_store_result(connection());
        const unsigned n = mysql_num_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            if (!text.empty())
                text += ";";
            for (unsigned c = 0; c < n; ++c)
                text += std::string(c ? "|" : "") + (row[c] ? row[c] : "~");
        }
        mysql_free_result(res);
        return text;
    }

    // Every table a project operation may write, row by row.
    std::string alleTabellen()
    {
        std::string text;
        for (const char* t : {"immobilien", "mieten", "werbungskosten", "darlehen", "zinssatz", "tilgungssatz",
                              "immohinweistexte", "immobild"})
            text += std::string(t) + ":" + rowsOf(t) + "\n";
        return text;
    }

    // A statement that fails on the server when it writes a row of the table that matches.
    void sperren(const std::string& table, const char* ereignis, const std::string& bedingung)
    {
        exec(std::string("CREATE TRIGGER sperre_") + table + " " + ereignis + " ON " + table +
             " FOR EACH ROW IF " + bedingung + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='gesperrt'; END IF");
    }

    void miete(unsigned idImmobilie, int jahr, double objekt, double garage = 0, double stellplatz = 0)
    {
        CMietJahr m;
        m.IDImmobilie = idImmobilie;
        m.Jahr = jahr;
        m.Objekt = objekt;
        m.ProGarage = garage;
        m.ProStellplatz = stellplatz;
        ASSERT_NE(m.QuickInsert(false), 0u);
    }

    void werbungskosten(unsigned idImmobilie, int jahr, const char* text, double betrag)
    {
        CWerbungskosten w;
        w.IDImmobilie = idImmobilie;
        w.Jahr = jahr;
        w.Bezeichnung = text;
        w.Betrag = betrag;
        ASSERT_NE(w.QuickInsert(false), 0u);
    }
};
