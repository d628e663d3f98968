/*
 * Keeps analytics calls in memory for later lookup, and logs sessions and events. Only RecordEvent
 * is gated by the enabled and paused flags; sessions, status texts and account notices are kept
 * regardless. Events are accepted without an active session too.
 */
#include "AnalyticsProviderRecording.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

DEFINE_LOG_CATEGORY(LogAnalytics);
// Its own category so that the printed line starts "Analytics: " whatever LogAnalytics shows.
DEFINE_LOG_CATEGORY_STATIC(Analytics, Log, All);

namespace
{
FString DescribeAttributes(const TArray<FAnalyticsEventAttribute>& Attributes)
{
	FString Text;
	for (const FAnalyticsEventAttribute& Attribute : Attributes)
	{
		// Each pair brings its own leading space, so the callers' formats put none before it:
		// "Event Jump: Height=2".
		Text += FString::Printf(TEXT(" %s=%s"), *Attribute.AttrName, *Attribute.GetValue());
	}
	return Text;
}
}

FAnalyticsProviderRecording::FAnalyticsProviderRecording()
	: bPrintEvents(FParse::Param(FCommandLine::Get(), TEXT("AnalyticsLog")))
{
}

bool FAnalyticsProviderRecording::StartSession(const TArray<FAnalyticsEventAttribute>& Attributes)
{
	SessionStarts.Add(Attributes);
	bSessionActive = true;
	UE_LOG(LogAnalytics, Log, TEXT("Session start:%s"), *DescribeAttributes(Attributes));
	return true;
}

void FAnalyticsProviderRecording::EndSession()
{
	++SessionEnds;
	bSessionActive = false;
	UE_LOG(LogAnalytics, Log, TEXT("Session end"));
}

bool FAnalyticsProviderRecording::SetSessionID(const FString& InSessionID)
{
	SessionID = InSessionID;
	return true;
}

void FAnalyticsProviderRecording::RecordEvent(const FString& EventName, const TArray<FAnalyticsEventAttribute>& Attributes)
{
	// Either flag alone drops the event, which is then counted but neither stored nor logged.
	if (!bEnabled || bPaused)
	{
		++DroppedEvents;
		return;
	}
	Events.Add(FRecordedEvent{EventName, Attributes});
	UE_LOG(LogAnalytics, Log, TEXT("Event %s:%s"), *EventName, *DescribeAttributes(Attributes));
	if (bPrintEvents)
	{
		// LogAnalytics shows only warnings and worse by default, so this line goes through a
		// category that shows Log.
		UE_LOG(Analytics, Log, TEXT("%s%s"), *EventName, *DescribeAttributes(Attributes));
	}
}

void FAnalyticsProviderRecording::SetStatusText(const FString& Status)
{
	StatusTexts.Add(Status);
}

void FAnalyticsProviderRecording::SetChildAccount(bool bIsChild)
{
	ChildAccountNotices.Add(bIsChild);
}

TArray<const FAnalyticsProviderRecording::FRecordedEvent*> FAnalyticsProviderRecording::FindEvents(const FString& EventName) const
{
	TArray<const FRecordedEvent*> Found;
	for (const FRecordedEvent& Event : Events)
	{
		if (Event.EventName.Equals(EventName))
		{
			// The pointers refer into Events and go stale once that array grows or is changed.
			Found.Add(&Event);
		}
	}
	return Found;
}
