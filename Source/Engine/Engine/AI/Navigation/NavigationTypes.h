#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <cfloat>
#include "NavigationTypes.generated.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogNavigation, Log, All);

// A polygon of navigation data (a navigation mesh's polygon reference); 0 is none.
typedef uint64 NavNodeRef;
#define INVALID_NAVNODEREF (0)
#define INVALID_NAVQUERYID uint32(0)
// An extent that asks for the navigation data's default query extent.
#define INVALID_NAVEXTENT (FVector(FLT_MAX))

namespace ENavigationQueryResult
{
	enum Type
	{
		Invalid,
		Error,
		Fail,
		Success
	};
}

// What a moving agent can do.
USTRUCT(BlueprintType)
struct ENGINE_API FMovementProperties
{
	GENERATED_BODY()

	FMovementProperties()
		: bCanCrouch(false)
		, bCanJump(false)
		, bCanWalk(false)
		, bCanSwim(false)
		, bCanFly(false)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	uint8 bCanCrouch : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	uint8 bCanJump : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	uint8 bCanWalk : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	uint8 bCanSwim : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	uint8 bCanFly : 1;
};

/**
 * The size of an agent that asks navigation for a way: a negative radius or height means "any",
 * so the default properties match every navigation data. Navigation data is chosen for an agent
 * by these numbers (see UNavigationSystemV1::GetNavDataForProps).
 */
USTRUCT(BlueprintType)
struct ENGINE_API FNavAgentProperties : public FMovementProperties
{
	GENERATED_BODY()

	FNavAgentProperties() = default;
	FNavAgentProperties(float Radius, float Height = -1.f)
		: AgentRadius(Radius)
		, AgentHeight(Height)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	float AgentRadius = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	float AgentHeight = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	float AgentStepHeight = -1.f;
	// How far below the agent nav-walking looks for the mesh, as a share of its height.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementProperties")
	float NavWalkingSearchHeightScale = 0.5f;

	bool IsValid() const { return AgentRadius >= 0.f && AgentHeight >= 0.f; }
	bool IsEquivalent(const FNavAgentProperties& Other, float Precision = 5.f) const
	{
		return FMath::Abs(AgentRadius - Other.AgentRadius) < Precision && FMath::Abs(AgentHeight - Other.AgentHeight) < Precision
			&& FMath::Abs(AgentStepHeight - Other.AgentStepHeight) < Precision;
	}
	FVector GetExtent() const { return FVector(AgentRadius, AgentRadius, AgentHeight / 2.f); }

	static const FNavAgentProperties DefaultProperties;
};

// A point on navigation data and the polygon it lies on.
USTRUCT(BlueprintType)
struct ENGINE_API FNavLocation
{
	GENERATED_BODY()

	FNavLocation() = default;
	explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF)
		: Location(InLocation)
		, NodeRef(InNodeRef)
	{
	}

	bool HasNodeRef() const { return NodeRef != INVALID_NAVNODEREF; }
	operator FVector() const { return Location; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Navigation")
	FVector Location = FVector::ZeroVector;

	NavNodeRef NodeRef = INVALID_NAVNODEREF;
};

/**
 * A corner of a path. Flags of a navigation-mesh path pack, from the low byte up: the corner's
 * kind (1 the start, 2 the end, 4 the start of a link), the area id of its polygon, and in the
 * upper 16 bits that area's flags (see FNavMeshNodeFlags).
 */
USTRUCT()
struct ENGINE_API FNavPathPoint : public FNavLocation
{
	GENERATED_BODY()

	FNavPathPoint() = default;
	FNavPathPoint(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF, uint32 InFlags = 0)
		: FNavLocation(InLocation, InNodeRef)
		, Flags(InFlags)
	{
	}

	UPROPERTY()
	uint32 Flags = 0;

	// The custom link that starts at this corner; 0 for none.
	UPROPERTY()
	uint32 CustomLinkId = 0;

	bool operator==(const FVector& Point) const { return Location == Point; }
};

// The three parts of a navigation-mesh path point's flags.
struct ENGINE_API FNavMeshNodeFlags
{
	uint8 PathFlags = 0;
	uint8 Area = 0;
	uint16 AreaFlags = 0;

	FNavMeshNodeFlags() = default;
	explicit FNavMeshNodeFlags(uint32 Packed)
		: PathFlags(uint8(Packed))
		, Area(uint8(Packed >> 8))
		, AreaFlags(uint16(Packed >> 16))
	{
	}
	uint32 Pack() const { return uint32(PathFlags) | (uint32(Area) << 8) | (uint32(AreaFlags) << 16); }
	bool IsNavLink() const { return (PathFlags & 4) != 0; }
};
