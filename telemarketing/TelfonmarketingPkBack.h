#pragma once
// CTelfonmarketingPkBack: giving a prospect back to the pool with the reasons. It asks the
// three company-wide questions, and the prospect is either locked for good (with a reason)
// or until a date. Saving writes the answers as a contact of the setter and of the agent and
// gives the prospect back from both. With m_bFragenBearbeiten set it edits the questions.

#include "controls/XButton.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/BkDialog.h"
#include "telemarketing/PotentiellerKunde.h"

class CTelfonmarketingPkBack : public CBkDialog
{
  public:
    explicit CTelfonmarketingPkBack(CWnd* parent = nullptr);

    static constexpr const char* kFrage[3] = {"TELEFONMARKETING PkRückgabe Frage 1",
                                              "TELEFONMARKETING PkRückgabe Frage 2",
                                              "TELEFONMARKETING PkRückgabe Frage 3"};
    static constexpr const char* kSperrtage = "TELEFONMARKETING Sperrtage";

    bool m_bFragenBearbeiten = false;
    CPotentiellerKunde m_PK;
    CPerson m_Person;

    CXEdit m_editTitel, m_editFrage[3], m_editAntwort[3], m_editGrund, m_editBis;
    CXButton m_btnSperren;
    CXLink m_linkSpeichern, m_linkAbbrechen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSperren();
    void OnSpeichern();
    void OnCancel() override;
    void OnAbbrechen() { OnCancel(); }

    DECLARE_MESSAGE_MAP()
};
