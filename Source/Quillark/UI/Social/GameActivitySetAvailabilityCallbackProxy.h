/*
 * Declares an asynchronous Blueprint node's proxy, which holds one availability request between
 * its creation and its activation and reports through one of two delegates.
 */
#pragma once

#include "CoreMinimal.h"
#include "OnlineBlueprintCallProxyBase.h"
#include "GameActivitySetAvailabilityCallbackProxy.generated.h"

class APlayerController;
class FOnlineError;
class FUniqueNetId;

// Both results carry only the activity id; a listener that needs to know whether it was enabled or
// disabled must remember that itself.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGameActivitySetAvailabilityDelegate, FName, ActivityId);

// The latent node that offers or withdraws a platform game activity for one player.
UCLASS()
class QUILLARK_API UGameActivitySetAvailabilityCallbackProxy : public UOnlineBlueprintCallProxyBase
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FGameActivitySetAvailabilityDelegate OnSuccess;
	UPROPERTY(BlueprintAssignable)
	FGameActivitySetAvailabilityDelegate OnFailure;

	UFUNCTION(BlueprintCallable, Category = "Online|GameActivity", meta = (BlueprintInternalUseOnly = "true", WorldContext = "WorldContextObject"))
	static UGameActivitySetAvailabilityCallbackProxy* SetGameActivityAvailability(UObject* WorldContextObject, APlayerController* PlayerController, FName ActivityId, bool bEnabled);

	virtual void Activate() override;

private:
	// Runs when the platform answers; the early failure in Activate does not pass through it.
	void OnComplete(const FUniqueNetId& LocalUserId, const FOnlineError& Status);

	UPROPERTY()
	UObject* WorldContextObject = nullptr;
	// The controller may go away while the node waits, so it is held weakly and resolved on
	// activation.
	TWeakObjectPtr<APlayerController> PlayerController;
	FName ActivityId;
	bool bEnabled = false;
};
