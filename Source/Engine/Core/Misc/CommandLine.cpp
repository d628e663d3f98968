/*
 * Keeps the command line as one string in a static built on first use. Set replaces the text and
 * hands the value of -LogCmds= to the log categories.
 */
#include "Misc/CommandLine.h"

#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Misc/Parse.h"

namespace
{
	struct FCommandLineState
	{
		FString Text;
		bool bInitialized = false;
	};

	FCommandLineState& CommandLineState()
	{
		static FCommandLineState Instance;
		return Instance;
	}
}

const TCHAR* FCommandLine::Get()
{
	// The pointer leads into the stored text, so a later Set or Append can leave it dangling.
	return *CommandLineState().Text;
}

bool FCommandLine::IsInitialized()
{
	return CommandLineState().bInitialized;
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	CommandLineState().Text = NewCommandLine ? NewCommandLine : TEXT("");
	CommandLineState().bInitialized = true;
	FString LogCommands;
	if (FParse::Value(*CommandLineState().Text, TEXT("-LogCmds="), LogCommands, false))
	{
		FLogCategoryBase::ApplyLogCommands(*LogCommands);
	}
	return true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	if (AppendString)
	{
		CommandLineState().Text += AppendString;
	}
}
