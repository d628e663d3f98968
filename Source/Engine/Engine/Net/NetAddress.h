#pragma once

#include "CoreMinimal.h"

// Where a datagram came from or goes to: an IPv4 address and port in host byte order (an
// in-process link numbers its clients in Address and leaves Port 0).
struct FNetAddress
{
	uint32 Address = 0;
	uint16 Port = 0;

	bool operator==(const FNetAddress& Other) const { return Address == Other.Address && Port == Other.Port; }
	bool operator!=(const FNetAddress& Other) const { return !(*this == Other); }

	FString ToString() const
	{
		return FString::Printf(TEXT("%u.%u.%u.%u:%u"), (Address >> 24) & 0xff, (Address >> 16) & 0xff, (Address >> 8) & 0xff, Address & 0xff, Port);
	}
};
