#pragma once
// Addresses collected over the internet (web forms of the firm's site), one row per enquirer.

#include "core/Tabelle.h"

class CInternetAdresse : public CTabelle
{
  public:
    CInternetAdresse();

    CString IDForeign;
    CString Email;
    CString Anrede;
    CString Vorname;
    CString Name;
    CString Strasse;
    CString Land;
    CString Plz;
    CString Ort;
    CString Telefon;
    CString Telefax;
    CString Mobiltel;
    int GetInfo = 0;
    int GetNews = 0;
    int GetVideo = 0;
    int PayVideo = 0;
    int Loaded = 0;
    CString Kontakt;
    CString Bemerkung;
    CString Savetime;
    int KnownAddress = 0;
};
