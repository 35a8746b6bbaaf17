// libFuzzer entry: cmake -S . -B build-fuzz -G Ninja -DKV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
// -DCMAKE_C_COMPILER=clang, then build-fuzz/core/fuzz/kv_value_fuzz core/fuzz/corpus.
#include "core/fuzz/ValueTypesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::RunValueTypes(data, size);
    return 0;
}
