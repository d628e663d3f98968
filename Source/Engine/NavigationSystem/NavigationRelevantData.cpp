/*
 * Collects the links and area boxes that an actor and its components add to navigation, brings
 * links into world space and measures the box they cover. GatherNavigationData asks the actor
 * first and then its components, all of them given the same data to add to; the navigation system
 * takes the bounds of the result as ground to build again.
 */
#include "NavigationRelevantData.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "NavRelevantInterface.h"

FAreaNavModifier::FAreaNavModifier(const FVector& Extent, const FTransform& LocalToWorld, TSubclassOf<UNavArea> InAreaClass)
	: Bounds(FBox(-Extent, Extent).TransformBy(LocalToWorld))
	, AreaClass(InAreaClass)
{
}

FBox FCompositeNavModifier::GetBounds() const
{
	// Starts out invalid, and the first box added makes it valid, so an empty modifier does not
	// claim the world's origin.
	FBox Box(ForceInit);
	for (const FNavigationLink& Link : Links)
	{
		const FVector Reach(Link.SnapRadius);
		Box += FBox(Link.Left - Reach, Link.Left + Reach);
		Box += FBox(Link.Right - Reach, Link.Right + Reach);
	}
	for (const FAreaNavModifier& Area : Areas)
	{
		Box += Area.Bounds;
	}
	return Box;
}

FTransform NavigationHelper::GetOwnerTransform(const AActor* Actor)
{
	const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
}

void NavigationHelper::ProcessNavLinkAndAppend(FCompositeNavModifier* Modifier, const AActor* Actor, const TArray<FNavigationLink>& Links)
{
	if (Modifier == nullptr)
	{
		return;
	}
	const FTransform LocalToWorld = GetOwnerTransform(Actor);
	for (const FNavigationLink& Each : Links)
	{
		FNavigationLink& Link = Modifier->Links.Add_GetRef(Each);
		Link.InitializeAreaClass();
		Link.Left = LocalToWorld.TransformPosition(Each.Left);
		Link.Right = LocalToWorld.TransformPosition(Each.Right);
	}
}

void NavigationHelper::GatherNavigationData(const AActor& Actor, FNavigationRelevantData& Data)
{
	if (const INavRelevantInterface* Relevant = Cast<INavRelevantInterface>(&Actor); Relevant != nullptr && Relevant->IsNavigationRelevant())
	{
		Relevant->GetNavigationData(Data);
	}
	for (const UActorComponent* Component : Actor.GetComponents())
	{
		// Components being destroyed or not registered count as adding nothing.
		const INavRelevantInterface* Relevant = IsValid(Component) && Component->IsRegistered() ? Cast<INavRelevantInterface>(Component) : nullptr;
		if (Relevant != nullptr && Relevant->IsNavigationRelevant())
		{
			Relevant->GetNavigationData(Data);
		}
	}
}
