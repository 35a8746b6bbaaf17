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
    CTransaktion t(GetDatabase());
    const CMoney previous = Waehrungsfaktor;
    Waehrungsfaktor = faktor;
    bool ok = Update("") != 0;
    std::vector<unsigned> ids;
    if (ok)
    {
        CTabelle scratch;
        scratch.SetDatabase(GetDatabase());
        MYSQL_RES* res =
            scratch.Query(Format("SELECT IDWare FROM %s WHERE ALRType=%d AND IDParent=%u ORDER BY ID",
                                 items.m_Geschichte.GetFullTableName(), ALR_KREDITOR, ID)
                              .c_str());
        ok = res != nullptr;
        while (MYSQL_ROW row = res ? scratch.FetchRow(res) : nullptr)
            ids.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
        scratch.FreeResult(res);
    }
    // Purchase price = foreign price x factor.
    for (size_t i = 0; ok && i < ids.size(); ++i)
    {
        ok = items.Seek(int(ids[i])) == 1;
        if (ok)
        {
            items.Einkaufspreis = items.EkFremd.value * faktor.value;
            ok = items.Update("") != 0;
        }
    }
    if (!t.Ende(ok))
    {
        Waehrungsfaktor = previous;
        return false;
    }
    return true;
}
