#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "MediaData.generated.h"

class UAkAudioEvent;
class UMediaSource;

// The movie of a transition screen and the sound that starts with it.
UCLASS(BlueprintType)
class QUILLARK_API UMediaData : public UDataAsset
{
	GENERATED_BODY()

public:
	// Its URL names the movie.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UMediaSource* MediaSource = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UAkAudioEvent* StartAudioEvent = nullptr;
};
