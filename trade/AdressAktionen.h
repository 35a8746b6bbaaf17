#pragma once
// What the two invoicing views do alike with the address they show; each does nothing without one.

class CAdresse;
class CEigenschaft;

namespace trade
{
// Hides the chosen person of the address and writes that; false without an address.
bool PersonAusblenden(CAdresse& adresse);
// The processes of the address.
void VorgaengeZeigen(const CAdresse& adresse);
// The properties of the address, edited into the given record.
void AdressEigenschaftenBearbeiten(const CAdresse& adresse, CEigenschaft& eigenschaft);
} // namespace trade
