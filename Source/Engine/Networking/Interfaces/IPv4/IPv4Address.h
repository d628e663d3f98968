#pragma once

#include "CoreMinimal.h"

// An IPv4 address in host byte order, A the most significant octet.
struct NETWORKING_API FIPv4Address
{
	uint32 Value = 0;

	FIPv4Address() = default;
	explicit FIPv4Address(uint32 InValue)
		: Value(InValue)
	{
	}
	FIPv4Address(uint8 A, uint8 B, uint8 C, uint8 D)
		: Value((uint32(A) << 24) | (uint32(B) << 16) | (uint32(C) << 8) | uint32(D))
	{
	}

	// A dotted quad of decimal octets and nothing else (no names, no port); false leaves
	// OutAddress unchanged.
	static bool Parse(const FString& AddressString, FIPv4Address& OutAddress);

	FString ToString() const;
	bool operator==(const FIPv4Address& Other) const { return Value == Other.Value; }
	bool operator!=(const FIPv4Address& Other) const { return Value != Other.Value; }

	static const FIPv4Address Any;
	static const FIPv4Address InternalLoopback;
	static const FIPv4Address LanBroadcast;
};
