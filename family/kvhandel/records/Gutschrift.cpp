/*
 * Builds an invoice first, then replaces its table and type.
 */
#include "family/kvhandel/records/Gutschrift.h"

CGutschrift::CGutschrift()
{
    m_strTable = "gutschrift";
    m_nType = ALR_GUTSCHRIFT;
}
