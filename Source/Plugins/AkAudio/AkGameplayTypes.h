#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AkGameplayTypes.generated.h"

// What a posted event reports back. A callback mask asks for a type by its bit, 1 << type.
UENUM(BlueprintType)
enum class EAkCallbackType : uint8
{
	EndOfEvent = 0,
	EndOfDynamicSequenceItem = 1,
	Marker = 2,
	Duration = 3,
};

inline int32 AkCallbackMaskOf(EAkCallbackType Type)
{
	return 1 << int32(Type);
}

// What a callback carries.
UCLASS(BlueprintType)
class AKAUDIO_API UAkCallbackInfo : public UObject
{
	GENERATED_BODY()
};

// A callback about one posted event: its playing id.
UCLASS(BlueprintType)
class AKAUDIO_API UAkEventCallbackInfo : public UAkCallbackInfo
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Audiokinetic|AkCallbackInfo")
	int32 PlayingID = 0;
};

DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnAkPostEventCallback, EAkCallbackType, CallbackType, UAkCallbackInfo*, CallbackInfo);
