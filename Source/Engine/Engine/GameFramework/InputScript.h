#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

/**
 * A timed list of input events, read from a small text file (the host's -InputScript=<file>):
 * one event a line, "<stamp> <event> <key> [value]"; blank lines and lines starting with ';'
 * or '#' are skipped, and a ';' after the event starts a comment.
 * - <stamp>: "F<n>", frame n, or "T<s>", s seconds; both count from the first frame the local
 *   player has a pawn (frame 0, time 0). Stamps never go back in time: an event with a frame
 *   stamp after one with a time stamp compares by the frames elapsed.
 * - "down <Key>" and "up <Key>": the key is pressed or released.
 * - "tap <Key>": pressed for one frame (released at the start of the next).
 * - "axis <Key> <value>": the key (a stick or the mouse) reads value every frame from then on,
 *   until the next axis event on the same key; 0 releases it.
 * - "wait <condition> [word...]": the script's clock stops here until the condition holds (asked
 *   once a frame; keys and axes held stay held), then goes on, so later stamps count the frames
 *   of the script, not of the wait. A fight can so hold its fire until its targets are dead, on
 *   a bad link as on a good one. Conditions are registered by name (InputScriptConditions.h); a
 *   script naming one that is not is refused.
 * - "exec <word...>": the words, joined by spaces, run as a console command of the player's
 *   controller (a console variable or an exec function of its cheat manager), as -ExecCmds runs
 *   them at start.
 * - "end": the script ends here (else it ends with its last event).
 * Keys are the input settings' bare key names ("W", "SpaceBar", "LeftMouseButton", "MouseX").
 */
struct ENGINE_API FInputScriptEvent
{
	enum class EKind : uint8
	{
		Down,
		Up,
		Tap,
		Axis,
		Wait,
		Exec,
		End,
	};

	// Exactly one of the two stamps is set (the other is -1).
	int32 Frame = -1;
	double Time = -1.0;
	EKind Kind = EKind::Down;
	FKey Key;
	float Value = 0.f;
	// A wait's condition and the words after it; an exec's command.
	FName Condition;
	TArray<FString> Arguments;
	FString Command;
	int32 Line = 0;
};

class ENGINE_API FInputScript
{
public:
	// False with "<file>:<line>: <reason>" (or "<file>: <reason>" for the file itself). With
	// KnownKeys not empty, a key none of them names is refused.
	static bool LoadFile(const FString& Filename, const TArray<FKey>& KnownKeys, FInputScript& Out, FString& OutError);
	// A script longer than this is no script a person wrote: it is refused unread.
	static constexpr int64 MaxFileBytes = 4 * 1024 * 1024;

	static bool Parse(const FString& Text, const FString& SourceName, const TArray<FKey>& KnownKeys, FInputScript& Out, FString& OutError);

	const TArray<FInputScriptEvent>& GetEvents() const { return Events; }
	const FString& GetSourceName() const { return SourceName; }

private:
	TArray<FInputScriptEvent> Events;
	FString SourceName;
};
