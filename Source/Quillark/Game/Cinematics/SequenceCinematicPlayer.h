#pragma once

#include "CoreMinimal.h"
#include "ZRNActor.h"
#include "SequenceCinematicPlayer.generated.h"

class ACinematicActor;
class ULevelSequencePlayer;

// Decides where one of a cinematic's sequences should be while it plays (content extends it):
// told when the sequence starts and stops, asked every cinematic tick for the position.
UCLASS(Blueprintable)
class QUILLARK_API ASequenceCinematicPlayer : public AZRNActor
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic|Sequence")
	void StartPlayer(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer);
	virtual void StartPlayer_Implementation(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic|Sequence")
	void StopPlayer(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer);
	virtual void StopPlayer_Implementation(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer) {}
	// By default where the sequence player is now.
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic|Sequence")
	float GetSequencePosition(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer);
	virtual float GetSequencePosition_Implementation(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer);
};
