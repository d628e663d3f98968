#pragma once

#include "CoreMinimal.h"
#include "AnalyticsEventAttribute.h"

// An analytics back end: a session with attributes, and events recorded into it.
class ANALYTICS_API IAnalyticsProvider
{
public:
	virtual ~IAnalyticsProvider() = default;

	virtual bool StartSession(const TArray<FAnalyticsEventAttribute>& Attributes) = 0;
	virtual void EndSession() = 0;
	virtual bool SetSessionID(const FString& InSessionID) = 0;
	virtual FString GetSessionID() const = 0;
	virtual void RecordEvent(const FString& EventName, const TArray<FAnalyticsEventAttribute>& Attributes) = 0;

	// Extensions of this engine build.
	virtual void SetStatusText(const FString& Status) = 0;
	virtual void SetChildAccount(bool bIsChild) = 0;
	virtual void SetEnabled(bool bEnabled) = 0;
	virtual void SetPaused(bool bPaused) = 0;
	// The player's console-network account the events belong to; empty when none is linked.
	virtual void SetUserID(const FString& InUserID) = 0;

	bool StartSession() { return StartSession(TArray<FAnalyticsEventAttribute>()); }
	void RecordEvent(const FString& EventName) { RecordEvent(EventName, TArray<FAnalyticsEventAttribute>()); }
};
