#pragma once

#include "CoreMinimal.h"

// An elliptic-curve key pair; owned by whoever created it, destroyed through the context.
struct FECDHKeyPair;

/*
 * The platform's cryptography over OpenSSL: elliptic-curve Diffie-Hellman on the NIST P-256
 * curve, keyed hashes and random bytes.
 *
 * Public keys travel as uncompressed curve points (PublicKeySize_ECDH bytes: 0x04, X, Y). A
 * shared key is the SHA-256 hash of the raw shared secret (SharedKeySize_ECDH bytes), so both
 * peers of an exchange get the same key. Nothing here logs key material; a failure is only the
 * result (false or null), and the caller says what failed.
 */
class PLATFORMCRYPTO_API FEncryptionContextOpenSSL
{
public:
	static constexpr int32 PublicKeySize_ECDH = 65;
	static constexpr int32 SharedKeySize_ECDH = 32;
	static constexpr int32 HMACSize_SHA256 = 32;

	// A fresh key pair, or null when the library could not make one.
	FECDHKeyPair* CreateKeyPair_ECDH();
	// Frees the pair; null is fine.
	void DestroyKeyPair_ECDH(FECDHKeyPair* KeyPair);
	// The pair's public key; false without a pair.
	bool GetPublicKey_ECDH(const FECDHKeyPair* KeyPair, TArray<uint8>& OutPublicKey);
	// The hash of the secret shared between the pair and a peer's public key; false (and an empty
	// key) without a pair, or when the peer key is not a point of the curve.
	bool CreateSharedKeyHash_ECDH(const FECDHKeyPair* KeyPair, const TArray<uint8>& PeerPublicKey, TArray<uint8>& OutSharedKey);

	// HMAC-SHA256 of Data under Key into Out (HMACSize_SHA256 bytes); false on failure.
	static bool HMAC_SHA256(const uint8* Key, int32 KeySize, const uint8* Data, int32 DataSize, uint8* Out);
	// Cryptographically strong random bytes; false when the library has no entropy.
	static bool CreateRandomBytes(uint8* Out, int32 Count);
};
