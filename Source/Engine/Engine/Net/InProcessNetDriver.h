#pragma once

#include "CoreMinimal.h"
#include "Engine/NetDriver.h"
#include "Templates/SharedPointer.h"
#include "InProcessNetDriver.generated.h"

class FInProcessNetLink;

// A driver fed by an in-process link; see FInProcessNetLink.
UCLASS(Transient)
class ENGINE_API UInProcessNetDriver : public UNetDriver
{
	GENERATED_BODY()

public:
	TSharedPtr<FInProcessNetLink> Link;
	// The direction of the packets this driver receives.
	int32 IncomingDirection = 0;

	void AcceptInProcessConnection(UNetConnection* Connection) { AcceptConnection(Connection); }
	void BeginInProcessConnect(UNetConnection* Connection) { BeginConnect(Connection); }

protected:
	virtual void PollIncoming() override;
};
