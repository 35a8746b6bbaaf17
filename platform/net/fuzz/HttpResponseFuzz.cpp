// libFuzzer entry for the HTTP response reader (clang configuration with KV_FUZZ=ON).
#include "platform/net/HttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHttpResponse(data, size);
    return 0;
}
