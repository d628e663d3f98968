#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Social/SocialPedestal.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialRewardPedestal.h"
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

// The collectibles a test's loot table may name by their class names.
UCLASS()
class USocialTestCollectibleManager : public UCollectibleManager
{
	GENERATED_BODY()

public:
	void Register(UClass* Class) { Collectibles.Add(Class->GetFName(), Class); }
};

// Two reward items and an actor that is no collectible.
UCLASS()
class ASocialTestRewardA : public ACollectibleBase
{
	GENERATED_BODY()
};

UCLASS()
class ASocialTestRewardB : public ACollectibleBase
{
	GENERATED_BODY()
};

// The pedestal with its prompt, interactions and reward pick opened up, counting its events.
UCLASS()
class ASocialTestPedestal : public ASocialPedestal
{
	GENERATED_BODY()

public:
	using ASocialPedestal::BuildInteractArgs;
	using ASocialPedestal::GetNextRewardClass;
	using ASocialPedestal::OnInteract;
	using ASocialPedestal::OnSecondaryInteract;

	virtual void OnRewardSpawned_Implementation(APlayerCharacter* Interactor, ACollectibleBase* Reward) override { ++Spawned; }
	virtual void OnRewardCollected_Implementation(APlayerCharacter* Interactor, ACollectibleBase* Reward) override { ++Collected; }

	int32 Spawned = 0;
	int32 Collected = 0;
};

UCLASS()
class ASocialTestRewardPedestal : public ASocialRewardPedestal
{
	GENERATED_BODY()

public:
	using ASocialRewardPedestal::BuildInteractArgs;
	using ASocialRewardPedestal::OnInteract;
};
