#pragma once

#include "CoreMinimal.h"
#include "SpringRecoilSettings.generated.h"

// The tuning of the spring recoil. Kicks are speeds: for RecoilDuration after a shot the view
// moves by the kick per second (X horizontal, Y vertical).
USTRUCT(BlueprintType)
struct QUILLARK_API FSpringRecoilSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	bool bUseRecoilPattern = false;

	// Kick per shot, cycled.
	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	TArray<FVector2D> RecoilPattern;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D FixedHorizontalRecoilRange = FVector2D(-1.f, 1.f);

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	float FixedVerticalRecoil = 25.f;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	float RecoilDuration = 0.1f;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	float SpringConstantShooting = 3.f;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	float SpringConstantRecovery = 5.f;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D FocusAimMultiplier = FVector2D(0.5f, 0.5f);
};
