#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Audio/MusicTypes.h"
#include "MusicSelection.generated.h"

// A music request content makes: the switch value to select on one music layer.
UCLASS(BlueprintType)
class QUILLARK_API UMusicSelection : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Music")
	FName SwitchName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Music")
	EMusicLayer Layer = EMusicLayer::Background;
};
