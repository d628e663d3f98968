#pragma once

#include "CoreMinimal.h"
#include "NavLinkDefinition.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "NavLinkCustomInterface.generated.h"

class UNavArea;

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class NAVIGATIONSYSTEM_API UNavLinkCustomInterface : public UInterface
{
	GENERATED_BODY()
};

/**
 * A link whose crossing an object handles. Its id goes into the navigation data with the link,
 * comes back on the path point where the link starts (FNavPathPoint::CustomLinkId), and the
 * navigation system maps it back to the link (GetCustomLink) while the link is registered.
 * Path following tells the link when an agent starts and stops crossing it.
 */
class NAVIGATIONSYSTEM_API INavLinkCustomInterface
{
	GENERATED_BODY()

public:
	// The ends (in the owning actor's frame) and the ways it may be crossed.
	virtual void GetLinkData(FVector& LeftPt, FVector& RightPt, ENavLinkDirection::Type& Direction) const = 0;
	virtual TSubclassOf<UNavArea> GetLinkAreaClass() const = 0;
	virtual uint32 GetLinkId() const = 0;
	virtual void UpdateLinkId(uint32 NewUniqueId) = 0;
	// The object behind the link: the navigation system holds the link through it.
	virtual UObject* GetLinkOwner() const = 0;
	virtual bool IsLinkPathfindingAllowed(const UObject* Querier) const { return true; }
	// An agent's path following reached the link, bound for DestPoint; true when the link moves
	// the agent across itself (path following then stops driving it until the crossing ends).
	virtual bool OnLinkMoveStarted(UObject* PathComp, const FVector& DestPoint) { return false; }
	virtual void OnLinkMoveFinished(UObject* PathComp) {}

	// A new id for a link, never 0 and never handed out before in this run.
	static uint32 GetUniqueId();
};
