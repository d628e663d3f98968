#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PolyCollisionMeshActor.generated.h"

class UProceduralMeshComponent;

// Collision the tools' polygon editor made: a procedural mesh of sections, the actor's root.
// Nothing but its mesh: a clone copies the sections over.
UCLASS(Blueprintable)
class CORVAINTOOLS_API APolyCollisionMeshActor : public AActor
{
	GENERATED_BODY()

public:
	APolyCollisionMeshActor();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collision")
	UProceduralMeshComponent* ProceduralMesh = nullptr;
};
