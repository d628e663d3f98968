#pragma once

#include "CoreMinimal.h"
#include "AnalyticsEventAttribute.h"

class IAnalyticsProvider;

// Builds one analytics event from alternating keys and values: a text argument with no key
// pending becomes the key, anything else with a key pending becomes its value (the value's
// kind follows the argument's type), a number or boolean with no key pending is dropped.
class QUILLARK_API FCorvainAnalyticsEventBuilder
{
public:
	FCorvainAnalyticsEventBuilder();
	~FCorvainAnalyticsEventBuilder();

	bool HasProvider() const;

	void Add(const TCHAR* Text);
	void Add(const FString& Text);
	void Add(const FName& Name);
	void Add(int32 Value);
	void Add(int64 Value);
	void Add(float Value);
	void Add(double Value);
	void Add(bool Value);

	// Appends "level_id" when a map is loaded and records the event.
	void Send(const FString& EventName);

	// The level id of events: "<map name>:<seed>", empty while no map is loaded.
	static FString GetLevelId();

private:
	template <typename ValueType>
	void AddValue(ValueType Value);

	TSharedPtr<IAnalyticsProvider> Provider;
	TArray<FAnalyticsEventAttribute> Attributes;
	FString PendingKey;
};

// Records one event on the default analytics provider, if there is one.
template <typename... ArgTypes>
void SendAnalyticsEvent(const FString& EventName, ArgTypes&&... Args)
{
	FCorvainAnalyticsEventBuilder Builder;
	if (!Builder.HasProvider())
	{
		return;
	}
	(Builder.Add(Forward<ArgTypes>(Args)), ...);
	Builder.Send(EventName);
}
