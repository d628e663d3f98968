#include "EncryptionContextOpenSSL.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

struct FECDHKeyPair
{
	EVP_PKEY* Key = nullptr;
};

namespace
{
	const char* const CurveName = "P-256";

	// A peer's public key as a key object of the pair's curve, or null when it is not a point of it.
	EVP_PKEY* MakePeerKey(const TArray<uint8>& PeerPublicKey)
	{
		// Only the uncompressed form (0x04, X, Y): the library would also take the hybrid forms
		// of the same length.
		constexpr uint8 UncompressedPointTag = 0x04;
		if (PeerPublicKey.Num() != FEncryptionContextOpenSSL::PublicKeySize_ECDH || PeerPublicKey[0] != UncompressedPointTag)
		{
			return nullptr;
		}
		EVP_PKEY_CTX* Context = EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr);
		if (Context == nullptr)
		{
			return nullptr;
		}
		OSSL_PARAM Params[] = {
			OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, const_cast<char*>(CurveName), 0),
			OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, const_cast<uint8*>(PeerPublicKey.GetData()), static_cast<size_t>(PeerPublicKey.Num())),
			OSSL_PARAM_construct_end(),
		};
		EVP_PKEY* Peer = nullptr;
		if (EVP_PKEY_fromdata_init(Context) <= 0 || EVP_PKEY_fromdata(Context, &Peer, EVP_PKEY_PUBLIC_KEY, Params) <= 0)
		{
			Peer = nullptr;
		}
		EVP_PKEY_CTX_free(Context);
		if (Peer == nullptr)
		{
			return nullptr;
		}
		// The point must lie on the curve: an off-curve point leaks the private key.
		EVP_PKEY_CTX* Check = EVP_PKEY_CTX_new_from_pkey(nullptr, Peer, nullptr);
		const bool bValid = Check != nullptr && EVP_PKEY_public_check(Check) == 1;
		EVP_PKEY_CTX_free(Check);
		if (!bValid)
		{
			EVP_PKEY_free(Peer);
			return nullptr;
		}
		return Peer;
	}

	bool DeriveSecret(EVP_PKEY* Own, EVP_PKEY* Peer, TArray<uint8>& OutSecret)
	{
		EVP_PKEY_CTX* Context = EVP_PKEY_CTX_new_from_pkey(nullptr, Own, nullptr);
		size_t Length = 0;
		bool bDone = Context != nullptr && EVP_PKEY_derive_init(Context) > 0 && EVP_PKEY_derive_set_peer(Context, Peer) > 0
			&& EVP_PKEY_derive(Context, nullptr, &Length) > 0 && Length > 0;
		if (bDone)
		{
			OutSecret.SetNumZeroed(static_cast<int32>(Length));
			bDone = EVP_PKEY_derive(Context, OutSecret.GetData(), &Length) > 0;
			OutSecret.SetNum(bDone ? static_cast<int32>(Length) : 0);
		}
		EVP_PKEY_CTX_free(Context);
		return bDone;
	}
}

FECDHKeyPair* FEncryptionContextOpenSSL::CreateKeyPair_ECDH()
{
	EVP_PKEY* Key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", CurveName);
	if (Key == nullptr)
	{
		return nullptr;
	}
	FECDHKeyPair* Pair = new FECDHKeyPair();
	Pair->Key = Key;
	return Pair;
}

void FEncryptionContextOpenSSL::DestroyKeyPair_ECDH(FECDHKeyPair* KeyPair)
{
	if (KeyPair != nullptr)
	{
		EVP_PKEY_free(KeyPair->Key);
		delete KeyPair;
	}
}

bool FEncryptionContextOpenSSL::GetPublicKey_ECDH(const FECDHKeyPair* KeyPair, TArray<uint8>& OutPublicKey)
{
	OutPublicKey.Reset();
	if (KeyPair == nullptr || KeyPair->Key == nullptr)
	{
		return false;
	}
	unsigned char* Encoded = nullptr;
	const size_t Length = EVP_PKEY_get1_encoded_public_key(KeyPair->Key, &Encoded);
	const bool bDone = Encoded != nullptr && Length == static_cast<size_t>(PublicKeySize_ECDH);
	if (bDone)
	{
		OutPublicKey = TArray<uint8>(Encoded, static_cast<int32>(Length));
	}
	OPENSSL_free(Encoded);
	return bDone;
}

bool FEncryptionContextOpenSSL::CreateSharedKeyHash_ECDH(const FECDHKeyPair* KeyPair, const TArray<uint8>& PeerPublicKey, TArray<uint8>& OutSharedKey)
{
	OutSharedKey.Reset();
	if (KeyPair == nullptr || KeyPair->Key == nullptr)
	{
		return false;
	}
	EVP_PKEY* Peer = MakePeerKey(PeerPublicKey);
	if (Peer == nullptr)
	{
		return false;
	}
	TArray<uint8> Secret;
	bool bDone = DeriveSecret(KeyPair->Key, Peer, Secret);
	EVP_PKEY_free(Peer);
	if (bDone)
	{
		OutSharedKey.SetNumZeroed(SharedKeySize_ECDH);
		unsigned int HashLength = 0;
		bDone = EVP_Digest(Secret.GetData(), static_cast<size_t>(Secret.Num()), OutSharedKey.GetData(), &HashLength, EVP_sha256(), nullptr) == 1
			&& HashLength == static_cast<unsigned int>(SharedKeySize_ECDH);
	}
	OPENSSL_cleanse(Secret.GetData(), static_cast<size_t>(Secret.Num()));
	if (!bDone)
	{
		OutSharedKey.Reset();
	}
	return bDone;
}

bool FEncryptionContextOpenSSL::HMAC_SHA256(const uint8* Key, int32 KeySize, const uint8* Data, int32 DataSize, uint8* Out)
{
	unsigned int Length = 0;
	static const uint8 Empty = 0;
	return HMAC(EVP_sha256(), Key, KeySize, DataSize > 0 ? Data : &Empty, static_cast<size_t>(DataSize), Out, &Length) != nullptr
		&& Length == static_cast<unsigned int>(HMACSize_SHA256);
}

bool FEncryptionContextOpenSSL::CreateRandomBytes(uint8* Out, int32 Count)
{
	return Count >= 0 && RAND_bytes(Out, Count) == 1;
}
