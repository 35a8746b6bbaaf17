#include "family/kvhandel/records/Kreditor.h"
#include "core/Escape.h"
#include "core/Transaktion.h"

#include <cstdlib>
#include <vector>

CKreditor::CKreditor()
{
    m_strTable = "kreditor";
    m_nType = ALR_KREDITOR;
    m_Felder.Add("Rechnungsnummer", &Rechnungsnummer, 'S', 50, 0, 1);
    m_Felder.Add("Waehrungsfaktor", &Waehrungsfaktor, 'm', 12, 8, 1);
    m_pPosition = &m_Position;
}

CKreditor::CKreditor(const CKreditor& o) : CKreditor()
{
    *this = o;
}

bool CKreditor::SetWaehrungsfaktor(const std::string& text)
{
    if (!ID)
        return false;
    CMoney faktor(CMoney::Parse(text.c_str()));
    // The items are written through the document's own item record, so its undo list holds them.
    CWare& items = m_Position;
    items.SetDatabase(GetDatabase());
    const CMoney previous = Waehrungsfaktor;
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        Waehrungsfaktor = faktor;
        if (!Update(""))
            return false;
        std::vector<unsigned> ids;
        CTabelle scratch;
        scratch.SetDatabase(GetDatabase());
        MYSQL_RES* res =
            scratch.Query(Format("SELECT IDWare FROM %s WHERE ALRType=%d AND IDParent=%u ORDER BY ID",
                                 items.m_Geschichte.GetFullTableName(), ALR_KREDITOR, ID)
                              .c_str());
        bool gelesen = res != nullptr;
        while (MYSQL_ROW row = res ? scratch.FetchRow(res) : nullptr)
            ids.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
        scratch.FreeResult(res);
        // Purchase price = foreign price x factor.
        for (size_t i = 0; gelesen && i < ids.size(); ++i)
        {
            gelesen = items.Seek(int(ids[i])) == 1;
            if (gelesen)
            {
                items.Einkaufspreis = items.EkFremd.value * faktor.value;
                gelesen = items.Update("") != 0;
            }
        }
        return gelesen;
    });
    if (!ok)
    {
        Waehrungsfaktor = previous;
        return false;
    }
    return true;
}
