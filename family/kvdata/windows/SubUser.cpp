/*
 * Binds the record's members to the columns of the subuser table.
 */
#include "family/kvdata/windows/SubUser.h"

CSubUser::CSubUser()
{
    m_strTable = "subuser";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("Email", &Email, 'S', 100, 0, 1);
}
