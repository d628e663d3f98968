#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "QuorvanePlanetComponent.generated.h"

class USphereComponent;

// A planet of the arcade mini-game: it takes its owner's first sphere at begin of play as its body.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvanePlanetComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// Null when the owner has none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	USphereComponent* SphereComponent = nullptr;
};
