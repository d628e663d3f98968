/*
 * Keeps one editor-authored animation request descriptor in a data asset and lends it out by const
 * reference, so a caller's reference holds only while the asset stays loaded.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "DataAsset_AnimRequestDescriptor.generated.h"

// One authored request descriptor shared by several owners.
UCLASS(BlueprintType)
class QUILLARK_API UDataAsset_AnimRequestDescriptor : public UDataAsset
{
	GENERATED_BODY()

public:
	const FAnimationRequestDescriptor& GetAnimRequestDescriptor() const { return AnimRequestDescriptor; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FAnimationRequestDescriptor AnimRequestDescriptor;
};
