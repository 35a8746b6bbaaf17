#pragma once
// The view's take-over state of the financing: which address and which object the last
// calculation was made for. After a calculation, selecting another object asks once whether
// the calculated object's loans are to be taken over.

class CFinanzierungUebernahme
{
  public:
    // Another address: the calculation made for the previous one no longer counts.
    void ResetForObject(int idAdr)
    {
        if (idAdr == m_nIDAdr)
            return;
        m_nIDAdr = idAdr;
        m_bCalculated = false;
    }
    void SetCurrentObject(unsigned idObjekt) { m_nIDObjekt = idObjekt; }
    void SetCalculated(bool calculated = true) { m_bCalculated = calculated; }
    bool IsCalculated() const { return m_bCalculated; }
    unsigned GetCurrentObject() const { return m_nIDObjekt; }
    int GetIDAdr() const { return m_nIDAdr; }
    // Whether the loans of the current object are to be copied into the object idObjekt; asks
    // the user at most once per calculation, and not at all when the company switch says so.
    bool AskTakeOver(unsigned idObjekt);

  private:
    int m_nIDAdr = 0;
    unsigned m_nIDObjekt = 0;
    bool m_bCalculated = false;
};
