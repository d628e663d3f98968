/*
 * Keeps one key pair, the peer's key and the shared key derived from both. GetPublicKey and
 * GetSharedKey make the pair on demand, and a change to either input forgets the derived key.
 */
#include "Game/Social/SocialECDHDelegate.h"

#include "Quillark.h"

#include <cstring>

FSocialECDHDelegate::~FSocialECDHDelegate()
{
	ForgetSharedKey();
	Context.DestroyKeyPair_ECDH(KeyPair);
}

void FSocialECDHDelegate::ForgetSharedKey()
{
	if (!SharedKey.IsEmpty())
	{
		std::memset(SharedKey.GetData(), 0, static_cast<size_t>(SharedKey.Num()));
	}
	SharedKey.Empty();
}

bool FSocialECDHDelegate::CreateKeyPair()
{
	Context.DestroyKeyPair_ECDH(KeyPair);
	KeyPair = nullptr;
	PeerKey.Empty();
	ForgetSharedKey();
	// Clearing the failure flag allows another attempt after an earlier one failed. The peer key
	// is gone too, so it must be set again before a shared key is requested.
	bKeyPairFailed = false;
	return EnsureKeyPair();
}

void FSocialECDHDelegate::SetPeerPublicKey(const TArray<uint8>& PeerPublicKey)
{
	PeerKey = PeerPublicKey;
	ForgetSharedKey();
}

bool FSocialECDHDelegate::EnsureKeyPair()
{
	if (KeyPair == nullptr && !bKeyPairFailed)
	{
		KeyPair = Context.CreateKeyPair_ECDH();
		// Said once: every later handshake fails alike.
		bKeyPairFailed = KeyPair == nullptr;
		UE_CLOG(bKeyPairFailed, LogQuillark, Error, TEXT("No key pair for connection encryption: co-op connections will fail their handshake"));
	}
	return KeyPair != nullptr;
}

bool FSocialECDHDelegate::GetPublicKey(TArray<uint8>& OutPublicKey)
{
	return EnsureKeyPair() && Context.GetPublicKey_ECDH(KeyPair, OutPublicKey);
}

bool FSocialECDHDelegate::GetSharedKey(TArray<uint8>& OutSharedKey)
{
	if (SharedKey.IsEmpty() && (!EnsureKeyPair() || !Context.CreateSharedKeyHash_ECDH(KeyPair, PeerKey, SharedKey)))
	{
		// On failure the caller's array is emptied, so no older key stays in it.
		OutSharedKey.Reset();
		return false;
	}
	OutSharedKey = SharedKey;
	return true;
}
