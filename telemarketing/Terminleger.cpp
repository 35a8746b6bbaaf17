#include "telemarketing/Terminleger.h"

#include "core/Escape.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"

namespace
{
// The first character of a UTF-8 text, whole.
std::string firstCharacter(const std::string& text)
{
    if (text.empty())
        return "";
    size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return text.substr(0, n);
}
} // namespace

CTerminleger::CTerminleger()
{
    m_strTable = "terminleger";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
}

std::string CTerminleger::GetName()
{
    if (!IDUser)
        return "";
    CUser user;
    user.SetDatabase(GetDatabase());
    if (!LoadFirstRow(user, Format("SELECT * FROM %s WHERE ID=%u", user.GetFullTableName(), IDUser)))
        return "";
    return user.Name;
}

std::string CTerminleger::GetInitialien()
{
    std::string before;
    const std::string last = ParseLastWord(GetName(), before);
    return ToUpper(Trim(firstCharacter(before) + firstCharacter(last)));
}

unsigned CTerminleger::GetByUser(unsigned idUser)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDUser=%u", GetFullTableName(), idUser));
}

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
        return Update("") ? int(ID) : 0;
    }
    CopyFields(wanted);
    ID = 0;
    if (TerminDatum.IsUnset())
        return 0;
    return Insert();
}

void CTLTermin::SetVermittler(unsigned idVermittler)
{
    IDVermittler = idVermittler;
    QuickUpdate();
}

CTLAnruf::CTLAnruf()
{
    m_strTable = "tlanruf";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDTerminleger", &IDTerminleger, 'i', 10, 0, 1);
    m_Felder.Add("KontaktTyp", &KontaktTyp, 'S', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Bemerkung", &Bemerkung, 'S', 0, 0, 0);
    m_Felder.Add("WdvTyp", &WdvTyp, 'S', 10, 0, 1);
    m_Felder.Add("WdvDatum", &WdvDatum, 'D', 0, 0, 1);
    m_Felder.Add("WdvZeit", &WdvZeit, 'Z', 0, 0, 1);
}

unsigned CTLAnruf::SeekLastWdv(unsigned idPerson)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDPerson=%u ORDER BY WdvDatum DESC, WdvZeit DESC",
                                      GetFullTableName(), idPerson));
}

CVMTermin::CVMTermin()
{
    m_strTable = "vmtermin";
}
