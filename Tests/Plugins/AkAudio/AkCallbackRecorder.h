/*
 * Keeps each callback's type and playing ID as a pair, in order of arrival; a null info, or one
 * that is not an event's, is stored with ID 0.
 */
#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "UObject/Object.h"
#include "AkCallbackRecorder.generated.h"

// Records the sound engine's callbacks it is bound to.
UCLASS()
class UAkCallbackRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnCallback(EAkCallbackType CallbackType, UAkCallbackInfo* CallbackInfo)
	{
		const UAkEventCallbackInfo* EventInfo = Cast<UAkEventCallbackInfo>(CallbackInfo);
		Received.Add(TPair<EAkCallbackType, int32>(CallbackType, EventInfo != nullptr ? EventInfo->PlayingID : 0));
	}

	TArray<TPair<EAkCallbackType, int32>> Received;
};
