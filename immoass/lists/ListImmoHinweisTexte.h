#pragma once
// CListImmoHinweisTexte: the note texts, each with the symbol saying whether one property
// prints it; a click on the symbol switches it.

#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/Texte.h"
#include "platform/afx/CommonControls.h"
#include "family/kvdata/windows/Liste.h"

class CListImmoHinweisTexte : public CListe
{
  public:
    CTexte m_Texte;
    // The links of the property; their inserts and deletes are recorded for undo here.
    CImmoHinweisTexte m_ImmoHinweisTexte;

    CListImmoHinweisTexte() = default;
    ~CListImmoHinweisTexte() override;
    void Init(int idImmobilie);
    void LoadData();
    // The text's links to every property go with it.
    bool WhenDeleteObject(UINT id) override;
    // Takes back the deletes and link changes, newest first.
    void UndoChanges();

    void OnItemchanged(NMHDR* hdr, LRESULT* result);
    // A click on a row's symbol (left of 21 pixels) links the text to the property or unlinks
    // it; elsewhere a click only selects.
    void OnClick(NMHDR* hdr, LRESULT* result);

  private:
    int m_nIDImmobilie = 0;
    CImageList m_ImageList;

    DECLARE_MESSAGE_MAP()
};
