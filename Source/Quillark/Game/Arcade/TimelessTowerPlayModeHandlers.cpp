// The tower play mode's gameplay handlers: the player's hits, kills, pickups, rooms and damage
// and the enemies' deaths open deterioration pauses, raise the multiplier, keep the room's records
// and set the save game's flags.
#include "Game/Arcade/TimelessTowerPlayMode.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Quillark.h"

namespace
{
namespace TowerHandlers
{
	constexpr float UnlistedClassificationGain = 0.01f;
	const TCHAR* const ProficiencyCollectableTag = TEXT("ProficiencyCollectable");
	const FName TenRoomsFlag(TEXT("TenRooms"));

	// Null passes through as not live, so callers can hand over a failed cast or an unset pointer
	// without testing it first.
	bool IsLive(const AActor* Actor) { return IsValid(Actor) && !Actor->IsActorBeingDestroyed(); }
}
}

using namespace TowerHandlers;

// Null covers three cases alike: no damage source, a source that is not a player weapon, and a
// weapon already being destroyed. Callers then leave the room's melee record as it was.
const APlayerWeapon* UTimelessTowerPlayMode::GetPlayerWeaponCauser(const FCorvainDamageEvent& DamageEvent)
{
	const APlayerWeapon* Weapon = Cast<APlayerWeapon>(DamageEvent.DamageSource.Get());
	return IsLive(Weapon) ? Weapon : nullptr;
}

void UTimelessTowerPlayMode::SetFlag(const TCHAR* Flag) const
{
	// Without a save game the flag is dropped silently; nothing is kept to set it later.
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->SetFlag(Flag);
	}
}

// Enemies still waiting to spawn keep the room from being clear, so the gap between two waves does
// not count as the end of the fight.
bool UTimelessTowerPlayMode::IsCurrentRoomClear() const
{
	return UMasterOverseer::GetAliveAndActiveEnemiesInRoom(this, CurrentRoomIndex).IsEmpty()
		&& UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(this, CurrentRoomIndex) == 0;
}

void UTimelessTowerPlayMode::HandlePlayerDamagedEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (!AEnemyBase::IsCountedAsEnemy(Enemy))
	{
		return;
	}
	// Raised before the weapon is looked up, so damage that no live player weapon caused still
	// counts as a CauseDamage event.
	EventDeterioration(EDeteriorationEventType::CauseDamage);
	const APlayerWeapon* Weapon = GetPlayerWeaponCauser(DamageEvent);
	if (Weapon == nullptr)
	{
		return;
	}
	if (Weapon->GetWeaponCategory() == EWeaponCategory::SuperWeapon && AEnemyBase::GetEnemyClassification(Enemy) == EEnemyClassification::Boss)
	{
		SetFlag(TEXT("SuperWeaponDamage"));
	}
	if (Weapon->GetWeaponCategory() != EWeaponCategory::MeleeWeapon)
	{
		// One hit from another weapon category ends the melee-only record; only EnterNewRoom sets
		// it again.
		bRoomMeleeOnly = false;
	}
}

void UTimelessTowerPlayMode::HandlePlayerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (!AEnemyBase::IsCountedAsEnemy(Actor))
	{
		return;
	}
	EventDeterioration(EDeteriorationEventType::KillEnemy);
	const EEnemyClassification Classification = AEnemyBase::GetEnemyClassification(Actor);
	const float* Listed = EnemyClassificationMultipliers.Find(Classification);
	// The listed gain is scaled by adrenaline: an unlisted class at an adrenaline multiplier of 2
	// gives 0.01 * 2 = 0.02. A class listed with 0 gives nothing and skips the adjustment.
	const float Gain = (Listed != nullptr ? *Listed : UnlistedClassificationGain) * GetAdrenalineMultiplier();
	if (Gain > 0.f)
	{
		AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Add, Gain, 1);
		SampleMultiplier();
	}
	TArray<int32>& BossKills = ScoreData.TTBossKillsPerPhase;
	if (Classification == EEnemyClassification::Boss && !BossKills.IsEmpty())
	{
		// The clamp keeps the index inside the array: with three entries, phase -1 (no phase yet)
		// counts in entry 0 and phase 5 in entry 2.
		++BossKills[FMath::Clamp(Phase, 0, BossKills.Num() - 1)];
	}
	const APlayerWeapon* Weapon = GetPlayerWeaponCauser(DamageEvent);
	if (Weapon == nullptr)
	{
		return;
	}
	if (Weapon->GetWeaponCategory() != EWeaponCategory::MeleeWeapon)
	{
		bRoomMeleeOnly = false;
	}
	else if (bRoomMeleeOnly && IsCurrentRoomClear())
	{
		SetFlag(TEXT("CleanRoomMelee"));
	}
}

void UTimelessTowerPlayMode::HandlePlayerItemCollected(ACollectibleBase* Item, bool bManually)
{
	// Counted before the exclusion test below, so an item of an excluded class still reaches the
	// score data.
	if (IsLive(Item) && Item->ActorHasTag(ProficiencyCollectableTag))
	{
		const UProficiencyComponent* Proficiency = IsLive(PlrCharacter) ? PlrCharacter->ProficiencyComponent : nullptr;
		// Reaching the threshold exactly already counts as extra. Without a live character or a
		// valid component the pickup counts as normal.
		if (IsValid(Proficiency) && Proficiency->Level >= ExtraProficiencyLevelThreshold)
		{
			++ScoreData.TTExtraProficiencyCollectionCount;
		}
		else
		{
			++ScoreData.TTNormalProficiencyCollectionCount;
		}
	}
	if (IsLive(Item))
	{
		for (const TSubclassOf<AActor>& Excluded : ItemCollectionDeteriorationExcludeClasses)
		{
			// Unset entries in the list are skipped, and IsA makes an entry exclude its subclasses
			// too.
			if (Excluded.Get() != nullptr && Item->IsA(Excluded.Get()))
			{
				return;
			}
		}
	}
	EventDeterioration(EDeteriorationEventType::ItemCollect);
}

void UTimelessTowerPlayMode::HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	// Both marks go back to their defaults first, because ApplyRoomDeteriorationTags leaves them
	// untouched when it finds no room.
	bRoomAllowsDeterioration = true;
	bRoomDeteriorationByEnemies = false;
	// Without a progress manager there is no biome count to restart from: the rooms seen stay.
	if (const UProgressManager* Progress = UProgressManager::Get(this))
	{
		// No explored rooms means that the biome has just begun. The seen indices belong to the
		// previous map and would hide new rooms with the same numbers, so the set is emptied and
		// the room just left is not added.
		if (Progress->GetBiomeExploredRooms() <= 0)
		{
			SeenRooms.Reset();
		}
		else
		{
			// A room joins the set when the player leaves it, not on entry, so the test below
			// still finds a first visit new.
			SeenRooms.Add(OldRoomIndex);
		}
	}
	if (!SeenRooms.Contains(NewRoomIndex))
	{
		EnterNewRoom(NewRoomIndex);
	}
	ApplyRoomDeteriorationTags(NewRoomIndex);
	// Raised last, once the room's records and tag marks describe the room entered.
	EventDeterioration(EDeteriorationEventType::RoomChanged);
}

// Runs for first visits only. A return to a seen room keeps the entry time, room index, melee and
// damage records of the last new room.
void UTimelessTowerPlayMode::EnterNewRoom(int32 RoomIndex)
{
	UE_LOG(LogQuillark, Log, TEXT("Tower: room %d new"), RoomIndex);
	if (const UAdrenalineComponent* Adrenaline = GetPlayerAdrenaline(); Adrenaline != nullptr && Adrenaline->IsMaxAdrenalineLevel())
	{
		// The count starts at -1, so the first new room at maximum adrenaline brings it to 0 and
		// the eleventh to the 10 tested below. A room entered below the maximum adds nothing but
		// does not reset it.
		++RoomsAtMaxAdrenaline;
	}
	// Every later new room sets it again; the save game keeps it once.
	if (RoomsAtMaxAdrenaline >= 10)
	{
		UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
		// Read before SetFlag, since afterwards the flag would look set in either case and the log
		// line could not tell the first time.
		const bool bAlreadySet = SaveGame == nullptr || SaveGame->GetFlag(TenRoomsFlag);
		if (SaveGame != nullptr && SaveGame->SetFlag(TenRoomsFlag) && !bAlreadySet)
		{
			UE_LOG(LogQuillark, Log, TEXT("Tower: TenRooms set"));
		}
	}
	RoomEntryTime = TimeElapsed;
	CurrentRoomIndex = RoomIndex;
	bRoomMeleeOnly = true;
	bDamageTakenInRoom = false;
}

void UTimelessTowerPlayMode::ApplyRoomDeteriorationTags(int32 RoomIndex)
{
	const FLevelGenMapRoomInstance* Room = UCorvainGameplayStatics::IsGeneratedMap(this) ? FindBiomeRoom(RoomIndex) : nullptr;
	if (Room != nullptr)
	{
		bRoomAllowsDeterioration = !RoomHasAnyTag(*Room, DeteriorationDisabledRoomTags);
		bRoomDeteriorationByEnemies = RoomHasAnyTag(*Room, DeteriorationEnabledByEnemiesRoomTags);
	}
}

void UTimelessTowerPlayMode::HandleRoomExplored(int32 RoomIndex)
{
	// Taken over from the biome's own count rather than incremented, so a repeated call for one
	// room cannot count it twice.
	TowerRoomCount = GetBiomeExploredRooms();
}

void UTimelessTowerPlayMode::NumEnemiesChanged(AEnemyBase* Enemy)
{
	if (IsCurrentRoomClear())
	{
		// Strictly less: a room entered at 100 s earns the flag when clear at 114.9 s, but not at
		// 115 s.
		if (TimeElapsed - RoomEntryTime < CleanRoomTime)
		{
			SetFlag(TEXT("CleanRoom"));
		}
		if (bRoomMeleeOnly)
		{
			SetFlag(TEXT("CleanRoomMelee"));
		}
	}
	// The boss flags depend on the enemy passed in, not on the room being clear, so they can be
	// set while other enemies remain.
	if (IsValid(Enemy) && AEnemyBase::GetEnemyClassification(Enemy) == EEnemyClassification::Boss)
	{
		// Measured from the run's elapsed time, not from room entry, and exactly 600 s still
		// qualifies.
		if (TimeElapsed <= QuickKillTime)
		{
			SetFlag(TEXT("QuickKill"));
		}
		if (!bDamageTakenInRoom)
		{
			SetFlag(TEXT("BossSurviver"));
		}
	}
}

void UTimelessTowerPlayMode::HandlePlayerAdrenalineReset()
{
	// Back to -1 rather than 0, so the next streak again needs eleven rooms.
	RoomsAtMaxAdrenaline = -1;
}

void UTimelessTowerPlayMode::HandlePlayerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// Holds until EnterNewRoom clears it; NumEnemiesChanged reads it when a boss is reported.
	bDamageTakenInRoom = true;
}
