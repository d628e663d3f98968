#pragma once

#include "CoreMinimal.h"
#include "Navigation/PathFollowingComponent.h"
#include "CinematicPlayerPathFollowingComponent.generated.h"

/**
 * The cinematic AI controller's path following: it drives the pawn of the controller's player
 * (not a pawn of its own) and eases the move input in. Each path starts its input scale at the
 * pawn's share of its maximum speed and eases it (sine in) to PathMoveInputScale over
 * PathMoveInputScaleTransitionDuration; movement that accelerates along paths gets an input of
 * at least PathMoveInputMinSize and at most 1, so a scripted walk never stalls nor runs.
 */
UCLASS(BlueprintType)
class QUILLARK_API UCinematicPlayerPathFollowingComponent : public UPathFollowingComponent
{
	GENERATED_BODY()

public:
	explicit UCinematicPlayerPathFollowingComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Takes the movement of the controller's player's pawn and hears that pawn's bumps.
	virtual bool UpdateMovementComponent(bool bForce = false) override;

	float GetCurrentInputScale() const { return CurrentInputScale; }
	// Seconds left of the ease-in; -1 when none runs.
	float GetTransitionTimeLeft() const { return TransitionTimeLeft; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	float PathMoveInputScale = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	float PathMoveInputMinSize = 0.2f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	float PathMoveInputScaleTransitionDuration = 1.f;

protected:
	virtual void FollowPathSegment(float DeltaTime) override;
	virtual void OnPathFinished(const FPathFollowingResult& Result) override;

private:
	void HandlePostProcessMove(UPathFollowingComponent* PathFollowingComp, FVector& InOutMoveInput);
	void UpdateInputScale(float DeltaTime);

	// The pawn whose bumps this component hears.
	TWeakObjectPtr<AActor> BumpSource;
	float TransitionTimeLeft = -1.f;
	float TransitionStartScale = 0.f;
	float CurrentInputScale = 1.f;
};
