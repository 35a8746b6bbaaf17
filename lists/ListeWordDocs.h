#pragma once
// The Word documents of an address (or all of them), whose files a delete may remove too.

#include "lists/ListRowTable.h"
#include "platform/afx/MessageBox.h"
#include "platform/kvdata/Liste.h"

#include <string>

class CListeWordDocs : public CListe
{
  public:
    // The row object of table worddocs: ID, IDAdr, DateiPfad.
    class CDokument : public CListRowTable
    {
      public:
        CDokument() : CListRowTable("worddocs")
        {
            m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
            m_Felder.Add("DateiPfad", &DateiPfad, 'S', 255);
        }
        int IDAdr = 0;
        std::string DateiPfad;
    };

    CDokument m_WordDocs;
    // The owner's answer to "Sollen die markierten Dokumente gelöscht werden?": IDYES removes
    // each deleted row's file as well.
    int m_nDateienLoeschen = IDNO;

    CListeWordDocs() = default;
    ~CListeWordDocs() override;
    void Init();
    // The documents of the address; 0 lists all documents.
    void LoadData(int idAdr);
    bool WhenDeleteObject(UINT id) override;
};
