#pragma once

#include "CoreMinimal.h"

namespace EMessageSeverity
{
	enum Type : uint8
	{
		Error = 0,
		PerformanceWarning = 1,
		Warning = 2,
		Info = 3,
	};
}

/*
 * A named log of messages for people rather than for the log file: the editor's message logs
 * ("PIE", "AssetCheck", a game's own). Every message goes to the log of its name, where it is
 * kept (the newest MaxKeptMessages of each log) for a test or a tool to read back, and it is
 * printed as a line of the log category of that name, so that the headless host shows it:
 *
 *   FMessageLog(TEXT("Enemies")).Info(FText::FromString(TEXT("a line")));
 *   // prints "Enemies: a line"; FMessageLog::GetMessages(TEXT("Enemies")) holds it.
 *
 * Any thread may post; the kept messages are guarded by a lock of their own.
 */
class CORE_API FMessageLog
{
public:
	static constexpr int32 MaxKeptMessages = 1024;

	struct FMessage
	{
		EMessageSeverity::Type Severity = EMessageSeverity::Info;
		FString Text;
	};

	explicit FMessageLog(const FName& InLogName);

	FMessageLog& Message(EMessageSeverity::Type Severity, const FText& Text);
	FMessageLog& Info(const FText& Text) { return Message(EMessageSeverity::Info, Text); }
	FMessageLog& Warning(const FText& Text) { return Message(EMessageSeverity::Warning, Text); }
	FMessageLog& PerformanceWarning(const FText& Text) { return Message(EMessageSeverity::PerformanceWarning, Text); }
	FMessageLog& Error(const FText& Text) { return Message(EMessageSeverity::Error, Text); }
	// The log's kept messages of that severity or a graver one.
	int32 NumMessages(EMessageSeverity::Type SeverityFilter) const;

	// The kept messages of a log, oldest first; empty for a log nothing was posted to.
	static TArray<FMessage> GetMessages(const FName& LogName);
	static void ClearMessages(const FName& LogName);

private:
	FName LogName;
};
