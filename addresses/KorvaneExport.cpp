#include "addresses/KorvaneExport.h"

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/win/WinApp.h"

#include <vector>

namespace
{
// Frees the foreign handle and the connection, so every run connects anew.
void trennen(CKvApp& app)
{
    app.DisconnectFromForeignDataServer();
}

// Every row of the query, read into copies of the record.
template <class T> std::vector<T> lesen(T& record, MYSQL_RES* res)
{
    std::vector<T> rows;
    while (MYSQL_ROW row = res ? record.FetchRow(res) : nullptr)
        if (record.GetData(row))
            rows.push_back(record);
    if (res)
        record.FreeResult(res);
    return rows;
}
} // namespace

void CKorvaneExport::ExportSelectedAddresses(CWnd* parent)
{
    m_nExportiert = m_nGelesen = 0;
    auto* app = dynamic_cast<CKvApp*>(AfxGetApp());
    if (!app)
        return;
    if (!app->m_pForeignDatenbank && !app->ConnectToForeignDatabase(parent, "korvane", 1, 0))
    {
        // A half-made connection is not kept for the next run.
        trennen(*app);
        return;
    }
    CDatenbank* fremd = app->m_pForeignDatenbank;
    const unsigned user = CKvApp::GetCurrentUserID();
    CAuswahl auswahl(user);
    CAdresse quelle;
    CPerson quellPerson;
    std::vector<CAdresse> adressen = lesen(
        quelle,
        quelle.NewQuery("SELECT A.* FROM %s A, %s U WHERE U.IDOwner=%u AND U.IDObject=A.ID GROUP BY A.ID",
                        quelle.GetFullTableName(), auswahl.GetFullTableName(), user));
    m_nGelesen = int(adressen.size());
    // Refused addresses are counted and told once at the end, not one box each.
    CInsertFailureToldByCaller toldHere;
    for (CAdresse& adresse : adressen)
    {
        std::vector<CPerson> personen =
            lesen(quellPerson, quellPerson.NewQuery("SELECT * FROM %s WHERE IDAdr=%u GROUP BY ID",
                                                    quellPerson.GetFullTableName(), adresse.ID));
        CAdresse ziel = adresse;
        ziel.SetDatabase(fremd);
        // A refused address takes its persons with it: they must not hang on a stale ID.
        if (!ziel.QuickInsert(false))
            continue;
        ++m_nExportiert;
        for (CPerson& person : personen)
        {
            CPerson zielPerson = person;
            zielPerson.SetDatabase(fremd);
            zielPerson.AssignAdresse(int(ziel.ID));
            zielPerson.QuickInsert(false);
        }
    }
    trennen(*app);
    if (m_nExportiert != m_nGelesen)
        AfxMessageBox(Format("%d von %d Adressen wurden exportiert.", m_nExportiert, m_nGelesen).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
}
