#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "SayTypes.generated.h"

class AActor;
class ACinematicActor;
class UAkAudioEvent;
class UAkComponent;
struct FSayJsonSequence;

UENUM(BlueprintType)
enum class ESayFacialAnimationMode : uint8
{
	None = 0,
	Procedural = 1,
	Baked = 2,
};

// Which games a sequence of the dialogue file plays in.
UENUM(BlueprintType)
enum class ESaySequenceMultiplayerMode : uint8
{
	All = 0,
	Multiplayer = 1,
	Singleplayer = 2,
	SingleplayerOrHost = 3,
	MultiplayerHost = 4,
	MultiplayerClient = 5,
};

// One spoken line with its subtitle; also the row type of the designers' line tables.
USTRUCT(BlueprintType)
struct QUILLARK_API FSayEntry : public FTableRowBase
{
	GENERATED_BODY()

	// Given when the line is queued.
	int32 Id = -1;
	TWeakObjectPtr<UAkComponent> AudioComponent;
	// Key of the code that queued the line; 0 for ordinary lines.
	uint64 OwnerKey = 0;
	uint32 PlayingId = 0;
	// The sequence the line belongs to (-1 for a single line), its name and the line's index in it.
	FName SequenceName;
	int32 SequenceId = -1;
	int32 LineIndex = 0;
	FName Context;

	// The speaker; when unset, the first actor tagged ActorName speaks.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	TWeakObjectPtr<AActor> Actor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FName ActorName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FString LocSpeaker;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FString RawSpeaker;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FText Text;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	TWeakObjectPtr<UAkAudioEvent> PlayAudioEvent;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	TWeakObjectPtr<UAkAudioEvent> StopAudioEvent;

	// Do not wait for the end of the audio event.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	bool bIgnoreAudioEventComplete = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	ESayFacialAnimationMode FacialAnimationMode = ESayFacialAnimationMode::Procedural;

	// Seconds before the line, after it, and the least time it shows.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	float StartDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	float StopDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	float Duration = 0.f;

	// Above 0: the subtitle shows only within this distance of the speaker.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	float Radius = 0.f;

	// 1 to 4; 0 takes the speaker's default.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	int32 Channel = 0;

	// Shown only with hearing-impaired subtitles on.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	bool bHearingImpaired = false;
};

// A request to play a scripted sequence of the dialogue file.
USTRUCT(BlueprintType)
struct QUILLARK_API FSaySequence
{
	GENERATED_BODY()

	// Given when the sequence starts.
	int32 Id = -1;
	TSharedPtr<const FSayJsonSequence> Record;
	TWeakObjectPtr<UAkComponent> AudioComponent;
	uint32 PlayingId = 0;
	// The cinematic running when the sequence started.
	TWeakObjectPtr<ACinematicActor> Cinematic;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	TWeakObjectPtr<AActor> Actor;

	// 0 takes the file's channel.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	int32 Channel = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FName SequenceName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FName SequenceContext;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	int32 StartIndex = 0;
};

// One line of a sequence record: where it lies in the sequence's audio and what it shows.
struct FSayJsonLine
{
	float StartTime = 0.f;
	float EndTime = 0.f;
	FText Text;
	FString LocSpeaker;
	FString RawSpeaker;
};

// One sequence of the dialogue file.
struct FSayJsonSequence
{
	FName Name;
	FName ActorName;
	FName LocalizationName;
	UAkAudioEvent* PlayAudioEvent = nullptr;
	UAkAudioEvent* StopAudioEvent = nullptr;
	float Radius = 0.f;
	int32 Channel = 0;
	uint8 FacialAnimationMode = uint8(ESayFacialAnimationMode::Procedural);
	FText Text;
	float StartDelay = 0.f;
	// The file's own lines, used when the subtitle database has none for the sequence.
	TArray<FSayJsonLine> Lines;
	int32 Priority = 0;
	uint8 MultiplayerMode = uint8(ESaySequenceMultiplayerMode::All);
};
