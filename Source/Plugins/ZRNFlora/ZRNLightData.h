#pragma once

#include "CoreMinimal.h"
#include "ModifiableValueFloat.h"
#include "ZRNLightData.generated.h"

// A tagged directional light's values a modifier may take over.
// Reset puts the values back to the level's own; with bResetOverrides no value stays taken over.
USTRUCT(BlueprintType)
struct ZRNFLORA_API FZRNDirectionalLightData
{
	GENERATED_BODY()

	FZRNDirectionalLightData();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat Intensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat Temperature;

	void InterpTo(const FZRNDirectionalLightData& Target, float DeltaTime, float Speed, const FZRNDirectionalLightData* Default = nullptr);
	void Lerp(const FZRNDirectionalLightData& A, const FZRNDirectionalLightData& B, float Alpha);
	void Clamp(const FZRNDirectionalLightData* Default, const FZRNDirectionalLightData* Min, const FZRNDirectionalLightData* Max);
	bool HasActiveModifiers() const;
	void Reset(bool bResetOverrides);
	FString ToString() const;
};

// A tagged point light's values a modifier may take over.
// Reset puts the values back to the level's own; with bResetOverrides no value stays taken over.
USTRUCT(BlueprintType)
struct ZRNFLORA_API FZRNPointLightData
{
	GENERATED_BODY()

	FZRNPointLightData();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat Intensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat AttenuationRadius;

	void InterpTo(const FZRNPointLightData& Target, float DeltaTime, float Speed, const FZRNPointLightData* Default = nullptr);
	void Lerp(const FZRNPointLightData& A, const FZRNPointLightData& B, float Alpha);
	void Clamp(const FZRNPointLightData* Default, const FZRNPointLightData* Min, const FZRNPointLightData* Max);
	bool HasActiveModifiers() const;
	void Reset(bool bResetOverrides);
	FString ToString() const;
};

// A tagged sky light's values a modifier may take over.
// Reset puts the values back to the level's own; with bResetOverrides no value stays taken over.
USTRUCT(BlueprintType)
struct ZRNFLORA_API FZRNSkyLightData
{
	GENERATED_BODY()

	FZRNSkyLightData();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flora")
	FModifiableValueFloat Intensity;

	void InterpTo(const FZRNSkyLightData& Target, float DeltaTime, float Speed, const FZRNSkyLightData* Default = nullptr);
	void Lerp(const FZRNSkyLightData& A, const FZRNSkyLightData& B, float Alpha);
	void Clamp(const FZRNSkyLightData* Default, const FZRNSkyLightData* Min, const FZRNSkyLightData* Max);
	bool HasActiveModifiers() const;
	void Reset(bool bResetOverrides);
	FString ToString() const;
};
