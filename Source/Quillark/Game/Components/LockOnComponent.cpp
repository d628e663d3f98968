/*
 * Keeps the player's lock on one target component and turns the control rotation while it lasts.
 * Presses mostly just record a wish; UpdateTargetLocking acts on it each frame, asking the aim
 * assist for a target until one accepts or the try time runs out. A lock is a handshake: this
 * component asks the target, and the target calls back NotifyLockOnBegin, ForgetTarget or
 * NotifyLockOnEnd, which set or clear LockOnTarget. The per-frame work waits until
 * SetupPlayerInputComponent has found the character, controller and aim assist.
 */
#include "Game/Components/LockOnComponent.h"

#include "AkComponent.h"
#include "Components/InputComponent.h"
#include "CorvainGameplayTags.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/PlayerGun.h"
#include "Net/UnrealNetwork.h"

const FName ULockOnComponent::SwitchTargetLeft_InputActionName(TEXT("SwitchTargetLeft"));
const FName ULockOnComponent::SwitchTargetRight_InputActionName(TEXT("SwitchTargetRight"));
const FName ULockOnComponent::LockOnToggle_InputActionName(TEXT("LockOnToggle"));

namespace LockOnImpl
{
	const FName TraceTag(TEXT("LockOnTrace"));
	// Collision channel 17, the project's fourth game trace channel.
	constexpr ECollisionChannel SightChannel = ECC_GameTraceChannel4;
}

ULockOnComponent::ULockOnComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Replicated for its wish and button state, and so that a client's report names it.
	SetIsReplicatedByDefault(true);
}

ULockOnComponent::ULockOnComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	SetIsReplicatedByDefault(true);
}

// The locked target and the pointing flag are not replicated; the host learns them from the report
// that TargetChanged sends.
void ULockOnComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ULockOnComponent, bWantsToLockOnToTarget);
	DOREPLIFETIME(ULockOnComponent, bLockOnButtonHeld);
	DOREPLIFETIME(ULockOnComponent, AimTriggerStateIndex);
}

// ---- Life cycle

void ULockOnComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &ULockOnComponent::SaveGameLoaded);
		// Called once by hand, since the delegate only tells of later changes; otherwise the style
		// would stay at its default until the next one.
		SaveGameLoaded(SaveGame);
	}
	OwnerCharacter = Cast<APlayerCharacter>(GetOwner());
}

void ULockOnComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Lets the target strike this component off its list; otherwise its locked-by count would keep
	// a locker that has gone.
	EndLockOn();
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnSaveGameModified.RemoveDynamic(this, &ULockOnComponent::SaveGameLoaded);
	}
	Super::EndPlay(EndPlayReason);
}

void ULockOnComponent::SaveGameLoaded(UCorvainSaveGame* SaveGame)
{
	if (IsValid(SaveGame))
	{
		LockOnType = SaveGame->LockOnType;
	}
}

void ULockOnComponent::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	if (PlayerInputComponent != nullptr)
	{
		PlayerInputComponent->BindAction(SwitchTargetLeft_InputActionName, IE_Pressed, this, &ULockOnComponent::SwitchLockTargetLeft);
		PlayerInputComponent->BindAction(SwitchTargetRight_InputActionName, IE_Pressed, this, &ULockOnComponent::SwitchLockTargetRight);
		PlayerInputComponent->BindAction(LockOnToggle_InputActionName, IE_Released, this, &ULockOnComponent::OnLockOnToggle);
	}
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player == nullptr)
	{
		return;
	}
	Player->OnAimTriggerStateChanged.AddUniqueDynamic(this, &ULockOnComponent::OnAimTriggerStateChanged);
	// The character may set its input up before this component begins play.
	OwnerCharacter = Player;
	OwnerPlayerController = Cast<ACorvainPlayerController>(Player->GetController());
	CachedAimAssistComponent = OwnerPlayerController != nullptr ? OwnerPlayerController->GetAimAssistComponent() : nullptr;
	// The tick and the press, release and switch handlers all rely on this one flag, so an
	// instance whose input was never set up does no per-frame locking of its own.
	bLockOnInputReady = PlayerInputComponent != nullptr && OwnerCharacter != nullptr && OwnerPlayerController != nullptr && CachedAimAssistComponent != nullptr;
}

APlayerCharacter* ULockOnComponent::GetOuterAPlayerCharacter() const
{
	return HasAnyFlags(RF_ClassDefaultObject) ? nullptr : Cast<APlayerCharacter>(GetOuter());
}

// ---- Queries

bool ULockOnComponent::IsLockOnAllowed() const
{
	return bIsLockOnAllowed && LockOnTweakables::Enabled.Get() && OwnerCharacter != nullptr && OwnerCharacter->IsLockOnAllowed() && OwnerCharacter->IsCombatAllowed() &&
		!OwnerCharacter->HasMatchingGameplayTag(CorvainGameplayTags::LockOnOffTag.Get());
}

bool ULockOnComponent::IsLockedOnToTarget() const
{
	return IsValid(LockOnTarget);
}

ULockOnTargetComponent* ULockOnComponent::GetMainLockOnTarget() const
{
	if (IsValid(LockOnTarget))
	{
		return LockOnTarget;
	}
	return IsValid(CachedAimAssistComponent) ? CachedAimAssistComponent->GetMainLockOnTarget() : nullptr;
}

ULockOnTargetComponent* ULockOnComponent::GetSecondaryLockOnTarget(bool DirRight) const
{
	return IsValid(CachedAimAssistComponent) ? CachedAimAssistComponent->GetSecondaryLockOnTarget(DirRight, GetMainLockOnTarget()) : nullptr;
}

FVector ULockOnComponent::GetLockOnTargetPosition() const
{
	return IsValid(LockOnTarget) ? LockOnTarget->GetComponentLocation() : FVector::ZeroVector;
}

float ULockOnComponent::GetManualOffsetMax() const
{
	return LockOnTweakables::ManualOffsetMax.Get();
}

bool ULockOnComponent::IsUsingCameraLock() const
{
	return LockOnTweakables::UseCameraLock.Get();
}

// ---- Acquisition

void ULockOnComponent::SetWantsToLockOn(bool bWants)
{
	bWantsToLockOnToTarget = bWants;
	if (bWants)
	{
		LockTryTime = 0.f;
	}
}

// The current gun is asked first and takes the press for itself by returning true. Otherwise a
// press ends a held lock in the toggle and hybrid styles, or else only sets the wish, which the
// tick acts on.
void ULockOnComponent::OnLockOnPressed()
{
	if (!bLockOnInputReady || !IsLockOnAllowed())
	{
		return;
	}
	APlayerGun* Gun = OwnerCharacter->CurrentGun;
	if (IsValid(Gun) && Gun->OnLockOnBegin())
	{
		return;
	}
	if (LockOnType != ELockOnType::Hold && IsLockedOnToTarget())
	{
		bWantsToLockOnToTarget = false;
		EndLockOn();
		return;
	}
	SetWantsToLockOn(true);
}

void ULockOnComponent::OnLockOnReleased()
{
	if (!bLockOnInputReady || !IsLockOnAllowed())
	{
		return;
	}
	APlayerGun* Gun = OwnerCharacter->CurrentGun;
	if (IsValid(Gun) && Gun->OnLockOnEnd())
	{
		return;
	}
	switch (LockOnType)
	{
	case ELockOnType::Hold:
		bWantsToLockOnToTarget = false;
		EndLockOn();
		break;
	case ELockOnType::Toggle:
		break;
	case ELockOnType::Hybrid:
	{
		// The wish goes in either case, so a kept lock that later loses its target is not replaced
		// by another. With a hold time of 0.3 s, a release 0.1 s after the lock began keeps it and
		// one after 0.5 s ends it.
		bWantsToLockOnToTarget = false;
		const UWorld* World = GetWorld();
		// A quick tap keeps the lock; a long hold ends it on release.
		if (World != nullptr && World->GetTimeSeconds() - LockStartTime >= LockOnTweakables::HybridHoldTime.Get())
		{
			EndLockOn();
		}
		break;
	}
	}
}

void ULockOnComponent::OnLockOnToggle()
{
	if (!IsLockOnAllowed() || !LockOnTweakables::AllowToggleR3.Get())
	{
		return;
	}
	// This button changes the style itself, until SaveGameLoaded next copies the saved one over
	// it.
	LockOnType = ELockOnType::Toggle;
	if (bWantsToLockOnToTarget)
	{
		bWantsToLockOnToTarget = false;
		EndLockOn();
	}
	else
	{
		SetWantsToLockOn(true);
	}
}

void ULockOnComponent::OnAimTriggerStateChanged(int32 NewStateIndex)
{
	if (!IsLockOnAllowed() || !LockOnTweakables::AllowTrigger.Get())
	{
		return;
	}
	AimTriggerStateIndex = NewStateIndex;
	bLockOnButtonHeld = NewStateIndex > 0;
	if (IsLockOnAllowed())
	{
		bLockOnButtonHeld ? OnLockOnPressed() : OnLockOnReleased();
	}
	TargetChanged();
}

// ---- Locking

bool ULockOnComponent::TryToLockOnToMainTarget()
{
	if (!bLockOnInputReady || !IsLockOnAllowed())
	{
		return false;
	}
	ULockOnTargetComponent* Main = IsValid(CachedAimAssistComponent) ? CachedAimAssistComponent->GetMainLockOnTarget() : nullptr;
	// Must be read before EndLockOn clears LockOnTarget; LockedRotation later picks its lerp speed
	// by it.
	bIsSwitching = IsValid(LockOnTarget) && LockOnTarget != Main;
	if (!IsValid(Main) || Main == LockOnTarget)
	{
		return false;
	}
	EndLockOn();
	return Main->TryToLockOn(this, false);
}

bool ULockOnComponent::ChangeLockOnTo(ULockOnTargetComponent* NewTarget, bool bInIsSwitching)
{
	bIsSwitching = bInIsSwitching;
	if (!IsValid(NewTarget) || NewTarget == LockOnTarget)
	{
		return false;
	}
	// The old target goes first, since EndLockOn works through LockOnTarget and NotifyLockOnBegin
	// overwrites that pointer. Listeners therefore see a switch as an unlock followed by a lock,
	// and if the new target refuses, no lock remains.
	EndLockOn();
	return NewTarget->TryToLockOn(this, false);
}

void ULockOnComponent::SwitchLockTargetLeft()
{
	if (bLockOnInputReady && IsLockedOnToTarget() && IsUsingCameraLock())
	{
		ChangeLockOnTo(GetSecondaryLockOnTarget(false), true);
	}
}

void ULockOnComponent::SwitchLockTargetRight()
{
	if (bLockOnInputReady && IsLockedOnToTarget() && IsUsingCameraLock())
	{
		ChangeLockOnTo(GetSecondaryLockOnTarget(true), true);
	}
}

void ULockOnComponent::SetLockOnAllowed(bool bIsAllowed)
{
	bIsLockOnAllowed = bIsAllowed;
	if (!bIsAllowed)
	{
		EndLockOn();
	}
}

void ULockOnComponent::EndLockOn()
{
	// LockOnTarget is not cleared here: the target does that by calling ForgetTarget once it has
	// removed this locker from its list. With no lock held, nothing happens.
	if (IsValid(LockOnTarget))
	{
		LockOnTarget->EndLockOn(this);
	}
}

// Called by the target once it has listed this locker. The time, angle and rotation stored here
// are the starting point of the lock-in in LockedRotation, so each lock has to take them afresh.
void ULockOnComponent::NotifyLockOnBegin(ULockOnTargetComponent* Target)
{
	const UWorld* World = GetWorld();
	LockStartTime = World != nullptr ? World->GetTimeSeconds() : 0.0;
	bLockInFinished = false;
	NoLineOfSightTime = 0.f;
	if (OwnerCharacter != nullptr && IsValid(Target))
	{
		FVector View;
		FRotator ViewRotation;
		OwnerCharacter->GetCameraTransform(View, ViewRotation);
		const FRotator Control = OwnerCharacter->GetControlRotation();
		LockStartAngle = RotationAngle(DesiredRotation(View, Target->GetComponentLocation()), Control);
		LockStartRotation = Control;
		PostSound(LockOnActivatedSfx);
	}
	LockOnTarget = Target;
	TargetChanged();
}

void ULockOnComponent::ForgetTarget()
{
	LockOnTarget = nullptr;
	if (LockOnTweakables::StopLockingWhenTargetLost.Get())
	{
		bWantsToLockOnToTarget = false;
	}
	TargetChanged();
}

void ULockOnComponent::NotifyLockOnEnd(ULockOnTargetComponent* Target, bool bAllowChangeTarget)
{
	LockOnTarget = nullptr;
	if (LockOnTweakables::StopLockingWhenTargetLost.Get())
	{
		bWantsToLockOnToTarget = false;
	}
	// The wish is tested after the setting above may have cleared it, so with
	// StopLockingWhenTargetLost on, no replacement is sought.
	ULockOnTargetComponent* Next = bAllowChangeTarget && bWantsToLockOnToTarget && IsValid(CachedAimAssistComponent) ? CachedAimAssistComponent->GetBestLockOnTarget(Target) : nullptr;
	// A successful change has already reported through NotifyLockOnBegin; a failed one, which
	// includes a null Next, still has to announce the loss.
	if (!ChangeLockOnTo(Next, true))
	{
		TargetChanged();
	}
}

void ULockOnComponent::TargetChanged()
{
	OnPlayerLockOnStateChanged.Broadcast(IsValid(LockOnTarget), bIsPointingAtLockableTarget, this);
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || Owner->HasAuthority())
	{
		return;
	}
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		Relay->ServerSendLockOnTarget(this, LockOnTarget, bIsPointingAtLockableTarget, bLockOnButtonHeld);
	}
}

void ULockOnComponent::ServerApplyLockOnTarget(ULockOnTargetComponent* Target, bool bIsPointing, bool bButtonHeld)
{
	bIsSwitching = IsValid(Target) && Target != LockOnTarget;
	if (bIsSwitching)
	{
		EndLockOn();
		Target->TryToLockOn(this, false);
	}
	if (bIsPointing != bIsPointingAtLockableTarget || bButtonHeld != bLockOnButtonHeld)
	{
		bIsPointingAtLockableTarget = bIsPointing;
		bLockOnButtonHeld = bButtonHeld;
		TargetChanged();
	}
}

// ---- Each frame

void ULockOnComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bLockOnInputReady)
	{
		UpdateTargetLocking(DeltaTime);
	}
}

float ULockOnComponent::RotationAngle(const FRotator& A, const FRotator& B)
{
	// Normalising each axis puts yaws of 170 and -170 at 20 degrees apart, not 340. W is the
	// cosine of half the angle, so a W of about 0.707 gives 90 degrees; the clamp keeps rounding
	// errors within the arccosine's range.
	const FQuat Delta = (A - B).GetNormalized().Quaternion();
	return 2.f * FMath::Acos(FMath::Clamp(Delta.W, -1.f, 1.f)) * (180.f / UE_PI);
}

FRotator ULockOnComponent::DesiredRotation(const FVector& ViewLocation, const FVector& TargetLocation) const
{
	return (TargetLocation - ViewLocation).Rotation() - LockOnAimOffset;
}

FRotator ULockOnComponent::LockedRotation(const FRotator& Control, const FRotator& Desired, float DeltaTime)
{
	if (bLockInFinished)
	{
		return FMath::RInterpConstantTo(Control, Desired, DeltaTime, LockOnTweakables::TrackInterpSpeed.Get());
	}
	const float Speed = bIsSwitching ? LockOnTweakables::LockLerpSpeedSwitch.Get() : LockOnTweakables::LockLerpSpeedFirst.Get();
	const float Min = LockOnTweakables::LockLerpDurationMin.Get();
	// The lock-in lasts as long as the starting angle takes at the chosen speed, within the two
	// limits: 90 degrees at 180 per second gives 0.5 s, which a maximum of 0.4 would cut to 0.4. A
	// speed of zero or less uses the minimum.
	const float Duration = FMath::Clamp(Speed > 0.f ? FMath::Abs(LockStartAngle) / Speed : Min, Min, LockOnTweakables::LockLerpDurationMax.Get());
	const UWorld* World = GetWorld();
	const double Elapsed = World != nullptr ? World->GetTimeSeconds() - LockStartTime : 0.0;
	// A lock-in of no length is over at once.
	const float Alpha = Duration > 0.f ? FMath::Clamp(static_cast<float>(Elapsed / Duration), 0.f, 1.f) : 1.f;
	if (FMath::Abs(Alpha - 1.f) <= 1e-8f)
	{
		bLockInFinished = true;
	}
	// The start stays fixed while Desired is this frame's, so the lerp ends on the target even if
	// it moved meanwhile. The normalised difference takes the short way round: from yaw 170 to
	// -170 is +20, so half way is 180.
	return LockStartRotation + (Desired - LockStartRotation).GetNormalized() * Alpha;
}

void ULockOnComponent::UpdateTargetLocking(float DeltaTime)
{
	if (!IsValid(OwnerPlayerController) || OwnerPlayerController->IsActorBeingDestroyed())
	{
		EndLockOn();
		bWantsToLockOnToTarget = false;
	}
	else if (!IsValid(LockOnTarget))
	{
		// With a try time of 0.25 s and frames of 0.125 s, the second failed try drops the wish
		// and broadcasts the failure. A lock taken here starts turning the view on the next tick,
		// as the locked branch below is skipped this time.
		if (bWantsToLockOnToTarget && !TryToLockOnToMainTarget())
		{
			LockTryTime += DeltaTime;
			if (LockTryTime >= LockOnTweakables::LockTryTime.Get())
			{
				bWantsToLockOnToTarget = false;
				OnPlayerLockOnRequestFailed.Broadcast();
			}
		}
	}
	else if (OwnerCharacter != nullptr)
	{
		FVector View;
		FRotator ViewRotation;
		OwnerCharacter->GetCameraTransform(View, ViewRotation);
		const FVector Target = LockOnTarget->GetComponentLocation();
		const FRotator Desired = DesiredRotation(View, Target);
		const FRotator Control = OwnerPlayerController->GetControlRotation();
		const float AngularSpeed = DeltaTime > 0.f ? RotationAngle(Desired, Control) / DeltaTime : 0.f;
		const bool bCameraLock = IsUsingCameraLock();
		const FRotator NewRotation = bCameraLock ? LockedRotation(Control, Desired, DeltaTime) : Control;
		if (!ValidateTargetLock(DeltaTime, View, Target, AngularSpeed))
		{
			PostSound(LockOnBrokenSfx);
			// Does nothing if ValidateTargetLock has already ended the lock for lost sight; its
			// other failures leave the ending to this call.
			EndLockOn();
		}
		else if (bCameraLock)
		{
			OwnerPlayerController->SetControlRotation(NewRotation);
		}
	}
	UpdatePointing();
}

void ULockOnComponent::UpdatePointing()
{
	const bool bValidAssist = IsValid(CachedAimAssistComponent);
	const bool bPointing = bValidAssist && IsValid(CachedAimAssistComponent->GetMainLockOnTarget());
	if (bPointing != bIsPointingAtLockableTarget)
	{
		bIsPointingAtLockableTarget = bPointing;
		TargetChanged();
	}
	if (bValidAssist && CachedAimAssistComponent->DidMainLockOnTargetChange())
	{
		OnPlayerLockOnTargetChanged.Broadcast(this, CachedAimAssistComponent->GetMainLockOnTarget());
	}
}

bool ULockOnComponent::ValidateTargetLock(float DeltaTime, const FVector& ViewLocation, const FVector& TargetLocation, float AngularSpeed)
{
	if (!IsValid(LockOnTarget) || !LockOnTarget->bIsLockOnAllowed)
	{
		return false;
	}
	const float BreakDistance = LockOnTweakables::BreakDistance.Get();
	if (LockOnTweakables::BreakIfTooFar.Get() && FVector::DistSquared(ViewLocation, TargetLocation) >= BreakDistance * BreakDistance)
	{
		return false;
	}
	UWorld* World = GetWorld();
	if (LockOnTweakables::BreakIfNoLos.Get() && World != nullptr)
	{
		FCollisionQueryParams Params(LockOnImpl::TraceTag, false, GetOwner());
		FHitResult Hit;
		// The owner is left out of the trace, and a hit on the target's own actor counts as clear
		// sight, since the ray runs to a component of that actor and may strike its body first.
		const bool bBlocked = World->LineTraceSingleByChannel(Hit, ViewLocation, TargetLocation, LockOnImpl::SightChannel, Params) && Hit.GetActor() != LockOnTarget->GetOwner();
		const float Duration = LockOnTweakables::BreakIfNoLosDuration.Get();
		if (bBlocked)
		{
			// Time adds up over an unbroken run of blocked frames. With a duration of 2 s, 0.5 s
			// blocked broadcasts 0.25, and at 2 s the lock ends. A duration of 0 broadcasts 1 and
			// ends it on the first blocked frame.
			NoLineOfSightTime += DeltaTime;
			OnLosingLineOfSight.Broadcast(Duration > 0.f ? FMath::Clamp(NoLineOfSightTime / Duration, 0.f, 1.f) : 1.f);
			if (!(NoLineOfSightTime < Duration))
			{
				OnLostLineOfSight.Broadcast();
				EndLockOn();
				return false;
			}
		}
		else if (NoLineOfSightTime != 0.f)
		{
			// One clear frame wipes the count, and the 0 is broadcast once rather than on every
			// clear frame.
			NoLineOfSightTime = 0.f;
			OnLosingLineOfSight.Broadcast(0.f);
		}
	}
	return !(LockOnTweakables::BreakIfTargetTooFast.Get() && AngularSpeed > LockOnTweakables::BreakIfTargetTooFastAngVel.Get());
}

void ULockOnComponent::PostSound(UAkAudioEvent* Event) const
{
	UAkComponent* Sounds = OwnerCharacter != nullptr ? OwnerCharacter->Sounds : nullptr;
	if (Sounds != nullptr && Event != nullptr)
	{
		Sounds->PostAkEvent(Event);
	}
}
