#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelSequenceDirector.generated.h"

class ULevelSequencePlayer;

// The object a sequence's events may call into; it knows the player that plays the sequence.
UCLASS(Blueprintable)
class LEVELSEQUENCE_API ULevelSequenceDirector : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Sequence")
	ULevelSequencePlayer* Player = nullptr;
};
