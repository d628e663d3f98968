/*
 * Keeps a script's place in its tokens and ends it with a fault when a read, jump or skip leaves
 * the program.
 */
#include "CommandScriptRunner.h"

namespace
{
	const FCommandScriptToken ZeroToken;
}

FCommandScriptRunner::FCommandScriptRunner(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second)
{
	Reset(InContext, InData, First, Second);
}

// Script comes out null, so the caller must set it again before the runner can step.
void FCommandScriptRunner::Reset(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second)
{
	Context = InContext;
	Data = InData;
	Script = nullptr;
	WaitTime = 0.f;
	Rnd = FCommandScriptRnd();
	TokensRead = 0;
	LastStepSerial = 0;
	NumChildren = 0;
	bRemoved = false;
	CurrentIndex = First - 1;
	LastIndex = Second;
	bScriptDone = false;
	FaultReason.Reset();
}

const FCommandScriptToken& FCommandScriptRunner::ReadPastEnd(int32 Next)
{
	// The caller still gets a readable token, so the command under way can finish decoding before
	// the manager sees the fault.
	Fault(FString::Printf(TEXT("read past its last token (%d of %d)"), Next, NumTokens()));
	return ZeroToken;
}

const FCommandScriptToken& FCommandScriptRunner::GetZeroToken()
{
	return ZeroToken;
}

void FCommandScriptRunner::Goto(int32 Index)
{
	// -1 restarts at the first token; anything else must name a token of the program.
	if (Index < -1 || Index >= NumTokens())
	{
		Fault(FString::Printf(TEXT("jumped to token %d outside its %d tokens"), Index, NumTokens()));
		return;
	}
	CurrentIndex = Index;
}

void FCommandScriptRunner::Advance(int32 Count)
{
	// The 64-bit sum cannot overflow: 10 + 2147483647 gives 2147483657, which the range test
	// rejects.
	const int64 Target = static_cast<int64>(CurrentIndex) + Count;
	if (Target < -1 || Target >= NumTokens())
	{
		Fault(FString::Printf(TEXT("skipped to token %lld outside its %d tokens"), static_cast<long long>(Target), NumTokens()));
		return;
	}
	CurrentIndex = static_cast<int32>(Target);
}

void FCommandScriptRunner::Fault(const FString& Reason)
{
	// The first reason is kept, as later faults may only follow from it. Reason must not be empty,
	// because HasFault tests the text.
	if (FaultReason.IsEmpty())
	{
		FaultReason = Reason;
	}
	bScriptDone = true;
}
