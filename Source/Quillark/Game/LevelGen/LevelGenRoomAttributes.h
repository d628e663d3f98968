#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "Game/LevelGen/RoomAudioParam.h"
#include "LevelGenRoomAttributes.generated.h"

class ULevelGenRoomSublevelSelector;

// The attributes of a room that rules, streaming, audio and the environment read.
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomAttributes : public UObject
{
	GENERATED_BODY()

public:
	// Rules and the generator's type queries compare it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FName RoomType;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	bool bCanBeLockedDown = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FName RoomTheme;

	// Copied into every placed instance of the room.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	bool bShouldInitialLoad = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	bool bOverrideFogActorLocation = false;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FVector FogActorLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FSoftObjectPath EnvironmentType;

	// Given with the attributes by the room's attribute marker.
	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Room")
	ULevelGenRoomSublevelSelector* LevelSelector = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FSoftObjectPath AmbienceTheme;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FSoftObjectPath AcousticTheme;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FSoftObjectPath MusicOverride;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FSoftObjectPath EnterAudio;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FSoftObjectPath ExitAudio;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FSoftObjectPath BecameActiveListenerRoomAudio;

	// The loaded objects of the paths above.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Audio")
	UObject* AmbienceThemeObj = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Audio")
	UObject* AcousticThemeObj = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Audio")
	UObject* MusicOverrideObj = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Audio")
	UObject* EnterAudioObj = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Audio")
	UObject* ExitAudioObj = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Audio")
	UObject* BecameActiveListenerRoomAudioObj = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Room")
	UObject* EnvironmentTypeObj = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	TArray<FRoomAudioParam> AudioParams;

	// Free attributes that selection rules test.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TMap<FName, FString> RoomAttributes;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TMap<FName, FString> HoudiniGenerationParameters;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Room")
	FDateTime SuccessfulHoudiniGenerationTimestamp;

	// How many instances of the room one map may hold; 0 or less means no limit.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	int32 MaximumToPlace = 0;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Room")
	bool bRoomHasATeleport = false;
};
