#include "Game/Social/SocialManager_PC.h"

#include "Containers/StringConv.h"

#include <cstddef>
#include <cstdint>

/*
 * The registration address the online services hand out, against a services address: the input's
 * first line is the services address, the rest the address received. An accepted address is an
 * https one; none is a crash.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 4096)
	{
		return 0;
	}
	const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Data), int32(Size));
	const FString Text(Converted.Length(), Converted.Get());
	FString Base;
	FString Url;
	if (!Text.Split(TEXT("\n"), &Base, &Url))
	{
		Url = Text;
	}
	if (USocialManager_PC::IsRegisterUrlOfServices(Url, Base) && !Url.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase))
	{
		__builtin_trap();
	}
	return 0;
}
