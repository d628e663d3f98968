#include "CorvainHelperLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const TArray<uint8> In(Data, (int32)Size);
	TArray<uint8> Out;
	UCorvainHelperLibrary::UncompressBuffer(In, Out);
	return 0;
}
