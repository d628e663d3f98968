#include "Game/Player/CorvainPlayerState.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

ACorvainPlayerState* ACorvainPlayerState::Get(const UObject* WorldContextObject, int32 LocalPlayerIndex)
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContextObject, LocalPlayerIndex);
	ACorvainPlayerState* PlayerState = Controller != nullptr ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr;
	return IsValid(PlayerState) ? PlayerState : nullptr;
}

void ACorvainPlayerState::ResetStatsForAllPlayers(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		if (ACorvainPlayerState* PlayerState = Controller != nullptr ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr)
		{
			PlayerState->Stats = FPlayerStats();
		}
	}
}

void ACorvainPlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACorvainPlayerState, bWaitingForReady);
	DOREPLIFETIME(ACorvainPlayerState, bReadyToPlay);
}

void ACorvainPlayerState::AddInventoryGain(EInventoryKeyType KeyType, int32 Amount)
{
	const auto Add = [Amount](int32& Counter) { Counter = static_cast<int32>(FMath::Clamp<int64>(static_cast<int64>(Counter) + Amount, 0, MAX_int32)); };
	switch (KeyType)
	{
	case EInventoryKeyType::DoorKey:
	case EInventoryKeyType::BossKey:
	case EInventoryKeyType::BiomeKey:
		Add(Stats.KeysCollected);
		break;
	case EInventoryKeyType::Fragment:
		Add(Stats.FragmentsCollected);
		break;
	case EInventoryKeyType::Currency:
		Add(Stats.MoneyCollected);
		break;
	default:
		break;
	}
}

void ACorvainPlayerState::HandleCharacterDeath(const FVector& DeathLocation)
{
	if (!HasAuthority())
	{
		return;
	}
	UWorld* World = GetWorld();
	if (ACorvainGameState* GameState = World != nullptr ? World->GetGameState<ACorvainGameState>() : nullptr)
	{
		GameState->OnPlayerDeath(DeathLocation);
	}
}

void ACorvainPlayerState::MulticastRecordLastCharacterDeath_Implementation()
{
	const UWorld* World = GetWorld();
	LastCharacterDeathTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	++RecordedDeathCount;
}
