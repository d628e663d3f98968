// The alternate fire's mode: entering and leaving it and the effects it pushes.
#include "Game/Components/AltFireComponent.h"

#include "Components/InputComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/WeaponClip.h"
#include "Game/Components/AltFireComponentHelpers.h"
#include "GameFramework/PlayerController.h"
#include "GameplayEffect.h"
#include "Kismet/GameplayStatics.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogAltFire, Log, All);

// ---- The mode

void UAltFireComponent::ActivateAltFireMode()
{
	bAltFireModeActive = true;
	bShotFired = false;
	if (AltFireImpl::IsEffectClass(CurrentSettings.AltFireGameplayEffect) && GetLivePlayer() != nullptr)
	{
		AltFireEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, CurrentSettings.AltFireGameplayEffect, EGameplayEffectStackType::DefaultStack);
	}
	SetIsTimeDilationActive(true);
	if (IsValid(OwnerFocusAim))
	{
		OwnerFocusAim->RequestFocusAimOverride(true);
	}
	OnAltFireActiveChanged.Broadcast(true);
}

void UAltFireComponent::DeactivateAltFireMode(bool bUsedAltFire)
{
	bAltFireModeActive = false;
	PopAltFireEffect();
	StopAltFire();
	OnAltFireActiveChanged.Broadcast(false);
	SetIsTimeDilationActive(false);
	if (IsValid(OwnerFocusAim))
	{
		OwnerFocusAim->RequestFocusAimOverride(false);
	}
	UWorld* World = GetWorld();
	if (bUsedAltFire && CurrentSettings.ExitDuration > 0.f && GetLivePlayer() != nullptr && AltFireImpl::IsEffectClass(CurrentSettings.ExitGameplayEffect) && World != nullptr)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ExitEffectHandle);
		ExitEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, CurrentSettings.ExitGameplayEffect, EGameplayEffectStackType::DefaultStack);
		World->GetTimerManager().SetTimer(ExitEffectTimerHandle, this, &UAltFireComponent::PopExitEffect, CurrentSettings.ExitDuration, false);
	}
}

/*
 * Every peer pushed the mode's effect on its own copy of the pawn when it entered the mode. The
 * owning machine pops through the host, which pops the owner's handle on every peer; the other
 * peers only forget theirs, so no copy is popped twice. Without a relay (single play without
 * one) the handle is popped here.
 */
void UAltFireComponent::PopAltFireEffect()
{
	if (!UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(AltFireEffectHandle))
	{
		AltFireEffectHandle = FCorvainGameplayEffectHandle();
		return;
	}
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	if (Relay == nullptr)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AltFireEffectHandle);
		return;
	}
	if (IsValid(OwnerPlayer) && OwnerPlayer->IsLocallyControlled())
	{
		Relay->ServerPopgameplayEffects(AltFireEffectHandle);
	}
	AltFireEffectHandle = FCorvainGameplayEffectHandle();
}

bool UAltFireComponent::TakeEffectHandleForPop(const FCorvainGameplayEffectHandle& Handle)
{
	if (!UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(AltFireEffectHandle) || AltFireEffectHandle.AbilityActor != Handle.AbilityActor ||
		AltFireEffectHandle.EffectClasses != Handle.EffectClasses)
	{
		return false;
	}
	AltFireEffectHandle = FCorvainGameplayEffectHandle();
	return true;
}

void UAltFireComponent::PopExitEffect()
{
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ExitEffectHandle);
}

bool UAltFireComponent::TryActivateAltFireMode()
{
	if (!bWantsToAltFireMode || bAltFireModeActive || !IsAltFireModePossible() || (IsOnCooldown() && bDisallowModeIfCantFire))
	{
		return false;
	}
	ServerActivateAltFireMode();
	ActivateAltFireMode();
	return true;
}

void UAltFireComponent::TryDeactivateAltFireMode(bool bUsedAltFire)
{
	if (!bAltFireModeActive)
	{
		return;
	}
	DeactivateAltFireMode(bUsedAltFire);
	ServerDeactivateAltFireMode(bUsedAltFire);
}

void UAltFireComponent::ActivateIfAllowed()
{
	if (!bAltFireModeActive && IsAltFireModePossible() && (!IsOnCooldown() || !bDisallowModeIfCantFire))
	{
		ServerActivateAltFireMode();
		ActivateAltFireMode();
	}
}

void UAltFireComponent::ManualDeactivateAltFireMode()
{
	bWantsToAltFireMode = false;
	DeactivateIfActive();
}

void UAltFireComponent::OnPlayerMainWeaponChanged(APlayerGun* NewGun, APlayerGun* OldGun)
{
	ManualDeactivateAltFireMode();
}

// ---- Replication of the mode

/*
 * The host's own pawn calls before it enters the mode and after it left it, so its own calls
 * change nothing here but a repeated activation. A peer's copy here follows the multicasts: it
 * enters only when the mode is possible for it and not active yet, and leaves only while active.
 */
bool UAltFireComponent::AcceptsServerCall(bool bActivate)
{
	// The engine takes a peer's server call only for the peer's own pawn; any other call is the
	// host's own.
	const APlayerController* Controller = IsValid(OwnerPlayer) ? Cast<APlayerController>(OwnerPlayer->GetController()) : nullptr;
	const bool bOwnCall = Controller == nullptr || Controller->IsLocalController();
	const TCHAR* Why = nullptr;
	if (bActivate && bAltFireModeActive)
	{
		Why = TEXT("the mode is active already");
	}
	else if (bActivate && !bOwnCall && !IsAltFireModePossible())
	{
		Why = TEXT("the mode is not possible for the pawn");
	}
	else if (!bActivate && !bOwnCall && !bAltFireModeActive)
	{
		Why = TEXT("the mode is not active");
	}
	if (Why == nullptr)
	{
		return true;
	}
	UE_LOG_RATE_LIMITED(RefusedCallWarning, UGameplayStatics::GetRealTimeSeconds(this), LogAltFire, TEXT("%s refused %s: %s"), *GetFullName(),
		bActivate ? TEXT("ServerActivateAltFireMode") : TEXT("ServerDeactivateAltFireMode"), Why);
	return false;
}

void UAltFireComponent::ServerActivateAltFireMode_Implementation()
{
	if (AcceptsServerCall(true))
	{
		MulticastActivateAltFireMode();
	}
}

void UAltFireComponent::ServerDeactivateAltFireMode_Implementation(bool bUsedAltFire)
{
	if (AcceptsServerCall(false))
	{
		MulticastDeactivateAltFireMode(bUsedAltFire);
	}
}

void UAltFireComponent::MulticastActivateAltFireMode_Implementation()
{
	if (IsValid(OwnerPlayer) && OwnerPlayer->RemoteOnlyTest(true) && !bAltFireModeActive)
	{
		ActivateAltFireMode();
	}
}

void UAltFireComponent::MulticastDeactivateAltFireMode_Implementation(bool bUsedAltFire)
{
	if (IsValid(OwnerPlayer) && OwnerPlayer->RemoteOnlyTest(true) && bAltFireModeActive)
	{
		DeactivateAltFireMode(bUsedAltFire);
	}
}

// ---- Input

void UAltFireComponent::OnAltFireButtonPressed()
{
	if (!bToggleMode)
	{
		if (bAltFireInTriggerMode)
		{
			return;
		}
		bWantsToAltFireMode = true;
		ActivateIfAllowed();
		return;
	}
	if (bToggledOn)
	{
		bWantsToAltFireMode = false;
		DeactivateIfActive();
		bToggledOn = false;
		return;
	}
	if (!bAltFireInTriggerMode)
	{
		bWantsToAltFireMode = true;
		ActivateIfAllowed();
	}
	bToggledOn = true;
}

void UAltFireComponent::OnAltFireButtonReleased()
{
	if (bToggleMode || bAltFireInTriggerMode)
	{
		return;
	}
	bWantsToAltFireMode = false;
	DeactivateIfActive();
}

void UAltFireComponent::OnAltFireToggleHelperExit()
{
	if (!bToggleMode)
	{
		return;
	}
	bWantsToAltFireMode = false;
	DeactivateIfActive();
	bToggledOn = false;
}

void UAltFireComponent::OnAimTriggerStateChanged(int32 NewStateIndex)
{
	if (GetLivePlayer() == nullptr || !OwnerPlayer->IsLocallyControlled() || !bAltFireInTriggerMode)
	{
		return;
	}
	const FInputTriggerState* State = OwnerPlayer->GetAimTriggerState(NewStateIndex);
	const bool bPrep = State != nullptr && State->HasFlag(EInputTriggerStateFlags::AltFirePrep);
	if (bPrep != bAltFirePreparing && (!bPrep || IsAltFireModePossible()))
	{
		bAltFirePreparing = bPrep;
		OnAltFirePreparationChanged.Broadcast(bPrep);
	}
	bWantsToAltFireMode = State != nullptr && State->HasFlag(EInputTriggerStateFlags::AltFire);
	if (bWantsToAltFireMode)
	{
		TryActivateAltFireMode();
	}
	else
	{
		DeactivateIfActive();
	}
}
