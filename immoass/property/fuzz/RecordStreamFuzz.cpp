#include "immoass/property/fuzz/RecordStreamFuzz.h"

#include "immoass/property/Datensatz.h"
#include "immoass/property/ImmobilienTransfer.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/fuzz/StreamProbe.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace kvfuzz
{
void RunRecordStream(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream is(input);
        CStreamProbe probe;
        if (DatensatzLesen(is, probe, 1 << 20))
        {
            if (probe.Text.size() > 3 * kvstream::kMaxTextBytes || probe.Blob.Size() > (1u << 20))
                std::abort();
            // What was read writes and reads back the same; only a byte the code page leaves
            // undefined, read as U+FFFD, cannot be written again.
            std::ostringstream os;
            DatensatzSchreiben(os, probe);
            std::istringstream again(os.str());
            CStreamProbe copy;
            const bool undefinedByte = probe.Text.find("\xEF\xBF\xBD") != std::string::npos;
            if (!DatensatzLesen(again, copy, 1 << 20) || (copy.Text != probe.Text && !undefinedByte) ||
                copy.Blob.Size() != probe.Blob.Size())
                std::abort();
        }
    }
    {
        std::istringstream is(input);
        CImmobilie immobilie;
        ImmobiliePruefen(is, immobilie);
    }
}
} // namespace kvfuzz
