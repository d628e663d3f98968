/*
 * Groups plain data with no logic of its own. Each FootStepCounter field pairs with the
 * FootStepReset field of the same suffix, so a new suffix needs a field in both groups. Everything
 * starts at 0 or false until defaults or Blueprint graphs write it.
 */
#pragma once

#include "CoreMinimal.h"
#include "PlayerFootstepData.generated.h"

// The footstep counters the animation content advances per surface (the counters' sounds and
// decals alternate by them); a suspended run keeps the counters, not the values they reset to.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerFootstepData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_AF = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_SW = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_CI = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_CD = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_UR = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_IC = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") float FootStepCounter_TT = 0.f;
	// Unlike the counters, the reset values can be edited in class defaults, though not per placed
	// instance; graphs may still write them at run time.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_AF = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_SW = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_CI = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_CD = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_UR = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_IC = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Footsteps") float FootStepReset_TT = 0.f;
	// Graphs bind to the property by this exact spelling, so a rename needs a redirect.
	UPROPERTY(BlueprintReadWrite, Category = "Footsteps") bool IsReseting = false;
};
