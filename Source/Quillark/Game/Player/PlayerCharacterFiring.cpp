// The player's firing and aiming, and their server calls.
#include "Game/Player/PlayerCharacter.h"

#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Weapons/PlayerGun.h"

namespace
{
	// Progress within this of its end counts as there.
	constexpr float AimProgressTolerance = 1e-8f;

	// A raise or lower over Duration seconds moves the progress by DeltaSeconds / Duration; a
	// duration of zero or less (or not a number) gets there at once.
	float StepAimProgress(float Progress, float Target, float Duration, float DeltaSeconds)
	{
		if (!(Duration > 0.f))
		{
			return Target;
		}
		return FMath::FInterpConstantTo(Progress, Target, DeltaSeconds, 1.f / Duration);
	}

	bool IsLive(const AActor* Actor) { return IsValid(Actor); }
}

// ---- The firing wish

void APlayerCharacter::SetWantsToFire(bool bNewWantsToFire)
{
	LocalSetWantsToFire(bNewWantsToFire);
	ServerSetWantsToFire(bNewWantsToFire);
}

void APlayerCharacter::LocalSetWantsToFire(bool bNewWantsToFire)
{
	APlayerGun* Gun = GetSelectedGun();
	// The feedback of a trigger pulled on a gun that cannot fire; any new wish gives it.
	if (!bWantsToFire && IsLive(Gun) && !Gun->CheckIfReadyToFire())
	{
		Gun->FailedFire();
	}
	if (bNewWantsToFire)
	{
		if (!HasAuthority())
		{
			ServerStartAiming(true);
		}
		if (IsLive(Gun) && (AimState == EAimState::NONE || AimState == EAimState::Holstering))
		{
			AimState = EAimState::Drawing;
			Gun->OnPreFire(true);
		}
		bQueuedShot = true;
	}
	bWantsToFire = bNewWantsToFire;
}

void APlayerCharacter::StartAiming(bool bQueueShot)
{
	if (!HasAuthority())
	{
		ServerStartAiming(bQueueShot);
	}
	APlayerGun* Gun = GetSelectedGun();
	if (IsLive(Gun) && (AimState == EAimState::NONE || AimState == EAimState::Holstering))
	{
		AimState = EAimState::Drawing;
		if (bQueueShot)
		{
			Gun->OnPreFire(true);
		}
	}
	bQueuedShot = bQueueShot;
}

void APlayerCharacter::ServerSetWantsToFire_Implementation(bool bNewWantsToFire)
{
	// The trigger wishes to fire only while the character may; the host asks its own state.
	if (bNewWantsToFire && IsFiringBlocked())
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::FireWish, TEXT("a wish to fire"), TEXT("the character may not fire now"));
		return;
	}
	bWantsToFire = bNewWantsToFire;
}

void APlayerCharacter::ServerStartAiming_Implementation(bool bQueueShot)
{
	// A queued shot comes with the wish to fire, and so only while the character may fire.
	if (bQueueShot && IsFiringBlocked())
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::QueuedShot, TEXT("a raise with a queued shot"), TEXT("the character may not fire now"));
		return;
	}
	StartAiming(bQueueShot);
}

void APlayerCharacter::ServerStopAiming_Implementation(bool bInterrupted)
{
	// Also run locally by the controlling machine; a client then tells the host.
	if (!HasAuthority())
	{
		ServerStopAiming(bInterrupted);
	}
	AimState = EAimState::NONE;
	bQueuedShot = false;
	AimProgress = 0.f;
}

// ---- The weapon step

void APlayerCharacter::UpdateWeapons(float DeltaSeconds)
{
	APlayerGun* Gun = GetSelectedGun();
	if (!IsLocallyControlled() || Gun == nullptr || Gun->IsActorBeingDestroyed())
	{
		bIsFiring = IsCurrentlyFiring();
		return;
	}
	const bool bFocusAiming = IsValid(FocusAimComponent) && FocusAimComponent->IsFocusAiming();
	bAimRequested = bWantsToFire || LockOnComponent->IsLockedOnToTarget() || bFocusAiming;

	bool bFinishQueuedShot = false;
	switch (AimState)
	{
	case EAimState::NONE:
		if (bAimRequested)
		{
			StartAiming(false);
		}
		break;
	case EAimState::Drawing:
		AimProgress = StepAimProgress(AimProgress, 1.f, PlayerTweakables::AimingDrawDuration.Get(), DeltaSeconds);
		if (FMath::Abs(AimProgress - 1.f) <= AimProgressTolerance)
		{
			bFinishQueuedShot = bQueuedShot;
			AimState = EAimState::Aiming;
			AimHoldTimeRemaining = PlayerTweakables::AimingHoldDuration.Get();
			bQueuedShot = false;
		}
		break;
	case EAimState::Aiming:
		if (bAimRequested)
		{
			AimHoldTimeRemaining = PlayerTweakables::AimingHoldDuration.Get();
		}
		else
		{
			AimHoldTimeRemaining -= DeltaSeconds;
			if (AimHoldTimeRemaining <= 0.f && !IsCurrentlyFiring())
			{
				AimState = EAimState::Holstering;
			}
		}
		break;
	case EAimState::Holstering:
		AimProgress = StepAimProgress(AimProgress, 0.f, PlayerTweakables::AimingHolsterDuration.Get(), DeltaSeconds);
		if (FMath::Abs(AimProgress) <= AimProgressTolerance)
		{
			ServerStopAiming_Implementation(false);
		}
		break;
	}

	if (bWantsToFire && Gun->IsCurrentlyReloading())
	{
		Gun->PlayReloadMinigame();
	}
	const bool bTryFire = (bWantsToFire && AimState == EAimState::Aiming) || bFinishQueuedShot;
	if (bTryFire && PlayerMayFireWeapon() && Gun->CheckIfReadyToFire())
	{
		if (!bFinishQueuedShot && !Gun->IsCurrentlyFiring())
		{
			Gun->OnPreFire(false);
		}
		Gun->SetHomingTarget(GetFiringHomingTarget());
		Gun->RequestStartFiring();
	}
	else
	{
		Gun->RequestStopFiring();
	}
	bIsFiring = IsCurrentlyFiring();
}

USceneComponent* APlayerCharacter::GetFiringHomingTarget() const
{
	if (IsValid(FocusAimComponent))
	{
		if (const UAimAssistComponent* AimAssist = FocusAimComponent->GetCachedAimAssistComponent(); IsValid(AimAssist))
		{
			return AimAssist->GetAimAssistTargetComponent();
		}
	}
	return LockOnComponent != nullptr ? LockOnComponent->GetMainLockOnTarget() : nullptr;
}

void APlayerCharacter::RequestStopFiringCurrentWeapon()
{
	if (APlayerGun* Gun = GetSelectedGun())
	{
		Gun->RequestStopFiring();
	}
}
