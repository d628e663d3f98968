#pragma once

#include "CoreMinimal.h"
#include "Game/Audio/AudioTypes.h"
#include "UObject/WeakObjectPtr.h"
#include "MusicTypes.generated.h"

class AActor;
class UAkAudioEvent;

// The music layers, each with its own switch group; the value count is the reflected
// "EMusicLayer_MAX".
UENUM(BlueprintType)
enum class EMusicLayer : uint8
{
	Background = 0,
	Combat = 1,
	Feedback = 2,
	Menu = 3,
};

UENUM(BlueprintType)
enum class EAudioGameFlowStateForMusic : uint8
{
	Combat = 0,
	CombatEnding = 1,
	Explore = 2,
	None = 3,
};

// One music request: who asked, and the selection's switch at the time of asking.
USTRUCT(BlueprintType)
struct QUILLARK_API FMusicStackElement
{
	GENERATED_BODY()

	UPROPERTY(Transient)
	TWeakObjectPtr<AActor> Actor;

	UPROPERTY(Transient)
	FName Switch;
};

// One layer's switch group and its requests, oldest first; the newest live request wins.
USTRUCT(BlueprintType)
struct QUILLARK_API FMusicStack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Music")
	UAkAudioEvent* MusicEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Music")
	UAkAudioEvent* StopEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Music")
	FName SwitchGroup;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Music")
	FName NoMusicSwitch = TEXT("SILENCE");

	// The switch value last sent for the layer.
	UPROPERTY(Transient)
	FName CurrentSwitch = TEXT("SILENCE");

	UPROPERTY(Transient)
	TArray<FMusicStackElement> Elements;
};

// A debug view of the music state, for content.
USTRUCT(BlueprintType)
struct QUILLARK_API FMusicInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	EAudioGameFlowState GameFlowState = EAudioGameFlowState::None;

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString BiomeName;

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString RadudRoomName;

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString AudioRoomName;

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString MusicGameplayType = TEXT("Explore");

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString GameplayType = TEXT("Explore");

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString CombatLevel;

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	FString RoomSize;

	UPROPERTY(BlueprintReadOnly, Category = "Music")
	float fPlayerHealth = 0.f;

	EAudioGameFlowStateForMusic MusicGameFlowState = EAudioGameFlowStateForMusic::Explore;
};
