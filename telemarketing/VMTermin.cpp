/*
 * Stores the call columns inherited from CTLAnruf in their own table.
 */
#include "telemarketing/VMTermin.h"

CVMTermin::CVMTermin()
{
    m_strTable = "vmtermin";
}
