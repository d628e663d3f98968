/*
 * Runs P-256 key exchange, HMAC-SHA256 and random bytes through the function table that
 * FCryptoLibrary::Get returns. An exchange starts with CreateKeyPair_ECDH, sends the bytes from
 * GetPublicKey_ECDH, and feeds the peer's bytes to CreateSharedKeyHash_ECDH. That last step checks
 * the peer key in MakePeerKey, derives the raw secret in DeriveSecret and hashes it. The calls
 * that need no pair, and the one that makes it, test the table for null; those that take a pair
 * rely on the pair's existence as proof that the library is loaded.
 */
#include "EncryptionContextOpenSSL.h"

#include "CryptoFunctions.h"
#include "CryptoLibrary.h"

// Hides the library's key type from the public header. It holds the reference that
// CreateKeyPair_ECDH received, which DestroyKeyPair_ECDH gives back.
struct FECDHKeyPair
{
	EVP_PKEY* Key = nullptr;
};

namespace
{
	const char* const CurveName = "P-256";

	// A peer's public key as a key object of the pair's curve, or null when it is not a point of it.
	EVP_PKEY* MakePeerKey(const FCryptoFunctions& F, const TArray<uint8>& PeerPublicKey)
	{
		// Only the uncompressed form (0x04, X, Y): the library would also take the hybrid forms
		// of the same length.
		constexpr uint8 UncompressedPointTag = 0x04;
		// The length is tested first so that element 0 exists when it is read: 1 tag byte + 32 for
		// X + 32 for Y = 65.
		if (PeerPublicKey.Num() != FEncryptionContextOpenSSL::PublicKeySize_ECDH || PeerPublicKey[0] != UncompressedPointTag)
		{
			return nullptr;
		}
		EVP_PKEY_CTX* Context = F.PkeyCtxNewFromName(nullptr, "EC", nullptr);
		if (Context == nullptr)
		{
			return nullptr;
		}
		// The parameters store pointers, not copies, so PeerPublicKey must stay unchanged until
		// PkeyFromdata has run. The 0 after the curve name makes the library measure the string
		// itself.
		OSSL_PARAM Params[] = {
			F.ParamUtf8String(OSSL_PKEY_PARAM_GROUP_NAME, const_cast<char*>(CurveName), 0),
			F.ParamOctetString(OSSL_PKEY_PARAM_PUB_KEY, const_cast<uint8*>(PeerPublicKey.GetData()), static_cast<size_t>(PeerPublicKey.Num())),
			F.ParamEnd(),
		};
		EVP_PKEY* Peer = nullptr;
		if (F.PkeyFromdataInit(Context) <= 0 || F.PkeyFromdata(Context, &Peer, EVP_PKEY_PUBLIC_KEY, Params) <= 0)
		{
			Peer = nullptr;
		}
		F.PkeyCtxFree(Context);
		if (Peer == nullptr)
		{
			return nullptr;
		}
		// The point must lie on the curve: an off-curve point leaks the private key.
		EVP_PKEY_CTX* Check = F.PkeyCtxNewFromPkey(nullptr, Peer, nullptr);
		const bool bValid = Check != nullptr && F.PkeyPublicCheck(Check) == 1;
		// OpenSSL ignores a null context here, so a failed allocation needs no branch of its own.
		F.PkeyCtxFree(Check);
		if (!bValid)
		{
			F.PkeyFree(Peer);
			return nullptr;
		}
		return Peer;
	}

	// Derivation takes two calls: with a null buffer the library reports the size needed, then it
	// writes the secret and sets Length to the bytes written. For P-256 that is 32 bytes, the X
	// coordinate of the shared point. On failure OutSecret has no elements.
	bool DeriveSecret(const FCryptoFunctions& F, EVP_PKEY* Own, EVP_PKEY* Peer, TArray<uint8>& OutSecret)
	{
		EVP_PKEY_CTX* Context = F.PkeyCtxNewFromPkey(nullptr, Own, nullptr);
		size_t Length = 0;
		bool bDone = Context != nullptr && F.PkeyDeriveInit(Context) > 0 && F.PkeyDeriveSetPeer(Context, Peer) > 0
			&& F.PkeyDerive(Context, nullptr, &Length) > 0 && Length > 0;
		if (bDone)
		{
			OutSecret.SetNumZeroed(static_cast<int32>(Length));
			bDone = F.PkeyDerive(Context, OutSecret.GetData(), &Length) > 0;
			OutSecret.SetNum(bDone ? static_cast<int32>(Length) : 0);
		}
		F.PkeyCtxFree(Context);
		return bDone;
	}
}

FECDHKeyPair* FEncryptionContextOpenSSL::CreateKeyPair_ECDH()
{
	const FCryptoFunctions* Api = FCryptoLibrary::Get();
	EVP_PKEY* Key = Api != nullptr ? Api->PkeyQuickKeygen(nullptr, nullptr, "EC", CurveName) : nullptr;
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
		// A pair exists only if the library made it.
		FCryptoLibrary::Get()->PkeyFree(KeyPair->Key);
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
	// Needs no null test: a pair comes only from a loaded library, which is never closed.
	const FCryptoFunctions& F = *FCryptoLibrary::Get();
	unsigned char* Encoded = nullptr;
	const size_t Length = F.PkeyGetEncodedPublicKey(KeyPair->Key, &Encoded);
	const bool bDone = Encoded != nullptr && Length == static_cast<size_t>(PublicKeySize_ECDH);
	if (bDone)
	{
		OutPublicKey = TArray<uint8>(Encoded, static_cast<int32>(Length));
	}
	// The library allocated the encoding, so its own free must release it, and only after the
	// bytes are copied out. A null Encoded is accepted.
	F.Free(Encoded, OPENSSL_FILE, OPENSSL_LINE);
	return bDone;
}

bool FEncryptionContextOpenSSL::CreateSharedKeyHash_ECDH(const FECDHKeyPair* KeyPair, const TArray<uint8>& PeerPublicKey, TArray<uint8>& OutSharedKey)
{
	OutSharedKey.Reset();
	if (KeyPair == nullptr || KeyPair->Key == nullptr)
	{
		return false;
	}
	const FCryptoFunctions& F = *FCryptoLibrary::Get();
	EVP_PKEY* Peer = MakePeerKey(F, PeerPublicKey);
	if (Peer == nullptr)
	{
		return false;
	}
	TArray<uint8> Secret;
	bool bDone = DeriveSecret(F, KeyPair->Key, Peer, Secret);
	F.PkeyFree(Peer);
	if (bDone)
	{
		// The digest is written straight into this array, so it must have its full 32 bytes
		// beforehand.
		OutSharedKey.SetNumZeroed(SharedKeySize_ECDH);
		unsigned int HashLength = 0;
		bDone = F.Digest(Secret.GetData(), static_cast<size_t>(Secret.Num()), OutSharedKey.GetData(), &HashLength, F.Sha256(), nullptr) == 1
			&& HashLength == static_cast<unsigned int>(SharedKeySize_ECDH);
	}
	// Wipes the raw secret before its array is freed. A plain memset could be dropped by the
	// compiler, as nothing reads the memory afterwards.
	F.Cleanse(Secret.GetData(), static_cast<size_t>(Secret.Num()));
	if (!bDone)
	{
		OutSharedKey.Reset();
	}
	return bDone;
}

bool FEncryptionContextOpenSSL::HMAC_SHA256(const uint8* Key, int32 KeySize, const uint8* Data, int32 DataSize, uint8* Out)
{
	const FCryptoFunctions* Api = FCryptoLibrary::Get();
	if (Api == nullptr)
	{
		return false;
	}
	const FCryptoFunctions& F = *Api;
	unsigned int Length = 0;
	static const uint8 Empty = 0;
	// For an empty message the pointer goes to a real byte with length 0, so Data may be null when
	// DataSize is 0.
	return F.Hmac(F.Sha256(), Key, KeySize, DataSize > 0 ? Data : &Empty, static_cast<size_t>(DataSize), Out, &Length) != nullptr
		&& Length == static_cast<unsigned int>(HMACSize_SHA256);
}

bool FEncryptionContextOpenSSL::CreateRandomBytes(uint8* Out, int32 Count)
{
	const FCryptoFunctions* Api = FCryptoLibrary::Get();
	// RAND_bytes can report failure as 0 or as -1, so only exactly 1 counts as success.
	return Api != nullptr && Count >= 0 && Api->RandBytes(Out, Count) == 1;
}
