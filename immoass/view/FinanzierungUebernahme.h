#pragma once
// The view's take-over state of the financing: which address and which object the last
// calculation was made for. Until the question that offers to take a previous object's loans
// over is built, it never asks, so selecting another object never copies loans.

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
    // Whether the loans of the current object are to be copied into the object idObjekt;
    // the object idObjekt becomes the current one.
    bool AskTakeOver(unsigned idObjekt)
    {
        m_nIDObjekt = idObjekt;
        return false;
    }

  private:
    int m_nIDAdr = 0;
    unsigned m_nIDObjekt = 0;
    bool m_bCalculated = false;
};
