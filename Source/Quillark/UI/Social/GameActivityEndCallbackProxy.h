/*
 * Declares the proxy object behind an asynchronous Blueprint node: a static factory fills it,
 * Activate starts the work, and one of two delegates reports the end.
 */
#pragma once

#include "CoreMinimal.h"
#include "OnlineBlueprintCallProxyBase.h"
#include "OnlineKeyValuePair.h"
#include "UI/Social/GameActivityOutcome.h"
#include "UI/Social/GameActivityParams.h"
#include "GameActivityEndCallbackProxy.generated.h"

class APlayerController;
class FOnlineError;
class FUniqueNetId;
// Naming the underlying type lets ToPlatformOutcome return the enum by value without the online
// interface's header being included here.
enum class EOnlineActivityOutcome : uint8;

// Success and failure share this signature, so listeners get back the id and outcome that were
// passed in, but no error text.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FGameActivityEndDelegate, FName, EndedActivityId, EGameActivityOutcome, EndedActivityOutcome);

// The latent node that ends a platform game activity for one player with its outcome.
UCLASS()
class QUILLARK_API UGameActivityEndCallbackProxy : public UOnlineBlueprintCallProxyBase
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FGameActivityEndDelegate OnSuccess;
	UPROPERTY(BlueprintAssignable)
	FGameActivityEndDelegate OnFailure;

	// BlueprintInternalUseOnly hides the plain function call, leaving the asynchronous node with
	// its delegate pins as the way in from a graph.
	UFUNCTION(BlueprintCallable, Category = "Online|GameActivity", meta = (BlueprintInternalUseOnly = "true", WorldContext = "WorldContextObject"))
	static UGameActivityEndCallbackProxy* EndGameActivity(UObject* WorldContextObject, APlayerController* PlayerController, FName ActivityId, EGameActivityOutcome Outcome, const FGameActivityParams& Params);

	virtual void Activate() override;

	const TMap<FString, FVariantData>& GetEventParams() const { return EventParams; }
	// Failed and Cancelled as they are; any other value, one outside the enumeration too, is
	// Completed.
	static EOnlineActivityOutcome ToPlatformOutcome(EGameActivityOutcome Outcome);

private:
	// Needs no UFUNCTION, since it is bound through a native delegate.
	void OnComplete(const FUniqueNetId& LocalUserId, const FOnlineError& Status);

	UPROPERTY()
	UObject* WorldContextObject = nullptr;
	// Weak, so a waiting node does not keep the controller alive.
	TWeakObjectPtr<APlayerController> PlayerController;
	FName ActivityId;
	EGameActivityOutcome Outcome = EGameActivityOutcome::Completed;
	TMap<FString, FVariantData> EventParams;
};
