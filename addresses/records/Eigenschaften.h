#pragma once
// Taking property texts off objects and out of the catalogue. Each removal keeps undo records;
// a refused statement is told to the user by the table layer and answered with false.

class CEigenschaft;

// Takes the text off the one object.
bool EigenschaftEntfernen(CEigenschaft& links, int idObject, int idText);
// Takes the text off every object it is attached to.
bool EigenschaftUeberallEntfernen(CEigenschaft& links, unsigned idText);
// Deletes the text from the links' catalogue and then every link to it: a text leaves all
// objects, not only the one being edited. The links stay when the text could not be deleted.
bool EigenschaftTextLoeschen(CEigenschaft& links, unsigned idText);
