#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IAnalyticsProvider.h"

DECLARE_LOG_CATEGORY_EXTERN(LogAnalytics, Warning, All);

// The analytics back end is outside this system: this provider keeps what it was asked, in
// order, and writes each event to the log. While disabled or paused it drops events. With the
// option -AnalyticsLog each recorded event is also a line "Analytics: <name> key=value ...".
class ANALYTICS_API FAnalyticsProviderRecording : public IAnalyticsProvider
{
public:
	FAnalyticsProviderRecording();

	struct FRecordedEvent
	{
		FString EventName;
		TArray<FAnalyticsEventAttribute> Attributes;

		// The value of the attribute of that name; "<missing>" when the event has none.
		FString GetAttribute(const FString& Name) const
		{
			const FAnalyticsEventAttribute* Found = Attributes.FindByPredicate([&Name](const FAnalyticsEventAttribute& Attribute) { return Attribute.AttrName == Name; });
			return Found != nullptr ? Found->GetValue() : FString(TEXT("<missing>"));
		}
	};

	virtual bool StartSession(const TArray<FAnalyticsEventAttribute>& Attributes) override;
	virtual void EndSession() override;
	virtual bool SetSessionID(const FString& InSessionID) override;
	virtual FString GetSessionID() const override { return SessionID; }
	virtual void RecordEvent(const FString& EventName, const TArray<FAnalyticsEventAttribute>& Attributes) override;
	virtual void SetStatusText(const FString& Status) override;
	virtual void SetChildAccount(bool bIsChild) override;
	virtual void SetEnabled(bool bInEnabled) override { bEnabled = bInEnabled; }
	virtual void SetPaused(bool bInPaused) override { bPaused = bInPaused; }
	virtual void SetUserID(const FString& InUserID) override { UserIDs.Add(InUserID); }

	bool IsSessionActive() const { return bSessionActive; }
	bool IsEnabled() const { return bEnabled; }
	bool IsPaused() const { return bPaused; }

	// The attributes of every session start, oldest first.
	TArray<TArray<FAnalyticsEventAttribute>> SessionStarts;
	int32 SessionEnds = 0;
	TArray<FRecordedEvent> Events;
	TArray<FString> StatusTexts;
	TArray<bool> ChildAccountNotices;
	// Every account id handed over, oldest first.
	TArray<FString> UserIDs;
	int32 DroppedEvents = 0;

	// The recorded events of that name, oldest first.
	TArray<const FRecordedEvent*> FindEvents(const FString& EventName) const;

private:
	FString SessionID;
	bool bSessionActive = false;
	bool bEnabled = true;
	bool bPaused = false;
	bool bPrintEvents = false;
};
