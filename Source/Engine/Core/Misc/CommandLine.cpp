#include "Misc/CommandLine.h"

#include "Containers/UnrealString.h"

namespace
{
	struct FCommandLineState
	{
		FString Text;
		bool bInitialized = false;
	};

	FCommandLineState& State()
	{
		static FCommandLineState Instance;
		return Instance;
	}
}

const TCHAR* FCommandLine::Get()
{
	return *State().Text;
}

bool FCommandLine::IsInitialized()
{
	return State().bInitialized;
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	State().Text = NewCommandLine ? NewCommandLine : TEXT("");
	State().bInitialized = true;
	return true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	if (AppendString)
	{
		State().Text += AppendString;
	}
}
