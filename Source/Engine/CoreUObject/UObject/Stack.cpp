#include "UObject/Stack.h"

DEFINE_LOG_CATEGORY(LogScript);

void FFrame::KismetExecutionMessage(const TCHAR* Message, ELogVerbosity::Type Verbosity)
{
	// The verbosity is the caller's, so the category's own compile-time filter cannot be used.
	if (Verbosity == ELogVerbosity::Error)
	{
		UE_LOG(LogScript, Error, TEXT("Script Msg: %s"), Message);
	}
	else if (Verbosity == ELogVerbosity::Warning)
	{
		UE_LOG(LogScript, Warning, TEXT("Script Msg: %s"), Message);
	}
	else
	{
		UE_LOG(LogScript, Log, TEXT("Script Msg: %s"), Message);
	}
}
