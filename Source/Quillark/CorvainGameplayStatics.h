#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainGameplayStatics.generated.h"

class APlayerController;
class UCorvainSaveGame;

// The game's questions and actions for Blueprints, reached through a world-context object;
// without the game instance they need, they do nothing.
UCLASS()
class QUILLARK_API UCorvainGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Adds (bDisabled) or removes a blocker of the save writer on the context's game instance.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void SetSavingDisabledWithId(const UObject* WorldContextObject, FName Id, bool bDisabled);

	// The user's save game, or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static UCorvainSaveGame* GetSaveGame(const UObject* WorldContextObject);

	// Marks the user's save game dirty (priority 3): the save writer stores it within a second.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void StoreSaveGame(const UObject* WorldContextObject);

	// Replaces all three save parts by fresh ones (bResetSettings) or resets their game data.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void ResetSaveGame(const UObject* WorldContextObject, bool bResetSettings);

	// Whether a daily-challenge run is on (the social manager's challenge manager says so).
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsChallengeMode(const UObject* WorldContextObject);

	// The PlayerIndex-th controller of the world's list that a local player drives (the host's on a
	// listen server, whatever the order in which the controllers joined); null past the end.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetLocalPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);

	// The same count over the controllers no local player drives (a co-op peer's on the host).
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetRemotePlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
};
