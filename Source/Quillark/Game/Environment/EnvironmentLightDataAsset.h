#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentBaseDataAsset.h"
#include "ZRNLightData.h"
#include "EnvironmentLightDataAsset.generated.h"

// The lights an environment takes over: each block applies to the level's lights of its tag and
// takes part only while its tag is set (not None).
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentLightDataAsset : public UEnvironmentBaseDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FName DirectionalLightTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FZRNDirectionalLightData DirectionalLightData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FName PointLightTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FZRNPointLightData PointLightData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FName SkyLightTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FZRNSkyLightData SkyLightData;

	// Per block whose target tag is set: that tag, and the block eased towards the target's.
	virtual void InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed) override;
	// Per block, only where this asset, A and B carry the same tag.
	virtual void LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha) override;
	// Per block with a set tag, into the bounds of the same tag.
	virtual void ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max) override;

	bool HasAnyTag() const { return !DirectionalLightTag.IsNone() || !PointLightTag.IsNone() || !SkyLightTag.IsNone(); }
	void ClearTags();
};
