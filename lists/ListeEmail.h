#pragma once
// The attachments and the receivers of one e-mail.

#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Email.h"
#include "family/kvimmoass/records/Person.h"

class CListeEmailAttachments : public CListe
{
  public:
    // Its undo list is the one the e-mail editor clears or replays.
    CEmailAnhang m_Anhang;

    CListeEmailAttachments() = default;
    ~CListeEmailAttachments() override;
    void Init();
    // The attachments of the e-mail; 0 empties the list.
    void LoadData(int idEmail);
};

class CListeEmailReceiver : public CListe
{
  public:
    CEmailVersand m_Versand;
    CAdresse m_Adresse;
    CPerson m_Person;

    CListeEmailReceiver() = default;
    ~CListeEmailReceiver() override;
    void Init();
    // The receivers of the e-mail: a person with the firm in brackets and the person's address
    // (or the firm's when the person has none), or a firm with its own; 0 empties the list.
    void LoadData(int idEmail);
};
