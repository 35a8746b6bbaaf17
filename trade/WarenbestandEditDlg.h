#pragma once
// CWarenbestandEditDlg: shows stock items and books the selected ones onto a trade document.
// Modus chooses what for: 0 the stock overview, 1 reserving for an order, 2 a delivery note,
// 3 an "Auswahl", 4 a "Kollektion", 5 an invoice, 6 goods received, 7 a conversion, 8 a credit
// note. Every booking is written at once and recorded; OK keeps them, Cancel takes them back.

#include "controls/KVCtrlActiveText.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "family/kvdata/windows/DialogWithFields.h"
#include "family/kvdata/windows/FieldControls.h"
#include "trade/ListeHandel.h"

#include "trade/DlgItems.h"

#include <string>

class CWarenbestandEditDlg : public CDialogWithFields
{
  public:
    explicit CWarenbestandEditDlg(CWnd* parent = nullptr);
    ~CWarenbestandEditDlg() override;

    int Modus = 0;
    unsigned IDAuftrag = 0;
    unsigned IDDokument = 0;
    unsigned IDKreditor = 0;
    unsigned IDUmbau = 0;
    std::string ArtikelReferenz;
    CMoney Anzahl;

    CWare m_Ware;
    CKreditor m_Kreditor;
    CUserVal m_UserVal;
    unsigned IDPosition = 0;
    CListeWare m_ListeWare;
    CListeWare m_ListeOffen;

    BOOL OnInitDialog() override;
    void UpdateList_Ware();
    void OnUebernehmen();
    void OnItemchangedListWarenbestand(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListOffenePos(NMHDR* hdr, LRESULT* result);
    void OnDblclkListWarenbestand(NMHDR* hdr, LRESULT* result);
    void OnChangeSearchReferenz();
    void OnReservierungenBuchen();
    void OnKillfocusSeriennummer();
    void OnKillfocusWareneingang();
    void OnKillfocusEinkaufspreisFremd();
    void OnEdit();
    void OnMonitor();
    void OnListExpand();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

  private:
    void enable(int id, bool on) { trade::EnableItem(*this, id, on); }
    void show(int id, bool on) { trade::ShowItem(*this, id, on); }
    bool hatOffene() const { return Modus == 2 || Modus == 5 || Modus == 6 || Modus == 8; }
    std::vector<unsigned> ausgewaehlt();
    // Writes a goods-received field to every selected item.
    void schreibeAuswahl(const std::function<void(CWare&)>& setzen);
    void offeneNeuLaden();
    // Mode 0: the selected item is converted into another article.
    void umbauen();
    // The goods-received fields as last shown or written: leaving one unchanged writes nothing.
    CString m_Gezeigt[3];
    void merke();
    bool geaendert(int feld, CEditFeld& control);

    CClickField m_btnMonitor;
    CEditFeld m_ctrlEingang, m_ctrlSeriennummer, m_ctrlEkFremd;
    CKVCtrlActiveText m_ctrlBearbeiten, m_ctrlUebernehmen, m_ctrlExpandieren, m_ctrlReservierte;
};
