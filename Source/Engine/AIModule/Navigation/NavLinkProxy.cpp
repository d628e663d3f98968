/*
 * Builds a proxy actor from a root and a smart link component, and keeps its links registered with
 * the navigation octree while it is in play. The point links reach the navigation data through
 * GetNavigationData.
 */
#include "Navigation/NavLinkProxy.h"

#include "Components/SceneComponent.h"
#include "NavLinkCustomComponent.h"
#include "NavigationRelevantData.h"
#include "NavigationSystem.h"

const FName ANavLinkProxy::SmartLinkComponentName(TEXT("SmartLinkComp"));

ANavLinkProxy::ANavLinkProxy()
	: ANavLinkProxy(FObjectInitializer::Get())
{
}

ANavLinkProxy::ANavLinkProxy(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	SetUpProxy();
}

// Must run during construction, since CreateDefaultSubobject works only there.
void ANavLinkProxy::SetUpProxy()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("PositionComponent"));
	SmartLinkComp = CreateDefaultSubobject<UNavLinkCustomComponent>(SmartLinkComponentName);
	SmartLinkComp->SetNavigationRelevancy(false);
	PointLinks.Add(FNavigationLink());
}

void ANavLinkProxy::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (SmartLinkComp != nullptr)
	{
		// Applied here because the constructor runs before a placed proxy's saved property values
		// are loaded.
		SmartLinkComp->SetNavigationRelevancy(bSmartLinkIsRelevant);
	}
}

void ANavLinkProxy::BeginPlay()
{
	Super::BeginPlay();
	UNavigationSystemV1::UpdateActorInNavOctree(*this);
}

void ANavLinkProxy::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Leaves the octree before the base class ends play, while the actor is still intact.
	UNavigationSystemV1::RemoveActorFromNavOctree(*this);
	Super::EndPlay(EndPlayReason);
}

void ANavLinkProxy::GetNavigationData(FNavigationRelevantData& Data) const
{
	NavigationHelper::ProcessNavLinkAndAppend(&Data.Modifiers, this, PointLinks);
}
