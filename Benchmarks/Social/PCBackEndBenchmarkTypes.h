#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialManager_PC.h"
#include "PCBackEndBenchmarkTypes.generated.h"

// The desktop back-end, put in the connected state a benchmark needs.
UCLASS()
class UPCBackEndBenchmarkManager : public USocialManager_PC
{
	GENERATED_BODY()

public:
	void SetConnected() { bConnectedToServers = true; }
	const FString& GetPresenceText() const { return PresenceText; }
};
