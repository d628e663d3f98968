/*
 * Describes one navigation link, with an optional box obstacle, and keeps the navigation system in
 * step with it. Registration announces the link, the setters store values and end in
 * RefreshNavigation, and that call asks for the owner's entry to be updated. GetNavigationData
 * then supplies the link and box built from the current fields.
 */
#include "NavLinkCustomComponent.h"

#include "GameFramework/Actor.h"
#include "NavAreas/NavArea.h"
#include "NavAreas/NavArea_Default.h"
#include "NavAreas/NavArea_Null.h"
#include "NavigationRelevantData.h"
#include "NavigationSystem.h"

UNavLinkCustomComponent::UNavLinkCustomComponent()
{
	SetUpLink();
}

UNavLinkCustomComponent::UNavLinkCustomComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	SetUpLink();
}

void UNavLinkCustomComponent::SetUpLink()
{
	// A disabled link falls back to the null area, whose flags are 0, so by default switching the
	// link off makes it impassable.
	EnabledAreaClass = UNavArea_Default::StaticClass();
	DisabledAreaClass = UNavArea_Null::StaticClass();
	ObstacleAreaClass = UNavArea_Null::StaticClass();
}

void UNavLinkCustomComponent::OnRegister()
{
	// The base class goes first, because RefreshNavigation does nothing until the component counts
	// as registered.
	Super::OnRegister();
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()))
	{
		NavSys->RegisterCustomLink(*this);
	}
	RefreshNavigation();
}

void UNavLinkCustomComponent::OnUnregister()
{
	// There may be no navigation system in this world; the link then has nothing to be withdrawn
	// from.
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()))
	{
		NavSys->UnregisterCustomLink(*this);
	}
	// Where the link was is built again without it.
	if (GetOwner() != nullptr)
	{
		UNavigationSystemV1::RemoveActorFromNavOctree(*GetOwner());
	}
	Super::OnUnregister();
}

void UNavLinkCustomComponent::GetLinkData(FVector& LeftPt, FVector& RightPt, ENavLinkDirection::Type& Direction) const
{
	// Both points are relative to the owner, not world positions.
	LeftPt = LinkRelativeStart;
	RightPt = LinkRelativeEnd;
	Direction = LinkDirection;
}

TSubclassOf<UNavArea> UNavLinkCustomComponent::GetLinkAreaClass() const
{
	return bLinkEnabled ? EnabledAreaClass : DisabledAreaClass;
}

UObject* UNavLinkCustomComponent::GetLinkOwner() const
{
	// The link's owner is this component, not its actor. The cast is needed because a const method
	// hands out a mutable object.
	return const_cast<UNavLinkCustomComponent*>(this);
}

FNavigationLink UNavLinkCustomComponent::GetLinkModifier() const
{
	FNavigationLink Link(LinkRelativeStart, LinkRelativeEnd);
	Link.Direction = LinkDirection;
	Link.AreaClass = GetLinkAreaClass();
	// The id goes with the link, so that the navigation data can refer back to this custom link.
	Link.UserId = NavLinkUserId;
	return Link;
}

void UNavLinkCustomComponent::GetNavigationData(FNavigationRelevantData& Data) const
{
	AppendLinkNavigationData(Data, GetLinkModifier());
}

void UNavLinkCustomComponent::AppendLinkNavigationData(FNavigationRelevantData& Data, const FNavigationLink& Link) const
{
	const AActor* Owner = GetOwner();
	NavigationHelper::ProcessNavLinkAndAppend(&Data.Modifiers, Owner, {Link});
	if (bCreateBoxObstacle)
	{
		const FTransform LocalToWorld = NavigationHelper::GetOwnerTransform(Owner);
		// A class that is no area names none.
		const bool bIsArea = ObstacleAreaClass != nullptr && ObstacleAreaClass->IsChildOf(UNavArea::StaticClass());
		// The offset applies first, then the owner's transform, so the box turns with the actor.
		// With an offset of (100, 0, 0) and an unscaled owner at (500, 0, 0) yawed 90 degrees, the
		// centre is (500, 100, 0).
		Data.Modifiers.Add(FAreaNavModifier(ObstacleExtent, FTransform(ObstacleOffset) * LocalToWorld, bIsArea ? ObstacleAreaClass : nullptr));
	}
}

void UNavLinkCustomComponent::SetLinkData(const FVector& RelativeStart, const FVector& RelativeEnd, ENavLinkDirection::Type Direction)
{
	LinkRelativeStart = RelativeStart;
	LinkRelativeEnd = RelativeEnd;
	LinkDirection = Direction;
	RefreshNavigation();
}

void UNavLinkCustomComponent::SetEnabledArea(TSubclassOf<UNavArea> AreaClass)
{
	EnabledAreaClass = AreaClass;
	RefreshNavigation();
}

void UNavLinkCustomComponent::SetDisabledArea(TSubclassOf<UNavArea> AreaClass)
{
	DisabledAreaClass = AreaClass;
	RefreshNavigation();
}

void UNavLinkCustomComponent::SetEnabled(bool bNewEnabled)
{
	// Setting the same state again returns early, sparing a needless navigation update.
	if (bLinkEnabled == bNewEnabled)
	{
		return;
	}
	bLinkEnabled = bNewEnabled;
	RefreshNavigation();
}

void UNavLinkCustomComponent::SetNavigationRelevancy(bool bRelevant)
{
	if (bNavigationRelevant == bRelevant)
	{
		return;
	}
	bNavigationRelevant = bRelevant;
	RefreshNavigation();
}

void UNavLinkCustomComponent::AddNavigationObstacle(TSubclassOf<UNavArea> AreaClass, const FVector& BoxExtent, const FVector& BoxOffset)
{
	// There is a single box: a second call replaces the first one's area, extent and offset.
	ObstacleAreaClass = AreaClass;
	ObstacleExtent = BoxExtent;
	ObstacleOffset = BoxOffset;
	bCreateBoxObstacle = true;
	RefreshNavigation();
}

void UNavLinkCustomComponent::ClearNavigationObstacle()
{
	// Only the switch is cleared; the box's area and size stay stored but unused.
	bCreateBoxObstacle = false;
	RefreshNavigation();
}

void UNavLinkCustomComponent::RefreshNavigation()
{
	// Setters may run before registration: the values are just stored, and OnRegister does the
	// refresh. Without an owner there is no actor entry to update.
	if (IsRegistered() && GetOwner() != nullptr)
	{
		UNavigationSystemV1::UpdateActorInNavOctree(*GetOwner());
	}
}
