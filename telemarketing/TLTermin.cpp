#include "telemarketing/TLTermin.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/User.h"
#include "telemarketing/Terminleger.h"

CTLTermin::CTLTermin()
{
    m_strTable = "tltermin";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDTerminleger", &IDTerminleger, 'i', 10, 0, 1);
    m_Felder.Add("IDVermittler", &IDVermittler, 'i', 10, 0, 1);
    m_Felder.Add("TerminDatum", &TerminDatum, 'D', 0, 0, 1);
    m_Felder.Add("TerminZeit", &TerminZeit, 'Z', 0, 0, 1);
    m_Felder.Add("TerminErgebnis", &TerminErgebnis, 'i', 2, 0, 1);
    // The pool counts a person's internal cancellations from the key alone and shows the
    // appointments newest first.
    AddIndex("Person_Ergebnis", "IDPerson,TerminErgebnis");
    AddIndex("Datum_Zeit", "TerminDatum,TerminZeit");
}

int CTLTermin::Store()
{
    // The latest row is loaded into this record, so the undo entries of the write stay here.
    const CTLTermin wanted(*this);
    LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDPerson=%u AND IDTerminleger=%u ORDER BY TerminDatum "
                               "DESC, TerminZeit DESC",
                               GetFullTableName(), wanted.IDPerson, wanted.IDTerminleger));
    // A look-up without an answer says nothing about the row: adding one could make a second.
    if (!GetStatus())
    {
        CopyFields(wanted);
        return 0;
    }
    if (ID)
    {
        if (wanted.TerminDatum.IsUnset())
        {
            Delete("");
            CopyFields(wanted);
            ID = 0;
            return 0;
        }
        IDVermittler = wanted.IDVermittler;
        TerminErgebnis = wanted.TerminErgebnis;
        TerminDatum = wanted.TerminDatum;
        TerminZeit = wanted.TerminZeit;
        return UpdateChanged() ? int(ID) : 0;
    }
    CopyFields(wanted);
    ID = 0;
    if (TerminDatum.IsUnset())
        return 0;
    return Insert();
}

bool CTLTermin::SetVermittler(unsigned idVermittler)
{
    IDVermittler = idVermittler;
    // Only the agent, over the row as read: another desk's work on the appointment stays.
    return UpdateChanged() == 1;
}

unsigned CTLTermin::Neuester(unsigned idPerson)
{
    CTLTermin termin;
    if (!idPerson)
        return 0;
    LoadFirstRow(termin, Format("SELECT * FROM %s WHERE IDPerson=%u ORDER BY TerminDatum DESC, TerminZeit DESC, ID "
                                "DESC",
                                termin.GetFullTableName(), idPerson));
    return termin.ID;
}

std::string CTLTermin::ListeDerPersonSql(int idPerson)
{
    CVermittler vm;
    CTerminleger tl;
    CUser user;
    return Format(
        "SELECT TT.*, TRIM(CONCAT(VM.Vorname, ' ', VM.Name)) AS  VMName, U.Name AS TLName FROM %s TT LEFT "
        "JOIN %s VM ON VM.ID=TT.IDVermittler LEFT JOIN %s TL ON TL.ID=TT.IDTerminleger LEFT JOIN %s U ON "
        "U.ID=TL.IDUser WHERE TT.IDPerson=%d GROUP BY TT.ID ORDER BY TT.ID DESC",
        GetFullTableName(), vm.GetFullTableName(), tl.GetFullTableName(), user.GetFullTableName(), idPerson);
}
