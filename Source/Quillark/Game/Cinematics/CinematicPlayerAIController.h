#pragma once

#include "CoreMinimal.h"
#include "AIController.h"
#include "CinematicPlayerAIController.generated.h"

class APlayerController;

/**
 * Walks a player's character to a point while a cinematic runs, without taking it from its
 * player: it possesses nothing, and its path following (a UCinematicPlayerPathFollowingComponent)
 * moves the pawn of PlayerController, easing the move input in. Moves start from that pawn.
 */
UCLASS(Blueprintable)
class QUILLARK_API ACinematicPlayerAIController : public AAIController
{
	GENERATED_BODY()

public:
	explicit ACinematicPlayerAIController(const FObjectInitializer& ObjectInitializer);

	// A move along the navigation (or straight, without pathfinding) to the destination projected
	// onto the navigation; IsCinematicMoving is true from a successful request until it ends.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	TEnumAsByte<EPathFollowingRequestResult::Type> CinematicMoveToLocation(const FVector& Destination, float AcceptanceRadius, bool UsePathfinding);

	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsCinematicMoving() const { return bMoving; }

	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetPlayerController(APlayerController* NewPlayerController);
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	APlayerController* GetPlayerController() const { return PlayerController; }

	// Moves start where the player's character stands: the player controller's agent when set,
	// else the engine controller's own.
	virtual FVector GetNavAgentLocation() const override;
	virtual const FNavAgentProperties& GetNavAgentPropertiesRef() const override;
	virtual void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result) override;

protected:
	// The player whose character this controller moves.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	APlayerController* PlayerController = nullptr;

private:
	UPROPERTY(Transient)
	bool bMoving = false;
	UPROPERTY(Transient)
	bool bMovementInitialized = false;
};
