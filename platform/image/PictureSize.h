#pragma once
// The size a picture file declares, read from its headers without decoding it: a decoder
// allocates what the header says before it reads a single pixel, so a small file can ask for
// gigabytes.

#include <wx/gdicmn.h>

#include <cstdint>
#include <optional>

class wxInputStream;

struct DeclaredPictureSize
{
    // The largest single picture the decoder would build.
    uint64_t width = 0;
    uint64_t height = 0;
    // All that the decoder builds: the sum over the frames of an animation.
    uint64_t pixels = 0;
};

// The stream is read from where it stands and left there. Nothing when the headers of the
// format cannot be read (a decoder would refuse the file too) or the format is not measured.
std::optional<DeclaredPictureSize> ReadDeclaredSize(wxInputStream& in, wxBitmapType type);
