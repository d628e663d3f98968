#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NativeActivitiesManager.generated.h"

// The platform-native side of activities, for content; one per game instance. No platform of
// this game has native activities, so every call does nothing and the queries answer false.
UCLASS()
class QUILLARK_API UNativeActivitiesManager : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void StartActivity(FName ActivityId) {}
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void EndActivity(FName ActivityId) {}
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void StartTask(FName ActivityId, FName TaskId) {}
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void EndTask(FName ActivityId, FName TaskId) {}
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void SetActivityAvailability(FName ActivityId, bool bAvailable) {}
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void SetTaskAvailability(FName ActivityId, FName TaskId, bool bAvailable) {}
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool IsActivityAvailable(FName ActivityId) const { return false; }
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool IsActivityStarted(FName ActivityId) const { return false; }
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool IsActivityCompleted(FName ActivityId) const { return false; }
};
