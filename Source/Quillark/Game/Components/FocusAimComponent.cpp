/*
 * Starts and ends focus aim by comparing IsFocusAiming with bWasFocusAiming on each tick, and
 * steers the local player's control rotation during a snap. The trigger callback and the override
 * only set flags; UpdateFocusAim acts on them at a later tick, once TryFinishSetUp has succeeded.
 * A start arms the snap, ArmMagnetism chooses its target, and Snap turns the view frame by frame
 * while MagnetismTimeLeft is above zero. MagnetismTarget outlives the snap, because it also tells
 * whose reactivation delay is running.
 */
#include "Game/Components/FocusAimComponent.h"

#include "AkComponent.h"
#include "CorvainGameplayTags.h"
#include "Engine/World.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Aiming/AimProfileData.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Components/FocusAimTweakables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

using namespace FocusAimTweakables;

namespace FocusAimImpl
{
	// The angle in degrees of the rotation that takes B onto A.
	float AngleBetween(const FRotator& A, const FRotator& B)
	{
		// Normalizing makes yaw 359 against yaw 1 count as 2 degrees, not 358. For that pair W is
		// the cosine of 1 degree, and doubling its arccosine gives the 2 back.
		const FQuat Difference = (A - B).GetNormalized().Quaternion();
		return FMath::RadiansToDegrees(2.f * FMath::Acos(FMath::Clamp(Difference.W, -1.f, 1.f)));
	}

	bool LookInputCancels(const FRotator& LookInput)
	{
		// A limit of zero or less turns cancelling by look input off.
		const float Limit = MagnetismClearOnInput.Get();
		if (Limit <= 0.f)
		{
			return false;
		}
		const FRotator Normalized = LookInput.GetNormalized();
		// Each axis is tested by itself: with a limit of 0.15, pitch 0.1 together with yaw 0.1
		// lets the snap go on, while yaw 0.2 alone ends it.
		return FMath::Abs(Normalized.Pitch) > Limit || FMath::Abs(Normalized.Yaw) > Limit || FMath::Abs(Normalized.Roll) > Limit;
	}
}

UFocusAimComponent::UFocusAimComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

UFocusAimComponent::UFocusAimComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UFocusAimComponent::BeginPlay()
{
	Super::BeginPlay();
	OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	if (OwnerPlayer != nullptr && !OwnerPlayer->IsActorBeingDestroyed())
	{
		OwnerPlayer->OnAimTriggerStateChanged.AddUniqueDynamic(this, &UFocusAimComponent::OnAimTriggerStateChanged);
	}
	else
	{
		// With a null owner TryFinishSetUp keeps failing, so the tick never reaches
		// UpdateFocusAim.
		OwnerPlayer = nullptr;
	}
}

void UFocusAimComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Every push has its pop: a component that goes mid-focus-aim leaves the counters as it found them.
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FocusAimEffectHandle);
	if (IsValid(OwnerPlayer))
	{
		OwnerPlayer->OnAimTriggerStateChanged.RemoveDynamic(this, &UFocusAimComponent::OnAimTriggerStateChanged);
	}
	Super::EndPlay(EndPlayReason);
}

bool UFocusAimComponent::IsFocusAimAllowed() const
{
	return Active.Get() && IsValid(OwnerPlayer) && OwnerPlayer->IsCombatAllowed() && OwnerPlayer->IsFocusAimAllowed()
		&& !OwnerPlayer->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_FocusAimOff);
}

bool UFocusAimComponent::IsFocusAiming() const
{
	// Passing this check also proves OwnerPlayer valid for the super weapon read below. A refusal
	// leaves the trigger and override flags alone, so focus aim resumes by itself if they are
	// still set when it is allowed again.
	if (!IsFocusAimAllowed())
	{
		return false;
	}
	return bFocusAimFromTrigger || bFocusAimOverride || (ForceWithSuperweapons.Get() && OwnerPlayer->CurrentSuperWeapon != nullptr);
}

void UFocusAimComponent::OnAimTriggerStateChanged(int32 NewStateIndex)
{
	if (!Active.Get() || !IsValid(OwnerPlayer))
	{
		return;
	}
	const FInputTriggerState* State = OwnerPlayer->GetAimTriggerState(NewStateIndex);
	// A null state counts as the trigger being released.
	bFocusAimFromTrigger = State != nullptr && State->HasFlag(EInputTriggerStateFlags::FocusAim);
}

void UFocusAimComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Set-up is retried on each tick, since the controller or its aim assist may arrive after
	// BeginPlay; a local player's focus aim cannot start before both are there.
	if (!bFocusAimReady && !TryFinishSetUp())
	{
		return;
	}
	UpdateFocusAim(DeltaTime);
}

bool UFocusAimComponent::TryFinishSetUp()
{
	if (!IsValid(OwnerPlayer))
	{
		return false;
	}
	if (!OwnerPlayer->IsLocallyControlled())
	{
		// Remote copies run the start and end but never snap.
		bFocusAimReady = true;
		return true;
	}
	OwnerPlayerController = Cast<ACorvainPlayerController>(OwnerPlayer->GetController());
	if (OwnerPlayerController != nullptr)
	{
		CachedAimAssistComponent = OwnerPlayerController->GetAimAssistComponent();
		bFocusAimReady = IsValid(CachedAimAssistComponent);
	}
	return bFocusAimReady;
}

double UFocusAimComponent::RealTimeNow() const
{
	const UWorld* World = GetWorld();
	// Real time: the alternate fire's slow motion must not stretch the forgiveness window.
	return World != nullptr ? World->GetRealTimeSeconds() : 0.0;
}

void UFocusAimComponent::UpdateFocusAim(float DeltaTime)
{
	const bool bFocusAiming = IsFocusAiming();
	// Only a change of state acts, so the effects are pushed and the sound posted once per focus
	// aim, not once per frame.
	if (bFocusAiming && !bWasFocusAiming)
	{
		StartFocusAim();
	}
	else if (!bFocusAiming && bWasFocusAiming)
	{
		EndFocusAim();
	}
	// This exit comes after the start and end above, so effects, sounds and the broadcast do not
	// depend on the snap being possible.
	if (!IsValid(OwnerPlayer) || !OwnerPlayer->IsLocallyControlled() || OwnerPlayerController == nullptr || !IsValid(CachedAimAssistComponent)
		|| !MagnetismActive.Get())
	{
		return;
	}
	const UAimAssistData* Data = CachedAimAssistComponent->GetAimAssistData();
	if (Data == nullptr || !Data->bFocusAimTargetSnapEnabled)
	{
		return;
	}
	UAimAssistTargetComponent* Candidate = CachedAimAssistComponent->GetAimAssistTargetComponent();
	// The timers must run before ArmMagnetism: they compare the previous target with the new
	// candidate, and a snap armed in this frame keeps its full time.
	UpdateMagnetismTimers(DeltaTime, Candidate);
	if (bMagnetismArmed)
	{
		ArmMagnetism(Candidate);
	}
	Snap(DeltaTime);
}

void UFocusAimComponent::StartFocusAim()
{
	bWasFocusAiming = true;
	bMagnetismArmed = true;
	FocusAimStartTime = RealTimeNow();
	const UAimProfileData* Profile = IsValid(OwnerPlayer) ? OwnerPlayer->GetCurrentAimProfile() : nullptr;
	if (Profile != nullptr && Profile->FocusAimGameplayEffects.Num() > 0)
	{
		// The handle is kept for EndFocusAim, so the pop does not depend on the aim profile, which
		// may have changed by then.
		FocusAimEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(OwnerPlayer, Profile->FocusAimGameplayEffects, EGameplayEffectStackType::DefaultStack);
	}
	PostSound(FocusAimActivatedSfx);
	OnFocusAimStatusChanged.Broadcast(true);
}

void UFocusAimComponent::EndFocusAim()
{
	// MagnetismTarget is left in place so that its reactivation delay carries over into the next
	// focus aim. A running snap is stopped by UpdateMagnetismTimers, which zeroes the time left
	// once bWasFocusAiming is false.
	bWasFocusAiming = false;
	bMagnetismArmed = false;
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FocusAimEffectHandle);
	PostSound(FocusAimDeactivatedSfx);
	OnFocusAimStatusChanged.Broadcast(false);
}

void UFocusAimComponent::PostSound(UAkAudioEvent* Event) const
{
	UAkComponent* Sounds = IsValid(OwnerPlayer) ? OwnerPlayer->Sounds : nullptr;
	if (Sounds != nullptr && Event != nullptr)
	{
		Sounds->PostAkEvent(Event);
	}
}

void UFocusAimComponent::UpdateMagnetismTimers(float DeltaTime, const UAimAssistTargetComponent* Candidate)
{
	MagnetismTimeLeft = bWasFocusAiming && MagnetismTimeLeft > 0.f ? MagnetismTimeLeft - DeltaTime : 0.f;
	// The delay lasts only while the last target stays the candidate; looking away or at another
	// target drops it to zero at once.
	MagnetismReactivationTime = MagnetismTarget.IsValid() && MagnetismTarget.Get() == Candidate ? MagnetismReactivationTime - DeltaTime : 0.f;
}

void UFocusAimComponent::ArmMagnetism(UAimAssistTargetComponent* Candidate)
{
	if (Candidate == nullptr)
	{
		// Without a candidate the snap stays armed for a short grace period. With a forgiveness of
		// 0.2 and a start at 10.0, a target found at 10.15 still gets its snap, but a frame at
		// 10.25 without one disarms it until the next focus aim.
		bMagnetismArmed = RealTimeNow() - FocusAimStartTime <= MagnetismInputForgiveness.Get();
		MagnetismTarget.Reset();
		MagnetismReactivationTime = 0.f;
		return;
	}
	// Disarmed before the delay check, so a refused target uses up this focus aim's snap and
	// waiting out the delay does not bring it back.
	bMagnetismArmed = false;
	if (Candidate == MagnetismTarget.Get() && MagnetismReactivationTime > 0.f)
	{
		// The same target, still under the crosshair since its last snap: not again so soon.
		return;
	}
	MagnetismTarget = Candidate;
	MagnetismTimeLeft = MagnetismLerpDurationMax.Get();
	MagnetismReactivationTime = MagnetismReactivationDelay.Get();
}

void UFocusAimComponent::Snap(float DeltaTime)
{
	const UAimAssistTargetComponent* Target = MagnetismTarget.Get();
	if (Target == nullptr || MagnetismTimeLeft <= 0.f)
	{
		return;
	}
	FRotator Desired;
	FRotator ViewRotation;
	// The desired rotation is worked out afresh each frame, so the snap follows a target or camera
	// that moves.
	if (FocusAimImpl::LookInputCancels(OwnerPlayerController->GetLookInputThisFrame()) || !ComputeSnapRotation(*Target, Desired, ViewRotation))
	{
		MagnetismTimeLeft = 0.f;
		return;
	}
	// Each step covers DeltaTime times the speed of what remains: at speed 15 a frame of 0.02
	// seconds closes 30 percent of the gap. A speed of zero jumps straight to Desired.
	const FRotator New = FMath::RInterpTo(OwnerPlayerController->GetControlRotation(), Desired, DeltaTime, MagnetismLerpSpeed.Get());
	OwnerPlayerController->SetControlRotation(New);
	// Time spent is the maximum minus the time left. With 0.1823 and 0.0758 as maximum and
	// minimum, 0.10 left means 0.0823 spent, so arrival may end the snap; at 0.12 left it goes on.
	if (FocusAimImpl::AngleBetween(Desired, New) <= MagnetismCloseEnough.Get()
		&& MagnetismLerpDurationMax.Get() - MagnetismTimeLeft >= MagnetismLerpDurationMin.Get())
	{
		// Arrived, and held for the shortest snap.
		MagnetismTimeLeft = 0.f;
	}
}

bool UFocusAimComponent::ComputeSnapRotation(const UAimAssistTargetComponent& Target, FRotator& OutDesired, FRotator& OutViewRotation) const
{
	FVector ViewLocation;
	OwnerPlayer->GetCameraTransform(ViewLocation, OutViewRotation);
	const FVector TargetLocation = Target.GetComponentLocation();
	// A positive override on the target replaces the general limit, whether it is longer or
	// shorter.
	const float Limit = Target.MaxAssistDistanceOverride > 0.f ? Target.MaxAssistDistanceOverride : MagnetismTargetMaxDistance.Get();
	if (FVector::DistSquared(OwnerPlayer->GetActorLocation(), TargetLocation) > Limit * Limit)
	{
		return false;
	}
	FVector AimPoint = TargetLocation;
	if (!Target.bForceFocusAimTargetingHere)
	{
		// The point of the target's shrunken capsule nearest the current aim line, or the line's
		// own point when it already passes inside.
		const float HalfHeight = (1.f - MagnetismMarginVertical.Get()) * Target.CapsuleHalfHeight;
		const float Radius = (1.f - MagnetismMarginHorizontal.Get()) * Target.EdgeMarginInWorldInner;
		const FVector OnLine = FMath::ClosestPointOnInfiniteLine(ViewLocation, ViewLocation + OutViewRotation.Vector(), TargetLocation);
		const FVector OnAxis = FMath::ClosestPointOnSegment(OnLine, TargetLocation + FVector(0.f, 0.f, Radius - HalfHeight), TargetLocation + FVector(0.f, 0.f, HalfHeight - Radius));
		const FVector Outward = OnLine - OnAxis;
		const float Distance = Outward.Size();
		if (Radius < 0.0001f)
		{
			AimPoint = OnAxis;
		}
		else
		{
			// Scaling by Radius over Distance puts the point on the capsule's surface: 40 away
			// with radius 10 moves a quarter of the way out from the axis.
			AimPoint = Distance > Radius ? OnAxis + Outward * (Radius / Distance) : OnLine;
		}
	}
	OutDesired = (AimPoint - ViewLocation).Rotation();
	// A positive offset aims lower. It is applied before the angle test, so it counts towards the
	// limit.
	OutDesired.Pitch -= MagnetismOffsetPitch.Get();
	const UAimAssistData* Data = CachedAimAssistComponent->GetAimAssistData();
	const float MaxAngle = Data != nullptr ? Data->FocusAimTargetSnapMaxAngle : 0.f;
	// A maximum angle of zero or less means no limit.
	return MaxAngle <= 0.f || FocusAimImpl::AngleBetween(OutDesired, OutViewRotation) <= MaxAngle;
}
