#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ProficiencyComponent.generated.h"

// The proficiency of a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FProficiencyComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) int32 Level = 0;
	UPROPERTY(SaveGame) float LevelPoints = 0.f;
	UPROPERTY(SaveGame) float LevelPercent = 0.f;
	UPROPERTY(SaveGame) int32 CurrentProficiencyDeltaMod = 0;
};

// The player's proficiency: skill that rises and falls with the run.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProficiencyComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The player's current weapon proficiency level.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Proficiency")
	int32 Level = 0;

	// The suspend record's copy of the run's proficiency; loading takes it back as it stands.
	void SaveDataToSaveGame(FProficiencyComponentSaveData& Out) const { Out = {Level, LevelPoints, LevelPercent, CurrentProficiencyDeltaMod}; }
	void LoadDataFromSaveGame(const FProficiencyComponentSaveData& In)
	{
		Level = In.Level;
		LevelPoints = In.LevelPoints;
		LevelPercent = In.LevelPercent;
		CurrentProficiencyDeltaMod = In.CurrentProficiencyDeltaMod;
	}

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Proficiency")
	float LevelPoints = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Proficiency")
	float LevelPercent = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Proficiency")
	int32 CurrentProficiencyDeltaMod = 0;
};
