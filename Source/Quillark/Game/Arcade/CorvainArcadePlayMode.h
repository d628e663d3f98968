#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CorvainArcadePlayMode.generated.h"

class UCurveFloat;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FArcadeMultiplierSignature);

// How a multiplier change reads its amount (value x count).
UENUM(BlueprintType)
enum class EArcadeMultiplierChange : uint8
{
	None = 0,
	Set = 1,
	Add = 2,
};

// An arcade-scored play mode: its clock, its score and the score multiplier that combat feeds.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCorvainArcadePlayMode : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Arcade")
	int64 GetCurrentScore() const { return TotalScore; }

	// Sets or adds Value x Count to the raw multiplier, within its bounds; the effective one
	// (through MultiplierCurve when set) going down or up is announced, then sampled.
	virtual void ChangeMultiplier(EArcadeMultiplierChange Kind, float Value, int32 Count);
	// What the mode keeps of the multiplier after a change; nothing by default.
	virtual void SampleMultiplier() {}

	float GetRawMultiplier() const { return RawMultiplier; }
	float GetMultiplier() const { return Multiplier; }

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	float TimeElapsed = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	int64 TotalScore = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	float MinMultiplier = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	float MaxMultiplier = 10.f;
	// The effective multiplier is 1 + this curve at the raw one, when set.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	UCurveFloat* MultiplierCurve = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeMultiplierSignature OnMultiplierReset;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeMultiplierSignature OnMultiplierIncrease;

protected:
	float RawMultiplier = 1.f;
	float Multiplier = 1.f;
};
