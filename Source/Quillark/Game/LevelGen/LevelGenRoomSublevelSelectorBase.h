#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelDressing.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "LevelGenRoomSublevelSelectorBase.generated.h"

/**
 * The selector content configures: a room's dressing sublevels load only while chosen, its
 * other sublevels always. So far nothing makes the choice, so no dressing loads.
 */
UCLASS(BlueprintType, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomSublevelSelectorBase : public ULevelGenRoomSublevelSelector
{
	GENERATED_BODY()

public:
	// A level that is none of the dressings loads; a dressing only while it is the selection.
	virtual bool ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const override;
	virtual void PrepareForLevelLoads_Implementation_cpp() override;
	// The level names of every dressing sublevel.
	TArray<FString> GetAllSublevelDressingStrings() const;

	// The current choice; an empty one means none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	FLevelDressing SelectedSingleVariationSublevelDressing;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	TArray<FLevelDressing> SublevelDressings;
};
