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
    // The document as read: another desk's work on it or on its items stays, only the factor
    // and the purchase prices are written, and a repeat after a rollback starts from here.
    const CKreditor gelesen = *this;
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        *this = gelesen;
        Waehrungsfaktor = faktor;
        if (!UpdateChanged())
            return false;
        std::vector<unsigned> ids;
        CTabelle scratch;
        scratch.SetDatabase(GetDatabase());
        MYSQL_RES* res =
            scratch.Query(Format("SELECT IDWare FROM %s WHERE ALRType=%d AND IDParent=%u ORDER BY ID",
                                 items.m_Geschichte.GetFullTableName(), ALR_KREDITOR, ID)
                              .c_str());
        bool weiter = res != nullptr;
        while (MYSQL_ROW row = res ? scratch.FetchRow(res) : nullptr)
            ids.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
        scratch.FreeResult(res);
        // Purchase price = foreign price x factor.
        for (size_t i = 0; weiter && i < ids.size(); ++i)
        {
            weiter = items.Seek(int(ids[i])) == 1;
            if (weiter)
            {
                items.Einkaufspreis = items.EkFremd.value * faktor.value;
                weiter = items.UpdateChanged() != 0;
            }
        }
        return weiter;
    });
    if (!ok)
    {
        // Refused because another desk changed the factor meanwhile: the document holds the
        // row as it is now (told); else nothing was written and it is as read.
        if (!OthersChangedRow())
            *this = gelesen;
        return false;
    }
    return true;
}
