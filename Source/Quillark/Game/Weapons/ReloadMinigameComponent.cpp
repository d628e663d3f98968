/*
 * Runs the timing game of a reload as a small state machine: a start puts it in Pending, the tick
 * moves it to Active once the trigger is released, and a press, a stop or a forced success brings
 * it back to Inactive. The window edges are worked out anew at each read, so a modifier gained
 * during the reload counts at the press. Success and failure both set Inactive before they notify
 * listeners, so a listener that stops the minigame again finds nothing in progress. The tick
 * serves two phases, arming and the firing delay after a success.
 */
#include "Game/Weapons/ReloadMinigameComponent.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Weapons/GunClip.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/PlayerGun.h"

const FName UReloadMinigameComponent::NAME_AdrenalineUpgrade(TEXT("AdrenalineLevel1"));

namespace
{
	APlayerCharacter* GetPlayerOwner(const APlayerWeapon* Weapon)
	{
		return IsValid(Weapon) ? Cast<APlayerCharacter>(Weapon->GetOwner()) : nullptr;
	}

	FString WeaponId(const APlayerWeapon* Weapon)
	{
		// The text "null" lets the analytics event still go out when the weapon is gone.
		return IsValid(Weapon) ? Weapon->GetClass()->GetName() : FString(TEXT("null"));
	}
}

UReloadMinigameComponent::UReloadMinigameComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// StartMinigame switches the tick on, so the component costs nothing per frame before its
	// first minigame.
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

bool UReloadMinigameComponent::HasAdrenalineWindow() const
{
	const ACorvainCharacter* Character = IsValid(OwnerWeapon) ? OwnerWeapon->GetCachedOwnerCharacter() : nullptr;
	return IsValid(Character) && Character->HasMetaModifier(NAME_AdrenalineUpgrade);
}

float UReloadMinigameComponent::GetReloadMinigameBegin() const
{
	float Begin = ReloadMinigameBegin;
	if (HasAdrenalineWindow())
	{
		// Moves the edge by half the base width, but not below the start of the bar: 0.3 to 0.5 is
		// 0.2 wide, so the beginning becomes 0.2.
		Begin = FMath::Max(0.f, Begin - (ReloadMinigameEnd - ReloadMinigameBegin) * 0.5f);
	}
	// The modifier scales the distance from the start of the bar, so a value below 1 moves this
	// edge earlier: 0.2 * 0.9 = 0.18.
	return IsValid(OwnerWeapon) ? Begin * OwnerWeapon->GetProficiencyWeaponModifier(-1.f) : Begin;
}

float UReloadMinigameComponent::GetReloadMinigameEnd() const
{
	float End = ReloadMinigameEnd;
	if (HasAdrenalineWindow())
	{
		End = FMath::Min(1.f, End + (ReloadMinigameEnd - ReloadMinigameBegin) * 0.5f);
	}
	// Scales the gap left to the end of the bar, not the edge itself, so that the same modifier
	// below 1 widens both sides: an end of 0.6 at 0.9 gives 1 - 0.9 * 0.4 = 0.64.
	return IsValid(OwnerWeapon) ? 1.f - OwnerWeapon->GetProficiencyWeaponModifier(-1.f) * (1.f - End) : End;
}

void UReloadMinigameComponent::StartMinigame()
{
	// A modifier above 1 narrows the window and can turn it inside out: 0.3 to 0.5 at 2 gives 0.6
	// to 0, and then no minigame starts.
	const float Begin = GetReloadMinigameBegin();
	const float End = GetReloadMinigameEnd();
	// Written so that a not-a-number edge keeps the minigame from starting.
	if (!(Begin >= 0.f && Begin <= 1.f && End >= 0.f && End <= 1.f && Begin < End))
	{
		return;
	}
	APlayerCharacter* Player = GetPlayerOwner(OwnerWeapon);
	if (Player == nullptr || !UCorvainGameplayStatics::IsReloadMinigameEnabled(Player))
	{
		return;
	}
	// Starting again while Active goes back to Pending, so the trigger must be seen released once
	// more.
	ReloadMinigameState = EReloadMinigameState_Internal::Pending;
	SetComponentTickEnabled(true);
}

void UReloadMinigameComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	switch (ReloadMinigameState)
	{
	case EReloadMinigameState_Internal::Pending:
	{
		// Started while the trigger is held, the minigame arms once it is let go.
		const APlayerCharacter* Player = GetPlayerOwner(OwnerWeapon);
		if (Player != nullptr && !Player->GetWantsToFire())
		{
			ReloadMinigameState = EReloadMinigameState_Internal::Active;
		}
		break;
	}
	case EReloadMinigameState_Internal::Inactive:
		// The delay is counted down and tested in the same frame. It may end slightly below 0,
		// which CheckIfReadyToFire accepts as ready.
		if (CurrentDelayAfterMinigame > 0.f)
		{
			CurrentDelayAfterMinigame -= DeltaTime;
		}
		if (CurrentDelayAfterMinigame <= 0.f)
		{
			SetComponentTickEnabled(false);
		}
		break;
	// Active only waits for a call, but the tick stays on because a success relies on it for the
	// firing delay.
	case EReloadMinigameState_Internal::Active:
		break;
	}
}

void UReloadMinigameComponent::PlayMinigame()
{
	if (ReloadMinigameState != EReloadMinigameState_Internal::Active || !IsValid(OwnerWeapon))
	{
		return;
	}
	const float Progress = OwnerWeapon->GetClipDisplayPercentage();
	// Both edges count as hits. With a window of 0.3 to 0.5 and a grace period of 0.15, a press at
	// 0.1 changes nothing and may be repeated, one at 0.2 fails and one at 0.4 succeeds.
	if (Progress >= GetReloadMinigameBegin() && Progress <= GetReloadMinigameEnd())
	{
		MinigameSuccess();
	}
	else if (Progress >= ReloadMinigameGracePeriod)
	{
		MinigameFail();
	}
}

// Succeeds whatever the progress, and from Pending too. The first call ends the minigame, so a
// second one does nothing.
void UReloadMinigameComponent::TriggerMinigameSuccess()
{
	if (IsReloadMinigameInProgress())
	{
		MinigameSuccess();
	}
}

void UReloadMinigameComponent::StopMinigame()
{
	if (IsReloadMinigameInProgress())
	{
		MinigameFail();
	}
}

void UReloadMinigameComponent::MinigameSuccess()
{
	// The tick stays on to count the firing delay down.
	ReloadMinigameState = EReloadMinigameState_Internal::Inactive;
	if (IsValid(OwnerWeapon))
	{
		if (APlayerGun* Gun = Cast<APlayerGun>(OwnerWeapon))
		{
			Gun->OnReloadMinigameSuccess.Broadcast();
		}
		SpawnEffect(ReloadMinigameSuccess.Get());
	}
	CurrentDelayAfterMinigame = FiringDelayAfterMinigame;
	GrantSuccess();
	SendAnalyticsEvent(TEXT("reload_minigame_success"), TEXT("weapon_id"), WeaponId(OwnerWeapon));
	CountSuccess();
	OnSucceed.Broadcast(this);
	APlayerCharacter* Player = IsValid(OwnerWeapon) ? Cast<APlayerCharacter>(OwnerWeapon->GetCachedOwnerCharacter()) : nullptr;
	// The streak is raised after OnSucceed, so its listeners still read the old value. Testing for
	// equality unlocks the trophy on the fifth success in a row and not again on the sixth.
	if (Player != nullptr && ++Player->ConsecutiveReloadMinigameSuccesses == TrophyStreak)
	{
		Player->UnlockTrophy(TEXT("ReloadCombo"), 100.f);
		UActivitiesManager::AchievementUnlocked(this, TEXT("ReloadCombo"));
	}
}

void UReloadMinigameComponent::GrantSuccess()
{
	if (!IsValid(OwnerWeapon))
	{
		return;
	}
	if (OwnerWeapon->GetLocalRole() != ROLE_Authority)
	{
		// The host reloads and upgrades only from its own clip's progress.
		UGunClip* Clip = IsValid(OwnerGun) ? OwnerGun->Clip : nullptr;
		if (IsValid(Clip))
		{
			Clip->ServerMinigameSuccess();
		}
		return;
	}
	OwnerWeapon->RequestStartReloading(true, 1.f + ReloadMinigameOvercharge);
	// A feature flag left unset means no gate, so the duration alone decides.
	if (ReloadMinigameUpgradesDuration > 0.f
		&& (ReloadMinigameUpgradesFeatureFlag.IsNone()
			|| UCorvainGameplayStatics::IsFeatureEnabledForActor(OwnerWeapon->GetCachedOwnerCharacter(), ReloadMinigameUpgradesFeatureFlag, false)))
	{
		// A negative duration runs the upgrade at once for that many seconds.
		OwnerWeapon->MulticastAddGunUpgrade(ReloadMinigameUpgrades, -ReloadMinigameUpgradesDuration, ReloadMinigameUpgradesName, EGunUpgradeType::Minigame);
	}
}

void UReloadMinigameComponent::CountSuccess()
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	int32& Count = SaveGame->Stats.SuccessfulReloadMinigames;
	// Count refers into the save game, so this writes the statistic itself. It stops at the
	// largest int32, where adding 1 would be signed overflow.
	Count = Count < MAX_int32 ? Count + 1 : Count;
	// A statistic: it goes to disk with the next low-priority save.
	SaveGame->MarkAsDirty(ESavePriority::Low);
}

void UReloadMinigameComponent::MinigameFail()
{
	SetComponentTickEnabled(false);
	ReloadMinigameState = EReloadMinigameState_Internal::Inactive;
	// Listeners run before the streak is cleared, so they can still read how long it was.
	OnFailed.Broadcast(this);
	if (APlayerCharacter* Player = IsValid(OwnerWeapon) ? Cast<APlayerCharacter>(OwnerWeapon->GetCachedOwnerCharacter()) : nullptr)
	{
		Player->ConsecutiveReloadMinigameSuccesses = 0;
	}
	if (IsValid(OwnerWeapon))
	{
		if (APlayerGun* Gun = Cast<APlayerGun>(OwnerWeapon))
		{
			Gun->OnReloadMinigameFail.Broadcast();
		}
		SpawnEffect(ReloadMinigameFail.Get());
	}
	SendAnalyticsEvent(TEXT("reload_minigame_failure"), TEXT("weapon_id"), WeaponId(OwnerWeapon));
}

void UReloadMinigameComponent::SpawnEffect(UClass* EffectClass) const
{
	// The parameter is a plain UClass, so its parent is checked here; an effect left unset is
	// skipped.
	if (EffectClass != nullptr && EffectClass->IsChildOf(AEffectContainer::StaticClass()))
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(EffectClass, OwnerWeapon, false);
	}
}

bool UReloadMinigameComponent::AreReloadMinigameUpgradesActive() const
{
	// Matches on the Minigame type that GrantSuccess passes, so timed upgrades of other types do
	// not count.
	return IsValid(OwnerWeapon)
		&& OwnerWeapon->TimedUpgrades.ContainsByPredicate([](const FTimedGunUpgrades& Upgrade) { return Upgrade.Type == EGunUpgradeType::Minigame; });
}

EMinigameProgressState UReloadMinigameComponent::GetMinigameProgressState() const
{
	// Pending counts as in progress, so a zone can be reported while a press would still be
	// dropped.
	if (!IsReloadMinigameInProgress())
	{
		return EMinigameProgressState::NONE;
	}
	// Without a weapon the progress is not a number, which makes each comparison below false and
	// ends in NONE.
	const float Progress = IsValid(OwnerWeapon) ? OwnerWeapon->GetClipDisplayPercentage() : NAN;
	const float Begin = GetReloadMinigameBegin();
	const float End = GetReloadMinigameEnd();
	if (Progress >= Begin && Progress <= End)
	{
		return EMinigameProgressState::ATZONE;
	}
	if (Progress < Begin)
	{
		return EMinigameProgressState::PREZONE;
	}
	return Progress > End ? EMinigameProgressState::POSTZONE : EMinigameProgressState::NONE;
}
