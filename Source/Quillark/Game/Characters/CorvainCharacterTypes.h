#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "CorvainCharacterTypes.generated.h"

class ACorvainCharacter;

// Locomotion data of a particular kind, one object per class: a character keeps its own, and a
// locomotion animation lists what it requires; scoring compares the two.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API ULocomotionSpecialCharacterInfo_Base : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Locomotion")
	float ScoreMultiplier = 0.f;

	UFUNCTION(BlueprintPure, Category = "Locomotion")
	float GetScoreMultiplier() const { return ScoreMultiplier; }

	// How alike this requirement and the character's object of the same class are; the native
	// answer is 0 (content classes compare their own data).
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Locomotion")
	float GetSimilarityScore(ULocomotionSpecialCharacterInfo_Base* OtherInfo) const;
	virtual float GetSimilarityScore_Implementation(ULocomotionSpecialCharacterInfo_Base* OtherInfo) const { return 0.f; }
};

// What other systems block on a character, as a bit mask.
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class ECharacterControlFlags : uint8
{
	AllowAll = 0,
	DisableMovement = 1,
	DisableRotation = 2,
	DisableMovAndRot = 3,
	DisableWeaponUsage = 4,
	DisableInteract = 8,
	DisableEverything = 255,
};

// Velocity and rotation as the animation reads them.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionCharacterInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	FVector Velocity = FVector::ZeroVector;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	FRotator Rotation = FRotator::ZeroRotator;
};

// The locomotion state a character replicates for its animation.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainCharacterLocomotionData
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Locomotion")
	ACorvainCharacter* Character = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	FLocomotionCharacterInfo CurrentLocomotionInfo;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	FLocomotionCharacterInfo TargetLocomotionInfo;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	TMap<TSubclassOf<ULocomotionSpecialCharacterInfo_Base>, ULocomotionSpecialCharacterInfo_Base*> SpecialInfo;
};
