/*
 * Collects the attributes of one analytics event by pairing alternating keys and values, then
 * records them on the default configured provider. The text overloads funnel into the FString one
 * and the numeric ones widen to double before AddValue; both sides share PendingKey, so argument
 * order decides what is a key. Send comes last, and a key still pending then is dropped.
 */
#include "CorvainAnalytics.h"

#include "Analytics.h"
#include "CorvainGameState.h"
#include "Interfaces/IAnalyticsProvider.h"

FCorvainAnalyticsEventBuilder::FCorvainAnalyticsEventBuilder()
	: Provider(FAnalytics::Get().GetDefaultConfiguredProvider())
{
}

FCorvainAnalyticsEventBuilder::~FCorvainAnalyticsEventBuilder() = default;

bool FCorvainAnalyticsEventBuilder::HasProvider() const
{
	return Provider.IsValid();
}

void FCorvainAnalyticsEventBuilder::Add(const TCHAR* Text)
{
	Add(FString(Text));
}

void FCorvainAnalyticsEventBuilder::Add(const FString& Text)
{
	// With "mode" pending, "hard" completes the pair; with nothing pending, "hard" itself would
	// wait as the next key.
	if (!PendingKey.IsEmpty())
	{
		Attributes.Emplace(PendingKey, Text);
		PendingKey.Empty();
		return;
	}
	PendingKey = Text;
}

void FCorvainAnalyticsEventBuilder::Add(const FName& Name)
{
	Add(Name.ToString());
}

template <typename ValueType>
void FCorvainAnalyticsEventBuilder::AddValue(ValueType Value)
{
	if (PendingKey.IsEmpty())
	{
		return;
	}
	Attributes.Emplace(PendingKey, Value);
	PendingKey.Empty();
}

void FCorvainAnalyticsEventBuilder::Add(int32 Value)
{
	AddValue(static_cast<double>(Value));
}

void FCorvainAnalyticsEventBuilder::Add(int64 Value)
{
	AddValue(static_cast<double>(Value));
}

void FCorvainAnalyticsEventBuilder::Add(float Value)
{
	AddValue(static_cast<double>(Value));
}

void FCorvainAnalyticsEventBuilder::Add(double Value)
{
	AddValue(Value);
}

void FCorvainAnalyticsEventBuilder::Add(bool Value)
{
	AddValue(Value);
}

void FCorvainAnalyticsEventBuilder::Send(const FString& EventName)
{
	if (!Provider.IsValid())
	{
		return;
	}
	const FString LevelId = GetLevelId();
	if (!LevelId.IsEmpty())
	{
		Attributes.Emplace(TEXT("level_id"), LevelId);
	}
	Provider->RecordEvent(EventName, Attributes);
	// One builder records one event: a second Send finds no provider and returns early.
	Provider.Reset();
}

FString FCorvainAnalyticsEventBuilder::GetLevelId()
{
	return ACorvainGameState::GetCurrentMapId();
}
