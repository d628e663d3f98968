#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Teleport.generated.h"

// A teleporter device: the fixed ones between rooms and the player's own tether teleporter.
UCLASS(Blueprintable)
class QUILLARK_API ATeleport : public AActor
{
	GENERATED_BODY()

public:
	// Only a teleport that is both enabled and shown on the map is offered to the players.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bIsEnabled = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bShowsOnMap = false;
};
