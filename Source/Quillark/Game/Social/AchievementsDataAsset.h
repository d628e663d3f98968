/*
 * Describes the content of a trophies and activities screen as nested values: the data asset holds
 * sections, a section holds tasks, and a task holds its sub-tasks and one trophy entry. The fields
 * are filled in the editor and are read-only to Blueprints. There is no logic here that checks
 * ids, flags or types against each other, so keeping them consistent is up to the content.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "AchievementsDataAsset.generated.h"

// The biome mastery trophies, by the names of the activities manager's list.
UENUM(BlueprintType)
enum class EBiomeTrophyID : uint8
{
	AF_Mastery = 0,
	CD_Mastery = 1,
	CI_Mastery = 2,
	SW_Mastery = 3,
	IC_Mastery = 4,
	UR_Mastery = 5,
};

// Unreal saves enum properties in assets by name, so renaming a value loses it in saved assets
// unless a redirect is added.
UENUM(BlueprintType)
enum class ESubTaskType : uint8
{
	Tick = 0,
	Count = 1,
	Percent = 2,
	Trait = 3,
};

UENUM(BlueprintType)
enum class EBiomeSubTaskType : uint8
{
	Glyph = 0,
	AudioLog = 1,
	Murals = 2,
};

UENUM(BlueprintType)
enum class EAchievementType : uint8
{
	Activity = 0,
	Weapon = 1,
	Trophy = 2,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FTrophyData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText TrophyName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName TrophyID;

	// A hard reference: loading the data asset loads this object too, unlike the soft textures of
	// FAchievementsTask.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UObject* Texture = nullptr;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FAchievementsSubTask
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText SubName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	ESubTaskType TaskType = ESubTaskType::Tick;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName TaskID;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FAchievementsTask
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText Name;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText Description;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName ActivityID;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName WeaponID;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EAchievementType Type = EAchievementType::Activity;

	// Holds only a path, so it resolves to null until the object has been loaded.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSoftObjectPtr<UObject> Texture;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSoftObjectPtr<UObject> BackgroundTexture;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float SizeMultiplier = 1.0f;

	// TrophyData is stored by value and exists in each task even when left empty, so its presence
	// says nothing; this flag is separate and nothing here keeps the two in step.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bHasTrophy = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bShowText = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FTrophyData TrophyData;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FAchievementsSubTask> SubTasks;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bSpoilerAchievement = false;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FAchievementsSection
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText Section;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FAchievementsTask> Tasks;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bIsWide = false;
};

// The trophies and activities screen's layout, for content; no native code reads it.
UCLASS(BlueprintType)
class QUILLARK_API UAchievementsDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Achievements")
	TArray<FAchievementsSection> Sections;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Achievements")
	bool bBackgroundInPreview = false;
};
