#pragma once

#include "CoreMinimal.h"
#include "CommandScriptData.h"
#include "CommandScriptRnd.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class ACommandScriptManager;
class UCommandScript;
class UCommandScriptParameters;
class UObject;

// What a step of a script tells the manager.
enum class ECommandScriptStatus : uint8
{
	None = 0,
	// Wait the runner's wait time before the next command.
	Wait = 1,
	// Go on with the next command in the same step.
	Continue = 2,
	// The runner is done.
	Finished = 3,
};

// Who runs a script: the manager, the owner the script works for and what it was started with.
struct ZRNGAMEEX_API FCommandScriptContext
{
	TWeakObjectPtr<ACommandScriptManager> Manager;
	TWeakObjectPtr<UObject> Owner;
	TWeakObjectPtr<UCommandScriptParameters> Parameters;
};

/*
 * The state of one running command script over a range of its compiled tokens. The current
 * index is the index of the token read last: a read advances it by one first, Goto(I) makes token
 * I + 1 the next one read and Advance(N) adds N. The runner has commands left while the current
 * index is at most Second, so a runner over (First, Second) reads its first command at First and
 * stops once the token read last lies above Second. Reading, jumping or skipping outside the
 * program ends the runner with a fault instead of reading foreign memory. Script kinds derive
 * their own runners from it.
 */
struct ZRNGAMEEX_API FCommandScriptRunner
{
	FCommandScriptRunner(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second);
	virtual ~FCommandScriptRunner() = default;

	// Re-arms a runner in place for another run (pooled runners are reused, never rebuilt).
	void Reset(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second);

	// The next token; a zero token and a fault past the program's end. Inline: every command
	// reads its tokens through these two.
	const FCommandScriptToken& GetNextAndAdvance()
	{
		++TokensRead;
		const int32 Next = CurrentIndex + 1;
		if (static_cast<uint32>(Next) >= static_cast<uint32>(NumTokens()))
		{
			return ReadPastEnd(Next);
		}
		CurrentIndex = Next;
		return Data->Tokens.GetData()[Next];
	}
	// Token Index; a zero token (no fault) outside the program.
	const FCommandScriptToken& GetTokenAt(int32 Index) const
	{
		return static_cast<uint32>(Index) < static_cast<uint32>(NumTokens()) ? Data->Tokens.GetData()[Index] : GetZeroToken();
	}
	void Goto(int32 Index);
	void Advance(int32 Count);

	bool HasCommandsLeft() const { return !bScriptDone && CurrentIndex <= LastIndex; }
	int32 GetCurrentIndex() const { return CurrentIndex; }
	int32 GetLastIndex() const { return LastIndex; }
	int32 NumTokens() const { return Data.IsValid() ? Data->Tokens.Num() : 0; }

	// Ends the script's own commands; what the runner still tracks decides when it goes.
	void FinishScript() { bScriptDone = true; }
	// A wait at the end of the commands still holds the script until it elapses.
	bool IsScriptDone() const { return bScriptDone || (CurrentIndex > LastIndex && WaitTime <= 0.f); }
	// Ends the runner with Reason (logged once by the manager, with the script's name).
	void Fault(const FString& Reason);
	bool HasFault() const { return !FaultReason.IsEmpty(); }
	const FString& GetFaultReason() const { return FaultReason; }

	FCommandScriptContext Context;
	TSharedPtr<const FCommandScriptData> Data;
	// The script class's default object, which interprets the tokens; content classes and their
	// defaults live for the process.
	UCommandScript* Script = nullptr;
	float WaitTime = 0.f;
	FCommandScriptRnd Rnd;
	// Tokens read since the manager last reset the count (its guard against scripts that never wait).
	int32 TokensRead = 0;
	// The manager's step in which the runner last ran (a runner runs once a step).
	uint32 LastStepSerial = 0;
	// Children started from this runner (each child's seed differs by it).
	uint32 NumChildren = 0;
	// Set by the manager once the runner is out of its lists.
	bool bRemoved = false;

protected:
	// The out-of-line halves of the two readers above.
	const FCommandScriptToken& ReadPastEnd(int32 Next);
	static const FCommandScriptToken& GetZeroToken();

	int32 CurrentIndex = INDEX_NONE;
	int32 LastIndex = INDEX_NONE;
	bool bScriptDone = false;
	FString FaultReason;
};
