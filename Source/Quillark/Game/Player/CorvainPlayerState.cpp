#include "Game/Player/CorvainPlayerState.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY_STATIC(LogCorvainPlayerState, Log, All);

namespace
{
	// The tower mode's crystal lizards, counted apart.
	const FName CrystalLizardTag(TEXT("CrystalLizard_TT"));
	// The super-weapon kills, lifelong, and how many earn their trophy (also its name).
	const FName SuperWeaponKillsName(TEXT("KillWithSuperWeapons"));
	constexpr int32 SuperWeaponKillsForTrophy = 100;
}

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
	DOREPLIFETIME(ACorvainPlayerState, LoadedRooms);
}

void ACorvainPlayerState::AddCollectedMetaModifier(FName CodeName)
{
	CollectedMetaModifiers.Add(CodeName);
	OnMetaModifierCollected.Broadcast(CodeName);
}

float ACorvainPlayerState::StatsAddDamageTaken(float Amount)
{
	// A hit whose damage is no number would spoil the run's total for good.
	if (!FMath::IsFinite(Amount))
	{
		return Stats.DamageTaken;
	}
	Stats.DamageTaken += Amount;
	++Stats.DamageTakenInstances;
	return Stats.DamageTaken;
}

void ACorvainPlayerState::StatsAddEnemyKill(AActor* Enemy, const FCorvainDamageEvent& Event)
{
	if (!AEnemyBase::IsCountedAsEnemy(Enemy))
	{
		return;
	}
	UClass* TypeClass = Event.Descriptor.DamageTypeClass.Get();
	const TSubclassOf<UCorvainDamageType> DamageType = TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass : nullptr;
	const APlayerCharacter* Killer = Cast<APlayerCharacter>(Event.DamageInstigatorActor.Get());
	if (DamageType != nullptr && DamageType->IsChildOf(UCorvainDamageTypeSlash::StaticClass()) && Killer != nullptr)
	{
		++Stats.MeleeKills;
		// Standing on nothing: in the air.
		if (Killer->GetMovementBase() == nullptr)
		{
			++Stats.EnemiesKilledByMeleeMidAir;
		}
	}
	if (Event.LocalDamageMultiplier > 1.f)
	{
		++Stats.WeakPointKills;
	}
	++Stats.EnemiesKilledByDamageType.FindOrAdd(DamageType, 0);
	++Stats.EnemiesKilled;
	switch (AEnemyBase::GetEnemyClassification(Enemy))
	{
	case EEnemyClassification::Small:
		++Stats.SmallEnemiesKilled;
		break;
	case EEnemyClassification::Medium:
		++Stats.MediumEnemiesKilled;
		break;
	case EEnemyClassification::Boss:
		++Stats.BossEnemiesKilled;
		++Stats.LargeEnemiesKilled;
		break;
	case EEnemyClassification::Large:
	case EEnemyClassification::Elite:
	default:
		++Stats.LargeEnemiesKilled;
		break;
	}
	if (Enemy->ActorHasTag(CrystalLizardTag))
	{
		++Stats.CrystalLizardsKilledTT;
	}
}

void ACorvainPlayerState::StatsAddEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent)
{
	const APawn* Pawn = GetPawn();
	if (!IsValid(Enemy) || !IsValid(Pawn) || !Pawn->IsLocallyControlled())
	{
		return;
	}
	if (!Enemy->IsBoss())
	{
		UCorvainGameplayStatics::UpdateThingStats(Enemy, 1, ESavePriority::Low);
	}
	const APlayerWeapon* Weapon = Cast<APlayerWeapon>(DamageEvent.DamageSource.Get());
	APlayerCharacter* Killer = Cast<APlayerCharacter>(DamageEvent.DamageInstigatorActor.Get());
	if (Weapon == nullptr || Weapon->GetWeaponCategory() != EWeaponCategory::SuperWeapon || Killer == nullptr)
	{
		return;
	}
	UCorvainGameplayStatics::UpdateThingStatsByName(this, SuperWeaponKillsName, EPersistentThingType::WeaponKill, 1, ESavePriority::Medium);
	const int32 Count = UCorvainGameplayStatics::GetThingStatsCountByName(this, SuperWeaponKillsName);
	if (Count >= SuperWeaponKillsForTrophy)
	{
		Killer->UnlockTrophy(SuperWeaponKillsName, 100.f);
		UActivitiesManager::AchievementUnlocked(this, SuperWeaponKillsName);
		return;
	}
	// Below the mark the count is the trophy's progress.
	Killer->UnlockTrophy(SuperWeaponKillsName, static_cast<float>(Count));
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

void ACorvainPlayerState::UpdateLoadedRooms(const TArray<int32>& Rooms)
{
	if (HasAuthority())
	{
		LoadedRooms = Rooms;
	}
	else
	{
		ServerSetLoadedRooms(Rooms);
	}
}

bool ACorvainPlayerState::AreRoomsLoaded(int32 RoomA, int32 RoomB) const
{
	return (RoomA == -1 || LoadedRooms.Contains(RoomA)) && (RoomB == -1 || LoadedRooms.Contains(RoomB));
}

bool ACorvainPlayerState::AreLoadedRoomsPlausible(const TArray<int32>& Rooms) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const int32 RoomCount = Map ? Map->GetRoomCount() : 0;
	if (Rooms.Num() > RoomCount)
	{
		return false;
	}
	TArray<bool> Seen;
	Seen.Init(false, RoomCount);
	for (const int32 Room : Rooms)
	{
		if (Room < 0 || Room >= RoomCount || Seen[Room])
		{
			return false;
		}
		Seen[Room] = true;
	}
	return true;
}

void ACorvainPlayerState::ServerSetLoadedRooms_Implementation(const TArray<int32>& Rooms)
{
	if (!AreLoadedRoomsPlausible(Rooms))
	{
		int32 HeldBack = 0;
		if (RefusedLoadedRoomsWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
		{
			UE_LOG(LogCorvainPlayerState, Warning, TEXT("%s: refused ServerSetLoadedRooms: %d rooms, not all rooms of the current map or not each once (%d more held back since the last warning)"),
				*GetName(), Rooms.Num(), HeldBack);
		}
		return;
	}
	LoadedRooms = Rooms;
}
