#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/ActivityCondition.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "Activity.generated.h"

// One platform activity: content fills the class defaults of a Blueprint subclass; the
// activities manager makes one object per class and keeps its runtime status.
UCLASS(Blueprintable, BlueprintType)
class QUILLARK_API UActivity : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activity")
	FName ActivityId;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activity")
	FName TrophyId;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activity")
	EBiome BiomeToShow = EBiome::NoBiome;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activity")
	TSubclassOf<APlayerWeapon> PlayerWeaponToShow;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activity")
	bool bDailyChallenge = false;

	UPROPERTY(EditAnywhere, Category = "Activity")
	TArray<FActivityCondition> Conditions;

	UPROPERTY(EditAnywhere, Category = "Activity")
	TArray<FActivitySubTask> SubTasks;

	UPROPERTY(EditAnywhere, Category = "Activity")
	bool Repeatable = false;

	UPROPERTY(EditAnywhere, Category = "Activity")
	FName RepeatableId;

	UPROPERTY(EditAnywhere, Category = "Activity")
	bool PCOnly = false;

	// Runtime only, never saved: set from the save at start-up and by the evaluation.
	EActivityStatus Status = EActivityStatus::Unavailable;
};
