#pragma once

#include "CoreMinimal.h"
#include "Engine/NetConnection.h"
#include "IpConnection.generated.h"

class UIpNetDriver;

// A connection to one UDP peer of an IP net driver.
UCLASS(Transient)
class ENGINE_API UIpConnection : public UNetConnection
{
	GENERATED_BODY()

public:
	virtual void LowLevelSend(const uint8* Data, int32 CountBytes) override;
	virtual FString LowLevelGetRemoteAddress() const override;
	virtual FNetAddress GetRemoteNetAddress() const override { return FNetAddress{RemoteAddress, RemotePort}; }

	// The peer's IPv4 address and port, in host byte order.
	uint32 RemoteAddress = 0;
	uint16 RemotePort = 0;
};
