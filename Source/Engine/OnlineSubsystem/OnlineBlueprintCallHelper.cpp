/*
 * Fetches the online subsystem on construction and a player's net id on request, posting a warning
 * for what is missing. Failures are not returned, so a caller learns the outcome from IsValid.
 */
#include "OnlineBlueprintCallHelper.h"

#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "OnlineSubsystem.h"
#include "UObject/Stack.h"

FOnlineBlueprintCallHelper::FOnlineBlueprintCallHelper(const TCHAR* InFunctionContext)
	: OnlineSub(IOnlineSubsystem::Get())
	, FunctionContext(InFunctionContext)
{
	if (OnlineSub == nullptr)
	{
		PostWarning(TEXT("Invalid or uninitialized OnlineSubsystem"));
	}
}

void FOnlineBlueprintCallHelper::QueryIDFromPlayerController(const APlayerController* PlayerController)
{
	// Cleared first, so a failed lookup leaves no id from an earlier player.
	UserID.Reset();
	const APlayerState* PlayerState = PlayerController != nullptr ? PlayerController->PlayerState : nullptr;
	// The leading :: is needed because the member IsValid hides the global one.
	if (!::IsValid(PlayerState))
	{
		PostWarning(TEXT("Invalid player state"));
		return;
	}
	const FUniqueNetIdPtr& Id = PlayerState->GetUniqueId().GetUniqueNetId();
	if (!Id.IsValid() || !Id->IsValid())
	{
		PostWarning(TEXT("Cannot map local player to unique net ID"));
		return;
	}
	UserID = Id;
}

void FOnlineBlueprintCallHelper::PostWarning(const TCHAR* Message) const
{
	FFrame::KismetExecutionMessage(*FString::Printf(TEXT("%s - %s"), *FunctionContext, Message), ELogVerbosity::Warning);
}
