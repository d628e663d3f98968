/*
 * Creates the procedural mesh, makes it the root and leaves ticking off.
 */
#include "PolyCollisionMeshActor.h"

#include "ProceduralMeshComponent.h"

APolyCollisionMeshActor::APolyCollisionMeshActor()
{
	ProceduralMesh = CreateDefaultSubobject<UProceduralMeshComponent>(TEXT("ProceduralMesh"));
	SetRootComponent(ProceduralMesh);
	PrimaryActorTick.bCanEverTick = false;
}
