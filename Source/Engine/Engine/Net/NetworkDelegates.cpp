/*
 * Holds the storage for the process-wide key exchange pointer and gives encryption responses a
 * readable name.
 */
#include "Net/NetworkDelegates.h"

#include "Net/EncryptionKeyResponse.h"

IECDHDelegate* FNetDelegates::ECDHDelegate = nullptr;

const TCHAR* LexToString(EEncryptionResponse Response)
{
	switch (Response)
	{
	case EEncryptionResponse::Failure:
		return TEXT("Failure");
	case EEncryptionResponse::Success:
		return TEXT("Success");
	case EEncryptionResponse::InvalidToken:
		return TEXT("InvalidToken");
	case EEncryptionResponse::NoKey:
		return TEXT("NoKey");
	case EEncryptionResponse::SessionIdMismatch:
		return TEXT("SessionIdMismatch");
	case EEncryptionResponse::InvalidParams:
		return TEXT("InvalidParams");
	}
	// Reached only by a value outside the named cases, such as one cast from an integer.
	return TEXT("Unknown");
}
