/*
 * Strips a bounds volume of collision in either constructor, then announces it to the navigation
 * system once the base class has begun play and withdraws it before the base class ends play.
 */
#include "NavMesh/NavMeshBoundsVolume.h"

#include "Components/BrushComponent.h"
#include "NavigationSystem.h"

ANavMeshBoundsVolume::ANavMeshBoundsVolume()
{
	SetUpCollision();
}

ANavMeshBoundsVolume::ANavMeshBoundsVolume(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
	SetUpCollision();
}

void ANavMeshBoundsVolume::SetUpCollision()
{
	// Bounds are no geometry: nothing collides with them and the mesh does not rasterise them.
	GetBrushComponent()->SetCollisionProfileName(TEXT("NoCollision"), false);
	GetBrushComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void ANavMeshBoundsVolume::BeginPlay()
{
	Super::BeginPlay();
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()))
	{
		NavSys->OnNavigationBoundsUpdated(this);
	}
}

void ANavMeshBoundsVolume::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Looked up afresh, not kept from BeginPlay, so a world without a navigation system by now is
	// simply skipped.
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()))
	{
		NavSys->OnNavigationBoundsRemoved(this);
	}
	Super::EndPlay(EndPlayReason);
}
