#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

// How a request for a connection's encryption key ended.
enum class EEncryptionResponse : uint8
{
	Failure = 0,
	Success = 1,
	InvalidToken = 2,
	NoKey = 3,
	SessionIdMismatch = 4,
	InvalidParams = 5,
};

ENGINE_API const TCHAR* LexToString(EEncryptionResponse Response);

// The key material a connection encrypts with.
struct FEncryptionData
{
	TArray<uint8> Key;
	TArray<uint8> Fingerprint;
	FString Identifier;
};

// The answer of the game instance's encryption hooks: a result, a message on failure, the key.
struct FEncryptionKeyResponse
{
	FEncryptionKeyResponse() = default;
	FEncryptionKeyResponse(EEncryptionResponse InResponse, const FString& InErrorMsg)
		: Response(InResponse), ErrorMsg(InErrorMsg)
	{
	}

	EEncryptionResponse Response = EEncryptionResponse::Failure;
	FString ErrorMsg;
	FEncryptionData EncryptionData;
};

DECLARE_DELEGATE_OneParam(FOnEncryptionKeyResponse, const FEncryptionKeyResponse&);
