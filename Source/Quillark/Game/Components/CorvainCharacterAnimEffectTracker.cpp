/*
 * Samples the socket of each tracked leg once per tick and derives its movement and ground contact
 * from the change since the previous sample. BeginPlay takes a first sample to set the starting
 * positions, and each later update overwrites them, so the stored locations are both result and
 * input. Without a valid ACorvainCharacter as owner the legs are left untouched.
 */
#include "Game/Components/CorvainCharacterAnimEffectTracker.h"

#include "Components/SkeletalMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Game/Characters/CorvainCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"

UCorvainCharacterAnimEffectTracker::UCorvainCharacterAnimEffectTracker()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCorvainCharacterAnimEffectTracker::BeginPlay()
{
	Super::BeginPlay();
	OwnerCharacter = Cast<ACorvainCharacter>(GetOwner());
	if (IsValid(OwnerCharacter))
	{
		UpdateTrackedLimbs();
		// The first tick's velocities measure from here, not from the origin.
		for (FTrackedCharacterLimb& Leg : TrackedLegs)
		{
			Leg.WorldVelocity = FVector::ZeroVector;
			Leg.RelativeVelocity = FVector::ZeroVector;
		}
	}
}

void UCorvainCharacterAnimEffectTracker::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateTrackedLimbs();
	if (bDrawDebug)
	{
		DrawDebugVisuals();
	}
}

void UCorvainCharacterAnimEffectTracker::UpdateTrackedLimbs()
{
	if (!IsValid(OwnerCharacter))
	{
		return;
	}
	const UCharacterMovementComponent* Movement = OwnerCharacter->GetCharacterMovement();
	// While the character falls or jumps, no leg counts as grounded, however low its socket is.
	const bool bOnGround = Movement != nullptr && Movement->IsMovingOnGround();
	const USkeletalMeshComponent* Mesh = OwnerCharacter->GetMesh();
	const FTransform ActorTransform = OwnerCharacter->GetActorTransform();
	NumGroundedLegs = 0;
	for (FTrackedCharacterLimb& Leg : TrackedLegs)
	{
		// Without a mesh the actor's own transform stands in, which puts the relative location at
		// zero.
		const FTransform World = Mesh != nullptr ? Mesh->GetSocketTransform(Leg.SocketName) : ActorTransform;
		const FVector Relative = World.GetRelativeTransform(ActorTransform).GetLocation();
		// The difference must be taken before the location is overwritten: a socket going from Z
		// 12 to Z 15 yields 3, whatever DeltaTime was.
		Leg.WorldVelocity = World.GetLocation() - Leg.WorldLocation;
		Leg.WorldLocation = World.GetLocation();
		Leg.RelativeVelocity = Relative - Leg.RelativeLocation;
		Leg.RelativeLocation = Relative;
		// Strictly below: a socket at the distance is lifted.
		Leg.bIsGrounded = bOnGround && Leg.RelativeLocation.Z < Leg.GroundedCheckDistance;
		NumGroundedLegs += Leg.bIsGrounded ? 1 : 0;
	}
}

void UCorvainCharacterAnimEffectTracker::DrawDebugVisuals()
{
	for (const FTrackedCharacterLimb& Leg : TrackedLegs)
	{
		DrawDebugSphere(GetWorld(), Leg.WorldLocation, 8.f, 8, Leg.bIsGrounded ? FColor::Green : FColor::Red);
	}
}
