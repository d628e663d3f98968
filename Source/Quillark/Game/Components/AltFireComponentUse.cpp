// The alternate fire's use: firing, cooldown and its cost over time.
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

// ---- Using the alternate fire

bool UAltFireComponent::TryUseAltFire()
{
	// A use outside the mode counts as a stop. StopAltFire also clears bShotFired, so an Ammo shot
	// is not refused for an earlier one after the mode is entered again.
	if (!bAltFireModeActive)
	{
		StopAltFire();
		return false;
	}
	UWorld* World = GetWorld();
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Fuel:
		// TickCost spends the fuel; this only marks the state. bAltFiring keeps repeated calls
		// from sending the start events again. Once Draining, the tank runs down to empty even
		// after a stop, and a tank that is Filling refuses every use until it is Ready.
		if (FuelState == EFuelState::Ready || FuelState == EFuelState::Draining)
		{
			if (!bAltFiring)
			{
				bAltFiring = true;
				OnAltFiringChanged.Broadcast(true);
				PostUsageAnalytics(true);
			}
			FuelState = EFuelState::Draining;
			return true;
		}
		OnAltFireToggleHelperExit();
		OnAltFireUsed.Broadcast(false, 0.f);
		return false;
	case EAltFireCostTypes::Ammo:
		// After a shot further calls fail silently until StopAltFire clears the flag, so repeated
		// calls do not spend a charge each.
		if (bShotFired)
		{
			return false;
		}
		// Charges refill in fractions but a use needs a whole one: 1.5 drops to 0.5, which at 0.5
		// per second and a fill modifier of 1 is usable again after 1 second.
		if (CurrentAmmo < 1.f)
		{
			OnAltFireUsed.Broadcast(false, 0.f);
			PostUsageAnalytics(false);
			return false;
		}
		CurrentAmmo -= 1.f;
		bShotFired = true;
		if (CurrentAmmo < 1.f && bDisallowModeIfCantFire)
		{
			TryDeactivateAltFireMode(true);
		}
		if (CurrentSettings.bEndTimeDilationOnFire)
		{
			SetIsTimeDilationActive(false);
		}
		break;
	case EAltFireCostTypes::Cooldown:
		if (IsOnCooldown())
		{
			OnAltFireUsed.Broadcast(false, 0.f);
			if (bToggleMode)
			{
				OnAltFireToggleHelperExit();
				if (IsValid(OwnerPlayer))
				{
					OwnerPlayer->AltFireToggleMisfire.Broadcast();
				}
			}
			PostUsageAnalytics(false);
			return false;
		}
		else
		{
			const float Cooldown = GetCooldownMax(true);
			if (World != nullptr)
			{
				// The timer starts before the mode is left, so listeners reached through the
				// deactivation already meet the running cooldown.
				World->GetTimerManager().SetTimer(CooldownTimerHandle, this, &UAltFireComponent::OnCooldownTimerDone, Cooldown, false);
			}
			if (bDisallowModeIfCantFire && bAltFireModeActive)
			{
				TryDeactivateAltFireMode(true);
			}
			if (CurrentSettings.bEndTimeDilationOnFire)
			{
				SetIsTimeDilationActive(false);
			}
			OnAltFireUsed.Broadcast(true, Cooldown);
			PostUsageAnalytics(true);
			// Returns at once outside toggle mode, so a held button keeps the mode unless
			// bDisallowModeIfCantFire has ended it above.
			OnAltFireToggleHelperExit();
			return true;
		}
	default:
		return false;
	}
	// The Ammo success tail.
	OnAltFireUsed.Broadcast(true, 0.f);
	PostUsageAnalytics(true);
	OnAltFireToggleHelperExit();
	return true;
}

// Ends firing and rearms the Ammo shot. A stop with the tank still Draining leaves the toggle on;
// otherwise the toggle is switched off as well. bAltFiring goes false before the broadcast and the
// toggle exit, because DeactivateAltFireMode calls this method too and a nested call must not
// announce the same stop twice.
void UAltFireComponent::StopAltFire()
{
	if (bAltFiring)
	{
		bAltFiring = false;
		OnAltFiringChanged.Broadcast(false);
		if (FuelState != EFuelState::Draining)
		{
			OnAltFireToggleHelperExit();
		}
	}
	else if (bToggledOn)
	{
		OnAltFireToggleHelperExit();
	}
	bShotFired = false;
}

void UAltFireComponent::OnCooldownTimerDone()
{
	OnReadyToUse.Broadcast(bAltFireModeActive);
}

// Positive Seconds lengthen the wait and negative ones shorten it, whatever the cost type;
// TickCost refills by passing -DeltaTime. For fuel and ammo the time becomes an amount: 0.5 ammo
// with Seconds = -1, a fill speed of 0.5 and a modifier of 1 gives 1.0.
void UAltFireComponent::ModifyCurrentCooldown(float Seconds)
{
	UWorld* World = GetWorld();
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Cooldown:
		if (AltFireImpl::IsTimerRunning(World, CooldownTimerHandle))
		{
			const float Remaining = World->GetTimerManager().GetTimerRemaining(CooldownTimerHandle);
			// SetTimer with a rate of zero or less only clears the timer and never calls back, so
			// the else branch announces readiness itself. With 1.5 s left, -1 restarts the timer
			// at 0.5 s and -2 ends it now.
			if (Remaining + Seconds > 0.f)
			{
				World->GetTimerManager().SetTimer(CooldownTimerHandle, this, &UAltFireComponent::OnCooldownTimerDone, Remaining + Seconds, false);
			}
			else
			{
				World->GetTimerManager().ClearTimer(CooldownTimerHandle);
				OnReadyToUse.Broadcast(bAltFireModeActive);
			}
		}
		break;
	case EAltFireCostTypes::Fuel:
		if (FuelState == EFuelState::Filling)
		{
			// Only the amount changes here; TickCost moves a full tank to Ready and announces it.
			CurrentFuel = AltFireImpl::SafeClamp(CurrentFuel - Seconds * GetFillSpeedModifier() * CurrentSettings.FuelFillSpeed, 0.f, CurrentSettings.FuelAmount);
		}
		break;
	case EAltFireCostTypes::Ammo:
	{
		const float Before = CurrentAmmo;
		CurrentAmmo = AltFireImpl::SafeClamp(CurrentAmmo - Seconds * GetFillSpeedModifier() * CurrentSettings.AmmoFillSpeed, 0.f, CurrentSettings.MaxAmmo);
		// Only the step up to a whole charge is announced: 0.9 to 1.1 broadcasts, 1.1 to 1.6 does
		// not.
		if (Before < 1.f && CurrentAmmo >= 1.f)
		{
			OnReadyToUse.Broadcast(bAltFireModeActive);
		}
		break;
	}
	}
}

// ---- Each frame

void UAltFireComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// TickCost goes first because it can leave the mode; TickCooldownEffect then pops its effect
	// in the same frame.
	TickCost(DeltaTime);
	TickCooldownEffect();
	TickModeUpkeep();
	TickTimeDilationEnd();
}

void UAltFireComponent::TickCost(float DeltaTime)
{
	const FAltFireSettings& Settings = CurrentSettings;
	if (Settings.CostType == EAltFireCostTypes::Fuel)
	{
		if (FuelState == EFuelState::Draining)
		{
			// With the default settings a full tank of 3 lasts 2 s at the active speed of 1.5 and
			// 6 s at the passive 0.5.
			CurrentFuel -= DeltaTime * (bAltFiring ? Settings.FuelDrainSpeedActive : Settings.FuelDrainSpeedPassive);
			// The negated test also catches a value that is not a number, which would otherwise
			// never count as empty.
			if (!(CurrentFuel > 0.f))
			{
				CurrentFuel = 0.f;
				// Must be set before StopAltFire, which leaves the toggle on while the state is
				// still Draining.
				FuelState = EFuelState::Filling;
				StopAltFire();
				// Listeners get the refill time without the fill modifier: 3 / 1.5 = 2 s by
				// default, or 0 when the fill speed is not positive.
				OnAltFireUsed.Broadcast(FuelState != EFuelState::Ready, Settings.FuelFillSpeed > 0.f ? Settings.FuelAmount / Settings.FuelFillSpeed : 0.f);
				if (bDisallowModeIfCantFire && bAltFireModeActive)
				{
					TryDeactivateAltFireMode(true);
				}
			}
		}
		else if (FuelState == EFuelState::Filling)
		{
			ModifyCurrentCooldown(-DeltaTime);
			if (!(CurrentFuel < Settings.FuelAmount))
			{
				FuelState = EFuelState::Ready;
				CurrentFuel = Settings.FuelAmount;
				OnReadyToUse.Broadcast(bAltFireModeActive);
			}
		}
		if (CurrentFuel < Settings.FuelAmount)
		{
			ShowDebugText(TEXT("Fuel"), CurrentFuel, Settings.FuelAmount);
		}
	}
	else if (Settings.CostType == EAltFireCostTypes::Ammo && CurrentAmmo < Settings.MaxAmmo)
	{
		// Charges refill whether or not the mode is active.
		ModifyCurrentCooldown(-DeltaTime);
		ShowDebugText(TEXT("Ammo"), CurrentAmmo, Settings.MaxAmmo);
	}
}

void UAltFireComponent::ShowDebugText(const TCHAR* What, float Current, float Max) const
{
	if (GEngine != nullptr)
	{
		// Key -1 adds a line instead of replacing one, and the negative time keeps it for a single
		// frame, so it is sent again on each tick.
		GEngine->AddOnScreenDebugMessage(-1, -1.f, FColor::Cyan,
			FString::Printf(TEXT("AltFire %s=%.2f/%.2f (total recharge time: %.1fs)"), What, Current, Max, GetCooldownMax(true)), true, FVector2D(1.f, 1.f));
	}
}

void UAltFireComponent::TickCooldownEffect()
{
	if (!IsOnCooldown() || !bAltFireModeActive)
	{
		if (bCooldownEffectApplied)
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(CooldownEffectHandle);
		}
		bCooldownEffectApplied = false;
		return;
	}
	if (!bCooldownEffectApplied)
	{
		if (GetLivePlayer() != nullptr && AltFireImpl::IsEffectClass(CurrentSettings.CooldownGameplayEffect))
		{
			CooldownEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, CurrentSettings.CooldownGameplayEffect, EGameplayEffectStackType::DefaultStack);
		}
		// Set even when nothing could be pushed, so the attempt is made once and not on every
		// frame of the cooldown.
		bCooldownEffectApplied = true;
	}
}

// Retries the wish each frame: a button held while the mode was not possible enters it as soon as
// it is.
void UAltFireComponent::TickModeUpkeep()
{
	if (bAltFireModeActive && !IsAltFireModePossible())
	{
		DeactivateIfActive();
	}
	else if (bWantsToAltFireMode && !bAltFireModeActive)
	{
		ActivateIfAllowed();
	}
	// A toggled mode has to survive with the button up, and trigger mode takes its wish from
	// OnAimTriggerStateChanged, so both are left out.
	if (bAltFireModeActive && bWantsToAltFireMode && !bAltFireInTriggerMode && !bToggledOn && !UCorvainHelperLibrary::IsInputActionDown(AltFire_InputActionName, this))
	{
		// A release that never reached the handler.
		OnAltFireButtonReleased();
	}
}

// Notices a slow-down that ran out by itself. One popped by SetIsTimeDilationActive has already
// reset the id to -1, so its end is not handled twice.
void UAltFireComponent::TickTimeDilationEnd()
{
	if (TimeDilationId == -1)
	{
		return;
	}
	const UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(this);
	if (Manager != nullptr && !Manager->HasTimeDilation(TimeDilationId))
	{
		TimeDilationId = -1;
		StartTimeDilationCooldown();
		OnAltFireTimeDilationChanged.Broadcast(false);
	}
}

// ---- Time dilation

void UAltFireComponent::SetIsTimeDilationActive(bool bActive)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(this);
	if (Manager == nullptr)
	{
		return;
	}
	const FAltFireSettings& Settings = CurrentSettings;
	if (!bActive)
	{
		// A second call finds -1 and does nothing, so a use that ends the slow-down and the later
		// exit from the mode do not restart its cooldown.
		if (TimeDilationId != -1)
		{
			Manager->PopTimeDilation(TimeDilationId);
			TimeDilationId = -1;
			StartTimeDilationCooldown();
			OnAltFireTimeDilationChanged.Broadcast(false);
		}
		return;
	}
	// A co-op client never slows its world, even before it knows of both players.
	const bool bFeatureOn = TimeDilationFeatureFlag.IsNone() || UCorvainGameplayStatics::IsFeatureEnabledForActor(OwnerPlayer, TimeDilationFeatureFlag, false);
	// The separate IsNaN test is needed because a value that is not a number also compares unequal
	// to 0.
	if (TimeDilationId != -1 || !(Settings.TimeDilationDelta != 0.f) || FMath::IsNaN(Settings.TimeDilationDelta) || !bFeatureOn ||
		UCorvainMultiplayerStatics::IsMultiplayer(this) || UCorvainMultiplayerStatics::IsMultiplayerClient(this) || IsOnCooldown() || AltFireImpl::IsTimerRunning(GetWorld(), TimeDilationCooldownTimerHandle))
	{
		return;
	}
	FTransientTimeDilation Dilation;
	Dilation.Track = FTransientTimeDilation::WorldTrackName;
	Dilation.Dilation = Settings.TimeDilationDelta;
	Dilation.BlendInTime = Settings.TimeDilationIn;
	Dilation.HoldTime = Settings.TimeDilationStay;
	Dilation.BlendOutTime = Settings.TimeDilationOut;
	TimeDilationId = Manager->PushTimeDilation(Dilation);
	OnAltFireTimeDilationChanged.Broadcast(true);
}

// Counts from the end of the slow-down, not its start: with the defaults of 1 s stay and 10 s
// cooldown, the next one can start about 11 s after the last began.
void UAltFireComponent::StartTimeDilationCooldown()
{
	UWorld* World = GetWorld();
	if (CurrentSettings.TimeDilationCooldown > 0.f && World != nullptr)
	{
		World->GetTimerManager().SetTimer(TimeDilationCooldownTimerHandle, this, &UAltFireComponent::OnTimeDilationCooldownTimerDone, CurrentSettings.TimeDilationCooldown, false);
	}
}
