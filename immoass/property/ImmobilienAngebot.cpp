#include "immoass/property/ImmobilienAngebot.h"

CImmobilienAngebot::CImmobilienAngebot()
{
    m_strTable = "immobilienangebote";
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Angebotsbezeichnung", &Angebotsbezeichnung, 'S', 100, 0, 0);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
}

void CImmobilienAngebot::copyOwnColumns(const CImmobilienAngebot& other)
{
    IDImmobilie = other.IDImmobilie;
    IDAdr = other.IDAdr;
    Angebotsbezeichnung = other.Angebotsbezeichnung;
    Datum = other.Datum;
}

CImmobilienAngebot& CImmobilienAngebot::operator=(const CImmobilie* immobilie)
{
    if (!immobilie || immobilie == this)
        return *this;
    const unsigned int eigene = ID;
    CImmobilie::operator=(immobilie);
    ID = eigene;
    IDImmobilie = immobilie->ID;
    return *this;
}

CImmobilienAngebot& CImmobilienAngebot::operator=(const CImmobilienAngebot* other)
{
    if (!other || other == this)
        return *this;
    CImmobilie::operator=(static_cast<const CImmobilie*>(other));
    copyOwnColumns(*other);
    return *this;
}
