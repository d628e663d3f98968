#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "SaveBlockingVolume.generated.h"

/*
 * A level volume inside which no resume point is made: while a player's pawn stands in it, the
 * suspend-and-resume service counts a block for that pawn in this volume. Saving stays blocked
 * while any player stands in any such volume; a pawn or volume that goes stops counting.
 */
UCLASS(Blueprintable)
class QUILLARK_API ASaveBlockingVolume : public AVolume
{
	GENERATED_BODY()

public:
	ASaveBlockingVolume();

private:
	UFUNCTION()
	void OnActorBeginOverlapDelegate(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnActorEndOverlapDelegate(AActor* OverlappedActor, AActor* OtherActor);

	// A pawn, not being destroyed, controlled by a player controller that is not either.
	bool IsPlayer(AActor* Actor) const;
};
