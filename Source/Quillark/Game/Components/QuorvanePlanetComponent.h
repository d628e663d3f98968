#pragma once

#include "CoreMinimal.h"
#include "ZRNSceneComponent.h"
#include "QuorvanePlanetComponent.generated.h"

class USphereComponent;

// Marks a planet of the arcade mini-game: its owner's first sphere, taken at begin of play, is the
// planet's body, whose scaled radius the pawns on it stand on.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvanePlanetComponent : public UZRNSceneComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// Null when the owner has none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	USphereComponent* SphereComponent = nullptr;
};
