#pragma once
// Column descriptors: a table class describes each of its columns once, in its constructor,
// and the table base derives the schema, INSERT/UPDATE texts and row loading from the list.

#include <string>
#include <vector>

class CFeld
{
  public:
    std::string name;
    void* member = nullptr;
    char type = 's';
    unsigned int size = 0;
    unsigned int decimals = 0;
    int index = 0;
    // The list the descriptor was registered in; a copied table rebinds only its own
    // columns, so a list copied from another object keeps addressing that object.
    const void* registeredIn = nullptr;

    // The column definition of CREATE TABLE and ALTER TABLE, without the name.
    std::string Definition() const;
    bool IsText() const { return type == 'S' || type == 's'; }
    bool IsID() const { return name == "ID"; }
};

class CFeldListe
{
  public:
    std::vector<CFeld> m_Felder;

    void Add(const char* name, void* member, char type, unsigned size = 0, unsigned decimals = 0,
             int index = 0);
    unsigned GetID() const;
    void SetID(unsigned id);

    // The descriptor of a column, or null.
    const CFeld* Find(const std::string& name) const;

    size_t size() const { return m_Felder.size(); }
    int GetCount() const { return int(m_Felder.size()); }
    CFeld& operator[](size_t i) { return m_Felder[i]; }
    const CFeld& operator[](size_t i) const { return m_Felder[i]; }
    std::vector<CFeld>::iterator begin() { return m_Felder.begin(); }
    std::vector<CFeld>::iterator end() { return m_Felder.end(); }
    std::vector<CFeld>::const_iterator begin() const { return m_Felder.begin(); }
    std::vector<CFeld>::const_iterator end() const { return m_Felder.end(); }
};
