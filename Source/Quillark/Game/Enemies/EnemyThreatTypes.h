/*
 * Plain tuning data with no behaviour of its own: the outermost struct holds a list of levels and
 * a list of groups, and each group ties a set of enemy classes to one block of threat numbers.
 * Every number starts at zero, so an entry means nothing until it is filled in.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "EnemyThreatTypes.generated.h"

class AEnemyBase;

// One audio threat level: entered at EnterThreshold, left below ExitThreshold.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAudioThreatLevel
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float EnterThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float ExitThreshold = 0.f;
};

// How much audio threat one enemy class gives, and how distance and lost sight weaken it.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAudioThreatSettingsEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float BaseThreatValuePerEnemy = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float MaxTotalThreatFromEnemyType = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float MaxThreatDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float ZeroThreatDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float LineOfSightDecayStartTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float LineOfSightDecayEndTime = 0.f;
};

// One block of numbers shared by a set of enemy classes. The classes are soft pointers, so naming
// one here does not load it. The set drops a repeat within a group, though the same class can
// still stand in two groups.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAudioThreatSettingsGroup
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	TSet<TSoftClassPtr<AEnemyBase>> Enemies;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	FEnemyAudioThreatSettingsEntry Settings;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAudioThreatSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	TArray<FEnemyAudioThreatLevel> LevelSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	TArray<FEnemyAudioThreatSettingsGroup> GroupThreatSettings;
};
