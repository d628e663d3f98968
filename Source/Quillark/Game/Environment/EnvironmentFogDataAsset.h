#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentBaseDataAsset.h"
#include "ZRNFogData.h"
#include "EnvironmentFogDataAsset.generated.h"

// The fog an environment asks for, as the flora plug-in's two fog blocks.
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentFogDataAsset : public UEnvironmentBaseDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	FZRNAtmosphericFogData AtmosphericFog;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	FZRNExponentialHeightFogData ExponentialHeightFog;

	// No longer read: every value of the blocks says for itself whether it overrides.
	UPROPERTY(EditAnywhere, Category = "Fog")
	bool bAtmosphericFogOverride = false;
	UPROPERTY(EditAnywhere, Category = "Fog")
	bool bExponentialHeightFogOverride = false;

	virtual void InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed) override;
	virtual void LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha) override;
	virtual void ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max) override;
	virtual FString GetDebugString() const override;
};
