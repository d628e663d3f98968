#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlanetTestPlanet.generated.h"

class UQuorvanePlanetComponent;
class USphereComponent;

// The planet test's planet: a sphere of radius 500 marked as a mini-game planet. Its sphere does
// not collide: a pawn's straight step between two surface points cuts under the surface, and the
// movement puts it back on top.
UCLASS()
class QUILLARK_API APlanetTestPlanet : public AActor
{
	GENERATED_BODY()

public:
	APlanetTestPlanet();

	UPROPERTY(VisibleAnywhere, Category = "Planet")
	USphereComponent* Body = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Planet")
	UQuorvanePlanetComponent* Planet = nullptr;
};
