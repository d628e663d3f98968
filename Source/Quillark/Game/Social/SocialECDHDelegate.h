#pragma once

#include "CoreMinimal.h"
#include "EncryptionContextOpenSSL.h"
#include "Net/NetworkDelegates.h"

/*
 * The social layer's key exchange for connection encryption: one elliptic-curve key pair of its
 * own, made when first needed (a handshake asking for the public key), and the peer's public key
 * as it arrived. The shared key is derived on
 * first request and kept until the peer key or the pair changes. No key leaves this object
 * except through the calls below, and none is ever logged.
 */
class QUILLARK_API FSocialECDHDelegate : public IECDHDelegate
{
public:
	FSocialECDHDelegate() = default;
	FSocialECDHDelegate(const FSocialECDHDelegate&) = delete;
	FSocialECDHDelegate& operator=(const FSocialECDHDelegate&) = delete;
	virtual ~FSocialECDHDelegate() override;

	virtual bool CreateKeyPair() override;
	virtual void SetPeerPublicKey(const TArray<uint8>& PeerPublicKey) override;
	virtual bool GetPublicKey(TArray<uint8>& OutPublicKey) override;
	virtual bool GetSharedKey(TArray<uint8>& OutSharedKey) override;

private:
	void ForgetSharedKey();
	// Makes the pair if there is none and making it has not failed already.
	bool EnsureKeyPair();

	FEncryptionContextOpenSSL Context;
	FECDHKeyPair* KeyPair = nullptr;
	bool bKeyPairFailed = false;
	TArray<uint8> PeerKey;
	TArray<uint8> SharedKey;
};
