/*
 * Links a setter's row to its user: the name and the initials are looked up through IDUser on each
 * call, not stored here.
 */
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
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Ä is C3 84, so n becomes 2 and the
    // letter is not cut in half.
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

// Anna Maria Berg gives AB; a name of one word gives one letter.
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
