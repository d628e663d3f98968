/*
 * Declares an asynchronous Blueprint node's proxy that keeps a start request's arguments until
 * Activate sends them, then reports through a success or a failure delegate.
 */
#pragma once

#include "CoreMinimal.h"
#include "OnlineBlueprintCallProxyBase.h"
#include "OnlineKeyValuePair.h"
#include "UI/Social/GameActivityParams.h"
#include "GameActivityStartCallbackProxy.generated.h"

class APlayerController;
class FOnlineError;
class FUniqueNetId;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGameActivityStartDelegate, FName, StartedActivityId);

// The latent node that starts a platform game activity for one player.
UCLASS()
class QUILLARK_API UGameActivityStartCallbackProxy : public UOnlineBlueprintCallProxyBase
{
	GENERATED_BODY()

public:
	// Dynamic multicast delegates marked BlueprintAssignable become the node's output pins.
	UPROPERTY(BlueprintAssignable)
	FGameActivityStartDelegate OnSuccess;
	UPROPERTY(BlueprintAssignable)
	FGameActivityStartDelegate OnFailure;

	UFUNCTION(BlueprintCallable, Category = "Online|GameActivity", meta = (BlueprintInternalUseOnly = "true", WorldContext = "WorldContextObject"))
	static UGameActivityStartCallbackProxy* StartGameActivity(UObject* WorldContextObject, APlayerController* PlayerController, FName ActivityId, const FGameActivityParams& Params);

	virtual void Activate() override;

	// Gives the parameters after their conversion from text, by reference, so the result is valid
	// only while the proxy lives.
	const TMap<FString, FVariantData>& GetEventParams() const { return EventParams; }

private:
	void OnComplete(const FUniqueNetId& LocalUserId, const FOnlineError& Status);

	// The property keeps the context object referenced for as long as the proxy exists, while the
	// controller below is held weakly.
	UPROPERTY()
	UObject* WorldContextObject = nullptr;
	TWeakObjectPtr<APlayerController> PlayerController;
	FName ActivityId;
	TMap<FString, FVariantData> EventParams;
};
