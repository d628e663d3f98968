#pragma once

#include "CoreMinimal.h"

// Which builds may play together: peers whose versions differ are not offered to each other.
class ENGINE_API FNetworkVersion
{
public:
	// CRC-32 of the project's name, its version ("ProjectVersion" of the general project
	// settings) and the net driver's protocol version; worked out once per process.
	static uint32 GetLocalNetworkVersion();
	// The text the version is made from, for logs.
	static FString GetVersionText();
};
