/*
 * Turns the delegate calls of game-activity nodes into lines of text that a test can compare. A
 * test binds a node's success and failure pins to one recorder, whose handlers append to a shared
 * list in firing order.
 */
#pragma once

#include "CoreMinimal.h"
#include "UI/Social/GameActivityOutcome.h"
#include "UObject/Object.h"
#include "GameActivityTestTypes.generated.h"

// Records the pins a game-activity node fires, as "Success <id>" or "Failure <id> <outcome>".
UCLASS()
class UGameActivityPinRecorder : public UObject
{
	GENERATED_BODY()

public:
	// The handlers have to be reflected functions, because dynamic delegates call them by name.
	UFUNCTION()
	void OnSuccess(FName ActivityId) { Pins.Add(TEXT("Success ") + ActivityId.ToString()); }
	UFUNCTION()
	void OnFailure(FName ActivityId) { Pins.Add(TEXT("Failure ") + ActivityId.ToString()); }
	UFUNCTION()
	void OnEndSuccess(FName ActivityId, EGameActivityOutcome Outcome) { Pins.Add(FString::Printf(TEXT("Success %s %d"), *ActivityId.ToString(), static_cast<int32>(Outcome))); }
	UFUNCTION()
	void OnEndFailure(FName ActivityId, EGameActivityOutcome Outcome) { Pins.Add(FString::Printf(TEXT("Failure %s %d"), *ActivityId.ToString(), static_cast<int32>(Outcome))); }

	TArray<FString> Pins;
};
