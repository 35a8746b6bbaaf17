#pragma once
// The Word documents of an address (or all of them), whose files a delete may remove too.

#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/WordDocs.h"

#include <string>

class CListeWordDocs : public CListe
{
  public:
    CWordDocs m_WordDocs;
    // The owner's answer to "Sollen die markierten Dokumente gelöscht werden?": IDYES removes
    // each deleted row's file as well.
    int m_nDateienLoeschen = IDNO;

    CListeWordDocs() = default;
    ~CListeWordDocs() override;
    void Init();
    // The documents of the address; 0 lists all documents.
    void LoadData(int idAdr);
    bool WhenDeleteObject(UINT id) override;
    // An existing regular file (no link, no folder) with a text document's extension.
    static bool IsDokument(const std::string& path);
};
