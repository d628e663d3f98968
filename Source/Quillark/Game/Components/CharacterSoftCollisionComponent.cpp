#include "Game/Components/CharacterSoftCollisionComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "WorldCollision.h"

namespace CharacterSoftCollisionImpl
{
	// Where Actor pushes from: its own origin unless it names one for this character.
	FVector GetPushOrigin(AActor* Actor, AActor* OtherActor)
	{
		if (Actor->GetClass()->ImplementsInterface(USoftCollisionActor::StaticClass()) && ISoftCollisionActor::Execute_UseCustomSoftCollisionPushOrigin(Actor))
		{
			return ISoftCollisionActor::Execute_GetCustomSoftCollisionPushOrigin(Actor, OtherActor);
		}
		return Actor->GetActorLocation();
	}

	float GetSoftRadius(const AActor* Actor)
	{
		const ACharacter* Character = Cast<ACharacter>(Actor);
		const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
		return Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.f;
	}
}

void UCharacterSoftCollisionComponent::UpdateSoftCollisionInstances()
{
	using namespace CharacterSoftCollisionImpl;
	CollisionInstances.Reset();
	ACorvainCharacter* Owner = CharacterOwner.Get();
	UWorld* World = GetWorld();
	const UCapsuleComponent* Capsule = Owner != nullptr ? Owner->GetCapsuleComponent() : nullptr;
	if (World == nullptr || Capsule == nullptr)
	{
		return;
	}
	TArray<FOverlapResult> Overlaps;
	FCollisionQueryParams Params(TEXT("SoftCollision"), false, Owner);
	World->OverlapMultiByChannel(Overlaps, Owner->GetActorLocation(), FQuat::Identity, ECC_Pawn,
		FCollisionShape::MakeCapsule(Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight()), Params);
	const FVector OwnerOrigin = Owner->GetActorLocation();
	for (const FOverlapResult& Overlap : Overlaps)
	{
		AActor* Other = Overlap.GetActor();
		USoftCollisionComponent* OtherSoft = IsValid(Other) ? Other->FindComponentByClass<USoftCollisionComponent>() : nullptr;
		if (OtherSoft == nullptr || OtherSoft == this || CollisionInstances.ContainsByPredicate([OtherSoft](const FSoftCollisionInstance& Known) { return Known.OverlappingComponent == OtherSoft; }))
		{
			continue;
		}
		const FVector Away = OwnerOrigin - GetPushOrigin(Other, Owner);
		FSoftCollisionInstance Instance;
		Instance.OverlappingComponent = OtherSoft;
		Instance.DepenetrationDir = Away.GetSafeNormal2D().IsZero() ? Owner->GetActorForwardVector() * -1.f : Away.GetSafeNormal2D();
		Instance.DepenetrationDist = FMath::Max(0.f, GetSoftRadius(Owner) + GetSoftRadius(Other) - Away.Size2D());
		CollisionInstances.Add(Instance);
	}
}

void UCharacterSoftCollisionComponent::ApplyCollisionForce(const FVector& Force, float DeltaTime)
{
	ACorvainCharacter* Owner = CharacterOwner.Get();
	UCorvainMovementComponent* Movement = Owner != nullptr ? Cast<UCorvainMovementComponent>(Owner->GetCharacterMovement()) : nullptr;
	if (!IsValid(Movement) || Force.ContainsNaN())
	{
		Super::ApplyCollisionForce(Force, DeltaTime);
		return;
	}
	if (Movement->IsMovingOnGround())
	{
		// A push never carries the character off the walkable floor.
		const FVector OldLocation = Owner->GetActorLocation();
		const FFindFloorResult OldFloor = Movement->CurrentFloor;
		Movement->ApplyDirectMovementVelocity(Force);
		FFindFloorResult NewFloor;
		Movement->FindFloor(Owner->GetActorLocation(), NewFloor, false);
		if (!NewFloor.IsWalkableFloor())
		{
			Owner->SetActorLocation(OldLocation, false, nullptr, ETeleportType::TeleportPhysics);
			Movement->CurrentFloor = OldFloor;
		}
	}
	else
	{
		Movement->ApplyDirectMovementVelocity(Force);
	}
	TotalForceAppliedThisFrame += Force;
}
