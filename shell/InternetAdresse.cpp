/*
 * Ties the members of one address record to the columns of the table "internetadressen", so that
 * the code in CTabelle can reach them through m_Felder.
 */
#include "shell/InternetAdresse.h"

CInternetAdresse::CInternetAdresse()
{
    m_strTable = "internetadressen";
    // The letter has to match the type behind the pointer: 'i' stands with the int members and 's'
    // with the CString ones, so a member whose type changes needs its letter changed here.
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDForeign", &IDForeign, 's', 10, 0, 1);
    m_Felder.Add("Email", &Email, 's', 50);
    m_Felder.Add("Anrede", &Anrede, 's', 50);
    m_Felder.Add("Vorname", &Vorname, 's', 50);
    m_Felder.Add("Name", &Name, 's', 50);
    m_Felder.Add("Strasse", &Strasse, 's', 50);
    m_Felder.Add("Land", &Land, 's', 3);
    m_Felder.Add("Plz", &Plz, 's', 5);
    m_Felder.Add("Ort", &Ort, 's', 50);
    m_Felder.Add("Telefon", &Telefon, 's', 50);
    m_Felder.Add("Telefax", &Telefax, 's', 50);
    m_Felder.Add("Mobiltel", &Mobiltel, 's', 50);
    m_Felder.Add("GetInfo", &GetInfo, 'i', 0);
    m_Felder.Add("GetNews", &GetNews, 'i', 0);
    m_Felder.Add("GetVideo", &GetVideo, 'i', 0);
    m_Felder.Add("PayVideo", &PayVideo, 'i', 0);
    m_Felder.Add("Loaded", &Loaded, 'i', 0);
    m_Felder.Add("Kontakt", &Kontakt, 's', 50);
    m_Felder.Add("Bemerkung", &Bemerkung, 's', 0);
    m_Felder.Add("Savetime", &Savetime, 's', 30);
    m_Felder.Add("KnownAddress", &KnownAddress, 'i', 0);
}
