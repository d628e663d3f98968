#pragma once

#include "CoreMinimal.h"
#include "ModifiableValueFloat.h"
#include "ZRNFogData.generated.h"

// The atmospheric fog a modifier may take over, value by value.
// Reset puts the values back to the level's own; with bResetOverrides no value stays taken over.
USTRUCT(BlueprintType)
struct ZRNFLORA_API FZRNAtmosphericFogData
{
	GENERATED_BODY()

	FZRNAtmosphericFogData();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat SunMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat FogMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat DensityMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat DensityHeightFalloff;

	void InterpTo(const FZRNAtmosphericFogData& Target, float DeltaTime, float Speed, const FZRNAtmosphericFogData* Default = nullptr);
	void Lerp(const FZRNAtmosphericFogData& A, const FZRNAtmosphericFogData& B, float Alpha);
	void Clamp(const FZRNAtmosphericFogData* Default, const FZRNAtmosphericFogData* Min, const FZRNAtmosphericFogData* Max);
	bool HasActiveModifiers() const;
	void Reset(bool bResetOverrides);
	FString ToString() const;
};

// The exponential height fog a modifier may take over, value by value.
// Reset puts the values back to the level's own; with bResetOverrides no value stays taken over.
USTRUCT(BlueprintType)
struct ZRNFLORA_API FZRNExponentialHeightFogData
{
	GENERATED_BODY()

	FZRNExponentialHeightFogData();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat FogDensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat FogHeightFalloff;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat FogMaxOpacity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat StartDistance;

	void InterpTo(const FZRNExponentialHeightFogData& Target, float DeltaTime, float Speed, const FZRNExponentialHeightFogData* Default = nullptr);
	void Lerp(const FZRNExponentialHeightFogData& A, const FZRNExponentialHeightFogData& B, float Alpha);
	void Clamp(const FZRNExponentialHeightFogData* Default, const FZRNExponentialHeightFogData* Min, const FZRNExponentialHeightFogData* Max);
	bool HasActiveModifiers() const;
	void Reset(bool bResetOverrides);
	FString ToString() const;
};
