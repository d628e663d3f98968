#include "Game/Arcade/TimelessTowerPlayMode.h"

#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"

#include "CorvainSaveGame.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Weapons/PlayerWeapon.h"

namespace
{
	constexpr float UnlistedClassificationGain = 0.01f;
	const TCHAR* const ProficiencyCollectableTag = TEXT("ProficiencyCollectable");

	bool IsLive(const AActor* Actor) { return IsValid(Actor) && !Actor->IsActorBeingDestroyed(); }
}

const APlayerWeapon* UTimelessTowerPlayMode::GetPlayerWeaponCauser(const FCorvainDamageEvent& DamageEvent)
{
	const APlayerWeapon* Weapon = Cast<APlayerWeapon>(DamageEvent.DamageSource.Get());
	return IsLive(Weapon) ? Weapon : nullptr;
}

void UTimelessTowerPlayMode::SetFlag(const TCHAR* Flag) const
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->SetFlag(Flag);
	}
}

bool UTimelessTowerPlayMode::IsCurrentRoomClear() const
{
	return UMasterOverseer::GetAliveAndActiveEnemiesInRoom(this, CurrentRoomIndex).IsEmpty()
		&& UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(this, CurrentRoomIndex) == 0;
}

float UTimelessTowerPlayMode::GetAdrenalineFactor() const
{
	const UAdrenalineComponent* Adrenaline = IsLive(PlrCharacter) ? PlrCharacter->AdrenalineComponent : nullptr;
	return Adrenaline != nullptr ? FMath::Max(static_cast<float>(Adrenaline->GetAdrenalineLevel()), 1.f) : 0.f;
}

void UTimelessTowerPlayMode::HandlePlayerDamagedEnemy(AActor* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (!AEnemyBase::IsCountedAsEnemy(Enemy))
	{
		return;
	}
	EventDeterioration(EDeteriorationEventType::CauseDamage);
	const APlayerWeapon* Weapon = GetPlayerWeaponCauser(DamageEvent);
	if (Weapon == nullptr)
	{
		return;
	}
	if (Weapon->GetWeaponCategory() == EWeaponCategory::SuperWeapon && Cast<AEnemyBase>(Enemy) != nullptr
		&& AEnemyBase::GetEnemyClassification(Enemy) == EEnemyClassification::Boss)
	{
		SetFlag(TEXT("SuperWeaponDamage"));
	}
	if (Weapon->GetWeaponCategory() != EWeaponCategory::MeleeWeapon)
	{
		bMeleeOnlyInRoom = false;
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
	const float Gain = (Listed != nullptr ? *Listed : UnlistedClassificationGain) * GetAdrenalineFactor();
	if (Gain > 0.f)
	{
		// The change samples the multiplier itself, once a kill.
		AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Add, Gain, 1);
	}
	if (Classification == EEnemyClassification::Boss && !BossKillsPerPhase.IsEmpty())
	{
		++BossKillsPerPhase[FMath::Clamp(CurrentPhaseIndex, 0, BossKillsPerPhase.Num() - 1)];
	}
	const APlayerWeapon* Weapon = GetPlayerWeaponCauser(DamageEvent);
	if (Weapon == nullptr)
	{
		return;
	}
	if (Weapon->GetWeaponCategory() != EWeaponCategory::MeleeWeapon)
	{
		bMeleeOnlyInRoom = false;
	}
	else if (bMeleeOnlyInRoom && IsCurrentRoomClear())
	{
		SetFlag(TEXT("CleanRoomMelee"));
	}
}

void UTimelessTowerPlayMode::HandlePlayerItemCollected(ACollectibleBase* Item, bool bManually)
{
	if (IsLive(Item) && Item->ActorHasTag(ProficiencyCollectableTag))
	{
		const UProficiencyComponent* Proficiency = IsLive(PlrCharacter) ? PlrCharacter->ProficiencyComponent : nullptr;
		if (Proficiency != nullptr && Proficiency->Level >= ExtraProficiencyLevelThreshold)
		{
			++ExtraProficiencyPickupCount;
		}
		else
		{
			++ProficiencyPickupCount;
		}
	}
	if (IsLive(Item))
	{
		for (const TSubclassOf<AActor>& Excluded : ItemCollectionDeteriorationExcludeClasses)
		{
			if (Excluded.Get() != nullptr && Item->IsA(Excluded.Get()))
			{
				return;
			}
		}
	}
	EventDeterioration(EDeteriorationEventType::ItemCollect);
}

void UTimelessTowerPlayMode::NumEnemiesChanged(AEnemyBase* Enemy)
{
	if (IsCurrentRoomClear())
	{
		if (TimeElapsed - RoomEnterTime < CleanRoomTimeLimit)
		{
			SetFlag(TEXT("CleanRoom"));
		}
		if (bMeleeOnlyInRoom)
		{
			SetFlag(TEXT("CleanRoomMelee"));
		}
	}
	if (IsValid(Enemy) && AEnemyBase::GetEnemyClassification(Enemy) == EEnemyClassification::Boss)
	{
		if (QuickKillDeadline >= TimeElapsed)
		{
			SetFlag(TEXT("QuickKill"));
		}
		if (!bDamagedInRoom)
		{
			SetFlag(TEXT("BossSurviver"));
		}
	}
}

void UTimelessTowerPlayMode::HandleRoomChanged(int32 RoomIndex)
{
	CurrentRoomIndex = RoomIndex;
	RoomEnterTime = TimeElapsed;
	bMeleeOnlyInRoom = true;
	bDamagedInRoom = false;
}

void UTimelessTowerPlayMode::EventDeterioration(EDeteriorationEventType EventType)
{
	const float* Pause = DeteriorationPauseEvents.Find(EventType);
	if (Pause != nullptr && *Pause > 0.f)
	{
		DeteriorationPause = FMath::Max(DeteriorationPause, *Pause);
		OnDeteriorationPaused.Broadcast(*Pause);
	}
	const float* Delay = DeteriorationDelayEvents.Find(EventType);
	if (Delay != nullptr && *Delay > 0.f)
	{
		DeteriorationDelay = FMath::Max(DeteriorationDelay, *Delay);
	}
}

void UTimelessTowerPlayMode::SampleMultiplier()
{
	HighestMultiplier = FMath::Max(HighestMultiplier, CurrentMultiplier);
	++NumSamples;
	AverageMultiplier += (CurrentMultiplier - AverageMultiplier) / static_cast<float>(NumSamples);
}
