#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/** Standard base64 (RFC 4648, '+' and '/', '=' padding). */
struct CORE_API FBase64
{
	static FString Encode(const FString& Source);
	static FString Encode(const TArray<uint8>& Source);
	static FString Encode(const uint8* Source, uint32 Length);
	/** False (and Dest untouched) on characters outside the alphabet or a bad length. */
	static bool Decode(const FString& Source, FString& OutDest);
	static bool Decode(const FString& Source, TArray<uint8>& OutDest);
};
