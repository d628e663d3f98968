#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "QuorvaneSphereComponent.generated.h"

class UQuorvanePlanetComponent;

// The collision sphere of a pawn of the arcade mini-game: its scaled radius is the pawn's.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvaneSphereComponent : public USphereComponent
{
	GENERATED_BODY()

public:
	UQuorvaneSphereComponent();

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	UQuorvanePlanetComponent* PlanetComponent = nullptr;
};
