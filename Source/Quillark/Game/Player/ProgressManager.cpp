#include "ProgressManager.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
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
	const APlayerController* Controller = Cast<APlayerController>(PlayerState->GetOwner());
	const bool bLocal = Controller != nullptr && Controller->IsLocalController();
	if (bLocal)
	{
		LocalPlayerRoomIndex = RoomIndex;
	}
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		if (!bLocal)
		{
			Activation->SetRemotePlayerRoom(this, PlayerState->GetPlayerId(), RoomIndex);
		}
		else if (RoomIndex != -1)
		{
			Activation->SetLocalPlayerRoom(this, RoomIndex);
		}
	}
	if (OldRoomIndex != RoomIndex)
	{
		OnPlayerRoomChanged.Broadcast(PlayerState, RoomIndex, OldRoomIndex);
	}
}

int32 UProgressManager::GetRemotePlayerRoom() const
{
	const APlayerCharacter* Remote = UCorvainGameplayStatics::GetRemotePlayerCharacter(this, 0);
	const APlayerState* PlayerState = Remote ? Remote->GetPlayerState() : nullptr;
	const int32* Room = PlayerState ? PlayerIdToRoomIndex.Find(PlayerState->GetPlayerId()) : nullptr;
	return Room ? *Room : -1;
}
