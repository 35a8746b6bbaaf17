#pragma once
// Older data stored the price of all garages (and parking spaces) of a property in the price
// field of one; it is divided by their number once, at the first start of a program that reads
// the field as the price of one.

// Divides the prices unless the company's settings mark it done; the two updates and the mark
// go together or not at all, so a failed run is tried again at the next start.
void GaragenEinzelpreiseErsetzen();
