#include "core/Feld.h"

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

std::string CFeld::Definition() const
{
    if (IsID())
        return "INTEGER AUTO_INCREMENT PRIMARY KEY NOT NULL";
    switch (type)
    {
    case 'i':
    case 'n':
        return size ? printf1("INTEGER(%u) NOT NULL DEFAULT '0'", size) : "INTEGER NOT NULL DEFAULT '0'";
    case 'u':
        return size ? printf1("BIGINT(%u) UNSIGNED NOT NULL DEFAULT '0'", size)
                    : "BIGINT UNSIGNED NOT NULL DEFAULT '0'";
    case 'd':
        return size ? printf2("DOUBLE(%u,%u) NOT NULL", size, decimals) : "DOUBLE NOT NULL";
    case 'm':
        return size ? printf2("DOUBLE(%u,%u) NOT NULL", size, decimals) : "DOUBLE(12,2) NOT NULL";
    case 'D':
        return "DATE NOT NULL";
    case 'T':
        return "DATETIME NOT NULL";
    case 'Z':
        return "TIME NOT NULL";
    case 'b':
        return "LONGBLOB NOT NULL";
    case 'S':
    case 's':
    default:
        return size ? printf1("VARCHAR(%u) NOT NULL", size) : "TEXT NOT NULL";
    }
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
