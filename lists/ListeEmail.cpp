/*
 * Fills the attachment list and the receiver list of an email. Both ask their record object for
 * the rows and pass the result to CListe; an email ID of 0 runs no query and passes a null result
 * instead.
 */
#include "lists/ListeEmail.h"

CListeEmailAttachments::~CListeEmailAttachments()
{
    ReleaseResult();
}

void CListeEmailAttachments::Init()
{
    SetTabelle(m_Anhang);
    AddColumn("Datei", 300, "Dateipfad", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeEmailAttachments::LoadData(int idEmail)
{
    SetTabelle(m_Anhang);
    CListe::LoadData(CErgebnis(idEmail != 0 ? m_Anhang.ListeAbfrage(idEmail) : nullptr));
}

CListeEmailReceiver::~CListeEmailReceiver()
{
    ReleaseResult();
}

void CListeEmailReceiver::Init()
{
    SetTabelle(m_Versand);
    AddColumn("eMail-Adresse", 150, "Email", 0, 0);
    AddColumn("Name", 200, "Name", 0, 0);
    AddColumn("Datum", 70, "Datum", 0, 2);
    AddColumn("Zeit", 80, "Zeit", 0, 3);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeEmailReceiver::LoadData(int idEmail)
{
    SetTabelle(m_Versand);
    // The person and address records are passed along for the query.
    CListe::LoadData(
        CErgebnis(idEmail != 0 ? m_Versand.ListeAbfrage(m_Person, m_Adresse, idEmail) : nullptr));
}
