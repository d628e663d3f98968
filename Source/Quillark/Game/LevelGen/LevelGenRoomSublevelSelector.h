#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenRoomSublevelSelector.generated.h"

class ALevelGenRoomStreamingActor;
struct FSublevelSelectorSaveData;

// Decides which of a room's dressing sublevels load; this plain selector loads them all.
UCLASS(BlueprintType, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomSublevelSelector : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "LevelGen")
	bool ShouldLoadLevel(const FString& LevelName, int32 NumTimesRoomLoaded) const;
	virtual bool ShouldLoadLevel_Implementation(const FString& LevelName, int32 NumTimesRoomLoaded) const;

	// Whether a loaded level is shown: the load's own answer for the room's current load.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "LevelGen")
	bool ShouldShowLevel(const FString& LevelName) const;
	virtual bool ShouldShowLevel_Implementation(const FString& LevelName) const;

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "LevelGen")
	void OnLevelSelectedForLoad(const FString& LevelName, int32 NumTimesRoomLoaded);
	virtual void OnLevelSelectedForLoad_Implementation(const FString& LevelName, int32 NumTimesRoomLoaded);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "LevelGen")
	void PrepareForLevelLoads();
	virtual void PrepareForLevelLoads_Implementation();

	// The native choices behind the events, for selectors written in C++.
	virtual bool ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const;
	virtual void PrepareForLevelLoads_Implementation_cpp();

	// The choice kept with a resume point, under the owning room's index; a load without a
	// record for the room changes nothing, and saved levels that are not the room's are left out.
	virtual void LoadSublevelSelectorDataFromSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data);
	virtual void SaveSublevelSelectorDataToSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data);
	// The room's persistence was reset: the choice starts over.
	virtual void Reset();

	virtual UWorld* GetWorld() const override;
	// Whether the owning room streams a level of that name.
	bool IsOwnLevel(const FString& LevelName) const;

	// The sublevels the room loaded since it last began unloading.
	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	TSet<FString> SelectedLevels;

	// The sublevels chosen by the room's latest load; kept over an unload.
	TSet<FString> LastSelectedLevels;

	UPROPERTY(Transient)
	ALevelGenRoomStreamingActor* OwningStreamingActor = nullptr;
};
