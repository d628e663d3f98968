#pragma once

#include "CoreMinimal.h"
#include "ModifiableValueFloat.generated.h"

// One weather value that a modifier may take over: while bOverride is off the value is the
// level's own and a bound of this kind clamps nothing.
USTRUCT(BlueprintType)
struct ZRNFLORA_API FModifiableValueFloat
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	bool bOverride = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	float Value = 0.f;

	// Eases towards Target's value while Target overrides, else back towards Default's (kept
	// where there is no default); the override follows Target's. Speed 0 or less snaps.
	void SelfInterpTo(const FModifiableValueFloat& Target, float DeltaTime, float Speed, const FModifiableValueFloat* Default = nullptr);
	// Into the bounds that override; an absent or plain bound leaves that side open. The default
	// is accepted for callers that pass one and changes nothing.
	void SelfClamp(const FModifiableValueFloat* Default, const FModifiableValueFloat* Min, const FModifiableValueFloat* Max);
	// A + (B - A) * Alpha, overriding when either end does.
	void SelfLerp(const FModifiableValueFloat& A, const FModifiableValueFloat& B, float Alpha);
	FString ToString() const;
};
