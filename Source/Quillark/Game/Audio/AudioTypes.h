#pragma once

#include "CoreMinimal.h"
#include "AudioTypes.generated.h"

class UAkAudioEvent;
class UAkComponent;

// The game-flow state the sound engine is told about; content stores the values.
UENUM(BlueprintType)
enum class EAudioGameFlowState : uint8
{
	None = 0,
	Loading = 1,
	InGame = 2,
	MainMenu = 3,
};

// Whether the local player explores or fights; content stores the values.
UENUM(BlueprintType)
enum class EAudioGameplayType : uint8
{
	None = 0,
	Explore = 1,
	Combat = 2,
};

// The local player's camera perspective; content stores the values.
UENUM(BlueprintType)
enum class EAudioCameraPerspective : uint8
{
	None = 0,
	FirstPerson = 1,
	ThirdPerson = 2,
};

// The sanity sounds content pairs; no native code reads them.
USTRUCT(BlueprintType)
struct QUILLARK_API FSanityAudioInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* StartEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* StopEvent = nullptr;
};

// The sound components currently playing one damage-shape type; each listed at most once.
USTRUCT()
struct QUILLARK_API FDamageShapeAudioTracking
{
	GENERATED_BODY()

	UPROPERTY(Instanced)
	TArray<UAkComponent*> emitters;
};
