#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "EngineTypes.generated.h"

struct FHitResult;

UENUM(BlueprintType)
namespace EEndPlayReason
{
	enum Type : int
	{
		// The actor or component was explicitly destroyed.
		Destroyed,
		// The world is being unloaded for a level transition.
		LevelTransition,
		EndPlayInEditor,
		// The level or component was removed from the world.
		RemovedFromWorld,
		// The application is shutting down.
		Quit,
	};
}

UENUM(BlueprintType)
enum ENetRole : int
{
	ROLE_None,
	ROLE_SimulatedProxy,
	ROLE_AutonomousProxy,
	ROLE_Authority,
	ROLE_MAX,
};

namespace EWorldType
{
	enum Type
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive,
	};
}

UENUM(BlueprintType)
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

UENUM(BlueprintType)
enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};

UENUM(BlueprintType)
enum class EDetachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
};

enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

UENUM(BlueprintType)
namespace EComponentMobility
{
	enum Type : int
	{
		Static,
		Stationary,
		Movable,
	};
}

struct ENGINE_API FAttachmentTransformRules
{
	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;

	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule, EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

struct ENGINE_API FDetachmentTransformRules
{
	static const FDetachmentTransformRules KeepRelativeTransform;
	static const FDetachmentTransformRules KeepWorldTransform;

	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
	{
	}

	explicit FDetachmentTransformRules(const FAttachmentTransformRules& AttachmentRules, bool bInCallModify)
		: LocationRule(AttachmentRules.LocationRule == EAttachmentRule::KeepRelative ? EDetachmentRule::KeepRelative : EDetachmentRule::KeepWorld)
		, RotationRule(AttachmentRules.RotationRule == EAttachmentRule::KeepRelative ? EDetachmentRule::KeepRelative : EDetachmentRule::KeepWorld)
		, ScaleRule(AttachmentRules.ScaleRule == EAttachmentRule::KeepRelative ? EDetachmentRule::KeepRelative : EDetachmentRule::KeepWorld)
		, bCallModify(bInCallModify)
	{
	}

	EDetachmentRule LocationRule;
	EDetachmentRule RotationRule;
	EDetachmentRule ScaleRule;
	bool bCallModify;
};

DECLARE_DYNAMIC_DELEGATE(FTimerDynamicDelegate);

// Collision channels: a component's object type is one of them, and a query traces on one.
// Game channels are named in [/Script/Engine.CollisionProfile] of the engine ini.
UENUM(BlueprintType)
enum ECollisionChannel : int
{
	ECC_WorldStatic UMETA(DisplayName = "WorldStatic"),
	ECC_WorldDynamic UMETA(DisplayName = "WorldDynamic"),
	ECC_Pawn UMETA(DisplayName = "Pawn"),
	ECC_Visibility UMETA(DisplayName = "Visibility"),
	ECC_Camera UMETA(DisplayName = "Camera"),
	ECC_PhysicsBody UMETA(DisplayName = "PhysicsBody"),
	ECC_Vehicle UMETA(DisplayName = "Vehicle"),
	ECC_Destructible UMETA(DisplayName = "Destructible"),
	ECC_EngineTraceChannel1 UMETA(Hidden),
	ECC_EngineTraceChannel2 UMETA(Hidden),
	ECC_EngineTraceChannel3 UMETA(Hidden),
	ECC_EngineTraceChannel4 UMETA(Hidden),
	ECC_EngineTraceChannel5 UMETA(Hidden),
	ECC_EngineTraceChannel6 UMETA(Hidden),
	ECC_GameTraceChannel1 UMETA(Hidden),
	ECC_GameTraceChannel2 UMETA(Hidden),
	ECC_GameTraceChannel3 UMETA(Hidden),
	ECC_GameTraceChannel4 UMETA(Hidden),
	ECC_GameTraceChannel5 UMETA(Hidden),
	ECC_GameTraceChannel6 UMETA(Hidden),
	ECC_GameTraceChannel7 UMETA(Hidden),
	ECC_GameTraceChannel8 UMETA(Hidden),
	ECC_GameTraceChannel9 UMETA(Hidden),
	ECC_GameTraceChannel10 UMETA(Hidden),
	ECC_GameTraceChannel11 UMETA(Hidden),
	ECC_GameTraceChannel12 UMETA(Hidden),
	ECC_GameTraceChannel13 UMETA(Hidden),
	ECC_GameTraceChannel14 UMETA(Hidden),
	ECC_GameTraceChannel15 UMETA(Hidden),
	ECC_GameTraceChannel16 UMETA(Hidden),
	ECC_GameTraceChannel17 UMETA(Hidden),
	ECC_GameTraceChannel18 UMETA(Hidden),
	ECC_OverlapAll_Deprecated UMETA(Hidden),
	ECC_MAX,
};

// The trace channels as Blueprint nodes name them: the first is Visibility, the second Camera,
// the rest the game's trace channels in order.
UENUM(BlueprintType)
enum ETraceTypeQuery : int
{
	TraceTypeQuery1 UMETA(Hidden),
	TraceTypeQuery2 UMETA(Hidden),
	TraceTypeQuery3 UMETA(Hidden),
	TraceTypeQuery4 UMETA(Hidden),
	TraceTypeQuery5 UMETA(Hidden),
	TraceTypeQuery6 UMETA(Hidden),
	TraceTypeQuery7 UMETA(Hidden),
	TraceTypeQuery8 UMETA(Hidden),
	TraceTypeQuery9 UMETA(Hidden),
	TraceTypeQuery10 UMETA(Hidden),
	TraceTypeQuery11 UMETA(Hidden),
	TraceTypeQuery12 UMETA(Hidden),
	TraceTypeQuery13 UMETA(Hidden),
	TraceTypeQuery14 UMETA(Hidden),
	TraceTypeQuery15 UMETA(Hidden),
	TraceTypeQuery16 UMETA(Hidden),
	TraceTypeQuery17 UMETA(Hidden),
	TraceTypeQuery18 UMETA(Hidden),
	TraceTypeQuery19 UMETA(Hidden),
	TraceTypeQuery20 UMETA(Hidden),
	TraceTypeQuery_MAX UMETA(Hidden),
};

// The collision channel a trace type queries; Visibility for one out of range.
ENGINE_API ECollisionChannel ConvertToCollisionChannel(ETraceTypeQuery TraceType);

// Ordered: the effective response between two sides is the lesser of theirs.
UENUM(BlueprintType)
enum ECollisionResponse : int
{
	ECR_Ignore UMETA(DisplayName = "Ignore"),
	ECR_Overlap UMETA(DisplayName = "Overlap"),
	ECR_Block UMETA(DisplayName = "Block"),
	ECR_MAX,
};

UENUM(BlueprintType)
namespace ECollisionEnabled
{
	enum Type : int
	{
		// Neither queries nor the simulation see the component.
		NoCollision,
		// Traces, sweeps, overlaps and swept moves only.
		QueryOnly,
		// Only the simulation: queries never hit it.
		PhysicsOnly,
		QueryAndPhysics,
	};
}

inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::QueryOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics;
}

inline bool CollisionEnabledHasPhysics(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::PhysicsOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics;
}

// A response for every channel; new containers block everything.
USTRUCT(BlueprintType)
struct ENGINE_API FCollisionResponseContainer
{
	GENERATED_BODY()

	FCollisionResponseContainer();
	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse);

	// Sets one channel; true when that changed it.
	bool SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse);
	bool SetAllChannels(ECollisionResponse NewResponse);
	bool ReplaceChannels(ECollisionResponse OldResponse, ECollisionResponse NewResponse);
	// Inline: every query asks it of every body it meets.
	ECollisionResponse GetResponse(ECollisionChannel Channel) const
	{
		return ((int32)Channel >= 0 && (int32)Channel < 32) ? (ECollisionResponse)EnumArray[Channel] : ECR_Ignore;
	}

	// Per channel the lesser of the two.
	static FCollisionResponseContainer CreateMinContainer(const FCollisionResponseContainer& A, const FCollisionResponseContainer& B);
	// Block for every channel; what a query without response parameters answers with.
	static const FCollisionResponseContainer& GetDefaultResponseContainer();

	bool operator==(const FCollisionResponseContainer& Other) const;
	bool operator!=(const FCollisionResponseContainer& Other) const { return !(*this == Other); }

	// One ECollisionResponse per channel.
	uint8 EnumArray[32];
};

UENUM(BlueprintType)
enum EWalkableSlopeBehavior : int
{
	WalkableSlope_Default UMETA(DisplayName = "Unchanged"),
	WalkableSlope_Increase UMETA(DisplayName = "Increase Walkable Slope"),
	WalkableSlope_Decrease UMETA(DisplayName = "Decrease Walkable Slope"),
	WalkableSlope_Unwalkable UMETA(DisplayName = "Unwalkable"),
	WalkableSlope_Max UMETA(Hidden),
};

// How a surface changes the walkable floor angle of characters standing on it; movement code
// reads it from the hit component (UPrimitiveComponent::GetWalkableSlopeOverride).
USTRUCT(BlueprintType)
struct ENGINE_API FWalkableSlopeOverride
{
	GENERATED_BODY()

	FWalkableSlopeOverride() = default;
	FWalkableSlopeOverride(EWalkableSlopeBehavior NewSlopeBehavior, float NewSlopeAngle);

	EWalkableSlopeBehavior GetWalkableSlopeBehavior() const { return WalkableSlopeBehavior; }
	float GetWalkableSlopeAngle() const { return WalkableSlopeAngle; }
	void SetWalkableSlopeBehavior(EWalkableSlopeBehavior NewSlopeBehavior) { WalkableSlopeBehavior = NewSlopeBehavior; }
	void SetWalkableSlopeAngle(float NewSlopeAngle) { WalkableSlopeAngle = FMath::Clamp(NewSlopeAngle, 0.f, 90.f); }
	// The floor normal Z limit for a character whose own limit is InWalkableFloorZ.
	float ModifyWalkableFloorZ(float InWalkableFloorZ) const;

	UPROPERTY(EditAnywhere, Category = "WalkableSlopeOverride")
	TEnumAsByte<EWalkableSlopeBehavior> WalkableSlopeBehavior = WalkableSlope_Default;

	UPROPERTY(EditAnywhere, Category = "WalkableSlopeOverride")
	float WalkableSlopeAngle = 0.f;
};

// Surface types of physical materials; the project names them.
UENUM(BlueprintType)
enum EPhysicalSurface : int
{
	SurfaceType_Default,
	SurfaceType1,
	SurfaceType2,
	SurfaceType3,
	SurfaceType4,
	SurfaceType5,
	SurfaceType6,
	SurfaceType7,
	SurfaceType8,
	SurfaceType9,
	SurfaceType10,
	SurfaceType11,
	SurfaceType12,
	SurfaceType13,
	SurfaceType14,
	SurfaceType15,
	SurfaceType16,
	SurfaceType_Max UMETA(Hidden),
};

// The movement modes of a character. Custom modes carry their own number beside MOVE_Custom.
UENUM(BlueprintType)
enum EMovementMode : int
{
	MOVE_None UMETA(DisplayName = "None"),
	MOVE_Walking UMETA(DisplayName = "Walking"),
	MOVE_NavWalking UMETA(DisplayName = "Navmesh Walking"),
	MOVE_Falling UMETA(DisplayName = "Falling"),
	MOVE_Swimming UMETA(DisplayName = "Swimming"),
	MOVE_Flying UMETA(DisplayName = "Flying"),
	MOVE_Custom UMETA(DisplayName = "Custom"),
	MOVE_MAX UMETA(Hidden),
};

// The movement state a server sends to simulated copies of a moving actor.
USTRUCT()
struct ENGINE_API FRepMovement
{
	GENERATED_BODY()

	UPROPERTY()
	FVector LinearVelocity = FVector::ZeroVector;

	UPROPERTY()
	FVector AngularVelocity = FVector::ZeroVector;

	UPROPERTY()
	FVector Location = FVector::ZeroVector;

	UPROPERTY()
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY()
	uint8 bSimulatedPhysicSleep : 1;

	UPROPERTY()
	uint8 bRepPhysics : 1;

	FRepMovement()
		: bSimulatedPhysicSleep(false), bRepPhysics(false)
	{
	}

	bool operator==(const FRepMovement& Other) const
	{
		return LinearVelocity == Other.LinearVelocity && AngularVelocity == Other.AngularVelocity && Location == Other.Location && Rotation == Other.Rotation
			&& bSimulatedPhysicSleep == Other.bSimulatedPhysicSleep && bRepPhysics == Other.bRepPhysics;
	}
	bool operator!=(const FRepMovement& Other) const { return !(*this == Other); }
};

class AActor;
class UActorComponent;

// Names a component of an actor in data: by the actor's property that holds it or its object
// name (ComponentProperty), else by its path under the actor, else the actor's root. OtherActor
// replaces the actor that owns the reference when set.
USTRUCT(BlueprintType)
struct ENGINE_API FComponentReference
{
	GENERATED_BODY()

	UPROPERTY(EditInstanceOnly, Category = "Component")
	AActor* OtherActor = nullptr;

	UPROPERTY(EditAnywhere, Category = "Component")
	FName ComponentProperty;

	UPROPERTY()
	FString PathToComponent;

	// The named component of OtherActor, or of OwningActor without one; null when nothing matches.
	UActorComponent* GetComponent(AActor* OwningActor) const;
};
