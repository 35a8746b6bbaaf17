// libFuzzer entry for the message-server reader (clang configuration with KV_FUZZ=ON).
#include "shell/MsgSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMsgReader(data, size);
    return 0;
}
