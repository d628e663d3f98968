/*
 * Blends the owner's camera between its third-person view and a first-person view at this
 * component's location, and back. Alpha runs from 0 to 1 at AlphaRate: Activate saves the current
 * view and starts the tick, Deactivate turns the rate negative, and the tick that reaches 0
 * restores the saved view and stops. Where Alpha crosses TriggerAlpha, the body's visibility to
 * its owner, the arm's collision test and the view limits change over. The saved values are the
 * base of each blend step, so they must be taken while the view is still untouched.
 */
#include "Game/Player/PlayerFirstPersonModeComponent.h"

#include "ActorControllerComponent.h"
#include "AkGameplayStatics.h"
#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "Curves/CurveFloat.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagContainer.h"
#include "MathUtil.h"
#include "ZRNCameraSpringArmComponent.h"
#include "ZRNPlayerCameraManager.h"

namespace FirstPersonMode
{
	const FName CloseMenuAction(TEXT("CloseMenu"));
	const FName ZoomAction(TEXT("Zoom"));
	const FName OwnerNoSeeTag(TEXT("FirstPersonOwnerNoSee"));
	const FName ThirdPersonCameraTag(TEXT("Camera.Modifiers.ThirdPerson"));
	const FName ModificationAlphaName(TEXT("FirstPersonModificationAlpha"));
	const FName BlendParameter(TEXT("FirstPerson"));
	// Just short of straight up and straight down, where yaw and roll can no longer be told apart.
	constexpr float WidePitchLimit = 89.9f;
	// The rate of a blend of no length: done within one tick at any frame time above 1 µs, and
	// finite, so a tick of no time moves nothing instead of making a NaN.
	constexpr float InstantBlendRate = 1e6f;

	// Takes the blend as 0 to 1 and sends it to the sound engine as 0 to 100, so 0.25 becomes 25.
	// The null actor makes it a global value instead of one for a single sound source.
	void SetBlendParameter(float Cur)
	{
		UAkGameplayStatics::SetRTPCValue(nullptr, Cur * 100.f, 0, nullptr, BlendParameter);
	}

	// Goes through quaternions to turn the short way round: halfway between yaw 170 and yaw -170
	// lies 180, where blending the angles themselves would give 0.
	FRotator Slerp(const FRotator& From, const FRotator& To, float Blend)
	{
		return FQuat::Slerp(From.Quaternion(), To.Quaternion(), Blend).Rotator();
	}
}

UPlayerFirstPersonModeComponent::UPlayerFirstPersonModeComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Activate switches the tick on and FinishDeactivation switches it off, so the mode costs no
	// tick while it is not in use.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	// After the camera arm rebuilds itself from its settings (pre-physics), so the arm takes this
	// frame's blend.
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UPlayerFirstPersonModeComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// Each of these may be missing on the owner; the code that uses them tests them and skips its
	// part.
	ActorControllerComp = Owner->FindComponentByClass<UActorControllerComponent>();
	CameraComp = Owner->FindComponentByClass<UCameraComponent>();
	CameraSpringArmComp = Owner->FindComponentByClass<UZRNCameraSpringArmComponent>();
	if (UHealthComponent* Health = Owner->FindComponentByClass<UHealthComponent>())
	{
		Health->OnDamageTaken.AddUniqueDynamic(this, &UPlayerFirstPersonModeComponent::HandleDamageReceived);
	}
}

void UPlayerFirstPersonModeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A component gone mid-blend leaves no effect, camera tag or pitch range behind.
	RemoveEffects();
	// TaggedManager is set only between the inward and the outward switch, which is just when the
	// saved view limits are valid. Restoring them at another time would write values that were
	// never taken from this manager.
	if (AZRNPlayerCameraManager* Manager = TaggedManager.Get())
	{
		Manager->CameraTags.RemoveTag(FGameplayTag::RequestGameplayTag(FirstPersonMode::ThirdPersonCameraTag, false));
		Manager->ViewPitchMin = SavedViewPitchMin;
		Manager->ViewPitchMax = SavedViewPitchMax;
		Manager->ViewYawMin = SavedViewYawMin;
		Manager->ViewYawMax = SavedViewYawMax;
	}
	TaggedManager.Reset();
	if (AZRNPlayerCameraManager* Manager = GetPlayerCameraManager())
	{
		Manager->RemoveModificationAlpha(FirstPersonMode::ModificationAlphaName);
	}
	if (IsValid(InputComp))
	{
		// The controller the input was pushed to is remembered, because by now the pawn may have
		// another one or none.
		if (APlayerController* Controller = InputController.Get())
		{
			Controller->PopInputComponent(InputComp);
		}
		InputComp->DestroyComponent();
	}
	InputComp = nullptr;
	InputController.Reset();
	Super::EndPlay(EndPlayReason);
}

// For several users who each want the mode on. After two calls here, one DeactivateCounted leaves
// the count at 1 and the mode running; the second one ends it.
void UPlayerFirstPersonModeComponent::ActivateCounted()
{
	++ActivationCount;
	if (ActivationCount == 1)
	{
		Activate(true);
	}
}

// A call too many leaves the count at 0 and does nothing. Deactivate also zeroes the count, so
// after a cancel or damage the calls still due from earlier users have no effect.
void UPlayerFirstPersonModeComponent::DeactivateCounted()
{
	const int32 Previous = ActivationCount;
	ActivationCount = FMath::Max(ActivationCount - 1, 0);
	if (Previous > 0 && ActivationCount == 0)
	{
		Deactivate();
	}
}

// While the count is above zero the player can neither cancel the mode nor zoom. Damage still ends
// it, since HandleDamageReceived does not look at the lock.
void UPlayerFirstPersonModeComponent::LockCounted()
{
	if (IsActive())
	{
		++LockCount;
	}
}

void UPlayerFirstPersonModeComponent::UnlockCounted()
{
	if (IsActive())
	{
		LockCount = FMath::Max(LockCount - 1, 0);
	}
}

bool UPlayerFirstPersonModeComponent::IsActivating() const
{
	return IsActive() && Alpha > 0.f;
}

bool UPlayerFirstPersonModeComponent::IsDeactivating() const
{
	return IsActive() && AlphaRate < 0.f && Alpha > 0.f;
}

bool UPlayerFirstPersonModeComponent::IsFullyActive() const
{
	return IsActive() && Alpha >= 1.f;
}

APlayerController* UPlayerFirstPersonModeComponent::GetPlayerController() const
{
	const APawn* Pawn = Cast<APawn>(GetOwner());
	return Pawn != nullptr ? Cast<APlayerController>(Pawn->GetController()) : nullptr;
}

AZRNPlayerCameraManager* UPlayerFirstPersonModeComponent::GetPlayerCameraManager() const
{
	const APlayerController* Controller = GetPlayerController();
	return Controller != nullptr ? Cast<AZRNPlayerCameraManager>(Controller->PlayerCameraManager) : nullptr;
}

// With a duration of 0.5 s and Alpha at 0.2, 0.4 s are left on the way in and 0.1 s on the way
// out. When inactive it gives the length of a whole blend.
float UPlayerFirstPersonModeComponent::GetRemainingBlendTime() const
{
	if (!IsActive())
	{
		return BlendDuration;
	}
	const float Fraction = AlphaRate > 0.f ? 1.f - Alpha : Alpha;
	return UMathUtil::MapFloatRange(Fraction, 0.f, 1.f, 0.f, BlendDuration);
}

// Alpha per second: a blend of 0.5 s gives a rate of 2.
float UPlayerFirstPersonModeComponent::RateForDuration() const
{
	return BlendDuration > 0.f ? 1.f / BlendDuration : FirstPersonMode::InstantBlendRate;
}

// The component still counts as active while it blends out. A call without bReset then does
// nothing, while one with it turns the blend round from where Alpha stands.
void UPlayerFirstPersonModeComponent::Activate(bool bReset)
{
	if (!bReset && !ShouldActivate())
	{
		return;
	}
	// The view is saved only from the inactive state. During a blend the camera is already moved,
	// and saving it then would make the half-blended view the one to return to.
	if (!IsActive())
	{
		SaveViewOnFirstActivation();
		BindInput();
	}
	AlphaRate = RateForDuration();
	SetActiveFlag(true);
	bDeactivating = false;
	SetComponentTickEnabled(true);
	if (GameplayEffectsInFirstPerson.Num() > 0)
	{
		// A second activation while the effects still hold replaces them instead of stacking.
		RemoveEffects();
		EffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(GetOwner(), GameplayEffectsInFirstPerson, EGameplayEffectStackType::DefaultStack);
	}
	OnComponentActivated.Broadcast(this, bReset);
}

void UPlayerFirstPersonModeComponent::SaveViewOnFirstActivation()
{
	if (IsValid(CameraComp))
	{
		SavedFieldOfView = CameraComp->FieldOfView;
	}
	if (IsValid(CameraSpringArmComp))
	{
		SavedTargetArmLength = CameraSpringArmComp->TargetArmLength;
		SavedTargetOffset = CameraSpringArmComp->TargetOffset;
		SavedSocketOffset = CameraSpringArmComp->SocketOffset;
		bSavedDoCollisionTest = CameraSpringArmComp->bDoCollisionTest;
	}
	if (const APlayerController* Controller = GetPlayerController())
	{
		SavedControlRotation = Controller->GetControlRotation();
		// Both start equal, so the first steps of UpdateControlRotation hold the view still
		// instead of turning it.
		TrackedControlRotation = SavedControlRotation;
	}
	if (const APawn* Pawn = Cast<APawn>(GetOwner()))
	{
		SavedActorRotation = Pawn->GetActorRotation();
	}
}

void UPlayerFirstPersonModeComponent::BindInput()
{
	// The input component is made once and kept for later activations; the bindings are added
	// below each time the mode starts from inactive.
	if (InputComp == nullptr)
	{
		InputComp = NewObject<UInputComponent>(GetOwner(), NAME_None, RF_Transient);
		// Input the mode does not use goes on to the components below it on the stack.
		InputComp->bBlockInput = false;
		InputComp->Priority = 0;
		InputComp->RegisterComponent();
		// Ours: the mode's own input stays on its player's stack until the component ends.
		if (APlayerController* Controller = GetPlayerController())
		{
			Controller->PushInputComponent(InputComp);
			InputController = Controller;
		}
	}
	InputComp->BindAction(FirstPersonMode::CloseMenuAction, IE_Pressed, this, &UPlayerFirstPersonModeComponent::HandleActionCancel);
	InputComp->BindAction(FirstPersonMode::ZoomAction, IE_Pressed, this, &UPlayerFirstPersonModeComponent::HandleZoomPressed);
	InputComp->BindAction(FirstPersonMode::ZoomAction, IE_Released, this, &UPlayerFirstPersonModeComponent::HandleZoomReleased);
}

// Only starts the way out: the component stays active and ticking until FinishDeactivation. An
// inactive component or one already on its way out is left alone, so repeated damage does not
// restart the blend or send the event twice.
void UPlayerFirstPersonModeComponent::Deactivate()
{
	if (ShouldActivate() || bDeactivating)
	{
		return;
	}
	AlphaRate = -RateForDuration();
	bDeactivating = true;
	if (const APlayerController* Controller = GetPlayerController())
	{
		// The rotation saved on entry is replaced by the present one, so the player comes out
		// looking where they look now and not where they looked when the mode began.
		SavedControlRotation = Controller->GetControlRotation();
		if (InputComp != nullptr)
		{
			InputComp->ClearActionBindings();
			InputComp->KeyBindings.Reset();
		}
	}
	if (const APawn* Pawn = Cast<APawn>(GetOwner()))
	{
		SavedActorRotation = Pawn->GetActorRotation();
	}
	RemoveEffects();
	OnComponentDeactivated.Broadcast(this);
	// Ends the mode for all counted users at once, also when the call came from damage or the
	// cancel key.
	ActivationCount = 0;
}

void UPlayerFirstPersonModeComponent::RemoveEffects()
{
	if (UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(EffectsHandle))
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(EffectsHandle);
	}
	EffectsHandle = FCorvainGameplayEffectHandle();
}

void UPlayerFirstPersonModeComponent::HandleActionCancel()
{
	const APlayerController* Controller = GetPlayerController();
	if (LockCount <= 0 && !(Controller != nullptr && Controller->IsInEngineCinematicMode()) && IsActive())
	{
		Deactivate();
	}
}

void UPlayerFirstPersonModeComponent::HandleZoomPressed()
{
	ZoomTarget = 1.f;
}

void UPlayerFirstPersonModeComponent::HandleZoomReleased()
{
	ZoomTarget = 0.f;
}

void UPlayerFirstPersonModeComponent::HandleDamageReceived(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	Deactivate();
}

// Squeezes the part of the blend before the trigger into 0 to 1, so that position and rotation
// arrive at the trigger and not at the end. With a trigger of 0.8, a blend of 0.4 gives 0.5, and
// from 0.8 on it gives 1. A trigger of 0 counts as already reached, which also avoids a division
// by zero.
float UPlayerFirstPersonModeComponent::CameraBlendOf(float Cur, float Trigger)
{
	if (Trigger > 0.f)
	{
		return FMath::Clamp(Cur / Trigger, 0.f, 1.f);
	}
	if (Trigger == 0.f)
	{
		return 1.f;
	}
	return 1.f - FMath::Clamp((Trigger - Cur) / Trigger, 0.f, 1.f);
}

void UPlayerFirstPersonModeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	APlayerController* Controller = GetPlayerController();
	AZRNPlayerCameraManager* Manager = GetPlayerCameraManager();
	// Prev and Cur are clamped copies for the blends and for finding crossings. Alpha itself may
	// overshoot until the end of the tick.
	const float Prev = FMath::Clamp(Alpha, 0.f, 1.f);
	Alpha += DeltaTime * AlphaRate;
	const float Cur = FMath::Clamp(Alpha, 0.f, 1.f);
	const float U = CameraBlendOf(Cur, TriggerAlpha);
	if (Cur != Prev)
	{
		FirstPersonMode::SetBlendParameter(Cur);
	}
	if (Controller != nullptr)
	{
		UpdateControlRotation(Controller, Cur, U);
	}
	SwitchSides(Manager, Prev, Cur);
	// True only in the tick that reaches 1, so the completion event is sent once for each way in.
	if (AlphaRate > 0.f && Prev < 1.f && Cur >= 1.f)
	{
		FirstPersonMode::SetBlendParameter(1.f);
		OnActivateCompleted.Broadcast(this);
	}
	if (IsValid(CameraComp))
	{
		UpdateCamera(Controller, DeltaTime, Cur);
	}
	if (IsValid(CameraSpringArmComp))
	{
		UpdateSpringArm(Manager, Cur, U);
	}
	if (Controller != nullptr)
	{
		// Comes after UpdateControlRotation because it takes its yaw from the control rotation set
		// there.
		UpdateOwnerRotation(Controller, U);
	}
	if (bDeactivating && AlphaRate < 0.f && Alpha <= 0.f)
	{
		FinishDeactivation(Controller, Manager);
	}
	// Without this, Alpha would keep growing while the mode is on. At 5 with a rate of -2 it would
	// take 2 s before the view even began to move back.
	Alpha = FMath::Clamp(Alpha, 0.f, 1.f);
}

void UPlayerFirstPersonModeComponent::UpdateControlRotation(APlayerController* Controller, float Cur, float U)
{
	// Past the trigger the player turns the view freely and it is only recorded. Up to the trigger
	// the blend sets it each tick, between the saved rotation and the last one recorded.
	if (Cur > TriggerAlpha)
	{
		TrackedControlRotation = Controller->GetControlRotation();
	}
	else
	{
		Controller->SetControlRotation(FirstPersonMode::Slerp(SavedControlRotation, TrackedControlRotation, U));
	}
}

void UPlayerFirstPersonModeComponent::SwitchSides(AZRNPlayerCameraManager* Manager, float Prev, float Cur)
{
	// The trigger itself belongs to the inner side in both tests, so a crossing is neither missed
	// nor seen twice. With 0.8, going from 0.75 to 0.8 is inward, and going from 0.8 to 0.7 later
	// is outward.
	const bool bInward = AlphaRate > 0.f && Prev < TriggerAlpha && TriggerAlpha <= Cur;
	const bool bOutward = AlphaRate < 0.f && Prev >= TriggerAlpha && TriggerAlpha > Cur;
	if (!bInward && !bOutward)
	{
		return;
	}
	if (IsValid(ActorControllerComp))
	{
		ActorControllerComp->ModifyOwnerNoSeeByTag(FirstPersonMode::OwnerNoSeeTag, bInward);
	}
	if (IsValid(CameraSpringArmComp))
	{
		// Off inside, where the test could push the camera away from the head; FinishDeactivation
		// later puts back the owner's own setting.
		CameraSpringArmComp->bDoCollisionTest = bOutward;
	}
	if (Manager == nullptr)
	{
		return;
	}
	const FGameplayTag CameraTag = FGameplayTag::RequestGameplayTag(FirstPersonMode::ThirdPersonCameraTag, false);
	if (bInward)
	{
		// The limits must be read before the wide pitch range is written, or the outward switch
		// would restore the wide range.
		SavedViewPitchMin = Manager->ViewPitchMin;
		SavedViewPitchMax = Manager->ViewPitchMax;
		SavedViewYawMin = Manager->ViewYawMin;
		SavedViewYawMax = Manager->ViewYawMax;
		Manager->ViewPitchMin = -FirstPersonMode::WidePitchLimit;
		Manager->ViewPitchMax = FirstPersonMode::WidePitchLimit;
		Manager->CameraTags.AddTag(CameraTag);
		TaggedManager = Manager;
		return;
	}
	Manager->CameraTags.RemoveTag(CameraTag);
	Manager->ViewPitchMin = SavedViewPitchMin;
	Manager->ViewPitchMax = SavedViewPitchMax;
	Manager->ViewYawMin = SavedViewYawMin;
	Manager->ViewYawMax = SavedViewYawMax;
	TaggedManager.Reset();
}

void UPlayerFirstPersonModeComponent::UpdateCamera(APlayerController* Controller, float DeltaTime, float Cur)
{
	const bool bZoomHeldBack = LockCount > 0 || (Controller != nullptr && Controller->IsInEngineCinematicMode());
	// During a lock or a cinematic the zoom eases back to 0. ZoomTarget is kept, so a button still
	// held zooms in again afterwards.
	ZoomAlpha = FMath::FInterpTo(ZoomAlpha, bZoomHeldBack ? 0.f : ZoomTarget, DeltaTime, ZoomSpeed);
	const float FirstPersonFieldOfView = FieldOfView + (ZoomFieldOfView - FieldOfView) * ZoomAlpha;
	// Zoom blends inside first person, then Cur blends from the saved view. With 90 saved, 80 in
	// first person, 50 zoomed and both blends at 0.5, the inner value is 65 and the result 77.5.
	CameraComp->SetFieldOfView(SavedFieldOfView + (FirstPersonFieldOfView - SavedFieldOfView) * Cur);
}

void UPlayerFirstPersonModeComponent::UpdateSpringArm(AZRNPlayerCameraManager* Manager, float Cur, float U)
{
	UZRNCameraSpringArmComponent& Arm = *CameraSpringArmComp;
	// The length follows the whole blend while the offsets follow U, so the offsets are complete
	// at the trigger and the arm goes on shrinking to 0. A saved length of 400 is 300 at a blend
	// of 0.25.
	Arm.TargetArmLength = (1.f - Cur) * SavedTargetArmLength;
	const FVector HeadOffset = GetComponentLocation() - Arm.GetComponentLocation();
	Arm.SocketOffset = SavedSocketOffset + (HeadOffset - SavedSocketOffset) * U;
	Arm.TargetOffset = SavedTargetOffset + (FVector::ZeroVector - SavedTargetOffset) * U;
	// Without a curve the camera modification fades out in a straight line, from 1 in third person
	// to 0 at the trigger.
	const float Modification = CameraModificationCurve != nullptr ? CameraModificationCurve->GetFloatValue(U) : 1.f - U;
	Arm.ModificationAlpha = Modification;
	if (Manager != nullptr)
	{
		Manager->SetModificationAlpha(FirstPersonMode::ModificationAlphaName, Modification);
	}
}

void UPlayerFirstPersonModeComponent::UpdateOwnerRotation(APlayerController* Controller, float U)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// Only the yaw follows the view. Pitch and roll stay as saved, so looking up or down does not
	// tilt the body.
	const FRotator Facing(SavedActorRotation.Pitch, Controller->GetControlRotation().Yaw, SavedActorRotation.Roll);
	Owner->SetActorRotation(FirstPersonMode::Slerp(SavedActorRotation, Facing, U));
}

void UPlayerFirstPersonModeComponent::FinishDeactivation(APlayerController* Controller, AZRNPlayerCameraManager* Manager)
{
	bDeactivating = false;
	SetActiveFlag(false);
	// Sets the saved values exactly, since the last step need not have landed on them.
	RestoreSavedView();
	if (Controller != nullptr)
	{
		Controller->SetControlRotation(SavedControlRotation);
	}
	if (Manager != nullptr)
	{
		Manager->RemoveModificationAlpha(FirstPersonMode::ModificationAlphaName);
	}
	// The tick stops before the event goes out. A listener that activates the mode again at once
	// switches it back on, and that must not be undone here.
	SetComponentTickEnabled(false);
	OnDeactivateCompleted.Broadcast(this);
	FirstPersonMode::SetBlendParameter(0.f);
}

void UPlayerFirstPersonModeComponent::RestoreSavedView()
{
	if (IsValid(CameraComp))
	{
		CameraComp->SetFieldOfView(SavedFieldOfView);
	}
	if (IsValid(CameraSpringArmComp))
	{
		CameraSpringArmComp->TargetArmLength = SavedTargetArmLength;
		CameraSpringArmComp->TargetOffset = SavedTargetOffset;
		CameraSpringArmComp->SocketOffset = SavedSocketOffset;
		CameraSpringArmComp->bDoCollisionTest = bSavedDoCollisionTest;
		// The full camera modification of third person, the value that 1 - U gives at the outer
		// end of the blend.
		CameraSpringArmComp->ModificationAlpha = 1.f;
	}
}
