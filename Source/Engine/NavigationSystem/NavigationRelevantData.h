#pragma once

#include "CoreMinimal.h"
#include "NavLinkDefinition.h"
#include "Templates/SubclassOf.h"

class AActor;
class UNavArea;

// A box of the world whose ground counts as another area.
struct NAVIGATIONSYSTEM_API FAreaNavModifier
{
	FAreaNavModifier() = default;
	// The box of half size Extent round the origin, placed by LocalToWorld.
	FAreaNavModifier(const FVector& Extent, const FTransform& LocalToWorld, TSubclassOf<UNavArea> InAreaClass);

	FBox Bounds = FBox(ForceInit);
	TSubclassOf<UNavArea> AreaClass;
};

// What an object adds to navigation: links (in world space) and area boxes.
struct NAVIGATIONSYSTEM_API FCompositeNavModifier
{
	TArray<FNavigationLink> Links;
	TArray<FAreaNavModifier> Areas;

	void Add(const FAreaNavModifier& Area) { Areas.Add(Area); }
	bool IsEmpty() const { return Links.Num() == 0 && Areas.Num() == 0; }
	// The box round every link end (grown by its snap radius) and every area; invalid when empty.
	FBox GetBounds() const;
};

struct NAVIGATIONSYSTEM_API FNavigationRelevantData
{
	FCompositeNavModifier Modifiers;
};

namespace NavigationHelper
{
// The frame an actor's links are given in: its root's transform, the world's without a root.
NAVIGATIONSYSTEM_API FTransform GetOwnerTransform(const AActor* Actor);
// Appends the links, given in the actor's frame, to the modifier in world space, each with its area class settled.
NAVIGATIONSYSTEM_API void ProcessNavLinkAndAppend(FCompositeNavModifier* Modifier, const AActor* Actor, const TArray<FNavigationLink>& Links);
// What the actor and its registered components that are navigation relevant add.
NAVIGATIONSYSTEM_API void GatherNavigationData(const AActor& Actor, FNavigationRelevantData& Data);
}
