#include "UI/PhotoMode/PhotoModeBlockerActor.h"

#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "PhysicsEngine/PhysicsAsset.h"

namespace
{
	// Convex hulls get a fixed capsule: their hull is not worth measuring for a camera blocker.
	constexpr float ConvexCapsuleSize = 20.f;

	// Radius (X) and half-height (Y) of the capsule standing in for one body shape.
	FVector2D CapsuleSizeFor(const FPhysicsAssetBody& Body, float Scale)
	{
		switch (Body.Shape)
		{
		case EPhysicsAssetShape::Sphere:
			return FVector2D(Body.Radius * Scale, Body.Radius * Scale);
		case EPhysicsAssetShape::Box:
			// The box's sizes are whole edges; the body keeps half extents.
			return FVector2D(Body.BoxExtent.X * 2.f * Scale, FMath::Max(Body.BoxExtent.Y * 2.f * Scale, Body.BoxExtent.Z * 2.f * Scale));
		case EPhysicsAssetShape::Convex:
			return FVector2D(ConvexCapsuleSize, ConvexCapsuleSize);
		case EPhysicsAssetShape::Capsule:
		case EPhysicsAssetShape::TaperedCapsule:
		default:
			return FVector2D(Body.Radius * Scale, Body.Length * Scale);
		}
	}
}

APhotoModeBlockerActor::APhotoModeBlockerActor()
{
	PrimaryActorTick.bCanEverTick = true;
	RootComp = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	RootComponent = RootComp;
}

// A body's own centre and rotation are left out: the capsule sits at its bone.
void APhotoModeBlockerActor::CreateCollisionsForCharacter(ACharacter* Character)
{
	USkeletalMeshComponent* Mesh = IsValid(Character) ? Character->GetMesh() : nullptr;
	const UPhysicsAsset* Asset = Mesh != nullptr ? Mesh->GetPhysicsAsset() : nullptr;
	if (Asset == nullptr)
	{
		return;
	}
	for (const FPhysicsAssetBody& Body : Asset->Bodies)
	{
		const FTransform Bone = Mesh->GetBoneTransform(Mesh->GetBoneIndex(Body.BoneName));
		const FVector2D Size = CapsuleSizeFor(Body, CollisionScale);
		NewCapsuleComponent(Bone.GetLocation(), Bone.Rotator(), Size.X, Size.Y);
	}
}

// The capsule is shaped and placed before it registers, so the collision world builds its body
// once where it belongs, instead of once a setting: a character's blockers are built in a frame.
UCapsuleComponent* APhotoModeBlockerActor::NewCapsuleComponent(const FVector& Location, const FRotator& Rotation, float Radius, float HalfHeight)
{
	UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(this, FName(TEXT("CapsuleComponent_%d"), CapsuleCounter), RF_Transient);
	Capsules.Add(Capsule);
	++CapsuleCounter;
	Capsule->AttachToComponent(RootComp, FAttachmentTransformRules::KeepRelativeTransform);
	Capsule->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
	Capsule->SetCollisionObjectType(ECC_GameTraceChannel15);
	Capsule->SetCapsuleSize(Radius, HalfHeight, false);
	Capsule->SetCollisionResponseToAllChannels(ECR_Ignore);
	Capsule->SetCollisionResponseToChannel(ECC_Vehicle, ECR_Block);
	Capsule->SetWorldLocationAndRotation(Location, Rotation);
	Capsule->RegisterComponent();
	return Capsule;
}
