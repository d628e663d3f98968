#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenRoomSublevelSelector.generated.h"

// Decides which of a room's dressing sublevels load; this plain selector loads them all.
UCLASS(BlueprintType, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomSublevelSelector : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "LevelGen")
	bool ShouldLoadLevel(const FString& LevelName, int32 NumTimesRoomLoaded) const;
	virtual bool ShouldLoadLevel_Implementation(const FString& LevelName, int32 NumTimesRoomLoaded) const;

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "LevelGen")
	void PrepareForLevelLoads();
	virtual void PrepareForLevelLoads_Implementation();

	// The native choices behind the events, for selectors written in C++.
	virtual bool ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const;
	virtual void PrepareForLevelLoads_Implementation_cpp();
};
