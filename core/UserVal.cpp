/*
 * Directs the inherited settings store to its own table and owner.
 */
#include "core/UserVal.h"

CUserVal::CUserVal(unsigned user) : CGlobal(0)
{
    m_strTable = "userval";
    IDOwner = user;
}
