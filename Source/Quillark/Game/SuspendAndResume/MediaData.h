#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "MediaData.generated.h"

class UAkAudioEvent;
class UMaterialInterface;
class UMediaSource;
class UMediaTexture;

// One full-screen movie of a transition screen: what plays, where it shows, the sounds that start
// and stop with it, its fades and its subtitles. The screen plays MediaSource and posts
// StartAudioEvent; content reads the rest.
UCLASS(BlueprintType)
class QUILLARK_API UMediaData : public UPrimaryDataAsset
{
	GENERATED_BODY()

public:
	// Its URL names the movie.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UMediaSource* MediaSource = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UMediaTexture* MediaTexture = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UMaterialInterface* MediaMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UAkAudioEvent* StartAudioEvent = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	UAkAudioEvent* StopAudioEvent = nullptr;
	// Frames to wait before the first picture shows.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	int32 ShowFrameDelay = 0;
	// Seconds.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	float StartFadeDuration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	float StopFadeDuration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	float StopFadeOffset = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	bool Looping = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	FName Subtitles1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	FName Subtitles2;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Media")
	bool bSubtitlesInEnglish = true;
};
