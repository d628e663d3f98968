/*
 * Keeps posted messages in memory by log name and also prints them through GLog. FMessageLog
 * objects hold only a name, so any number of short-lived ones with the same name share one list.
 * Each access to the lists takes the one lock.
 */
#include "Logging/MessageLog.h"

#include "HAL/CriticalSection.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/ScopeLock.h"

namespace
{
	struct FKeptMessages
	{
		FCriticalSection Lock;
		TMap<FName, TArray<FMessageLog::FMessage>> ByLog;
	};

	FKeptMessages& Kept()
	{
		static FKeptMessages Messages;
		return Messages;
	}

	// Both warning severities print as Warning; Info falls to the default and prints as Log.
	ELogVerbosity::Type VerbosityOf(EMessageSeverity::Type Severity)
	{
		switch (Severity)
		{
		case EMessageSeverity::Error:
			return ELogVerbosity::Error;
		case EMessageSeverity::PerformanceWarning:
		case EMessageSeverity::Warning:
			return ELogVerbosity::Warning;
		default:
			return ELogVerbosity::Log;
		}
	}
}

FMessageLog::FMessageLog(const FName& InLogName)
	: LogName(InLogName)
{
}

FMessageLog& FMessageLog::Message(EMessageSeverity::Type Severity, const FText& Text)
{
	{
		FKeptMessages& Messages = Kept();
		FScopeLock ScopeLock(&Messages.Lock);
		TArray<FMessage>& Log = Messages.ByLog.FindOrAdd(LogName);
		// With 1024 messages kept, the next post drops index 0 and the count stays at 1024.
		// Removal shifts the rest down, which preserves the oldest-first order.
		if (Log.Num() >= MaxKeptMessages)
		{
			Log.RemoveAt(0);
		}
		Log.Add({Severity, Text.ToString()});
	}
	// Printing happens after the lock's scope has ended, so a slow output device does not hold up
	// other threads. Without a GLog the message is only kept.
	if (GLog != nullptr)
	{
		GLog->Serialize(*Text.ToString(), VerbosityOf(Severity), LogName);
	}
	return *this;
}

int32 FMessageLog::NumMessages(EMessageSeverity::Type SeverityFilter) const
{
	FKeptMessages& Messages = Kept();
	FScopeLock ScopeLock(&Messages.Lock);
	int32 Count = 0;
	if (const TArray<FMessage>* Log = Messages.ByLog.Find(LogName))
	{
		for (const FMessage& Message : *Log)
		{
			// Lower values are graver: a Warning (2) filter counts Error (0), PerformanceWarning
			// (1) and Warning, but not Info (3).
			Count += Message.Severity <= SeverityFilter ? 1 : 0;
		}
	}
	return Count;
}

TArray<FMessageLog::FMessage> FMessageLog::GetMessages(const FName& LogName)
{
	FKeptMessages& Messages = Kept();
	FScopeLock ScopeLock(&Messages.Lock);
	const TArray<FMessage>* Log = Messages.ByLog.Find(LogName);
	// Returns a copy made under the lock, so the caller can walk it while other threads post.
	return Log != nullptr ? *Log : TArray<FMessage>();
}

void FMessageLog::ClearMessages(const FName& LogName)
{
	FKeptMessages& Messages = Kept();
	FScopeLock ScopeLock(&Messages.Lock);
	Messages.ByLog.Remove(LogName);
}
