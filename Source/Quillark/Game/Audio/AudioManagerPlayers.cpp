// The audio manager's players: their records, updates and the falling loop.
#include "AudioManager.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	// Faster than this is a teleport or a glitch, not a fall.
	constexpr float PlausibleFallSpeed = 20000.f;

	// The character's falling-speed parameter name, written into a kept buffer: a falling
	// character sets it every frame without an allocation of its own.
	const FString& FallingSpeedName(const APlayerCharacter& Character)
	{
		static FString Name;
		Character.FallingSpeedRTPC.ToString(Name);
		return Name;
	}
}

void AAudioManager::AddPlayer(APlayerCharacter* Character)
{
	if (IsValid(Character) && !PlayerInfos.Contains(Character->GetUniqueID()))
	{
		PlayerInfos.Add(Character->GetUniqueID(), FPlayerInfo(Character));
	}
}

void AAudioManager::RemovePlayer(APlayerCharacter* Character)
{
	if (Character != nullptr)
	{
		PlayerInfos.Remove(Character->GetUniqueID());
	}
}

const AAudioManager::FPlayerInfo* AAudioManager::FindPlayerInfo(const APlayerCharacter* Character) const
{
	return Character != nullptr ? PlayerInfos.Find(Character->GetUniqueID()) : nullptr;
}

AAudioManager::FPlayerInfo* AAudioManager::GetLocalPlayerInfo(ACorvainPlayerController* Controller)
{
	for (TPair<int32, FPlayerInfo>& Entry : PlayerInfos)
	{
		const APlayerCharacter* Character = Entry.Value.Character.Get();
		if (Character != nullptr && Character->HasBeenLocallyControlled())
		{
			return &Entry.Value;
		}
	}
	const APlayerCharacter* Pawn = IsValid(Controller) ? Controller->GetThirdPersonPawn() : nullptr;
	for (TPair<int32, FPlayerInfo>& Entry : PlayerInfos)
	{
		if (Pawn != nullptr && Entry.Value.Character.Get() == Pawn)
		{
			return &Entry.Value;
		}
	}
	return nullptr;
}

void AAudioManager::UpdatePlayerInfos()
{
	bool bRemoved = false;
	for (auto It = PlayerInfos.CreateIterator(); It; ++It)
	{
		if (!UpdatePlayerInfo(It.Key(), It.Value()) && !It.Value().Character.IsValid())
		{
			It.RemoveCurrent();
			bRemoved = true;
		}
	}
	// Removing leaves holes; packing them moves entries within the map's own storage.
	if (bRemoved)
	{
		PlayerInfos.Compact();
	}
}

bool AAudioManager::UpdatePlayerInfo(int32 Key, FPlayerInfo& Info)
{
	APlayerCharacter* Character = Info.Character.Get();
	if (Character == nullptr || int32(Character->GetUniqueID()) != Key)
	{
		Info.Character.Reset();
		return false;
	}
	if (!Character->GetHealthComponent()->IsAlive())
	{
		HandleDeath(Info, *Character);
		return false;
	}
	Info.bAlive = true;
	UpdateFallingLoop(Info, *Character);
	if (Character->IsLocallyControlled())
	{
		UpdateAttackPrep(Info, *Character);
	}
	return true;
}

bool AAudioManager::IsFallingLoopAllowed() const
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (!IsValid(Biomes))
	{
		return false;
	}
	return (Biomes->GetCurrentBiomeState() == EBiomeState::Running && CurrentGameFlowState == EAudioGameFlowState::InGame) || Biomes->GetBootMode() == EBootMode::SingleRoomPIE;
}

void AAudioManager::UpdateFallingLoop(FPlayerInfo& Info, APlayerCharacter& Character)
{
	UAkComponent* Sounds = Character.Sounds;
	if (!IsValid(Character.MidAirLoopSfx) || !IsValid(Character.MidAirLoopStop))
	{
		return;
	}
	// The distance the character really moved, not what its movement asked for: a teleport reads
	// as an implausible speed and sounds no fall.
	const float Vz = Character.GetRealizedVelocity().Z;
	const bool bBelow = Vz < PlayerFallVelocityThreshold;
	const bool bPlausible = FMath::Abs(Vz) < PlausibleFallSpeed;
	// A partner's character is heard through its own remote form of the event.
	const bool bRemote = !Character.HasBeenLocallyControlled();
	auto Post = [Sounds, bRemote](UAkAudioEvent* Event)
	{
		if (bRemote)
		{
			Sounds->PostAkEventByName(Event->GetName() + TEXT("_remote"));
		}
		else
		{
			Sounds->PostAkEvent(Event);
		}
	};
	if (bBelow && bPlausible && IsFallingLoopAllowed())
	{
		if (!Info.bBelowFallThreshold && !Info.bMidAirLoopPlaying)
		{
			Post(Character.MidAirLoopSfx);
			Info.bMidAirLoopPlaying = true;
		}
		Sounds->SetRTPCValue(nullptr, FMath::Max(-Vz, 0.f), 0, FallingSpeedName(Character));
	}
	else if (Info.bBelowFallThreshold && Info.bMidAirLoopPlaying)
	{
		Post(Character.MidAirLoopStop);
		Sounds->SetRTPCValue(nullptr, 0.f, 0, FallingSpeedName(Character));
		Info.bMidAirLoopPlaying = false;
	}
	Info.bBelowFallThreshold = bBelow;
}

void AAudioManager::UpdateAttackPrep(FPlayerInfo& Info, APlayerCharacter& Character)
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	if (Enemies == nullptr)
	{
		return;
	}
	const EAttackPhase Phase = Enemies->GetBiggestThreatAttackPhase();
	if (Phase == EAttackPhase::EAP_Preparing && Phase != Info.LastAttackPhase && IsValid(EnemyAttackPrepEvent))
	{
		Character.Sounds->PostAkEvent(EnemyAttackPrepEvent);
	}
	Info.LastAttackPhase = Phase;
}

void AAudioManager::HandleDeath(FPlayerInfo& Info, APlayerCharacter& Character)
{
	UAkComponent* Sounds = Character.Sounds;
	if (Info.bAlive)
	{
		Sounds->SetRTPCValue(nullptr, 0.f, 0, FallingSpeedName(Character));
		if (IsValid(Character.MidAirLoopStop))
		{
			Sounds->PostAkEvent(Character.MidAirLoopStop);
		}
		if (bStopAllPlayerSoundsOnDeath)
		{
			Sounds->Stop();
		}
	}
	// The record stays while the character does, so that its sounds resume after a revive.
	Info.bAlive = false;
}

void AAudioManager::OnPlayerHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum)
{
	FPlayerInfo* Local = GetLocalPlayerInfo(nullptr);
	if (Local == nullptr)
	{
		return;
	}
	if (Local->LastHealth >= 0.f && Health > Local->LastHealth)
	{
		TryPostEvent(PlayerHealEvent, this);
	}
	if (Health <= 0.f)
	{
		TryPostEvent(PlayerDeathEvent, this);
		if (Local->bLowHealth)
		{
			RemoveMusicElement(this, PlayerLowHealthMusic);
			Local->bLowHealth = false;
		}
	}
	const float Percent = MaxHealth > 0.f ? 100.f * FMath::Clamp(Health / MaxHealth, 0.f, 1.f) : 0.f;
	UAkGameplayStatics::SetRTPCValue(nullptr, Percent, 0, this, TEXT("Player_Health"));
	Local->LastHealth = Health;
}

void AAudioManager::OnPlayerLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth)
{
	FPlayerInfo* Local = GetLocalPlayerInfo(nullptr);
	if (Local == nullptr)
	{
		return;
	}
	if (bIsLowHealth && !Local->bLowHealth)
	{
		AddMusicElement(this, PlayerLowHealthMusic);
		TryPostEvent(PlayerLowHealthEvent, this);
	}
	else if (!bIsLowHealth && Local->bLowHealth)
	{
		RemoveMusicElement(this, PlayerLowHealthMusic);
		if (IsValid(HealthComponent) && HealthComponent->GetHealth() > 0.f)
		{
			TryPostEvent(PlayerLowHealthRecoverEvent, this);
		}
	}
	Local->bLowHealth = bIsLowHealth;
	OnPlayerLowHealth(bIsLowHealth);
	bPlayerLowHealth = bIsLowHealth;
}

void AAudioManager::OnPlayerCurseStateChanged(bool bCursed)
{
	FPlayerInfo* Local = GetLocalPlayerInfo(nullptr);
	if (Local == nullptr)
	{
		return;
	}
	if (bCursed && !Local->bCursed)
	{
		TryPostEvent(PlayerCursedEvent, this);
	}
	else if (!bCursed && Local->bCursed)
	{
		TryPostEvent(PlayerCursedStopEvent, this);
		TryPostEvent(PlayerCurseLiftedEvent, this);
	}
	Local->bCursed = bCursed;
}

void AAudioManager::OnPlayerDashCooldownChanged(float CooldownProgress)
{
	FPlayerInfo* Local = GetLocalPlayerInfo(nullptr);
	if (Local == nullptr)
	{
		return;
	}
	if (CooldownProgress < Local->LastDashCooldownProgress)
	{
		TryPostEventLocalPlayer(PlayerDashCooldownProgressEvent);
	}
	// Reported every frame while the cooldown runs: the name goes through a kept buffer.
	static FString DashCooldownName;
	PlayerDashCooldownProgressRTPC.ToString(DashCooldownName);
	TrySetRTPCLocalPlayer(DashCooldownName, 100.f * CooldownProgress);
	// Kept as content expects it: every report of a full cooldown sounds the ready event.
	if (CooldownProgress == 1.f)
	{
		TryPostEventLocalPlayer(PlayerDashReadyEvent);
	}
	Local->LastDashCooldownProgress = CooldownProgress;
}
