#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "MultiplayerStateBenchmarkTypes.generated.h"

// The social manager with its co-op machine's frame opened up, put online as a benchmark needs.
UCLASS()
class UMultiplayerStateBenchmarkManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	using UCorvainSocialManager::RegisterMultiplayerStateHandlers;
	using UCorvainSocialManager::TickMultiplayerState;

	void GoOnline()
	{
		bConnectedToServers = true;
		bMultiplayerFeaturesAvailable = true;
		SetMultiplayerState(ESocialMultiplayerState::Online);
	}
};
