// The player state's run statistics, the rooms it scores and the deaths it records, with their
// lifetime counterparts in the save game of the player's own machine.
#include "Game/Player/CorvainPlayerState.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/Weapons/PlayerWeapon.h"

namespace
{
	// The tower mode's crystal lizards, counted apart.
	const FName CrystalLizardTag(TEXT("CrystalLizard_TT"));
	// The super-weapon kills, lifelong, and how many earn their trophy (also its name).
	const FName SuperWeaponKillsName(TEXT("KillWithSuperWeapons"));
	// Below the mark the bare count goes to UnlockTrophy, where 100.f stands for the full trophy.
	// That fits only while the mark is 100; with another one the count would need scaling.
	constexpr int32 SuperWeaponKillsForTrophy = 100;
	const FName CurrencyThingName(TEXT("Currency"));
	const FName DeathThingName(TEXT("Death"));
	const TCHAR* const BiomeDeathPrefix = TEXT("Death_");

	// Counters of a run never wrap: they stop at the largest count.
	void AddSaturating(int32& Counter, int64 Amount)
	{
		// The sum is made in 64 bits, so it cannot wrap before the clamp: 2147483000 plus 1000
		// gives 2147484000 and is stored as 2147483647.
		Counter = static_cast<int32>(FMath::Clamp<int64>(static_cast<int64>(Counter) + Amount, MIN_int32, MAX_int32));
	}

	// Who killed the player, by class: the instigating actor's class, else the source's when the
	// instigator is gone, else the live instigator's or source's own class.
	FName FindKillerName(const FCorvainDamageEvent& Event)
	{
		if (const UClass* InstigatorClass = Event.DamageInstigatorActorClass.Get())
		{
			return InstigatorClass->GetFName();
		}
		// A live instigator without a recorded class skips this branch, so its own class is named
		// below rather than that of the source it used.
		if (!Event.DamageInstigatorActor.IsValid())
		{
			if (const UClass* SourceClass = Event.DamageSourceClass.Get())
			{
				return SourceClass->GetFName();
			}
		}
		const AActor* Actor = Event.DamageInstigatorActor.IsValid() ? Event.DamageInstigatorActor.Get() : Event.DamageSource.Get();
		return Actor != nullptr ? Actor->GetClass()->GetFName() : NAME_None;
	}
}

void ACorvainPlayerState::ResetStats()
{
	// Assigning a fresh struct also covers fields added to FPlayerStats later; the two
	// room-scoring fields live outside it and need their own reset.
	Stats = FPlayerStats();
	bDamagedInCurrentRoom = false;
	NoDamageRoomStreak = 0;
}

void ACorvainPlayerState::StatsAddHealthCollected(float Amount)
{
	// Summed as a float, kept whole; a sum past the counter's range stops at its end.
	const double Sum = static_cast<double>(Stats.HealthCollected) + (FMath::IsFinite(Amount) ? Amount : 0.f);
	// Clamped as a double because casting an out-of-range value to int32 is undefined. The
	// fraction is dropped at each pickup: 10 plus 2.7 stores 12. An amount that is not finite adds
	// 0, yet the item is still counted.
	Stats.HealthCollected = static_cast<int32>(FMath::Clamp<double>(Sum, MIN_int32, MAX_int32));
	AddSaturating(Stats.HealthItemsCollected, 1);
}

void ACorvainPlayerState::StatsAddKeysCollected(EInventoryKeyType KeyType, int32 Amount)
{
	switch (KeyType)
	{
	case EInventoryKeyType::Fragment:
		AddSaturating(Stats.ImpossibleFragmentsCollected, Amount);
		break;
	case EInventoryKeyType::Currency:
		AddSaturating(Stats.MoneyCollected, Amount);
		if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
		{
			SaveGame->Stats.MoneyCollected += Amount;
			UCorvainGameplayStatics::UpdateThingStatsByName(this, CurrencyThingName, EPersistentThingType::Currency, Amount, ESavePriority::Low);
		}
		break;
	case EInventoryKeyType::DoorKey:
	case EInventoryKeyType::BossKey:
	case EInventoryKeyType::BiomeKey:
		AddSaturating(Stats.KeysCollected, Amount);
		break;
	default:
		break;
	}
}

void ACorvainPlayerState::StatsAddModifierCollected(FName CodeName)
{
	Stats.ArtefactsCollected.AddUnique(CodeName);
	OnArtefactCollected.Broadcast(CodeName);
	// A resumed run hands its modifiers back: they were counted when first taken.
	if (USuspendAndResume::IsResumingRestorePoint(this))
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	// Modifiers that are neither curse nor parasite leave the save game untouched; a curse is
	// settled here without a look at its modifier type.
	if (UCorvainGameplayStatics::IsCurse(CodeName))
	{
		AddSaturating(SaveGame->Stats.CurseCount, 1);
		UCorvainGameplayStatics::UpdateThingStatsByName(this, CodeName, EPersistentThingType::Curse, 1, ESavePriority::Low);
	}
	else if (UCorvainGameplayStatics::GetMetaModifierType(CodeName) == EMetaModifierType::Parasite)
	{
		AddSaturating(SaveGame->Stats.ParasiteCount, 1);
		UCorvainGameplayStatics::UpdateThingStatsByName(this, CodeName, EPersistentThingType::Parasite, 1, ESavePriority::Low);
	}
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
	// Keeps RoomCleared from extending the no-damage streak until RoomEntered clears the flag for
	// the next room.
	bDamagedInCurrentRoom = true;
	return Stats.DamageTaken;
}

void ACorvainPlayerState::StatsAddEnemyKill(AActor* Enemy, const FCorvainDamageEvent& Event)
{
	if (!AEnemyBase::IsCountedAsEnemy(Enemy))
	{
		return;
	}
	UClass* TypeClass = Event.Descriptor.DamageTypeClass.Get();
	// An event without a class, or with one outside UCorvainDamageType, gives null. The kill is
	// then counted under the null key of EnemiesKilledByDamageType instead of being lost.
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
	// A type not seen before starts at 0, so its first kill reads 1.
	++Stats.EnemiesKilledByDamageType.FindOrAdd(DamageType, 0);
	++Stats.EnemiesKilled;
	// Each kill lands in exactly one of small, medium and large, and a boss is counted as large
	// too. Three small, one medium and one boss give 3 + 1 + 1 = 5 in EnemiesKilled, so
	// BossEnemiesKilled must not be added on top.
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
	// The lifetime counts go to this machine's save game, so kills by a player controlled
	// elsewhere are left out.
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
	// Counted before it is read back, so Count includes this kill and the hundredth one reaches
	// the mark.
	UCorvainGameplayStatics::UpdateThingStatsByName(this, SuperWeaponKillsName, EPersistentThingType::WeaponKill, 1, ESavePriority::Medium);
	const int32 Count = UCorvainGameplayStatics::GetThingStatsCountByName(this, SuperWeaponKillsName);
	// Kill 99 reports 99 as progress and kill 100 unlocks. Later kills come through here as well,
	// so no value above 100 is ever passed.
	if (Count >= SuperWeaponKillsForTrophy)
	{
		Killer->UnlockTrophy(SuperWeaponKillsName, 100.f);
		UActivitiesManager::AchievementUnlocked(this, SuperWeaponKillsName);
		return;
	}
	// Below the mark the count is the trophy's progress.
	Killer->UnlockTrophy(SuperWeaponKillsName, static_cast<float>(Count));
}

void ACorvainPlayerState::StatsUpdatePeakAdrenaline(int32 Level)
{
	Stats.PeakAdrenaline = FMath::Max(Stats.PeakAdrenaline, Level);
}

void ACorvainPlayerState::StatsAddAdrenalineReset()
{
	AddSaturating(Stats.AdrenalineResets, 1);
}

void ACorvainPlayerState::ClientStatsAddWeaponUpgradeCollected_Implementation(const FString& StatName, EWeaponCategory WeaponCategory, const FText& DisplayName)
{
	// The same upgrade taken twice is listed once but counted twice. Stats is not replicated, so
	// this changes only the copy on the machine that runs the call.
	Stats.WeaponUpgradesCollected.AddUnique(StatName);
	AddSaturating(Stats.WeaponUpgradePickupCount, 1);
	OnWeaponUpgradeCollected.Broadcast(DisplayName, WeaponCategory);
}

void ACorvainPlayerState::RoomCleared(int32 RoomIndex)
{
	// A room just scored is not scored again, so a direct call followed by RoomEntered on leaving
	// the room counts once.
	if (RoomIndex < 0 || RoomIndex == LastClearedRoomIndex)
	{
		return;
	}
	LastClearedRoomIndex = RoomIndex;
	UTimelessTowerPlayMode* Tower = UTimelessTowerPlayMode::Get(this);
	if (Tower != nullptr && !Tower->IsRoomExplorable(RoomIndex))
	{
		return;
	}
	// This comes before the check for rooms already cleared, so a return visit can extend the
	// streak without counting as a new clear. Rooms 3, 4 and 3 again, all without damage, bring
	// the streak to 3 while RoomsCleared holds only 3 and 4.
	if (!bDamagedInCurrentRoom)
	{
		++NoDamageRoomStreak;
		Stats.NoDamageRooms.Add(RoomIndex, NoDamageRoomStreak);
	}
	if (Stats.RoomsCleared.Contains(RoomIndex))
	{
		return;
	}
	Stats.RoomsCleared.Add(RoomIndex);
	if (Tower != nullptr)
	{
		Tower->EventDeterioration(EDeteriorationEventType::RoomCleared);
	}
}

void ACorvainPlayerState::RoomEntered(int32 RoomIndex)
{
	if (RoomIndex < 0)
	{
		return;
	}
	const UTimelessTowerPlayMode* Tower = UTimelessTowerPlayMode::Get(this);
	// The room being left must be scored before the lines below replace its index and clear the
	// damage flag, or its damage would be forgotten. At the first entry the index is -1 and there
	// is nothing to score.
	if (CurrentRoomIndex >= 0 && (Tower == nullptr || Tower->IsRoomExplorable(CurrentRoomIndex)))
	{
		RoomCleared(CurrentRoomIndex);
	}
	CurrentRoomIndex = RoomIndex;
	bDamagedInCurrentRoom = false;
	Stats.RoomsExplored.Add(RoomIndex);
	// The lifetime records are the machine's own player's: the host's save game keeps no rooms of
	// the co-op partner.
	UCorvainSaveGame* SaveGame = IsOwnPawnLocallyControlled() ? UCorvainSaveGame::Get(this) : nullptr;
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const FString RoomName = SaveGame != nullptr && Map != nullptr ? Map->GetRoomName(RoomIndex) : FString();
	// Also the null check for SaveGame: without a save game or a map the name stays empty, so the
	// code below may use the pointer. Keep that link when changing how the name is found.
	if (RoomName.IsEmpty())
	{
		return;
	}
	const FName Room(*RoomName);
	// The list names each room once, while the thing count below grows with every entry.
	SaveGame->Stats.RoomsExplored.AddUnique(Room);
	UCorvainGameplayStatics::UpdateThingStatsByName(this, Room, EPersistentThingType::RoomExplored, 1, ESavePriority::Low);
}

void ACorvainPlayerState::ServerOnCharacterDeath_Implementation(FVector DeathLocation)
{
	bReadyToPlay = false;
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OnPlayerDeath(DeathLocation);
	}
}

void ACorvainPlayerState::SetLastCharacterDeath(const FVector& DeathLocation, const FCorvainDamageEvent& DamageEvent)
{
	// Has to run before MulticastRecordLastCharacterDeath on the player's own machine, which takes
	// the killer from the event stored here.
	LastDeathLocation = DeathLocation;
	LastDeathDamageEvent = DamageEvent;
}

void ACorvainPlayerState::MulticastRecordLastCharacterDeath_Implementation()
{
	const UWorld* World = GetWorld();
	// Read from each machine's own world clock. Without a world it is 0, which still differs from
	// the -1 that means no death yet.
	LastCharacterDeathTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	++RecordedDeathCount;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// The time and count above are kept on every machine; the records from here on are written
	// only on the one that controls the pawn.
	if (SaveGame == nullptr || !IsOwnPawnLocallyControlled())
	{
		return;
	}
	AddSaturating(SaveGame->Stats.DeathCount, 1);
	UCorvainGameplayStatics::UpdateThingStatsByName(this, DeathThingName, EPersistentThingType::Death, 1, ESavePriority::None);
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (BiomeManager != nullptr && BiomeManager->GetCurrentBiome() != EBiome::NoBiome)
	{
		// The open tower is the tower for the death records.
		const EBiome Biome = BiomeManager->GetCurrentBiome() == EBiome::TimelessTower_Open ? EBiome::TimelessTower : BiomeManager->GetCurrentBiome();
		// Each death counts under the general name and, in a known biome, also under the prefix
		// joined to the biome's name, so the biome counts are part of the total and not an
		// addition to it.
		const FName BiomeDeath(*(FString(BiomeDeathPrefix) + UBiomeManager::GetBiomeNameStringFromId(Biome)));
		UCorvainGameplayStatics::UpdateThingStatsByName(this, BiomeDeath, EPersistentThingType::Death, 1, ESavePriority::None);
	}
	if (UCorvainGameInstance::Get(this) == nullptr)
	{
		return;
	}
	FName Killer = FindKillerName(LastDeathDamageEvent);
	// With a ship log entry its Id replaces the class name, so classes that lead to the same entry
	// share one record. Without an entry the class name stays, or NAME_None when no killer is
	// known.
	if (const UShipLogEntry* Entry = UCorvainGameplayStatics::GetShipLogEntry(this, Killer))
	{
		Killer = Entry->Id;
	}
	// One record per killer: the first death adds it with a count of 1, the second raises it to 2.
	FPlayerDeathStatistics* Record = SaveGame->Stats.DeathStats.FindByPredicate([Killer](const FPlayerDeathStatistics& Stat) { return Stat.Instigator == Killer; });
	if (Record != nullptr)
	{
		AddSaturating(Record->Counter, 1);
	}
	else
	{
		SaveGame->Stats.DeathStats.Add({Killer, 1});
	}
	// Comes after all the records have changed, so one high-priority mark covers the whole death.
	SaveGame->MarkAsDirty(ESavePriority::High);
}
