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
// by its owner) and takes the picture's bytes out of the row: never more than the blob's
// length, the bytes fetched or the Size column give.
StoredPicture ReadStoredPicture(CTabelle& table, unsigned id);

// The picture bytes of a blob fetched whole: ten digits of length, then the bytes. Empty when
// the blob does not begin with ten digits; never more bytes than were fetched.
std::string StoredPictureBytes(const std::string& blob);
