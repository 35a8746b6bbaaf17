#pragma once
// CComboAdressVerbindung: the relation words of the address book to choose from or to type.
// A typed word joins the vocabulary as soon as the box is left.

#include "family/kvdata/records/AdressVerbindung.h"
#include "family/kvdata/windows/RightsComboBox.h"

class CComboAdressVerbindung : public CRightsComboBox
{
  public:
    CComboAdressVerbindung() = default;
    ~CComboAdressVerbindung() override = default;

    // Lists every word, alphabetically.
    void Fill();

    CAdressVerbindungText m_AdressVerbindungText;

  protected:
    BOOL OnSetfocus();
    BOOL OnKillfocus();
    DECLARE_MESSAGE_MAP()

  private:
    void fillKeepingText();
};
