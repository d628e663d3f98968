/*
 * Turns an attribute's four announcements into text in one list, so a test can compare their order
 * and values as a single string. One recorder can listen to several attributes; their lines then
 * share the list, which the tests empty between steps.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "SimpleAttributeTestTypes.generated.h"

// Writes down what an attribute announces, in order.
UCLASS()
class USimpleAttributeTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(USimpleAttributeComponent* Attribute)
	{
		// Dynamic delegates call their handlers by name through reflection, so each handler must
		// stay a UFUNCTION.
		Attribute->OnChanged.AddDynamic(this, &USimpleAttributeTestRecorder::Changed);
		Attribute->OnMaxReached.AddDynamic(this, &USimpleAttributeTestRecorder::MaxReached);
		Attribute->OnConsumed.AddDynamic(this, &USimpleAttributeTestRecorder::Consumed);
		Attribute->OnMaxChanged.AddDynamic(this, &USimpleAttributeTestRecorder::MaxChanged);
	}
	// %g drops trailing zeros: 3.0 is written as 3.
	UFUNCTION()
	void Changed(USimpleAttributeComponent* Attribute, float OldValue) { Heard.Add(FString::Printf(TEXT("changed from %g"), OldValue)); }
	UFUNCTION()
	void MaxReached(USimpleAttributeComponent* Attribute) { Heard.Add(TEXT("max")); }
	UFUNCTION()
	void Consumed(USimpleAttributeComponent* Attribute) { Heard.Add(TEXT("consumed")); }
	UFUNCTION()
	void MaxChanged(USimpleAttributeComponent* Attribute) { Heard.Add(FString::Printf(TEXT("max now %g"), Attribute->GetMax())); }
	// What was heard, comma-separated.
	FString Joined() const { return FString::Join(Heard, TEXT(", ")); }

	TArray<FString> Heard;
};
