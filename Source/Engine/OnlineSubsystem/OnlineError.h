#pragma once

#include "CoreMinimal.h"

// How an online call ended: whether it succeeded and, when not, the platform's code and a text
// a player may be shown.
class ONLINESUBSYSTEM_API FOnlineError
{
public:
	FOnlineError() = default;
	explicit FOnlineError(bool bInSucceeded)
		: bSucceeded(bInSucceeded)
	{
	}

	static FOnlineError Success() { return FOnlineError(true); }
	static FOnlineError Failure(const FString& InErrorCode, const FText& InErrorMessage = FText())
	{
		FOnlineError Error(false);
		Error.ErrorCode = InErrorCode;
		Error.ErrorMessage = InErrorMessage;
		return Error;
	}

	bool WasSuccessful() const { return bSucceeded; }
	const FString& GetErrorCode() const { return ErrorCode; }
	const FText& GetErrorMessage() const { return ErrorMessage; }

private:
	bool bSucceeded = false;
	FString ErrorCode;
	FText ErrorMessage;
};
