#pragma once
// Reading one picture of the picture store (table xpicture) by ID. The blob column holds the
// byte count as ten digits and then the bytes; the Size column says how many bytes are the
// picture's. Shared by the picture controls and the printed pages that show stored pictures.

#include <string>

class CTabelle;

struct StoredPicture
{
    bool found = false;
    int size = 0;      // the row's Size column
    std::string bytes; // the picture's JPEG bytes
};

// Runs "SELECT * FROM <table> WHERE ID=<id>" through the given table object (named xpicture
// by its owner) and takes the picture's bytes out of the row.
StoredPicture ReadStoredPicture(CTabelle& table, unsigned id);
