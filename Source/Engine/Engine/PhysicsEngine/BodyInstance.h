#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "BodyInstance.generated.h"

class UPhysicalMaterial;
class UPrimitiveComponent;

/**
 * The collision settings of one primitive: its profile, whether queries and the simulation see
 * it, its object type (the channel others' queries test it on) and its response to each
 * channel, plus the simulation state of the simple falling bodies.
 * Setting a profile copies the profile's settings; changing a single setting afterwards makes
 * the profile name "Custom". An unknown profile leaves the settings as they were and warns.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FBodyInstance
{
	GENERATED_BODY()

	FBodyInstance();

	// False (and a warning, settings kept) when no profile has that name.
	bool SetCollisionProfileName(FName InCollisionProfileName);
	FName GetCollisionProfileName() const { return CollisionProfileName; }

	void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; MarkCustom(); }
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled.GetValue(); }
	void SetObjectType(ECollisionChannel Channel) { ObjectType = Channel; MarkCustom(); }
	ECollisionChannel GetObjectType() const { return ObjectType.GetValue(); }

	void SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	void SetResponseToAllChannels(ECollisionResponse NewResponse);
	void ReplaceResponseToChannels(ECollisionResponse OldResponse, ECollisionResponse NewResponse);
	void SetResponseToChannels(const FCollisionResponseContainer& NewResponses);
	ECollisionResponse GetResponseToChannel(ECollisionChannel Channel) const { return ResponseToChannels.GetResponse(Channel); }
	const FCollisionResponseContainer& GetResponseToChannels() const { return ResponseToChannels; }

	bool IsInstanceSimulatingPhysics() const { return bSimulatePhysics; }
	// Switches the simulation of this one body; without bMaintainPhysicsBlending its blend
	// weight follows (1 simulating, 0 not).
	void SetInstanceSimulatePhysics(bool bSimulate, bool bMaintainPhysicsBlending = false);
	const FWalkableSlopeOverride& GetWalkableSlopeOverride() const;
	void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
	UPhysicalMaterial* GetSimplePhysicalMaterial() const { return PhysMaterialOverride; }

	UPROPERTY(EditAnywhere, Category = "Custom")
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;

	UPROPERTY(EditAnywhere, Category = "Custom")
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;

	// Simulated bodies fall under the world's gravity and rest on what blocks them.
	UPROPERTY(EditAnywhere, Category = "Physics")
	uint8 bSimulatePhysics : 1;

	UPROPERTY(EditAnywhere, Category = "Physics")
	uint8 bEnableGravity : 1;

	// A simulated body raises its component's OnComponentHit when it hits something.
	UPROPERTY(EditAnywhere, Category = "Collision")
	uint8 bNotifyRigidBodyCollision : 1;

	UPROPERTY(EditAnywhere, Category = "Physics")
	uint8 bOverrideWalkableSlopeOnInstance : 1;

	UPROPERTY(EditAnywhere, Category = "Physics", meta = (editcondition = "bOverrideWalkableSlopeOnInstance"))
	FWalkableSlopeOverride WalkableSlopeOverride;

	UPROPERTY(EditAnywhere, Category = "Collision")
	UPhysicalMaterial* PhysMaterialOverride = nullptr;

	// The simulated body's velocity.
	UPROPERTY(Transient)
	FVector LinearVelocity = FVector::ZeroVector;

	// Each simulation step keeps 1 / (1 + dt x damping) of the velocity.
	UPROPERTY(EditAnywhere, Category = "Physics")
	float LinearDamping = 0.f;

	// The body's mass in kg, which an impulse that is not a velocity change is divided by.
	UPROPERTY(EditAnywhere, Category = "Physics")
	float MassInKg = 1.f;

	// A skinned mesh's body: how much its simulation drives its bone (0: the animation alone).
	UPROPERTY(EditAnywhere, Category = "Physics")
	float PhysicsBlendWeight = 0.f;

	// A skinned mesh's body: its index among the physics asset's bodies; INDEX_NONE for a
	// primitive's own body.
	int32 InstanceBodyIndex = INDEX_NONE;

	// Resting on a block: no more falling (nor hits) until the support goes.
	UPROPERTY(Transient)
	uint8 bResting : 1;

private:
	void MarkCustom();

	UPROPERTY(EditAnywhere, Category = "Custom")
	FName CollisionProfileName;

	FCollisionResponseContainer ResponseToChannels;
};
