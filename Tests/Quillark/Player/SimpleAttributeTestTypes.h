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
		Attribute->OnChanged.AddDynamic(this, &USimpleAttributeTestRecorder::Changed);
		Attribute->OnMaxReached.AddDynamic(this, &USimpleAttributeTestRecorder::MaxReached);
	}
	UFUNCTION()
	void Changed(USimpleAttributeComponent* Attribute, float OldValue) { Heard.Add(FString::Printf(TEXT("changed from %g"), OldValue)); }
	UFUNCTION()
	void MaxReached(USimpleAttributeComponent* Attribute) { Heard.Add(TEXT("max")); }

	TArray<FString> Heard;
};
