#include "GameFramework/CharacterMovementComponent.h"

#include "CollisionShape.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Private/CollisionScene.h"

namespace CharacterMovementFloorCheckImpl
{
	// Bullet's contact tolerances are hundredths of a unit: a unit around the queries keeps every
	// body they could touch inside the bounds.
	constexpr float QueryBoundsSlop = 1.f;
}

bool FFloorCheckInputs::operator==(const FFloorCheckInputs& Other) const
{
	return CapsuleLocation == Other.CapsuleLocation && Radius == Other.Radius && HalfHeight == Other.HalfHeight && MaxStepHeight == Other.MaxStepHeight
		&& PerchRadiusThreshold == Other.PerchRadiusThreshold && PerchAdditionalHeight == Other.PerchAdditionalHeight && WalkableFloorZ == Other.WalkableFloorZ
		&& Owner == Other.Owner && Base == Other.Base && Channel == Other.Channel && Responses == Other.Responses && bMovingOnGround == Other.bMovingOnGround
		&& bFlatBase == Other.bFlatBase;
}

FFloorCheckInputs UCharacterMovementComponent::MakeFloorCheckInputs(const FVector& CapsuleLocation) const
{
	FFloorCheckInputs Inputs;
	Inputs.CapsuleLocation = CapsuleLocation;
	GetScaledCapsuleSize(Inputs.Radius, Inputs.HalfHeight);
	Inputs.MaxStepHeight = MaxStepHeight;
	Inputs.PerchRadiusThreshold = PerchRadiusThreshold;
	Inputs.PerchAdditionalHeight = PerchAdditionalHeight;
	Inputs.WalkableFloorZ = WalkableFloorZ;
	Inputs.Owner = CharacterOwner;
	Inputs.Base = CharacterOwner->GetMovementBase();
	Inputs.Channel = UpdatedPrimitive != nullptr ? UpdatedPrimitive->GetCollisionObjectType() : ECC_Pawn;
	if (UpdatedPrimitive != nullptr)
	{
		Inputs.Responses = UpdatedPrimitive->GetCollisionResponseToChannels();
	}
	Inputs.bMovingOnGround = IsMovingOnGround();
	Inputs.bFlatBase = bUseFlatBaseForFloorChecks;
	return Inputs;
}

bool UCharacterMovementComponent::ReuseSweptFloor(const FFloorCheckInputs& Inputs, FFindFloorResult& OutFloorResult) const
{
	const UWorld* World = GetWorld();
	const FCollisionScene* Scene = World != nullptr ? World->GetCollisionScene() : nullptr;
	if (!LastSweptFloor.bValid || Scene == nullptr || Scene->GetSceneId() != LastSweptFloor.SceneId || !(Inputs == LastSweptFloor.Inputs)
		|| Scene->HasChangedWithin(LastSweptFloor.QueryBounds, LastSweptFloor.IgnoredActorId, LastSweptFloor.SceneGeneration, LastSweptFloor.NumBodies))
	{
		return false;
	}
	OutFloorResult = LastSweptFloor.Result;
	return true;
}

void UCharacterMovementComponent::RememberSweptFloor(const FFloorCheckInputs& Inputs, const FFindFloorResult& Result) const
{
	const UWorld* World = GetWorld();
	const FCollisionScene* Scene = World != nullptr ? World->GetCollisionScene() : nullptr;
	LastSweptFloor.bValid = Scene != nullptr && FloorQueryBounds.IsValid;
	if (!LastSweptFloor.bValid)
	{
		return;
	}
	LastSweptFloor.Inputs = Inputs;
	LastSweptFloor.Result = Result;
	LastSweptFloor.QueryBounds = FloorQueryBounds.ExpandBy(CharacterMovementFloorCheckImpl::QueryBoundsSlop);
	// The floor queries ignore the character itself: its own bodies may turn and change freely.
	LastSweptFloor.IgnoredActorId = CharacterOwner != nullptr ? (uint32)CharacterOwner->GetUniqueID() : 0;
	LastSweptFloor.SceneId = Scene->GetSceneId();
	LastSweptFloor.SceneGeneration = Scene->GetGeneration();
	LastSweptFloor.NumBodies = Scene->CountBodiesTouching(LastSweptFloor.QueryBounds, LastSweptFloor.IgnoredActorId);
}

void UCharacterMovementComponent::NoteFloorQuery(const FVector& Start, const FVector& End, const FCollisionShape& Shape) const
{
	// The rotated and square boxes of a flat-based sweep stay inside the capsule's bounds.
	const FVector Extent = Shape.GetExtent();
	FloorQueryBounds += FBox(Start - Extent, Start + Extent);
	FloorQueryBounds += FBox(End - Extent, End + Extent);
}
