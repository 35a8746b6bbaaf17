/*
 * Maps title and text to the table's columns; assignment copies only the values, so the field
 * pointers keep addressing this object's members.
 */
#include "immoass/property/Texte.h"

CTexte::CTexte()
{
    m_strTable = "texte";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Titel", &Titel, 'S', 50, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
}

CTexte::CTexte(const CTexte& other) : CTabelle(other), Titel(other.Titel), Text(other.Text) {}

CTexte& CTexte::operator=(CTexte other)
{
    ID = other.ID;
    Titel = other.Titel;
    Text = other.Text;
    return *this;
}
