#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystemTypes.h"

// The stand-in's users as the online layer names them: the 64-bit id in decimal, of type "Steam".
namespace SteamNetId
{
inline FUniqueNetIdRef Make(uint64 Id)
{
	return MakeShared<const FUniqueNetId>(FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Id)), FName(TEXT("Steam")));
}

// 0 for a text that is no such id.
inline uint64 ToId(const FUniqueNetId& NetId)
{
	const FString Text = NetId.ToString();
	return Text.IsNumeric() && !Text.Contains(TEXT("-")) && !Text.Contains(TEXT(".")) ? FCString::Strtoui64(*Text, nullptr, 10) : 0;
}
}
