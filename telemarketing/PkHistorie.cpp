/*
 * Ties the members to the columns of pkhistorie, so that a loaded row lands in the object itself.
 * SeekOpen depends on this binding: it overwrites the fields with the row it finds.
 */
#include "telemarketing/PkHistorie.h"

#include "core/Escape.h"
#include "core/RowReading.h"

CPkHistorie::CPkHistorie()
{
    m_strTable = "pkhistorie";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDTerminleger", &IDTerminleger, 'i', 10, 0, 1);
    m_Felder.Add("IDVermittler", &IDVermittler, 'i', 10, 0, 1);
    m_Felder.Add("Zugewiesen", &Zugewiesen, 'D', 0, 0, 1);
    m_Felder.Add("Zurueckgegeben", &Zurueckgegeben, 'D', 0, 0, 1);
    m_Felder.Add("TerminDatum", &TerminDatum, 'D', 0, 0, 1);
    m_Felder.Add("TerminZeit", &TerminZeit, 'Z', 0, 0, 1);
    m_Felder.Add("KI", &KI, 'i', 1, 0, 1);
}

unsigned CPkHistorie::SeekOpen(unsigned idPerson, unsigned idTerminleger)
{
    // Open means the return date is still the zero date. Without an ORDER BY the server decides
    // which of several open rows comes first.
    return LoadFirstRow(*this,
                        Format("SELECT * FROM %s WHERE Zurueckgegeben=0 AND IDPerson=%u AND IDTerminleger=%u",
                               GetFullTableName(), idPerson, idTerminleger));
}
