#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/SoftObjectPath.h"
#include "Engine/LevelStreaming.h"
#include "ZRNLevelBlueprintLibrary.generated.h"

// The in-house level functions: level names from asset paths and server travel.
UCLASS()
class ZRNGAME_API UZRNLevelBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The level name to open for a world asset path: its long package name ("/Game/Maps/Foo").
	static FString MakeLevelName(const FSoftObjectPath& LevelPath);

	// The context world's streaming level of that package, or null.
	UFUNCTION(BlueprintPure, Category = "ZRN|Level", meta = (WorldContext = "WorldContextObject"))
	static ULevelStreaming* ZRNGetStreamingLevelInstance(const UObject* WorldContextObject, FName InPackageName);

	// Raises a named event on the script of every level of the context's world; true when at
	// least one script took it.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Level", meta = (WorldContext = "WorldContextObject"))
	static bool LevelEvent(const UObject* WorldContextObject, FName EventName);

	// The server opens a level and takes its clients along; "?" options follow the name.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Level", meta = (WorldContext = "WorldContextObject"))
	static bool ServerOpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true, const FString& Options = TEXT(""));
};
