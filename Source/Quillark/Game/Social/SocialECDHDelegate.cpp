#include "Game/Social/SocialECDHDelegate.h"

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
	KeyPair = Context.CreateKeyPair_ECDH();
	return KeyPair != nullptr;
}

void FSocialECDHDelegate::SetPeerPublicKey(const TArray<uint8>& PeerPublicKey)
{
	PeerKey = PeerPublicKey;
	ForgetSharedKey();
}

bool FSocialECDHDelegate::GetPublicKey(TArray<uint8>& OutPublicKey)
{
	return Context.GetPublicKey_ECDH(KeyPair, OutPublicKey);
}

bool FSocialECDHDelegate::GetSharedKey(TArray<uint8>& OutSharedKey)
{
	if (SharedKey.IsEmpty() && !Context.CreateSharedKeyHash_ECDH(KeyPair, PeerKey, SharedKey))
	{
		OutSharedKey.Reset();
		return false;
	}
	OutSharedKey = SharedKey;
	return true;
}
