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
	// A client's address on the link.
	uint32 ClientAddress = 0;

	void BeginInProcessConnect(UNetConnection* Connection) { BeginConnect(Connection); }

protected:
	virtual void PollIncoming() override;
	virtual void SendDatagram(const FNetAddress& To, const uint8* Data, int32 Count) override;
	virtual UNetConnection* CreateClientConnection(const FNetAddress& Address) override;
};
