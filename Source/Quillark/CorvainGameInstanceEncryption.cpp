// The game instance's answers to the net driver's two encryption questions.

#include "CorvainGameInstance.h"

#include "EncryptionContextOpenSSL.h"
#include "Net/NetworkDelegates.h"
#include "Quillark.h"

namespace
{
	// The token carries one character per key byte, the byte plus one, up to the first NUL. False
	// when the text is not valid UTF-8 (such a token was never made by a peer).
	bool DecodeEncryptionTokenKey(const FString& Token, TArray<uint8>& OutKey)
	{
		TArray<UTF16CHAR> Units;
		StringConv::Utf8ToUtf16(*Token, Token.Len(), Units);
		for (UTF16CHAR Unit : Units)
		{
			if (Unit == 0)
			{
				break;
			}
			if (Unit == 0xFFFD)
			{
				return false;
			}
			OutKey.Add(static_cast<uint8>((Unit & 0xff) - 1));
		}
		return true;
	}
}

void UCorvainGameInstance::ReceivedNetworkEncryptionToken(const FString& EncryptionToken, const FOnEncryptionKeyResponse& Delegate)
{
	FEncryptionKeyResponse Response(EEncryptionResponse::Failure, TEXT("Unknown encryption failure"));
	TArray<uint8> PeerKey;
	IECDHDelegate* KeyExchange = FNetDelegates::ECDHDelegate;
	if (EncryptionToken.IsEmpty())
	{
		Response = FEncryptionKeyResponse(EEncryptionResponse::InvalidToken, TEXT("Encryption token is empty."));
	}
	else if (!DecodeEncryptionTokenKey(EncryptionToken, PeerKey))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Encryption token of %d bytes is not text a peer makes: refused"), EncryptionToken.Len());
		Response = FEncryptionKeyResponse(EEncryptionResponse::InvalidToken, TEXT("Encryption token does not decode."));
	}
	else if (KeyExchange == nullptr)
	{
		Response.ErrorMsg = TEXT("No key exchange is installed.");
	}
	else
	{
		if (PeerKey.Num() != FEncryptionContextOpenSSL::PublicKeySize_ECDH)
		{
			UE_LOG(LogQuillark, Warning, TEXT("Encryption token holds a public key of %d bytes, not %d"), PeerKey.Num(), FEncryptionContextOpenSSL::PublicKeySize_ECDH);
		}
		KeyExchange->SetPeerPublicKey(PeerKey);
		Response.Response = EEncryptionResponse::Success;
		Response.ErrorMsg.Empty();
		if (!KeyExchange->GetSharedKey(Response.EncryptionData.Key))
		{
			Response = FEncryptionKeyResponse(EEncryptionResponse::InvalidToken, TEXT("Unable to generate key."));
		}
	}
	Delegate.ExecuteIfBound(Response);
}

void UCorvainGameInstance::ReceivedNetworkEncryptionAck(const FOnEncryptionKeyResponse& Delegate)
{
	FEncryptionKeyResponse Response(EEncryptionResponse::Success, FString());
	IECDHDelegate* KeyExchange = FNetDelegates::ECDHDelegate;
	// A key that cannot be derived is a failure, never a success with an empty key.
	if (KeyExchange == nullptr)
	{
		Response = FEncryptionKeyResponse(EEncryptionResponse::Failure, TEXT("No key exchange is installed."));
	}
	else if (!KeyExchange->GetSharedKey(Response.EncryptionData.Key))
	{
		Response = FEncryptionKeyResponse(EEncryptionResponse::Failure, TEXT("Unable to generate key."));
	}
	Delegate.ExecuteIfBound(Response);
}
