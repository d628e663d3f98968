#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "QuorvaneMovementComponent.generated.h"

class UQuorvaneSphereComponent;

// The movement of a body of the arcade mini-game: it takes its owner's first mini-game sphere at
// begin of play.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvaneMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// Null when the owner has none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	UQuorvaneSphereComponent* SphereComponent = nullptr;
};
