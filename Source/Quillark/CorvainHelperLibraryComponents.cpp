// The helpers that act on single components and values: materials, physics bodies and root
// motion, melee damage entries, class defaults and the game's accessors.
#include "CorvainHelperLibrary.h"

#include "Components/MeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Game/Damage/CorvainDamageType.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/PhysicsAsset.h"

namespace
{
	// The body instance of the bone's body in the mesh's physics asset; null without one.
	FBodyInstance* FindBoneBody(USkeletalMeshComponent* Target, const FName& BoneName)
	{
		const UPhysicsAsset* Asset = Target != nullptr ? Target->GetPhysicsAsset() : nullptr;
		// A body has the same index in the physics asset and in the component's Bodies array,
		// which is what lets the bone name lead to the instance.
		const int32 Index = Asset != nullptr ? Asset->FindBodyIndex(BoneName) : INDEX_NONE;
		// IsValidIndex turns down INDEX_NONE for an unknown bone, and also an index the Bodies
		// array does not reach, such as when the physics state has not been created.
		return Target != nullptr && Target->Bodies.IsValidIndex(Index) ? Target->Bodies[Index] : nullptr;
	}
}

void UCorvainHelperLibrary::SetAllMeshMaterials(UMeshComponent* MeshComp, UMaterialInterface* Material)
{
	// A null material leaves the mesh as it is; it does not clear the slots.
	if (MeshComp == nullptr || Material == nullptr)
	{
		return;
	}
	const int32 Slots = MeshComp->GetNumMaterials();
	for (int32 Slot = 0; Slot < Slots; ++Slot)
	{
		MeshComp->SetMaterial(Slot, Material);
	}
}

// False means that the bone has no body instance. The weight is stored as given.
bool UCorvainHelperLibrary::SetBodyBlendWeight(USkeletalMeshComponent* Target, const FName& InBoneName, float PhysicsBlendWeight)
{
	FBodyInstance* Body = FindBoneBody(Target, InBoneName);
	if (Body == nullptr)
	{
		return false;
	}
	Body->PhysicsBlendWeight = PhysicsBlendWeight;
	return true;
}

bool UCorvainHelperLibrary::SetBodySimulatePhysics(USkeletalMeshComponent* Target, const FName& InBoneName, bool bNewSimulate)
{
	FBodyInstance* Body = FindBoneBody(Target, InBoneName);
	if (Body == nullptr)
	{
		return false;
	}
	// The second argument gives up the current physics blending: the engine sets the body's blend
	// weight to 1 when simulation goes on and to 0 when it goes off. A weight of one's own
	// therefore has to be set with SetBodyBlendWeight after this call, not before.
	Body->SetInstanceSimulatePhysics(bNewSimulate, false);
	return true;
}

void UCorvainHelperLibrary::SetRootMotionTranslationScale(ACharacter* Char, float NewScale)
{
	if (Char != nullptr)
	{
		Char->SetAnimRootMotionTranslationScale(NewScale);
	}
}

// Joins two sources: the damage type's class defaults give most of the figures, while the melee
// entry gives the multiplier, the particle effect and the type itself. A missing type, or one not
// derived from UCorvainDamageType, yields a default-constructed descriptor.
FCorvainDamageDescriptor UCorvainHelperLibrary::MakeDamageDescriptorFromMeleeDamage(FMeleeDamage DamageData)
{
	UClass* DamageType = DamageData.DamageType.Get();
	const UCorvainDamageType* Defaults = IsValid(DamageType) ? Cast<UCorvainDamageType>(DamageType->GetDefaultObject()) : nullptr;
	FCorvainDamageDescriptor Descriptor;
	if (Defaults == nullptr)
	{
		return Descriptor;
	}
	// The multiplier acts on this figure alone: defaults of 40 with a multiplier of 1.5 give 60,
	// while OuterDamage, Impulse and the durations below are taken over unscaled.
	Descriptor.Damage = Defaults->Damage * DamageData.DamageMultiplier;
	Descriptor.DamageDuration = Defaults->DamageDuration;
	Descriptor.MaxDoTStacks = Defaults->MaxDoTStacks;
	Descriptor.InstantlyTickAtStart = Defaults->InstantlyTickAtStart;
	Descriptor.DamageDelay = Defaults->DamageDelay;
	Descriptor.Impulse = Defaults->Impulse;
	Descriptor.DamageTypeClass = DamageType;
	Descriptor.DamageTarget = 0;
	Descriptor.ImpactType = Defaults->ImpactType;
	// Fixed for melee whatever the type's defaults hold, as are the collision channel, the
	// explosion data and the two ignore flags below.
	Descriptor.SourceType = EDamageSourceType::Melee;
	Descriptor.ForceLocationMultiplierProcessing = false;
	Descriptor.RadialData.DamageRadius = Defaults->DamageRadius;
	Descriptor.RadialData.OuterDamage = Defaults->OuterDamage;
	Descriptor.RadialData.Falloff = Defaults->Falloff;
	Descriptor.RadialData.CollisionChannel = ECC_WorldDynamic;
	Descriptor.ExplosionData.ParticleName = NAME_None;
	Descriptor.ExplosionData.AudioEvent = nullptr;
	Descriptor.ExplosionData.FluidForce = 10000.f;
	Descriptor.DamagePfx = DamageData.DamagePfx;
	Descriptor.bIgnoreInvulnerability = false;
	Descriptor.bIgnoreAbsorbers = false;
	return Descriptor;
}

// Reads the class default object, so no actor has to be spawned. Replication switched on later for
// a single instance does not show here, and a null class answers false.
bool UCorvainHelperLibrary::IsClassReplicatedByDefault(TSubclassOf<AActor> Target)
{
	const AActor* Defaults = Target.GetDefaultObject();
	return Defaults != nullptr && Defaults->GetIsReplicated();
}

UCorvainGameInstance* UCorvainHelperLibrary::GetCorvainGameInstance(const UObject* WorldContextObject)
{
	return UCorvainGameInstance::Get(WorldContextObject);
}

ACorvainGameState* UCorvainHelperLibrary::GetCorvainGameState(const UObject* AnyWorldObject)
{
	return ACorvainGameState::Get(AnyWorldObject);
}
