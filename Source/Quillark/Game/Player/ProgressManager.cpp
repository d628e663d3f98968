#include "ProgressManager.h"

#include "CorvainGameState.h"
#include "GameFramework/PlayerState.h"

UProgressManager::UProgressManager()
{
	PrimaryComponentTick.bCanEverTick = true;
}

UProgressManager* UProgressManager::Get(const UObject* WorldContextObject)
{
	ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetProgressManager() : nullptr;
}

void UProgressManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bGameplayRunning)
	{
		GameplayTimeSeconds += DeltaTime;
	}
}

void UProgressManager::BeginGameplay()
{
	GameplayTimeSeconds = 0.f;
	bGameplayRunning = true;
}

void UProgressManager::EndGameplay()
{
	bGameplayRunning = false;
}

void UProgressManager::SetPlayerRoom(APlayerState* PlayerState, int32 RoomIndex)
{
	if (PlayerState == nullptr)
	{
		return;
	}
	const int32* Existing = PlayerIdToRoomIndex.Find(PlayerState->GetPlayerId());
	const int32 OldRoomIndex = Existing != nullptr ? *Existing : -1;
	PlayerIdToRoomIndex.Add(PlayerState->GetPlayerId(), RoomIndex);
	if (OldRoomIndex != RoomIndex)
	{
		OnPlayerRoomChanged.Broadcast(PlayerState, RoomIndex, OldRoomIndex);
	}
}
