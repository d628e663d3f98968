#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "NavLinkDefinition.generated.h"

class UNavArea;

// The ways a link may be crossed, from its left point to its right point or back.
UENUM(BlueprintType)
namespace ENavLinkDirection
{
	enum Type
	{
		BothWays,
		LeftToRight,
		RightToLeft,
	};
}

/**
 * What every link between two points of navigation shares: the ways it may be crossed, how
 * near the mesh its ends must lie, the area it counts as and the id of the object that handles
 * it (0 for a plain point link). Navigation data joins a link's ends to the polygons within
 * SnapRadius of them across, and within the agent's step height up or down.
 */
USTRUCT(BlueprintType)
struct NAVIGATIONSYSTEM_API FNavigationLinkBase
{
	GENERATED_BODY()

	FNavigationLinkBase();

	// How far above the mesh the left point may be placed.
	UPROPERTY(EditAnywhere, Category = "Default")
	float LeftProjectHeight = 0.f;

	// How far the right point may fall to the mesh below it.
	UPROPERTY(EditAnywhere, Category = "Default")
	float MaxFallDownLength = 1000.f;

	UPROPERTY(EditAnywhere, Category = "Default")
	TEnumAsByte<ENavLinkDirection::Type> Direction = ENavLinkDirection::BothWays;

	UPROPERTY(EditAnywhere, Category = "Default", meta = (ClampMin = "1.0"))
	float SnapRadius = 30.f;

	// The area the link counts as; the default walkable area when none is given.
	UPROPERTY(EditAnywhere, Category = "Default")
	TSubclassOf<UNavArea> AreaClass;

	// The custom link that handles the crossing; 0 for none.
	uint32 UserId = 0;

	// Settles the area class: the default area when none was given.
	void InitializeAreaClass();
	UClass* GetAreaClass() const;
};

// A link between two points, given in its owner's frame.
USTRUCT(BlueprintType)
struct NAVIGATIONSYSTEM_API FNavigationLink : public FNavigationLinkBase
{
	GENERATED_BODY()

	FNavigationLink();
	FNavigationLink(const FVector& InLeft, const FVector& InRight);

	UPROPERTY(EditAnywhere, Category = "Default", meta = (MakeEditWidget = ""))
	FVector Left = FVector(0.f, -50.f, 0.f);

	UPROPERTY(EditAnywhere, Category = "Default", meta = (MakeEditWidget = ""))
	FVector Right = FVector(0.f, 50.f, 0.f);
};
