#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "DataAsset_Difficulty.generated.h"

class AActor;
class APlayerCharacter;
class UBulletPatternType;
class UBulletType;
class UDifficultyManagerComponent;

UENUM(BlueprintType)
enum class EDifficultyEffectType : uint8
{
	None = 0,
	EnemyHealth = 1,
	EnemyDamage = 2,
	MAX = 3,
};

UENUM(BlueprintType)
enum class EDifficultyEffectConditionType : uint8
{
	None = 0,
	EnemyKills = 1,
	RoomActivations = 2,
	Scripted = 3,
	Step = 4,
	AdrenalineLevel = 5,
	ProficiencyLevel = 6,
	Time = 7,
	MAX = 8,
};

// When an effect may become active: the measured counter has reached ConditionValue.
USTRUCT(BlueprintType)
struct QUILLARK_API FDifficultyEffectCondition
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	EDifficultyEffectConditionType ConditionType = EDifficultyEffectConditionType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	int32 ConditionValue = 0;

	// Whether the manager's counter of ConditionType has reached ConditionValue; None always holds.
	// A counter the manager cannot measure (no living player, an unknown type) reads -1.
	bool IsMet(const UDifficultyManagerComponent* Manager) const;
	int32 MeasuredValue(const UDifficultyManagerComponent* Manager) const;
};

// What effects and limits share: their labels and the tag rules between active entries.
USTRUCT(BlueprintType)
struct QUILLARK_API FDifficultyElement
{
	GENERATED_BODY()

	virtual ~FDifficultyElement() = default;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	FName Name;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> Tags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> RequiredTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> IgnoredTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> BlockedTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> GameTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> RequiredGameTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> IgnoredGameTags;

	// Every required game tag is among GameTags and no ignored one is.
	bool IsAllowedByGameTags(const TSet<FName>& GameTags) const;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FDifficultyEffect : public FDifficultyElement
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	EDifficultyEffectType EffectType = EDifficultyEffectType::EnemyHealth;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	FDifficultyEffectCondition Condition;
	// False: the effect sets an absolute value; true: it contributes to a multiplier.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	bool bMultiplierMode = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	float BaseValue = 1.f;
	// Added per difficulty step.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	float StepValue = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<TSoftClassPtr<AActor>> AllowedActorClasses;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> AllowedActorTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> BlockedActorTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> FeatureTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> PlayerFeatureTags;

	// Actor's own class among AllowedActorClasses (a subclass does not match), one of the allowed
	// actor tags, none of the blocked ones; empty sets allow anything.
	bool IsActorAllowed(const AActor* Actor) const;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FDifficultyEffectLimit : public FDifficultyElement
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	EDifficultyEffectType EffectType = EDifficultyEffectType::EnemyHealth;
	// The limit bounds the multiplier instead of the absolute value.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	bool bMultiplierMode = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	float MinValue = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	float MaxValue = 1.f;
};

// A bullet or pattern fired when the local player kills or hits, under tag rules.
USTRUCT(BlueprintType)
struct QUILLARK_API FDifficultyEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> RequiredTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> IgnoredTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSubclassOf<UBulletType> Bullet;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TSubclassOf<UBulletPatternType> BulletPattern;
};

/**
 * The adaptive-difficulty rules of a run: effects on enemies, their limits, and events. The
 * difficulty manager evaluates them; the feature hooks are content's and do nothing here.
 */
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_Difficulty : public UDataAsset
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Difficulty")
	void AddActorFeature(UDifficultyManagerComponent* DifficultyMgr, AActor* Actor, FName FeatureTag);
	virtual void AddActorFeature_Implementation(UDifficultyManagerComponent* DifficultyMgr, AActor* Actor, FName FeatureTag) {}

	UFUNCTION(BlueprintNativeEvent, Category = "Difficulty")
	void AddPlayerFeature(UDifficultyManagerComponent* DifficultyMgr, APlayerCharacter* Player, FName FeatureTag);
	virtual void AddPlayerFeature_Implementation(UDifficultyManagerComponent* DifficultyMgr, APlayerCharacter* Player, FName FeatureTag) {}

	UFUNCTION(BlueprintNativeEvent, Category = "Difficulty")
	void RemovePlayerFeature(UDifficultyManagerComponent* DifficultyMgr, APlayerCharacter* Player, FName FeatureTag);
	virtual void RemovePlayerFeature_Implementation(UDifficultyManagerComponent* DifficultyMgr, APlayerCharacter* Player, FName FeatureTag) {}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TArray<FDifficultyEffect> Effects;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TArray<FDifficultyEffectLimit> EffectLimits;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Difficulty")
	TArray<FDifficultyEvent> Events;
};
