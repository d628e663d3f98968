#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelSequence.generated.h"

class UMovieScene;

// One object binding of a sequence: the objects it animates are found by its tags.
USTRUCT(BlueprintType)
struct LEVELSEQUENCE_API FLevelSequenceObjectBinding
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	FName Name;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	TArray<FName> Tags;
};

// A point of the sequence that calls FunctionName on the sequence's event receivers (and its
// director); a function with one name parameter is given EventName.
USTRUCT(BlueprintType)
struct LEVELSEQUENCE_API FLevelSequenceEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	float Time = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	FName FunctionName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	FName EventName;
};

// The marked frames of a sequence, in ticks (24000 a second) from frame 0, in the order the
// file gives them. Text form: whole numbers separated by commas ("2400,4800"); a negative or
// non-numeric mark refuses the line.
USTRUCT(BlueprintType)
struct LEVELSEQUENCE_API FLevelSequenceMarks
{
	GENERATED_BODY()

	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	TArray<int32> Ticks;
};

/**
 * A level sequence as the game sees it: a play range in seconds at a frame rate, object bindings
 * found by tag, and events at times. Nothing is animated headless; what a sequence binds and
 * when its events fire is what gameplay relies on. A content file gives it as
 *
 *   Begin Object Class=/Script/LevelSequence.LevelSequence
 *       FrameRate=30
 *       EndTime=3.0
 *       ObjectBindings=((Name=Hero,Tags=(Player)))
 *       Events=((Time=1.5,FunctionName=CinematicEvent,EventName=Beat))
 *       DisplayRate=60        ; frames a second people count in (the frame rate when absent)
 *       Marks=2400,4800       ; marked frames, ticks of 1/24000 s (see FLevelSequenceMarks)
 *   End Object
 *
 * GetMovieScene gives the same sequence in frames: its range in ticks, the display rate and the
 * marks, kept up to date with the fields above.
 */
UCLASS(BlueprintType)
class LEVELSEQUENCE_API ULevelSequence : public UObject
{
	GENERATED_BODY()

public:
	// The indices of the object bindings that carry the tag.
	TArray<int32> FindBindingsByTag(FName Tag) const;
	// Whether the range and frame rate make a sequence that can play: a frame rate above 0, an
	// end not before the start, finite times; OutWhy says what is wrong.
	bool IsPlayable(FString& OutWhy) const;
	float GetDuration() const { return EndTime - StartTime; }
	UMovieScene* GetMovieScene();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	float FrameRate = 30.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	float StartTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	float EndTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	TArray<FLevelSequenceObjectBinding> ObjectBindings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	TArray<FLevelSequenceEvent> Events;
	// 0: the frame rate.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	float DisplayRate = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sequence")
	FLevelSequenceMarks Marks;

private:
	UPROPERTY(Transient)
	UMovieScene* MovieScene = nullptr;
};
