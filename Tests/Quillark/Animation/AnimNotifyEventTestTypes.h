/*
 * Supplies the receivers for the notify event tests: a character with functions of differing
 * signatures and a level script, both of which log what reaches them. The tests fire a notify and
 * then compare the logs.
 */
#pragma once

#include "CoreMinimal.h"
#include "AnimationTestTypes.h"
#include "Engine/LevelScriptActor.h"
#include "AnimNotifyEventTestTypes.generated.h"

class UAnimNotify;

// A character whose functions of every shape note their calls, as "Name" or "Name Argument".
UCLASS()
class AAnimNotifyTestCharacter : public AAnimTestCharacter
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Test")
	void Bare() { Calls.Add(TEXT("Bare")); }
	// Reached from the event name "Bare" when the notify adds its prefix, which tells a prefixed
	// call apart from a plain one.
	UFUNCTION(BlueprintCallable, Category = "Test")
	void AnimNotify_Bare() { Calls.Add(TEXT("AnimNotify_Bare")); }
	UFUNCTION(BlueprintCallable, Category = "Test")
	void WithNotify(UAnimNotify* Notify) { Calls.Add(TEXT("WithNotify ") + GetNameSafe(Notify)); }
	UFUNCTION(BlueprintCallable, Category = "Test")
	void WithActor(AActor* Actor) { Calls.Add(TEXT("WithActor")); }
	UFUNCTION(BlueprintCallable, Category = "Test")
	void WithInt(int32 Value) { Calls.Add(TEXT("WithInt")); }
	UFUNCTION(BlueprintCallable, Category = "Test")
	void Pair(UAnimNotify* First, UAnimNotify* Second) { Calls.Add(TEXT("Pair")); }
	// Takes no parameters like Bare, but the return value makes it a different shape, so it is not
	// called.
	UFUNCTION(BlueprintCallable, Category = "Test")
	bool Answer() { Calls.Add(TEXT("Answer")); return true; }
	// Has the right shape but lacks BlueprintCallable, the one difference from Bare that keeps it
	// from being called.
	UFUNCTION()
	void NativeOnly() { Calls.Add(TEXT("NativeOnly")); }

	TArray<FString> Calls;
};

// A level script that notes every event raised on it and runs "OpenGate".
UCLASS()
class AAnimNotifyTestLevelScript : public ALevelScriptActor
{
	GENERATED_BODY()

public:
	virtual bool RemoteEvent(FName EventName) override
	{
		// The name is logged before the base class looks for a function, so events that match
		// nothing are recorded too.
		Raised.Add(EventName.ToString());
		return Super::RemoteEvent(EventName);
	}

	UFUNCTION(BlueprintCallable, Category = "Test")
	void OpenGate() { ++Opened; }

	TArray<FString> Raised;
	int32 Opened = 0;
};
