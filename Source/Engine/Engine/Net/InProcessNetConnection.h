#pragma once

#include "CoreMinimal.h"
#include "Engine/NetConnection.h"
#include "Templates/SharedPointer.h"
#include "InProcessNetConnection.generated.h"

class FInProcessNetLink;

// A connection whose packets go into an in-process link instead of a socket.
UCLASS(Transient)
class ENGINE_API UInProcessNetConnection : public UNetConnection
{
	GENERATED_BODY()

public:
	virtual void LowLevelSend(const uint8* Data, int32 CountBytes) override;
	virtual FString LowLevelGetRemoteAddress() const override;
	virtual FNetAddress GetRemoteNetAddress() const override { return FNetAddress{Address, 0}; }

	TSharedPtr<FInProcessNetLink> Link;
	// 0: this connection sends to the client; 1: to the server.
	int32 Direction = 0;
	// The client end's address on the link.
	uint32 Address = 0;
};
