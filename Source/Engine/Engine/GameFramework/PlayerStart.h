#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerStart.generated.h"

// Where the game mode places a restarting player's pawn.
UCLASS(Blueprintable)
class ENGINE_API APlayerStart : public AActor
{
	GENERATED_BODY()

public:
	APlayerStart();

	// Matched against a player's "?Portal" when the game mode looks for a start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Object")
	FName PlayerStartTag;
};
