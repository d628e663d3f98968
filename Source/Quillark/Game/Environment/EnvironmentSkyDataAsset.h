#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentBaseDataAsset.h"
#include "ModifiableValueFloat.h"
#include "EnvironmentSkyDataAsset.generated.h"

// The sky an environment asks for: how stormy it looks, when the value overrides.
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentSkyDataAsset : public UEnvironmentBaseDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sky")
	FModifiableValueFloat StormIntensity;

	// Also takes the source's override flag and value as they are.
	virtual void SetFrom(const UEnvironmentBaseDataAsset* Source, const UEnvironmentBaseDataAsset* Default) override;
	virtual void InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed) override;
	// The storm intensity into the bounds that override it.
	virtual void ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max) override;
};
