/*
 * Hooks a character's movement so that root motion reaches it adjusted, and answers queries about
 * what is playing. RegisterOwner must come first: it stores the character, binds
 * ApplyRootMotionToMovementComponent to the movement and activates the component. TickComponent
 * then runs the correction and the locomotion. The hook adds the correction's FrameRootDelta to
 * the movement's root motion or, with no correction running, replaces that motion with the
 * locomotion's or the wanted velocity's.
 */
#include "Game/Components/RootMotionMovementComponent.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/SlowdownComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

URootMotionMovementComponent::URootMotionMovementComponent()
{
	InitRootMotionDefaults();
}

URootMotionMovementComponent::URootMotionMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	InitRootMotionDefaults();
}

void URootMotionMovementComponent::InitRootMotionDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PostUpdateWork;
}

void URootMotionMovementComponent::RegisterOwner(ACorvainCharacter* InCharacter)
{
	Owner = InCharacter;
	if (IsValid(Owner))
	{
		CharacterMovement = Owner->GetCharacterMovement();
		CharacterAnimInstance = Owner->GetCharacterAnimInstance();
		if (CharacterMovement != nullptr)
		{
			// A single-cast delegate: binding replaces whatever was bound before, and the movement
			// uses the transform the hook returns.
			CharacterMovement->ProcessRootMotionPostConvertToWorld.BindUObject(this, &URootMotionMovementComponent::ApplyRootMotionToMovementComponent);
		}
	}
	// Drawn from the project's 15-bit generator: uniform in [1 - V, 1 + V]. Only a character that
	// has locomotion to vary draws: a draw for every character would move every later draw of
	// the shared generator (level seeds, spreads) whether anything plays by root motion or not.
	const float Variance = LocomotionAnimMaxSpeedVariance;
	// With V = 0.05 a draw of 0 gives 0.95 and a draw of 32767 gives 1.05. The collection has to
	// be assigned before registration, or the factor stays at 1.
	LocomotionAnimSpeedVariance = IsValid(LocomotionAnimCollection) ? (1.f - Variance) + FMath::Rand() / 32767.f * 2.f * Variance : 1.f;
	Activate(false);
}

void URootMotionMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const USlowdownComponent* Slowdown = IsValid(Owner) ? Owner->GetSlowdownComponent() : nullptr;
	const float Factor = Slowdown != nullptr ? Slowdown->GetSlowdownFactor() : 1.f;
	// In double: a factor stored as 0.01 in single precision is just below 0.01, and freezes.
	if (static_cast<double>(Factor) < 0.01)
	{
		return;
	}
	const float Scaled = DeltaTime * Factor;
	// The correction goes first, so one that ends in this tick has already cleared
	// bIsDeltaCorrecting when locomotion runs. Both get scaled time: a 0.02 s frame at factor 0.5
	// counts as 0.01 s.
	TickDeltaCorrection(Scaled);
	TickRootLocomotion(Scaled);
}

void URootMotionMovementComponent::Deactivate()
{
	Super::Deactivate();
	// An inactive component's hook passes root motion through unchanged, so the locomotion montage
	// must not play on.
	StopCurrentRootLocomotionAnim(0.2f);
}

FVector URootMotionMovementComponent::GetOwnerLocation() const
{
	const USceneComponent* Root = IsValid(Owner) ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

bool URootMotionMovementComponent::IsDeltaCorrecting() const
{
	// Stricter than the bare flag: the instance and the owner must still be valid too.
	return bIsDeltaCorrecting && DeltaCorrectionInstance.IsValid() && IsValid(Owner);
}

float URootMotionMovementComponent::GetMontageSpeedModifierForAction(const UCharacterAnimAction_Montage* Action) const
{
	return IsDeltaCorrecting() && Action == DeltaCorrectionInstance.Action ? DeltaCorrectionInstance.SpeedPreservationSpeedModifier : 1.f;
}

bool URootMotionMovementComponent::TryGetCorrectedMontageTime(float& OutTime) const
{
	// Depends on the stored instance, not on bIsDeltaCorrecting. OutTime stays untouched when the
	// answer is false.
	if (!DeltaCorrectionInstance.IsValid() || !IsValid(CharacterAnimInstance))
	{
		return false;
	}
	const FAnimMontageInstance* Instance = CharacterAnimInstance->GetActiveInstanceForMontage(DeltaCorrectionInstance.Action->GetMontage());
	if (Instance == nullptr)
	{
		return false;
	}
	OutTime = Instance->GetPosition();
	return true;
}

void URootMotionMovementComponent::StopCurrentRootLocomotionAnim(float BlendOutTime)
{
	if (!IsValid(Owner) || !IsValid(RootLocomotionMontage))
	{
		return;
	}
	if (IsValid(CharacterAnimInstance))
	{
		CharacterAnimInstance->Montage_Stop(BlendOutTime, RootLocomotionMontage);
	}
	// Dropped at once, though the montage still blends out: from here the hook no longer treats
	// locomotion as playing.
	RootLocomotionMontage = nullptr;
	CurrentLocomotionAnim = FLocomotionAnim();
}

FAnimMontageInstance* URootMotionMovementComponent::GetCurrentLocomotionMontageInstance() const
{
	return IsValid(CharacterAnimInstance) && IsValid(RootLocomotionMontage) ? CharacterAnimInstance->GetActiveInstanceForMontage(RootLocomotionMontage) : nullptr;
}

bool URootMotionMovementComponent::AnimMatchesCondition(const FLocomotionAnim& Anim, EPerLocomotionAnimTypeSetting SettingCondition) const
{
	switch (SettingCondition)
	{
	case EPerLocomotionAnimTypeSetting::Loops: return Anim.GetEffectiveType() == ELocomotionAnimType::Loop;
	case EPerLocomotionAnimTypeSetting::Transitions: return Anim.GetEffectiveType() == ELocomotionAnimType::Transition;
	case EPerLocomotionAnimTypeSetting::Both: return true;
	default: return false;
	}
}

bool URootMotionMovementComponent::IsPlayingRootMotionTranslation() const
{
	const ELocomotionAnimMovementType Type = CurrentLocomotionAnim.Data.AnimMovementType;
	const bool bMoving = Type == ELocomotionAnimMovementType::Accelerating || Type == ELocomotionAnimMovementType::Decelerating || Type == ELocomotionAnimMovementType::Movement;
	const FAnimMontageInstance* Instance = GetCurrentLocomotionMontageInstance();
	return bMoving && Instance != nullptr && Instance->bPlaying && AnimMatchesCondition(CurrentLocomotionAnim, AllowLocationDeltaForAnims);
}

bool URootMotionMovementComponent::IsPlayingRootMotionRotation() const
{
	const FRotator& Average = CurrentLocomotionAnim.Data.AverageInfo.GetEffective().Rotation;
	const FAnimMontageInstance* Instance = GetCurrentLocomotionMontageInstance();
	// Absolute values keep opposite turns from cancelling: pitch 1, yaw -3 and roll 1 add up to 5
	// degrees and just count, where a plain sum would give -1.
	return FMath::Abs(Average.Pitch) + FMath::Abs(Average.Yaw) + FMath::Abs(Average.Roll) >= 5.f && Instance != nullptr && Instance->bPlaying
		&& AnimMatchesCondition(CurrentLocomotionAnim, AllowRotationDeltaForAnims);
}

FRootMotionDelta URootMotionMovementComponent::GetRootMotionOffset(const UAnimMontage* Montage, float StartTime, float EndTime, bool bInWorldSpace) const
{
	if (!IsValid(Montage) || StartTime >= EndTime)
	{
		return FRootMotionDelta();
	}
	const USkeletalMeshComponent* Mesh = IsValid(Owner) ? Owner->GetMesh() : nullptr;
	const FTransform MeshToWorld = Mesh != nullptr ? Mesh->GetComponentTransform() : FTransform::Identity;
	FTransform Motion = Montage->ExtractRootMotionFromTrackRange(StartTime, EndTime);
	// Scaled in the mesh's own axes, so before the turn into world space: at scale 2 and a mesh
	// yaw of 90 degrees, 50 units along X become 100 along X, then 100 along world Y.
	Motion.SetTranslation(Motion.GetTranslation() * MeshToWorld.GetScale3D());
	FRootMotionDelta Delta(Motion);
	if (bInWorldSpace)
	{
		Delta.LocationDelta = MeshToWorld.Rotator().RotateVector(Delta.LocationDelta);
	}
	return Delta;
}

FTransform URootMotionMovementComponent::ApplyRootMotionToMovementComponent(const FTransform& InRootMotion, UCharacterMovementComponent* MovementComponent)
{
	if (!IsActive())
	{
		return InRootMotion;
	}
	FTransform Working = InRootMotion;
	if (!bAllowRootRotationXY)
	{
		FrameRootDelta.RotationDelta.Pitch = 0.f;
		FrameRootDelta.RotationDelta.Roll = 0.f;
		Working.SetRotation(FRotator(0.f, InRootMotion.Rotator().Yaw, 0.f).Quaternion());
	}
	if (bIsDeltaCorrecting)
	{
		if (!bAutoConsumeRootDelta)
		{
			// FrameRootDelta stays in place for readers of GetFrameRootDelta, and the movement
			// gets its root motion as it came in.
			return InRootMotion;
		}
		if (DeltaCorrectionInstance.CorrectionWindow.bCorrectLocation)
		{
			Working.AddToTranslation(FrameRootDelta.LocationDelta);
		}
		// Cleared so that one tick's correction is applied once, even if the movement calls the
		// hook again before the next tick.
		FrameRootDelta = FRootMotionDelta();
		return Working;
	}
	if (!IsValid(RootLocomotionMontage) || !IsValid(CharacterAnimInstance) || !CharacterAnimInstance->Montage_IsPlaying(RootLocomotionMontage))
	{
		return Working;
	}
	const FVector& Wanted = Owner->GetLocomotionData().TargetLocomotionInfo.Velocity;
	const USceneComponent* Root = Owner->GetRootComponent();
	const FTransform RootToWorld = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
	if (AnimMatchesCondition(CurrentLocomotionAnim, AllowLocationDeltaForAnims))
	{
		// At a speed of 0.01 or less the wanted velocity gives no usable direction, so the loop
		// uses its own delta. Otherwise only the direction comes from the velocity: a stride of 4
		// units with a wanted 300 along the root's Y moves 4 units that way, times the speed
		// multiplier.
		if (bConformLocationDeltaToDesiredVelocity && CurrentLocomotionAnim.GetEffectiveType() == ELocomotionAnimType::Loop && Wanted.SizeSquared() > 0.0001f)
		{
			// The loop's stride along the way the character wants to go.
			Working.SetTranslation(RootToWorld.TransformVector(Wanted).GetSafeNormal() * InRootMotion.GetTranslation().Size() * Owner->MovementSpeedMetaMultiplier);
		}
		else
		{
			Working.SetTranslation(LocomotionRootDeltaForFrame.LocationDelta);
		}
	}
	else
	{
		const UWorld* World = GetWorld();
		const float FrameTime = World != nullptr ? World->GetDeltaSeconds() : 0.f;
		// The animation may not move the character here, so the wanted velocity does: 300 units a
		// second over 0.02 s is 6 units at a multiplier of 1. Without a world the step is zero.
		Working.SetTranslation(RootToWorld.TransformVector(Wanted * FrameTime * Owner->MovementSpeedMetaMultiplier));
	}
	if (AnimMatchesCondition(CurrentLocomotionAnim, AllowRotationDeltaForAnims))
	{
		FRotator Turn = LocomotionRootDeltaForFrame.RotationDelta;
		// This rotation replaces the one already stripped above, so pitch and roll have to be
		// removed again.
		if (!bAllowRootRotationXY)
		{
			Turn.Pitch = 0.f;
			Turn.Roll = 0.f;
		}
		Working.SetRotation(Turn.Quaternion());
	}
	else
	{
		// The incoming rotation is dropped, not passed through, or the montage would still turn
		// the character against the setting.
		Working.SetRotation(FQuat::Identity);
	}
	Working.SetScale3D(InRootMotion.GetScale3D());
	return Working;
}
