// Feeds arbitrary bytes, as a test tool on the network could send them, through the automation's
// command framing (split at a point the input chooses, as TCP may split it) and every command
// text it cuts out through the command protocol, with and without a required token.

#include <cstddef>
#include <cstdint>

#include "Dom/JsonObject.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPACommandFraming.h"
#include "Game/Automation/QPAJsonHelper.h"

namespace
{
// Reads the request the way the commands do, so the helpers see every shape of argument.
class FReadEverything : public IDebugCommands_Interface
{
public:
	virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) override
	{
		FVector Vector;
		FRotator Rotation;
		FString Text;
		bool bFlag = false;
		int32 Whole = 0;
		float Number = 0.f;
		QPAJsonHelper::GetVector(Request, TEXT("Position"), Vector);
		QPAJsonHelper::GetBugList(Request, TEXT("Position"), Vector);
		QPAJsonHelper::GetRotation(Request, TEXT("Rotation"), Rotation);
		QPAJsonHelper::GetString(Request, TEXT("ActorName"), Text);
		QPAJsonHelper::GetBool(Request, TEXT("State"), bFlag);
		QPAJsonHelper::GetNumber(Request, TEXT("Index"), Whole);
		QPAJsonHelper::GetNumber(Request, TEXT("Index"), Number);
		// What is read is finite: nothing the tool sends may put a NaN into the world.
		if (!FMath::IsFinite(Vector.X) || !FMath::IsFinite(Vector.Y) || !FMath::IsFinite(Vector.Z) || !FMath::IsFinite(Rotation.Yaw) || !FMath::IsFinite(Number))
		{
			__builtin_trap();
		}
		QPAJsonHelper::SetCommand(Reply, TEXT("Probe"));
		QPAJsonHelper::SetRotation(Reply, TEXT("Rotation"), Rotation);
		return true;
	}
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 256 * 1024)
	{
		return 0;
	}
	static FReadEverything Probe;
	static DebugCommandsManager Open;
	static DebugCommandsManager Guarded;
	static bool bRegistered = false;
	if (!bRegistered)
	{
		bRegistered = true;
		Open.AddCommandClass(TEXT("Probe"), &Probe);
		Guarded.AddCommandClass(TEXT("Probe"), &Probe);
		Guarded.SetRequiredToken(TEXT("token"));
	}
	const size_t Split = Data[0] % Size;
	FQPACommandFraming Framing;
	Framing.Append(Data + 1, static_cast<int32>(Split > 0 ? Split - 1 : 0));
	FString Command;
	int32 Commands = 0;
	while (Framing.Next(Command))
	{
		++Commands;
		Open.ProcessCommand(Command);
		const FString Reply = Guarded.ProcessCommand(Command);
		// The token is never echoed back.
		if (Reply.Contains(TEXT("\"Token\"")) && !Command.Contains(TEXT("\"Token\"")))
		{
			__builtin_trap();
		}
	}
	const size_t First = Split > 0 ? Split : 1;
	if (First < Size)
	{
		Framing.Append(Data + First, static_cast<int32>(Size - First));
	}
	while (Framing.Next(Command) && Commands < 100000)
	{
		++Commands;
		Open.ProcessCommand(Command);
	}
	if (Framing.GetBufferedBytes() > FQPACommandFraming::MaxBytes)
	{
		__builtin_trap();
	}
	return 0;
}
