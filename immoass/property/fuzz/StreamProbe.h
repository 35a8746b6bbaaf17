#pragma once
// A table over every column type the record stream knows, and one it does not know (a CString
// column, which the stream leaves out). Only the stream's tests and fuzz entry use it.

#include "core/Blob.h"
#include "core/DatumZeit.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"
#include "platform/afxbase/String.h"

#include <string>

class CStreamProbe : public CTabelle
{
  public:
    CStreamProbe()
    {
        m_strTable = "streamprobe";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Ganz", &Ganz, 'i', 10);
        m_Felder.Add("Lang", &Lang, 'u', 10);
        m_Felder.Add("Nummer", &Nummer, 'n', 10);
        m_Felder.Add("Kommazahl", &Kommazahl, 'd', 14, 4);
        m_Felder.Add("Text", &Text, 'S', 0);
        m_Felder.Add("Blob", &Blob, 'b', 0);
        m_Felder.Add("Betrag", &Betrag, 'm', 14, 2);
        m_Felder.Add("Nachher", &Nachher, 'd', 14, 4);
        m_Felder.Add("Datum", &Datum, 'D', 10);
        m_Felder.Add("Uhrzeit", &Uhrzeit, 'Z', 8);
        m_Felder.Add("Zeitpunkt", &Zeitpunkt, 'T', 19);
        m_Felder.Add("Lokal", &Lokal, 's', 20);
    }
    CStreamProbe(const CStreamProbe&) = delete;
    CStreamProbe& operator=(const CStreamProbe&) = delete;

    int Ganz = 0;
    unsigned Lang = 0;
    CNumber Nummer;
    double Kommazahl = 0;
    std::string Text;
    CBlob Blob;
    CMoney Betrag;
    double Nachher = 0;
    CDatum Datum;
    CZeit Uhrzeit;
    CDatumZeit Zeitpunkt;
    CString Lokal;
};
