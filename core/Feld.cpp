#include "core/Feld.h"
#include "core/FeldDefault.h"

#include <cstdio>

static std::string printf1(const char* format, unsigned a)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

static std::string printf2(const char* format, unsigned a, unsigned b)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

std::string ColumnDefault(const CFeld& f)
{
    switch (f.type)
    {
    case 'i':
    case 'n':
    case 'u':
    case 'd':
    case 'm':
        return "DEFAULT '0'";
    case 'D':
        return "DEFAULT '0000-00-00'";
    case 'T':
        return "DEFAULT '0000-00-00 00:00:00'";
    case 'Z':
        return "DEFAULT '00:00:00'";
    default:
        // An expression on TEXT and BLOB: not every server takes a literal default there.
        return f.IsText() && f.size ? "DEFAULT ''" : "DEFAULT ('')";
    }
}

// Every column states its default, the zero of its type: the strict session refuses a row that
// leaves out a NOT NULL column without one, and statements that fill only some columns (lists,
// scratch tables, INSERT ... SELECT) rely on it.
std::string CFeld::Definition() const
{
    if (IsID())
        return "INTEGER AUTO_INCREMENT PRIMARY KEY NOT NULL";
    std::string column;
    switch (type)
    {
    case 'i':
    case 'n':
        column = size ? printf1("INTEGER(%u)", size) : "INTEGER";
        break;
    case 'u':
        column = size ? printf1("BIGINT(%u) UNSIGNED", size) : "BIGINT UNSIGNED";
        break;
    case 'd':
        column = size ? printf2("DOUBLE(%u,%u)", size, decimals) : "DOUBLE";
        break;
    case 'm':
        column = size ? printf2("DOUBLE(%u,%u)", size, decimals) : "DOUBLE(12,2)";
        break;
    case 'D':
        column = "DATE";
        break;
    case 'T':
        column = "DATETIME";
        break;
    case 'Z':
        column = "TIME";
        break;
    case 'b':
        column = "LONGBLOB";
        break;
    case 'S':
    case 's':
    default:
        column = size ? printf1("VARCHAR(%u)", size) : "TEXT";
        break;
    }
    return column + " NOT NULL " + ColumnDefault(*this);
}

void CFeldListe::Add(const char* name, void* member, char type, unsigned size, unsigned decimals, int index)
{
    CFeld f;
    f.name = name ? name : "";
    f.member = member;
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    f.index = index;
    f.registeredIn = this;
    m_Felder.push_back(f);
}

unsigned CFeldListe::GetID() const
{
    const CFeld* f = Find("ID");
    return f && f->member ? *static_cast<const unsigned*>(f->member) : 0;
}

void CFeldListe::SetID(unsigned id)
{
    for (CFeld& f : m_Felder)
        if (f.IsID())
        {
            if (f.member)
                *static_cast<unsigned*>(f.member) = id;
            return;
        }
}

const CFeld* CFeldListe::Find(const std::string& name) const
{
    for (const CFeld& f : m_Felder)
        if (f.name == name)
            return &f;
    return nullptr;
}
