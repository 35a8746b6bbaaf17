#pragma once
// Values and documents of catalogue entries: value definitions (named properties with a unit)
// shared by all entries, one value per entry and definition, and files of the attachment store
// attached to an entry.

#include "core/Tabelle.h"

#include <string>

class CThingValDef : public CTabelle
{
  public:
    CThingValDef();

    int Pos = 0;
    std::string Name;
    int Type = 0;
    std::string Unit;
};

// The same columns under a table of their own.
class CThingTValDef : public CThingValDef
{
  public:
    CThingTValDef() { m_strTable = "thingtvaldefs"; }
};

class CThingValue : public CTabelle
{
  public:
    CThingValue();
    CThingValue(const CThingValue& other) = default;
    CThingValue& operator=(const CThingValue& other) = default;

    // The value row's ID; 0 when an ID is 0 or the row was deleted for an empty value.
    unsigned Set(unsigned thing, unsigned valDef, const std::string& value);
    void DeleteByParent(unsigned thing);
    unsigned FindByValDef(unsigned valDef);

    unsigned IDValDef = 0;
    std::string Value;
    int Pos = 0;
};

class CThingAtt : public CTabelle
{
  public:
    CThingAtt();

    // Stores the file in the attachment store and attaches it; the link's ID or 0.
    unsigned AddFile(unsigned thing, const std::string& path);
    unsigned Link(unsigned thing, unsigned attachment);
    // Replaces the stored file of the loaded link and renames every link of that file.
    unsigned UpdateFile(const std::string& path);
    int NextPos(unsigned thing);

    unsigned IDAtt = 0;
    int Pos = 0;
    std::string Name;
    std::string Description;
};
