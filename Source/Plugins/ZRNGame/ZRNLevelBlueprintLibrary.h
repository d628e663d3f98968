#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/SoftObjectPath.h"
#include "ZRNLevelBlueprintLibrary.generated.h"

// The in-house level functions: level names from asset paths and server travel.
UCLASS()
class ZRNGAME_API UZRNLevelBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The level name to open for a world asset path: its long package name ("/Game/Maps/Foo").
	static FString MakeLevelName(const FSoftObjectPath& LevelPath);

	// The server opens a level and takes its clients along; "?" options follow the name.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Level", meta = (WorldContext = "WorldContextObject"))
	static bool ServerOpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true, const FString& Options = TEXT(""));
};
