#pragma once
// The property texts of an object: those assigned to it, those a selection names, and those
// still free for it or for the selection. A link table (IDObject, IDText) has its catalogue
// table named after it with "text" appended.

#include "lists/MyList.h"
#include "family/kvdata/records/Eigenschaft.h"

#include <memory>
#include <string>

class CListeEigenschaften : public CMyList
{
  public:
    CListeEigenschaften();
    ~CListeEigenschaften() override;

    // link: the link table of the objects; selection: the selection's link table (may be null
    // when LoadData() and LoadDataUnselected() are not used).
    void Init(CTabelle* link, CTabelle* selection);
    // The texts assigned to the object; 0 empties the list.
    void LoadData(int idObject);
    // The texts the selection names.
    void LoadData() override;
    // The texts not assigned to the object.
    void LoadDataUnassigned(int idObject);
    // The texts the selection does not name.
    void LoadDataUnselected();

  private:
    // Loads the texts of the scratch table that the catalogue left in it.
    void loadRemaining(const std::string& sql);

    CTabelle* m_pLink = nullptr;
    CTabelle* m_pSelection = nullptr;
    std::unique_ptr<CEigenschaftText> m_pText;
    // The scratch copy of the catalogue, private to this connection so that users working at
    // once do not empty each other's.
    CEigenschaftText m_Scratch;
};
