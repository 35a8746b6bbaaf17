// libFuzzer entry: cmake -S . -B build-fuzz -G Ninja -DKV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
// -DCMAKE_C_COMPILER=clang, then build-fuzz/immoass/kv_record_stream_fuzz.
#include "immoass/property/fuzz/RecordStreamFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::RunRecordStream(data, size);
    return 0;
}
