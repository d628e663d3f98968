#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "DebugGameplayStatics.generated.h"

// Debug queries content's tools call.
UCLASS()
class QUILLARK_API UDebugGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// When the current level's rooms were last generated offline: no such record is kept in a
	// running game, so the zero date.
	UFUNCTION(BlueprintPure, Category = "Debug", meta = (WorldContext = "WorldContextObject"))
	static FDateTime GetCurrentLevelHoudiniTimestamp(const UObject* WorldContextObject) { return FDateTime(); }

	// Keeps the class content's debug notifications are to be made of, replacing the last one.
	UFUNCTION(BlueprintCallable, Category = "Debug")
	static void DebugNotificationSetType(const FString& ClassName);
	// Shipping content still calls it; the game shows no debug notification.
	UFUNCTION(BlueprintCallable, Category = "Debug", meta = (WorldContext = "WorldContextObject"))
	static void DebugShowNotification(const UObject* WorldContextObject) {}
	// The class name last kept; empty until content sets one.
	static const FString& GetDebugNotificationType();

private:
	static FString& NotificationType();
};
