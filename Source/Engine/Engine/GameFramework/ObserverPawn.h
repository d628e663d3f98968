#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "ObserverPawn.generated.h"

/**
 * ASpectatorPawn, the observer's pawn: a bodiless pawn that flies where its controller steers it: hidden, without collision or
 * gravity. Each tick it moves by the movement input gathered since the last one (clamped to
 * unit length) at MaxSpeed; the actor's time dilation scales that tick like any other.
 */
UCLASS(Config = Game, Blueprintable)
class ENGINE_API ASpectatorPawn : public APawn
{
	GENERATED_BODY()

public:
	ASpectatorPawn();
	explicit ASpectatorPawn(const FObjectInitializer& ObjectInitializer);

	// Units a second at full input.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spectator")
	float MaxSpeed = 1200.f;

	virtual void Tick(float DeltaSeconds) override;

private:
	void InitSpectatorDefaults();
};
