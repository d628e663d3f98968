/*
 * Turns a montage's distance curve into swept movement of the owning actor. BeginPlay looks up the
 * animation instance once, and each tick moves the owner by the difference between the curve's
 * present value and the last one read. LastMontage and LastCurveValue carry that reading between
 * ticks.
 */
#include "Game/Components/AnimCurveMovementComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnimationUtil.h"
#include "GameFramework/Character.h"

UAnimCurveMovementComponent::UAnimCurveMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

UAnimCurveMovementComponent::UAnimCurveMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UAnimCurveMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	const ACharacter* Character = Cast<ACharacter>(Owner);
	const USkeletalMeshComponent* Mesh = Character != nullptr ? Character->GetMesh() : (Owner != nullptr ? Owner->FindComponentByClass<USkeletalMeshComponent>() : nullptr);
	// Without an instance the pointer stays null and TickComponent does nothing.
	AnimInstance = Mesh != nullptr ? Mesh->GetAnimInstance() : nullptr;
}

void UAnimCurveMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	AActor* Owner = GetOwner();
	if (AnimInstance == nullptr || Owner == nullptr)
	{
		return;
	}
	UAnimMontage* Montage = AnimInstance->GetCurrentActiveMontage();
	if (Montage != LastMontage)
	{
		// A new montage counts from its own start.
		if (Montage != nullptr)
		{
			// The baseline is the curve's value at time 0, so a curve that starts at 10 and now
			// reads 25 moves the owner 15, not 25.
			LastCurveValue = UCorvainAnimationUtil::GetAnimCurveValueAtTime(Montage, AnimCurveName, 0.f);
		}
		// A null montage is stored too, so the same montage played again after a gap gets a fresh
		// baseline.
		LastMontage = Montage;
	}
	if (Montage == nullptr)
	{
		return;
	}
	const float Position = AnimInstance->Montage_GetPosition(Montage);
	if (Position <= 0.f)
	{
		return;
	}
	const float Value = UCorvainAnimationUtil::GetAnimCurveValueAtTime(Montage, AnimCurveName, Position);
	const USceneComponent* Root = Owner->GetRootComponent();
	// The step lies along local X and is turned into world space: from 40 to 46 at a yaw of 90
	// degrees gives (0, 6, 0).
	const FVector Offset = Root != nullptr ? Root->GetComponentQuat().RotateVector(FVector(Value - LastCurveValue, 0.f, 0.f)) : FVector(Value - LastCurveValue, 0.f, 0.f);
	Owner->AddActorWorldOffset(Offset, true, nullptr, ETeleportType::None);
	// Advances even when the sweep was blocked, so distance lost against a wall is not made up
	// later.
	LastCurveValue = Value;
}
