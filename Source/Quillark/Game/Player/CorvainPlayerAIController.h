#pragma once

#include "CoreMinimal.h"
#include "AIController.h"
#include "CorvainPlayerAIController.generated.h"

class ACorvainPlayerController;

// Drives a player's character in the player's stead (scripted moves); it keeps the player
// controller it stands in for, whose camera still shows the scene.
UCLASS()
class QUILLARK_API ACorvainPlayerAIController : public AAIController
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "AI")
	ACorvainPlayerController* GetPlayerController() const { return PlayerController; }

	UPROPERTY(Transient, BlueprintReadWrite, Category = "AI")
	ACorvainPlayerController* PlayerController = nullptr;
};
