#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialPedestalManager.h"
#include "SocialPedestalTestTypes.generated.h"

// The pedestal manager with its state changes opened up, and a count of its broadcasts.
UCLASS()
class USocialTestPedestalManager : public USocialPedestalManager
{
	GENERATED_BODY()

public:
	using USocialPedestalManager::CheckForRewards;
	using USocialPedestalManager::OnConnected;
	using USocialPedestalManager::OnDisconnected;
	using USocialPedestalManager::OnRecievedNewStates;
	using USocialPedestalManager::SetPedestalValue;

	UFUNCTION()
	void CountRefresh(USocialPedestalManager* Manager) { ++Refreshes; }

	int32 Refreshes = 0;
};
