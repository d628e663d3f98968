/*
 * Counts the start and finish calls a smart link receives, and makes the proxy create this
 * counting link.
 */
#include "NavLinkTestTypes.h"

UAITestNavLink::UAITestNavLink() = default;

UAITestNavLink::UAITestNavLink(const FObjectInitializer& ObjectInitializer)
	: UNavLinkCustomComponent(ObjectInitializer)
{
}

bool UAITestNavLink::OnLinkMoveStarted(UObject* PathComp, const FVector& DestPoint)
{
	++Started;
	LastDestPoint = DestPoint;
	LastPathComp = PathComp;
	return bMovesAgent;
}

void UAITestNavLink::OnLinkMoveFinished(UObject* PathComp)
{
	++Finished;
	LastPathComp = PathComp;
}

AAITestNavLinkProxy::AAITestNavLinkProxy()
	: AAITestNavLinkProxy(FObjectInitializer::Get())
{
}

// The class must be named before the base constructor runs, because default subobjects are created
// during construction.
AAITestNavLinkProxy::AAITestNavLinkProxy(const FObjectInitializer& ObjectInitializer)
	: ANavLinkProxy(ObjectInitializer.SetDefaultSubobjectClass<UAITestNavLink>(ANavLinkProxy::SmartLinkComponentName))
{
}
